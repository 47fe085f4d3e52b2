/*
 * Connects the game to a Java host class through JNI, in both directions. JNI_OnLoad stores the VM
 * and the host class, and JniHost::create later picks them up, attaching the calling thread if the
 * VM does not know it yet. From then on calls and field reads go out through two static Java
 * methods, each guarded by gameEnv and wrapped in a LocalFrame. The exported functions at the end
 * bring the host's messages and reports in by posting them to Host's queue.
 */
#include "engine/platform/JniHost.h"

#include <atomic>

#include "engine/core/Log.h"
#include "engine/core/Utf16.h"

namespace engine {
namespace {

std::atomic<JavaVM*> gVm{nullptr};
// The host's class as the loader of the library's first caller sees it; on Android a
// thread the game attaches itself finds only the system's classes.
std::atomic<jclass> gLoadedClass{nullptr};

// Local references made by a call are dropped before it returns: the game thread may be
// a Java thread that stays inside native code for the whole game.
class LocalFrame {
public:
    // PushLocalFrame returns 0 on success. On failure it leaves an exception pending and there is
    // no frame to pop, so callers check ok() before making references and then clear the exception
    // with threw.
    explicit LocalFrame(JNIEnv* env) : env_(env), pushed_(env->PushLocalFrame(8) == 0) {}
    ~LocalFrame() {
        if (pushed_) env_->PopLocalFrame(nullptr);
    }
    bool ok() const { return pushed_; }

private:
    JNIEnv* env_;
    bool pushed_;
};

// Goes through UTF-16 because NewStringUTF expects Java's modified UTF-8, which encodes zero
// characters and those beyond the 16-bit range differently from standard UTF-8.
jstring toJava(JNIEnv* env, std::string_view text) {
    const std::u16string utf16 = utf16FromUtf8(text);
    return env->NewString(reinterpret_cast<const jchar*>(utf16.data()), static_cast<jsize>(utf16.size()));
}

// True when the host threw; the exception is cleared either way.
bool threw(JNIEnv* env) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

// Returns a global reference the caller owns, or null. The local one from FindClass is valid on
// this thread alone and ends when the native call returns, so it could not be kept.
jclass findHostClass(JNIEnv* env) {
    jclass local = env->FindClass(JniHost::kClass);
    if (threw(env) || !local) return nullptr;
    auto global = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
    return global;
}

}  // namespace

std::string javaText(JNIEnv* env, jstring text) {
    if (!text) return {};
    // Counts UTF-16 units, not bytes, which is the size the buffer for GetStringRegion needs.
    const jsize length = env->GetStringLength(text);
    std::u16string utf16(static_cast<size_t>(length), u'\0');
    env->GetStringRegion(text, 0, length, reinterpret_cast<jchar*>(utf16.data()));
    return utf8FromUtf16(utf16);
}

JavaVM* JniHost::loadedVm() { return gVm.load(); }

std::unique_ptr<JniHost> JniHost::create(std::string& error) {
    JavaVM* vm = gVm.load();
    if (!vm) {
        error = "the game was not loaded into a Java VM";
        return nullptr;
    }
    JNIEnv* env = nullptr;
    bool attachedHere = false;
    // Only a detached thread is attached here. After any other failure env is null and the check
    // below reports it.
    const jint known = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    if (known == JNI_EDETACHED) {
        JavaVMAttachArgs args{JNI_VERSION_1_6, const_cast<char*>("game"), nullptr};
        attachedHere = vm->AttachCurrentThread(reinterpret_cast<void**>(&env), &args) == JNI_OK;
        if (!attachedHere) env = nullptr;
    }
    if (!env) {
        error = "cannot attach the game thread to the Java VM";
        return nullptr;
    }
    jclass hostClass = gLoadedClass.load();
    // Each JniHost holds its own global reference, so its destructor can delete it while
    // gLoadedClass stays valid for a later create.
    hostClass = hostClass ? static_cast<jclass>(env->NewGlobalRef(hostClass)) : findHostClass(env);
    if (!hostClass) {
        error = std::string("no host class ") + kClass + " in the Java VM";
        // A thread that was attached before create ran is left attached, as it belongs to whoever
        // attached it.
        if (attachedHere) vm->DetachCurrentThread();
        return nullptr;
    }
    return std::unique_ptr<JniHost>(new JniHost(vm, env, hostClass, attachedHere));
}

JniHost::JniHost(JavaVM* vm, JNIEnv* env, jclass hostClass, bool attachedHere)
    : vm_(vm), env_(env), class_(hostClass), attachedHere_(attachedHere) {
    call_ = env->GetStaticMethodID(class_, "call", "(Ljava/lang/String;Ljava/lang/String;)V");
    // A failed lookup leaves an exception pending, which must be cleared before the next JNI
    // lookup. A missing method leaves its id null, and call or readField then returns early.
    if (threw(env)) call_ = nullptr;
    readField_ = env->GetStaticMethodID(class_, "readField", "(Ljava/lang/String;)Ljava/lang/String;");
    if (threw(env)) readField_ = nullptr;
    if (!call_ || !readField_) log::error(std::string("the host class ") + kClass + " lacks call or readField");
}

JniHost::~JniHost() {
    // The reference is deleted before detaching, because env_ is no longer usable once the thread
    // has left the VM.
    if (JNIEnv* env = gameEnv()) env->DeleteGlobalRef(class_);
    if (attachedHere_ && std::this_thread::get_id() == gameThread_) vm_->DetachCurrentThread();
}

JNIEnv* JniHost::gameEnv() { return std::this_thread::get_id() == gameThread_ ? env_ : nullptr; }

void JniHost::call(std::string_view method, const std::string* argument) {
    JNIEnv* env = gameEnv();
    if (!env || !call_) return;
    const LocalFrame frame(env);
    jstring name = frame.ok() ? toJava(env, method) : nullptr;
    // Not converted when the name failed, since an exception may then be pending. A null text
    // tells Java that the method has no argument.
    jstring text = name && argument ? toJava(env, *argument) : nullptr;
    if (threw(env) || !name) return;
    env->CallStaticVoidMethod(class_, call_, name, text);
    threw(env);
}

std::optional<std::string> JniHost::readField(const char* name) {
    JNIEnv* env = gameEnv();
    if (!env || !readField_) return std::nullopt;
    const LocalFrame frame(env);
    jstring field = frame.ok() ? toJava(env, name) : nullptr;
    if (threw(env) || !field) return std::nullopt;
    auto value = static_cast<jstring>(env->CallStaticObjectMethod(class_, readField_, field));
    if (threw(env) || !value) return std::nullopt;
    // The text is copied out before the LocalFrame is destroyed, which drops the reference to
    // value.
    return javaText(env, value);
}

std::optional<bool> JniHost::enableAD() {
    const std::optional<std::string> text = readField("EnableAD");
    // Only the exact lower-case words count: "True", an empty text or an unreadable field gives
    // nullopt.
    if (text == "true") return true;
    if (text == "false") return false;
    return std::nullopt;
}

}  // namespace engine

// ---- what the host's Java code reaches ----

extern "C" {

JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    engine::gVm.store(vm);
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) return JNI_VERSION_1_6;
    // Stores null when the class is not found, and create then searches again from its own thread.
    engine::gLoadedClass.store(engine::findHostClass(env));
    return JNI_VERSION_1_6;
}

JNIEXPORT void JNICALL Java_app_bendrunner_host_GameHost_post(JNIEnv* env, jclass, jstring object, jstring operation,
                                                              jstring text) {
    // The strings are converted now, while the caller's references are valid; the queue holds
    // plain UTF-8 copies, and a null string arrives as an empty one.
    engine::Host::post({engine::javaText(env, object), engine::javaText(env, operation), engine::javaText(env, text)});
}

JNIEXPORT void JNICALL Java_app_bendrunner_host_GameHost_background(JNIEnv*, jclass) {
    engine::Host::postBackground();
}

JNIEXPORT void JNICALL Java_app_bendrunner_host_GameHost_foreground(JNIEnv*, jclass) {
    engine::Host::postForeground();
}

JNIEXPORT jdouble JNICALL Java_app_bendrunner_host_GameHost_frameSeconds(JNIEnv*, jclass) {
    return engine::Host::frameSeconds();
}

}  // extern "C"
