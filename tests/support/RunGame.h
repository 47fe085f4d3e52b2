#pragma once
// Runs the game program itself, for tests of what a player or a script sees from outside:
// the exit code, what it printed, the statistics line.
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

namespace test_support {

struct GameRun {
    int exitCode = -1;
    std::string out;  // stdout, with stderr after it when asked for
    std::string err;  // stderr, when kept apart (runGameApart)

    // The last stdout line that is a JSON object holding `key`; null when there is none.
    nlohmann::json jsonWith(const std::string& key) const {
        std::istringstream lines(out);
        nlohmann::json found;
        for (std::string line; std::getline(lines, line);) {
            if (line.empty() || line.front() != '{') continue;
            nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
            if (j.is_object() && j.contains(key)) found = std::move(j);
        }
        return found;
    }
};

inline GameRun runCommand(const std::string& command) {
    GameRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> chunk{};
    while (fgets(chunk.data(), chunk.size(), pipe)) run.out += chunk.data();
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// wrapper goes before the program, e.g. a timeout.
inline GameRun runGame(const std::string& arguments, bool withErrors = true, const std::string& wrapper = "") {
    return runCommand(wrapper + " " + std::string(BENDRUNNER_EXE) + " " + arguments +
                      (withErrors ? " 2>&1" : " 2>/dev/null"));
}

// Like runGame, with stderr kept apart in err.
inline GameRun runGameApart(const std::string& arguments) {
    const std::filesystem::path errFile =
        std::filesystem::temp_directory_path() / ("bendrunner-stderr-" + std::to_string(::getpid()));
    GameRun run = runCommand(std::string(BENDRUNNER_EXE) + " " + arguments + " 2>" + errFile.string());
    std::ifstream err(errFile);
    std::stringstream text;
    text << err.rdbuf();
    run.err = text.str();
    std::filesystem::remove(errFile);
    return run;
}

// What a run printed on stderr alone; its stdout is dropped.
inline GameRun runGameForErrors(const std::string& arguments, const std::string& wrapper = "") {
    return runCommand(wrapper + " " + std::string(BENDRUNNER_EXE) + " " + arguments + " 2>&1 >/dev/null");
}

// The last line of JSON statistics in what a run printed; null when there is none.
inline nlohmann::json statsOf(const std::string& out) {
    const auto start = out.rfind("\n{\"frames\"");
    const auto at = start == std::string::npos ? (out.rfind("{\"frames\"", 0) == 0 ? 0 : std::string::npos) : start + 1;
    if (at == std::string::npos) return nullptr;
    return nlohmann::json::parse(out.substr(at, out.find('\n', at) - at), nullptr, false);
}

}  // namespace test_support
