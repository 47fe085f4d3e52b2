#pragma once
// The host app in a web browser: the page around the game. The game's host calls go to
// the page's object window.bendrunnerHost (call(method, text), text undefined for a
// method without argument), and its two fields are read from it (platformName, a string;
// EnableAD, a boolean). The page answers through bendrunner.post(object, operation, text)
// (web/phone.js), which queues a host message like any other host's, so the same checks
// apply. A page without the object drops every call and has no readable field; an
// exception thrown by the page is dropped too. The README has the whole contract.
#include <memory>

#include "engine/platform/Host.h"

namespace engine {

// The page host in the browser build; nullptr elsewhere.
std::unique_ptr<HostApp> makePageHost();

}  // namespace engine
