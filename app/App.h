#pragma once
// One run of the program: the save store, the world and its scenes, the window or the
// headless loop, and what is reported at exit.
#include "app/Options.h"
#include "app/RunStats.h"

class App {
public:
    explicit App(Options options) : options_(std::move(options)) {}
    // Runs until the player quits or --seconds have passed; returns the exit code.
    int run();

private:
    void openSaveStore();
    bool finished() const;

    Options options_;
    RunStats stats_;
};
