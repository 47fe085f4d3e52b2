#include <cstdio>
#include <memory>

#include "app/App.h"
#include "engine/core/Log.h"
#include "engine/input/Bindings.h"
#include "engine/platform/Browser.h"

#if defined(__ANDROID__)
// SDL's activity calls main, renamed SDL_main, on a thread it has attached to the VM.
#include <SDL2/SDL_main.h>
#include <SDL2/SDL_system.h>

#include "engine/platform/JniHost.h"
#include "engine/platform/Resources.h"

namespace {

// The APK's assets, the app's own storage for the save, and the host app through JNI.
HostMaker androidHost(Options& options) {
    engine::Resources::install(std::make_unique<engine::SdlFileResources>(""));
    if (const char* storage = SDL_AndroidGetInternalStoragePath(); storage && options.dataDir.empty())
        options.dataDir = storage;
    return [](const Options&, std::string& error) -> std::unique_ptr<engine::HostApp> {
        return engine::JniHost::create(error);
    };
}

}  // namespace
#endif

int main(int argc, char** argv) {
    std::string error;
    auto options = parseOptions(argc, argv, error);
    if (!options) {
        engine::log::error(error);
        return 2;
    }
    if (options->help) {
        std::fputs(usageText().c_str(), stdout);
        std::printf("\n%s\n", engine::bindingsText().c_str());
        return 0;
    }
#if defined(__ANDROID__)
    HostMaker makeHost = androidHost(*options);
#else
    HostMaker makeHost = hostFromOptions;
#endif
    auto app = std::make_unique<App>(std::move(*options), std::move(makeHost));
    const int code = app->run();
    // In the browser the frames run after main has returned: the app stays for them.
    if (engine::browser::kInBrowser) static_cast<void>(app.release());
    return code;
}
