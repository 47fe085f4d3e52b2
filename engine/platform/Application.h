#pragma once
// The game's request to end the program. The loop checks quitRequested() after each
// frame and ends the run cleanly (the save store is already committed).
namespace engine {

class Application {
public:
    static void quit();
    static bool quitRequested();
    static void reset();
};

}  // namespace engine
