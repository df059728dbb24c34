#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QRegion>
#include <QThread>
#include <QWindow>
#include <cstddef>
#include <ostream>
#include <vector>

#include "core/base/geometry.h"
#include "core/base/paint_pieces.h"
#include "linux/form.h"

namespace core {
void PrintTo(const Rect& r, std::ostream* os) {
  *os << "{" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << "}";
}
}  // namespace core

namespace {

// Pieces that touch only at their corners, as another window dragged across leaves them: a
// pixel at (2i, i) and the one beside it.
QRegion Staircase(size_t count) {
  QRegion region;
  for (size_t i = 0; i < count; ++i)
    region += QRect(static_cast<int>(2 * i), static_cast<int>(i), 2, 1);
  return region;
}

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
      {"a staircase of more pieces than are painted apart: their box",
       Staircase(core::kMostPiecesPaintedApart + 1),
       {{0, 0, 66, 33}}},
  };
  for (const Case& c : cases) {
    clips.clear();
    form.repaint(c.region);
    EXPECT_EQ(clips, c.expected) << c.what;
  }
}

}  // namespace
