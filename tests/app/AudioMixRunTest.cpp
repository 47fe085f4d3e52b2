// The mixed sound of whole runs, written with --audio-out and measured as a loudness meter
// would: nothing reaches full scale, and a run with crashes, revives and coins sounds as
// loud as the menu.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/Loudness.h"
#include "engine/storage/SqliteStore.h"
#include "tests/storage/TempDir.h"
#include "tests/support/RunGame.h"

namespace {

namespace fs = std::filesystem;
using engine::testing_support::TempDir;

// A file that cannot be opened gives an empty vector, which readWav then reports as no WAV file.
std::vector<char> bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// WAV numbers are little-endian: the bytes 80 BB 00 00 give 0xBB80, or 48000. The cast to unsigned
// char keeps a byte such as 0x80 from turning negative and setting all the higher bits. The caller
// makes sure that four bytes are there.
std::uint32_t read32(const std::vector<char>& b, size_t at) {
    std::uint32_t v = 0;
    for (size_t i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + i])) << (8 * i);
    return v;
}

// The samples of a 48 kHz stereo float WAV file, its header checked on the way.
std::vector<float> readWav(const fs::path& file) {
    const std::vector<char> b = bytesOf(file);
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0) {
        ADD_FAILURE() << file << " is not a WAV file";
        return {};
    }
    // The size field leaves out the first eight bytes, the RIFF mark and the field itself.
    EXPECT_EQ(read32(b, 4), b.size() - 8) << "the RIFF size";
    std::vector<float> samples;
    // Chunks follow the 12-byte RIFF header, each with a four-letter name, a size and a body. The
    // loop goes on only while a whole chunk header fits, and kinds it does not know are stepped
    // over.
    for (size_t at = 12; at + 8 <= b.size();) {
        const std::uint32_t size = read32(b, at + 4);
        if (std::memcmp(b.data() + at, "fmt ", 4) == 0) {
            // The first four bytes of the format body hold two 16-bit fields, the sample format in
            // the low half and the channel count in the high half, hence the mask and the shift.
            EXPECT_EQ(read32(b, at + 8) & 0xffff, 3u) << "float samples";
            EXPECT_EQ(read32(b, at + 8) >> 16, 2u) << "stereo";
            EXPECT_EQ(read32(b, at + 12), 48000u);
        } else if (std::memcmp(b.data() + at, "data", 4) == 0) {
            // The data must end exactly where the file does, which also shows that the size was
            // filled in once the sound was complete.
            EXPECT_EQ(at + 8 + size, b.size()) << "the data size";
            samples.resize(size / sizeof(float));
            // Copied as bytes because the samples may lie at an address that is not aligned for
            // floats.
            std::memcpy(samples.data(), b.data() + at + 8, samples.size() * sizeof(float));
        }
        at += 8 + size;
    }
    return samples;
}

class AudioMixRun : public testing::Test {
protected:
    // A headless game writing its sound; returns its statistics.
    nlohmann::json play(const std::string& arguments, const fs::path& wav) {
        // The timeout ends a game that hangs after 300 s, and kills it 5 s later if it has not
        // gone by then.
        const auto run = test_support::runGame("--headless --no-render --stats --audio-out " + wav.string() + " " +
                                                   arguments,
                                               false, "timeout -k 5 300");
        EXPECT_EQ(run.exitCode, 0) << arguments;
        return test_support::statsOf(run.out);
    }

    TempDir dir;
};

TEST_F(AudioMixRun, NeverClipsAndARunIsAsLoudAsTheMenu) {
    // Coins enough to pay every revive, so the run has revives as well as crashes.
    const fs::path save = dir.path() / "save";
    // The directory must exist before the store can create its file there. The store is a
    // temporary that ends with its statement, so the coins are written before the game opens the
    // same file.
    fs::create_directories(save);
    engine::SqliteStore(save / "prefs.db").setInt("coins", 5000);
    const nlohmann::json run =
        play("--bot --bot-skill 0.6 --seed 1 --seconds 70 --data-dir " + save.string(), dir.path() / "run.wav");
    // The menu gets a data directory of its own, so nothing the run saved can affect it.
    play("--seconds 30 --data-dir " + (dir.path() / "menu").string(), dir.path() / "menu.wav");
    ASSERT_TRUE(run.is_object());
    // These guard the measurement itself: a run without crashes, revives and coins could pass the
    // loudness checks without testing the mix.
    EXPECT_GE(run["crashes"].get<int>(), 2);
    EXPECT_GE(run["revives"].get<int>(), 1);
    EXPECT_GT(run["coins"].get<int>(), 50);

    const std::vector<float> runSound = readWav(dir.path() / "run.wav");
    const std::vector<float> menuSound = readWav(dir.path() / "menu.wav");
    // Two channels at 48000 samples a second for 70 s make 6,720,000 floats. An exact count means
    // that no frame of the run is missing from the sound or written twice.
    ASSERT_EQ(runSound.size(), 2u * 70 * 48000);
    ASSERT_EQ(menuSound.size(), 2u * 30 * 48000);
    double runLoudness = 0.0;
    // The run has to come first, because the menu's turn compares against the loudness kept from
    // it.
    for (const auto* sound : {&runSound, &menuSound}) {
        float top = 0.0f;
        for (float s : *sound) top = std::max(top, std::abs(s));
        EXPECT_LE(top, engine::audio::kCeiling);
        // The meter takes frames, not floats, so the count is halved for stereo. A true peak also
        // finds crests between samples, which the plain maximum above cannot see; -1 dB
        // corresponds to about 0.891.
        const float peak = engine::audio::truePeak(sound->data(), sound->size() / 2);
        EXPECT_LE(20 * std::log10(peak), -1.0) << "true peak, 4x oversampled";
        const double loudness = engine::audio::integratedLoudness(sound->data(), sound->size() / 2, 2);
        EXPECT_NEAR(loudness, -16.0, 2.0);
        // The check against -16 alone would let the two lie 4 apart, at -18 and -14, so they are
        // also held to within 2 of each other.
        if (sound == &runSound) runLoudness = loudness;
        else EXPECT_NEAR(runLoudness, loudness, 2.0) << "the run against the menu";
    }
}

TEST_F(AudioMixRun, ASeededHeadlessRunWritesTheSameSoundEveryTime) {
    const std::string args = "--bot --seed 4 --scene GamePlay --seconds 12";
    play(args, dir.path() / "first.wav");
    play(args, dir.path() / "second.wav");
    const std::vector<char> first = bytesOf(dir.path() / "first.wav");
    // 58 bytes of header, then 12 s of 48000 frames at 8 bytes each, two floats to a frame:
    // 4,608,058 bytes. Checking the size first keeps two equally empty files from passing as the
    // same sound.
    EXPECT_EQ(first.size(), 58u + 12 * 48000 * 8);
    EXPECT_TRUE(first == bytesOf(dir.path() / "second.wav"));
}

TEST_F(AudioMixRun, AnUnwritableFileIsReportedBeforeTheGameStarts) {
    // The parent directories do not exist, so the file cannot be created. The game has to end with
    // code 1 and name the problem in its output.
    const auto run = test_support::runGame("--headless --no-render --seconds 1 --audio-out " +
                                           (dir.path() / "no" / "such" / "dir.wav").string() + " --data-dir " +
                                           dir.path().string());
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.out.find("cannot write the sound to"), std::string::npos) << run.out;
}

}  // namespace
