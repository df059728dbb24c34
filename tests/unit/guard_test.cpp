/*
 * Drives core::Guarded with handlers that return or throw, and checks both its bool result and the
 * texts its report callback receives.
 */
#include "core/base/guard.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

TEST(Guarded, EveryKindOfFailureEndsInTheErrorBoxAndNothingEscapes) {
  struct Case {
    const char* name;
    void (*handler)();
    bool completes;
    std::vector<std::string> boxes;
  };
  const Case cases[] = {
      {"completes", [] {}, true, {}},
      {"a standard failure: its message",
       [] { throw std::runtime_error("Disk full"); },
       false,
       {"Disk full."}},
      {"a failure of another kind", [] { throw 42; }, false, {"Unexpected failure."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Comparing the whole list also catches a second report, or one made after a handler that
    // completed.
    std::vector<std::string> boxes;
    EXPECT_EQ(core::Guarded(c.handler, [&](const std::string& text) { boxes.push_back(text); }),
              c.completes);
    EXPECT_EQ(boxes, c.boxes);
  }
}

TEST(Guarded, AReportThatFailsItselfIsDropped) {
  // The report callback's own exception must stay inside Guarded too, and the result is still
  // false.
  EXPECT_FALSE(core::Guarded([] { throw std::runtime_error("first"); },
                             [](const std::string&) { throw std::runtime_error("second"); }));
}

}  // namespace
