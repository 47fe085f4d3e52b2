// The game run from a Java VM: GameHost.runGame(String[] args) plays on the calling
// thread, with the command line's options, and talks to the host through JniHost.
#include <jni.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/App.h"
#include "engine/platform/JniHost.h"

namespace {

std::string argumentAt(JNIEnv* env, jobjectArray args, jsize i) {
    auto text = static_cast<jstring>(env->GetObjectArrayElement(args, i));
    std::string out = engine::javaText(env, text);
    env->DeleteLocalRef(text);
    return out;
}

}  // namespace

extern "C" JNIEXPORT jint JNICALL Java_app_bendrunner_host_GameHost_runGame(JNIEnv* env, jclass, jobjectArray args) {
    std::vector<std::string> words{"bendrunner"};
    const jsize count = args ? env->GetArrayLength(args) : 0;
    for (jsize i = 0; i < count; ++i) words.push_back(argumentAt(env, args, i));
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    std::string error;
    auto options = parseOptions(static_cast<int>(argv.size()), argv.data(), error);
    if (!options) {
        std::fprintf(stderr, "bendrunner: %s\n", error.c_str());
        return 2;
    }
    App app(std::move(*options), [](const Options&, std::string& why) -> std::unique_ptr<engine::HostApp> {
        return engine::JniHost::create(why);
    });
    return app.run();
}
