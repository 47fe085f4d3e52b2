#pragma once
// Every test fails on an error line the log prints outside a capture (tests/support/
// TestMain.cpp watches the log). A fixture whose cut-down scene leaves some of the game's
// links out on purpose names them here, so their missing-link reports are expected.
#include <initializer_list>

namespace test_support {

// Until the running test ends, "missing link: NAME at ..." for these names fails nothing.
void allowMissingLinks(std::initializer_list<const char*> names);

}  // namespace test_support
