#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QRegion>
#include <QThread>
#include <QWindow>
#include <ostream>
#include <vector>

#include "core/base/geometry.h"
#include "linux/form.h"

namespace core {
void PrintTo(const Rect& r, std::ostream* os) {
  *os << "{" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << "}";
}
}  // namespace core

namespace {

// The pointer marker's old and new places are two thin strips, often far apart: each is
// painted on its own, not the whole face between them.
TEST(FormPaint, PaintsEachRectangleOfARepaintOnItsOwn) {
  linuxui::Form form;
  form.Place({0, 0, 500, 60});
  std::vector<core::Rect> clips;
  form.OnPaint = [&] { clips.push_back(form.Canvas().ClipRect().value_or(core::Rect{})); };
  form.show();
  for (QDeadlineTimer deadline(5000);
       !form.windowHandle()->isExposed() && !deadline.hasExpired();) {
    QCoreApplication::processEvents();
    QThread::msleep(1);
  }
  ASSERT_TRUE(form.windowHandle()->isExposed());
  struct Case {
    const char* what;
    QRegion region;
    std::vector<core::Rect> expected;
  };
  const Case cases[] = {
      {"one strip", QRegion(10, 40, 1, 20), {{10, 40, 11, 60}}},
      {"two strips far apart",
       QRegion(10, 40, 1, 20) + QRegion(400, 40, 30, 20),
       {{10, 40, 11, 60}, {400, 40, 430, 60}}},
      {"a part beyond the window is left out", QRegion(490, 0, 30, 80), {{490, 0, 500, 60}}},
  };
  for (const Case& c : cases) {
    clips.clear();
    form.repaint(c.region);
    EXPECT_EQ(clips, c.expected) << c.what;
  }
}

}  // namespace
