#pragma once
// Runs the game program itself, for tests of what a player or a script sees from outside:
// the exit code, what it printed, the statistics line.
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

namespace test_support {

struct GameRun {
    int exitCode = -1;
    std::string out;  // stdout, with stderr after it when asked for
};

// wrapper goes before the program, e.g. a timeout.
inline GameRun runGame(const std::string& arguments, bool withErrors = true, const std::string& wrapper = "") {
    const std::string command = wrapper + " " +
        std::string(BENDRUNNER_EXE) + " " + arguments + (withErrors ? " 2>&1" : " 2>/dev/null");
    GameRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> chunk{};
    while (fgets(chunk.data(), chunk.size(), pipe)) run.out += chunk.data();
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// The last line of JSON statistics in what a run printed; null when there is none.
inline nlohmann::json statsOf(const std::string& out) {
    const auto start = out.rfind("\n{\"frames\"");
    const auto at = start == std::string::npos ? (out.rfind("{\"frames\"", 0) == 0 ? 0 : std::string::npos) : start + 1;
    if (at == std::string::npos) return nullptr;
    return nlohmann::json::parse(out.substr(at, out.find('\n', at) - at), nullptr, false);
}

}  // namespace test_support
