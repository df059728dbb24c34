#include "linux/measure_tool_window.h"

#include <xcb/xcb.h>

#include <QApplication>
#include <QRect>
#include <QWidget>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "core/measure_tool/screen_picture.h"
#include "linux/screen_pixels.h"
#include "linux/screenshot_portal.h"
#include "linux/x11_display.h"

namespace linuxui {
namespace {

using std::chrono::milliseconds;
using std::chrono::steady_clock;

// How long the program's hidden windows may take to leave the screen (their window manager's
// frames go a moment after them), and how long what they covered then takes to be drawn again
// by whoever draws it (another program, the compositor), before the picture is taken anyway.
constexpr milliseconds kLeaveScreenAtMost{500};
constexpr milliseconds kRedrawBeneath{50};
// How long the screenshot portal may take: the first time, the desktop may ask the user whether
// the program may take screenshots.
constexpr milliseconds kPortalAnswerAtMost{10000};

// Whether the X window, or the window manager's frame around it, is on the screen.
bool OnScreen(xcb_connection_t* c, xcb_window_t window) {
  const xcb_window_t root = RootWindow();
  xcb_window_t top = window;
  // A window may go while we ask (a frame the window manager drops): its error is taken here
  // rather than left to Qt's event loop.
  xcb_generic_error_t* error = nullptr;
  for (;;) {
    Reply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(c, xcb_query_tree(c, top), &error));
    std::free(error);
    error = nullptr;
    if (!tree || tree->parent == root || tree->parent == XCB_NONE) break;
    top = tree->parent;
  }
  Reply<xcb_get_window_attributes_reply_t> a(
      xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, top), &error));
  std::free(error);
  return a && a->map_state == XCB_MAP_STATE_VIEWABLE;
}

// Whether a window of the program that Qt has hidden (the ruler, the loupe, a menu, the tool's
// own window closed a moment ago) is still on the screen.
bool HiddenWindowsOnScreen(xcb_connection_t* c) {
  for (const QWidget* w : QApplication::topLevelWidgets()) {
    if (!w->internalWinId() || (w->isVisible() && !w->isMinimized())) continue;
    if (OnScreen(c, static_cast<xcb_window_t>(w->internalWinId()))) return true;
  }
  return false;
}

// Waits, a bounded while, until the windows the ruler's model has just hidden are off the
// screen and what they covered is drawn again, so that none of them is in the picture.
void WaitForHiddenWindowsToLeave() {
  xcb_connection_t* c = XConnection();
  if (!c) return;
  xcb_flush(c);
  if (!HiddenWindowsOnScreen(c)) return;
  const auto until = steady_clock::now() + kLeaveScreenAtMost;
  while (HiddenWindowsOnScreen(c) && steady_clock::now() < until) {
    std::this_thread::sleep_for(milliseconds(5));
  }
  std::this_thread::sleep_for(kRedrawBeneath);
}

core::PictureSource PictureSource() {
  return core::PictureSourceFor(XConnection() != nullptr, IsXWayland(),
                                !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"));
}

// The monitor's part of the portal's picture of the whole desktop, as many pixels as the
// monitor has device pixels.
QImage PortalPictureOf(const core::Rect& monitor, core::NoPicture& why) {
  const QImage desktop = TakePortalScreenshot(kPortalAnswerAtMost, why);
  if (desktop.isNull()) return {};
  // The X server's desktop, which the monitor's place is given in; with no X server, the
  // portal's picture is taken to be that desktop.
  core::Rect bounds = RootBounds();
  if (bounds.IsEmpty()) bounds = {0, 0, desktop.width(), desktop.height()};
  // A compositor that scales XWayland's pixels (a scale of 2, XWayland at the logical size)
  // gives a screenshot in its own pixels, more or fewer than X has: the monitor's part then
  // lies in proportion, and is brought back to the monitor's device pixels below.
  const core::Rect part =
      core::MonitorInDesktopPicture(monitor, bounds, {desktop.width(), desktop.height()});
  if (part.IsEmpty()) {
    why = core::NoPicture::kUnreadable;
    return {};
  }
  QImage picture = desktop.copy(QRect(part.left, part.top, part.Width(), part.Height()))
                       .convertToFormat(QImage::Format_RGB32);
  if (picture.width() != monitor.Width() || picture.height() != monitor.Height()) {
    // Nearest pixels, not a smoothed blend: edges stay one step, as the edge finder needs.
    picture = picture.scaled(monitor.Width(), monitor.Height(), Qt::IgnoreAspectRatio,
                             Qt::FastTransformation);
  }
  return picture;
}

}  // namespace

core::PictureView MeasureToolWindow::ShowPictureOf(const core::Rect& monitor, std::string& why) {
  WaitForHiddenWindowsToLeave();
  core::NoPicture failure = core::NoPicture::kXServerGivesNone;
  if (PictureSource() == core::PictureSource::kScreenshotPortal) {
    picture_ = PortalPictureOf(monitor, failure);
  } else {
    picture_ = RootImage(monitor);
  }
  if (picture_.isNull()) {
    why = core::WhyNoPicture(failure);
    return {};
  }
  view_.Present(monitor, picture_);
  return {reinterpret_cast<const core::Rgb*>(picture_.constBits()), picture_.width(),
          picture_.height(), static_cast<int32_t>(picture_.bytesPerLine() / 4)};
}

core::MonitorFacts MeasureToolWindow::MonitorFactsAt(core::Point screen) const {
  return monitors_.FactsFor({screen.x, screen.y, screen.x + 1, screen.y + 1});
}

void MeasureToolWindow::MovePointer(core::Point screen) {
  MovePointerTo(screen);
}

void MeasureToolWindow::CloseTool() {
  view_.Withdraw();
  picture_ = QImage();
}

}  // namespace linuxui
