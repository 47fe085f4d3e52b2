// Input files that are not what they seem, and output that cannot be written: each is
// said once, plainly, and ends the run with a code that says it failed.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <filesystem>
#include <fstream>

#include "tests/support/RunGame.h"

namespace {

namespace fs = std::filesystem;
using test_support::runGameApart;

class HostileInputTest : public testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("bendrunner-hostile-" + std::to_string(::getpid()));
        fs::remove_all(root);
        // A directory to hand over where a file is expected.
        fs::create_directories(root / "folder");
    }
    void TearDown() override { fs::remove_all(root); }

    std::string file(const std::string& name, const std::string& text) {
        std::ofstream(root / name) << text;
        return (root / name).string();
    }
    std::string common() const { return "--headless --no-render --data-dir " + (root / "data").string(); }

    fs::path root;
};

TEST_F(HostileInputTest, ScriptsThatCannotBeReadAreRefusedBeforeTheRun) {
    const fs::path sparse = root / "sparse.txt";
    std::ofstream(sparse).close();
    ASSERT_EQ(truncate(sparse.c_str(), off_t{200} << 20), 0);
    const struct {
        std::string args, said;
    } cases[] = {
        {"--script " + (root / "folder").string(), "it is a folder, not a file"},
        {"--host-script " + (root / "folder").string(), "it is a folder, not a file"},
        {"--script /dev/zero", "line 1 is longer than 64 KB"},
        {"--host-script " + sparse.string(), "line 1 is longer than 64 KB"},
        {"--script " + file("escape.txt", "at 1 key \x1b[2J\n"), "unknown key \"\\x1b[2J\""},
    };
    for (const auto& c : cases) {
        // --stats is asked for so that a run that did start would print on stdout and fail the
        // empty check below.
        const auto run = runGameApart(common() + " --seconds 1 --stats " + c.args);
        EXPECT_EQ(run.exitCode, 2) << c.args;
        EXPECT_NE(run.err.find(c.said), std::string::npos) << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        EXPECT_EQ(run.err.find('\x1b'), std::string::npos) << "no raw escape reaches the terminal";
        EXPECT_EQ(run.out, "") << "no frame ran";
    }
}

TEST_F(HostileInputTest, AHostStepAfterTheEndIsReportedAsUndone) {
    const std::string steps = file("late.txt", "at 0.1 AdEmpty SetAdTagToTrue\n\nat 5 AdEmpty SetAdTagToTrue\n");
    const auto run = runGameApart(common() + " --seconds 1 --host-script " + steps);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.err, "bendrunner: " + steps + ":3: not reached: the run ended first\n");
}

TEST_F(HostileInputTest, OutputThatCannotBeWrittenFailsTheRun) {
    const std::string steps = file("host.txt", "at 0.1 AdEmpty SetAdTagToTrue\n");
    // /dev/full can be opened but fails each write with ENOSPC; the step at 0.1 s gives the log
    // something to write.
    const auto full = runGameApart(common() + " --seconds 0.5 --host-script " + steps + " --host-log /dev/full");
    EXPECT_EQ(full.exitCode, 1);
    EXPECT_EQ(full.err, "bendrunner: cannot write the host log /dev/full: No space left on device\n");

    // stdout a pipe nobody reads: no death by SIGPIPE (exit 141), the write error said.
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    // With the read end closed before the fork, neither process holds a reader, so a write to the
    // game's stdout gets EPIPE.
    close(fds[0]);
    const fs::path err = root / "err.txt";
    const std::string command = std::string(BENDRUNNER_EXE) + " " + common() + " --seconds 0.5 --stats 2>" + err.string();
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // An ignored signal stays ignored across exec, so without this the game could be shielded
        // by a setting the test program inherited.
        std::signal(SIGPIPE, SIG_DFL);  // as a shell starts it
        dup2(fds[1], 1);
        execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        // Reached only if execl fails. _exit keeps the child from running the test program's exit
        // handlers or flushing its buffers a second time, and 127 fails the check for 1.
        _exit(127);
    }
    close(fds[1]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // WEXITSTATUS means something only after a normal exit, so WIFEXITED is tested first.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << "status " << status;
    std::ifstream said(err);
    std::string line;
    std::getline(said, line);
    EXPECT_EQ(line, "bendrunner: cannot write to standard output: Broken pipe");
}

}  // namespace
