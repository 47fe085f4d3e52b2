#include <cstdio>
#include <memory>

#include "app/App.h"
#include "engine/core/Log.h"
#include "engine/input/Bindings.h"
#include "engine/platform/Browser.h"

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
    auto app = std::make_unique<App>(std::move(*options));
    const int code = app->run();
    // In the browser the frames run after main has returned: the app stays for them.
    if (engine::browser::kInBrowser) static_cast<void>(app.release());
    return code;
}
