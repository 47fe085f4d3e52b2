/*
 * Holds the quit request in one process-wide flag, set until reset() clears it.
 */
#include "engine/platform/Application.h"

namespace engine {
namespace {
bool gQuit = false;
}

void Application::quit() { gQuit = true; }
bool Application::quitRequested() { return gQuit; }
void Application::reset() { gQuit = false; }

}  // namespace engine
