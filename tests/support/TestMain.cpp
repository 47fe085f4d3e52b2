// The tests' main: every test fails on an error line the log prints outside a capture (a
// test that expects one reads it through engine::log::Capture), and each test hears its own
// missing links.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Links.h"
#include "engine/core/Log.h"
#include "tests/support/LogWatch.h"

namespace {

std::vector<std::string>& allowed() {
    static std::vector<std::string> prefixes;
    return prefixes;
}

void failOnError(const std::string& line) {
    for (const std::string& prefix : allowed())
        if (line.rfind(prefix, 0) == 0) return;
    ADD_FAILURE() << "unexpected error in the log: " << line;
}

class LogWatch : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override {
        engine::links::forgetReported();
        engine::log::setErrorWatcher(&failOnError);
    }
    void OnTestEnd(const testing::TestInfo&) override {
        engine::log::setErrorWatcher(nullptr);
        allowed().clear();
    }
};

}  // namespace

namespace test_support {

void allowMissingLinks(std::initializer_list<const char*> names) {
    for (const char* name : names) allowed().push_back(std::string("bendrunner: missing link: ") + name + " at ");
}

}  // namespace test_support

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new LogWatch);
    return RUN_ALL_TESTS();
}
