// Reading a script: a file, a folder, a stream or a sparse file far over the cap, each
// read only as far as its cap.
#include "engine/core/TextFile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "tests/storage/TempDir.h"

namespace engine {
namespace {

using testing_support::TempDir;
namespace fs = std::filesystem;

constexpr TextLimits kSmall{100, 10};

// Expects the read to fail and hands back the reason it wrote to `error`.
std::string refusal(const fs::path& file, const TextLimits& limits = kSmall) {
    std::string error;
    const std::optional<std::string> text = readLimitedText(file, limits, error);
    EXPECT_FALSE(text) << file;
    return error;
}

TEST(TextFileTest, AFileUpToTheCapsReadsWhole) {
    TempDir dir;
    // The second line is 9 letters and a `\r`, so it fits in 10 bytes even if the `\r` counts. The
    // whole is 10 + 1 + 9 + 3 = 23 bytes.
    const std::string text = std::string(10, 'a') + "\n" + std::string(9, 'b') + "\r\n\n";
    std::ofstream(dir.path() / "ok") << text;
    std::string error;
    EXPECT_EQ(readLimitedText(dir.path() / "ok", kSmall, error), text) << error;
    // 99 letters and a newline make exactly 100 bytes, so both caps are met to the byte and
    // neither is passed.
    std::ofstream(dir.path() / "full") << std::string(99, 'y') + "\n";
    EXPECT_TRUE(readLimitedText(dir.path() / "full", TextLimits{100, 99}, error)) << error;
}

TEST(TextFileTest, WhatIsNoSmallTextFileIsRefusedWithItsReason) {
    TempDir dir;
    std::ofstream(dir.path() / "long-line") << "short\n" << std::string(11, 'x') << "\n";
    EXPECT_EQ(refusal(dir.path() / "long-line"), "line 2 is longer than 10 bytes, the most a script line may hold");
    std::ofstream(dir.path() / "many-lines") << [] {
        std::string s;
        // 30 lines of 5 bytes make 150, over the cap of 100, while each line stays under 10, so
        // only the total can refuse it.
        for (int i = 0; i < 30; ++i) s += "line\n";
        return s;
    }();
    EXPECT_EQ(refusal(dir.path() / "many-lines"), "it is longer than 100 bytes, the most a script may hold");
    EXPECT_EQ(refusal(dir.path()), "it is a folder, not a file");
    EXPECT_EQ(refusal(dir.path() / "missing"), "No such file or directory");
}

// Each of these once took memory without bound; with the caps a read stops after them.
TEST(TextFileTest, StreamsAndSparseFilesStopAtTheCap) {
    TempDir dir;
    const fs::path sparse = dir.path() / "sparse";
    std::ofstream(sparse).close();
    // Sets the size to 200 MB without writing data. The gap reads as zero bytes with no newline,
    // so the line cap is reached before the total.
    ASSERT_EQ(truncate(sparse.c_str(), off_t{200} << 20), 0);
    EXPECT_EQ(refusal(sparse, kScriptLimits), "line 1 is longer than 64 KB, the most a script line may hold");
    EXPECT_EQ(refusal("/dev/zero", kScriptLimits), "line 1 is longer than 64 KB, the most a script line may hold");
    // One byte over 4 MB, all of it empty lines, so the line cap never applies.
    std::ofstream(dir.path() / "newlines") << std::string((std::size_t{4} << 20) + 1, '\n');
    EXPECT_EQ(refusal(dir.path() / "newlines", kScriptLimits), "it is longer than 4 MB, the most a script may hold");
}

}  // namespace
}  // namespace engine
