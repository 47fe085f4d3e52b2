#pragma once
// Which platform the game runs on. Desktop builds report LinuxDesktop; Android builds
// report Android, which is what turns on the game's touch path and its host-app calls.
// Tests set it to exercise those paths.
namespace engine {

enum class RuntimePlatform { LinuxDesktop, Android, WindowsEditor };

class Platform {
public:
    static RuntimePlatform runningPlatform();
    static bool isAndroid() { return runningPlatform() == RuntimePlatform::Android; }
    // The game has editor-only branches; this build is never the editor.
    static bool isEditor() { return runningPlatform() == RuntimePlatform::WindowsEditor; }

    static void setRunningPlatform(RuntimePlatform platform);
    // Back to the platform this build runs on.
    static void reset();
};

}  // namespace engine
