#pragma once
// Whole-screen checks against the reviewed screens under tests/screens.
#include <gtest/gtest.h>

#include <string>

#include "platform/headless_terminal.h"

namespace testing_support {

// Compares the shown screen with tests/screens/<name>.txt (rows without trailing blanks); on a
// difference the message lists the rows that differ and the screen as shown is written to the
// build folder (tests/screens/<name>.txt.actual there) for review. Reviewed files are never
// rewritten by the tests.
::testing::AssertionResult screen_matches(const platform::HeadlessTerminal& t,
                                          const std::string& name);

}  // namespace testing_support
