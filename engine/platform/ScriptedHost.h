#pragma once
// A host app for tests: its messages come from a script, its two fields are set, and
// every call the game makes is kept. A script has one step a line:
//
//     at SECONDS OBJECT OPERATION [ARGUMENT]   a host message
//     at SECONDS background                    the app went to the background
//     at SECONDS foreground                    the app is in front again
//
// SECONDS is frame time since start (pauses and the time scale do not stop it); the
// argument is the rest of the line after one space, spaces included. Blank lines and
// lines starting with # are skipped. Steps due together go in file order.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/Host.h"

namespace engine {

class ScriptedHost : public HostApp {
public:
    struct Step {
        enum class Kind { Message, Background, Foreground };
        double at = 0.0;
        Kind kind = Kind::Message;
        HostMessage message;
    };
    // Posts the step's message or lifecycle report to Host.
    static void post(const Step& step);

    // nullopt on a malformed line, with error naming its number and what was expected.
    static std::optional<std::vector<Step>> parse(std::string_view text, std::string& error);
    static std::unique_ptr<ScriptedHost> load(const std::filesystem::path& file, std::string& error);

    explicit ScriptedHost(std::vector<Step> steps = {});

    std::optional<std::string> platform;
    std::optional<bool> enableAd;

    void call(std::string_view method, const std::string* argument) override;
    std::optional<std::string> platformName() override { return platform; }
    std::optional<bool> enableAD() override { return enableAd; }
    void tick(double seconds) override;

    // "METHOD" or "METHOD ARGUMENT", oldest first.
    const std::vector<std::string>& calls() const { return calls_; }
    void clearCalls() { calls_.clear(); }
    size_t stepsLeft() const { return steps_.size() - next_; }

private:
    std::vector<Step> steps_;  // by time, file order among equals
    size_t next_ = 0;
    std::vector<std::string> calls_;
};

}  // namespace engine
