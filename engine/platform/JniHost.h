#pragma once
// The host app reached through a Java VM: on Android the app around the game, on the
// desktop any JVM that loads the game's shared library. docs/android-host.md is the
// contract for the host's side. The game's calls go to static methods of the host's class
// app.bendrunner.host.GameHost:
//
//     static void call(String method, String text)   text null for a method without one
//     static String readField(String name)           null when the field cannot be read
//
// and the host reaches the game through that class's native methods (JNI symbols in this
// library): post(String object, String operation, String text), background(),
// foreground() and frameSeconds(), from any thread the VM knows.
//
// Threads: the game thread is the one that creates the JniHost and installs it; calls and
// field reads happen there only (Host sees to that). If that thread is not attached to
// the VM yet, create attaches it and the destructor, on the same thread, detaches it. A
// Java exception thrown by the host is cleared: towards the game a call never fails.
#include <jni.h>

#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "engine/platform/Host.h"

namespace engine {

class JniHost : public HostApp {
public:
    static constexpr const char* kClass = "app/bendrunner/host/GameHost";

    // The VM this library was loaded into (set by JNI_OnLoad), or null.
    static JavaVM* loadedVm();
    // On the game thread. nullptr with error when there is no VM or no host class.
    static std::unique_ptr<JniHost> create(std::string& error);
    ~JniHost() override;

    void call(std::string_view method, const std::string* argument) override;
    std::optional<std::string> platformName() override { return readField("platformName"); }
    std::optional<bool> enableAD() override;

private:
    JniHost(JavaVM* vm, JNIEnv* env, jclass hostClass, bool attachedHere);
    std::optional<std::string> readField(const char* name);
    JNIEnv* gameEnv();  // null off the game thread

    JavaVM* vm_;
    JNIEnv* env_;
    jclass class_;  // a global reference
    jmethodID call_;
    jmethodID readField_;
    bool attachedHere_;
    std::thread::id gameThread_ = std::this_thread::get_id();
};

// A Java string as UTF-8; empty for null.
std::string javaText(JNIEnv* env, jstring text);

}  // namespace engine
