#pragma once
// Runs the game executable as a player would and collects what it printed and its exit
// code, for end-to-end tests.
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
    std::string out;
    std::string err;
    int exitCode = -1;

    // The last stdout line that is a JSON object holding `key`, or null.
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

inline GameRun runGame(const std::string& arguments) {
    const std::filesystem::path errFile =
        std::filesystem::temp_directory_path() / ("bendrunner-stderr-" + std::to_string(::getpid()));
    const std::string command = std::string(BENDRUNNER_EXE) + " " + arguments + " 2>" + errFile.string();
    GameRun run;
    FILE* pipe = popen(command.c_str(), "r");
    std::array<char, 4096> chunk{};
    while (pipe && fgets(chunk.data(), chunk.size(), pipe)) run.out += chunk.data();
    const int status = pipe ? pclose(pipe) : -1;
    run.exitCode = status >= 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream err(errFile);
    std::stringstream text;
    text << err.rdbuf();
    run.err = text.str();
    std::filesystem::remove(errFile);
    return run;
}

}  // namespace test_support
