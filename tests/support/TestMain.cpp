// The tests' main: every test fails on an error line the log prints outside a capture (a
// test that expects one reads it through engine::log::Capture), and each test hears its own
// missing links.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Links.h"
#include "engine/core/Log.h"

namespace {

void failOnError(const std::string& line) { ADD_FAILURE() << "unexpected error in the log: " << line; }

class LogWatch : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override {
        engine::links::forgetReported();
        engine::log::setErrorWatcher(&failOnError);
    }
    void OnTestEnd(const testing::TestInfo&) override { engine::log::setErrorWatcher(nullptr); }
};

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new LogWatch);
    return RUN_ALL_TESTS();
}
