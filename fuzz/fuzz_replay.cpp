// Fuzz target: the input-recording reader. Reading any file must never crash or hang;
// every frame it accepts must be finite and in range, and must write back to a line that
// reads as the same frame.
#include <stdlib.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/input/Replay.h"

namespace {

namespace fs = std::filesystem;

const fs::path& inputFile() {
    static const fs::path file = [] {
        std::string pattern = (fs::temp_directory_path() / "fuzz-replay-XXXXXX").string();
        if (!mkdtemp(pattern.data())) abort();
        return fs::path(pattern) / "run.input";
    }();
    return file;
}

void check(bool ok) {
    if (!ok) abort();
}

void checkFrame(const engine::InputFrame& frame) {
    check(frame.frameSeconds >= 0.0f && frame.frameSeconds <= 1.0f);
    check(frame.windowSize.x >= 0 && frame.windowSize.y >= 0);
    check(std::isfinite(frame.mousePosition.x) && std::isfinite(frame.mousePosition.y));
    check(std::isfinite(frame.acceleration.x) && std::isfinite(frame.acceleration.y) && std::isfinite(frame.acceleration.z));
    std::string problem;
    const auto again = engine::decodeFrame(engine::encodeFrame(frame), problem);
    check(again.has_value() && *again == frame);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::ofstream(inputFile(), std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    std::string error;
    auto player = engine::InputPlayer::open(inputFile(), error);
    if (!player) {
        check(!error.empty());
        return 0;
    }
    while (!player->finished()) checkFrame(player->next());
    return 0;
}
