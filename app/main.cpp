#include <cstdio>

#include "app/App.h"
#include "engine/input/Bindings.h"

int main(int argc, char** argv) {
    std::string error;
    auto options = parseOptions(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "bendrunner: %s\n", error.c_str());
        return 2;
    }
    if (options->help) {
        std::fputs(usageText().c_str(), stdout);
        std::printf("\n%s\n", engine::bindingsText().c_str());
        return 0;
    }
    return App(std::move(*options)).run();
}
