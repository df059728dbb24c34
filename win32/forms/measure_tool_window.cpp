#include "win32/forms/measure_tool_window.h"

#include <utility>

#include "win32/ui/clipboard.h"
#include "win32/ui/screen_pixels.h"
#include "win32/ui/window.h"

namespace {

// How long the windows below the hidden ones may take to paint what they uncovered.
constexpr DWORD kUncoverMs = 500;

std::vector<core::Rect> PlacesLeft(const std::vector<HWND>& windows) {
  std::vector<core::Rect> places;
  for (HWND hwnd : windows) {
    RECT r;
    if (hwnd && !IsWindowVisible(hwnd) && GetWindowRect(hwnd, &r)) {
      places.push_back({r.left, r.top, r.right, r.bottom});
    }
  }
  return places;
}

}  // namespace

MeasureToolWindow::MeasureToolWindow(HWND owner, const ui::FontSpec& font,
                                     ui::MonitorFactsCache& monitorFacts, Hooks hooks)
    : owner_(owner), font_(font), monitorFacts_(monitorFacts), hooks_(std::move(hooks)) {}

MeasureToolWindow::~MeasureToolWindow() = default;

core::PictureView MeasureToolWindow::ShowPictureOf(const core::Rect& monitor, std::string& why) {
  if (!view_) {
    view_ = std::make_unique<ui::MeasureToolView>(owner_, font_);
    view_->OnInput = hooks_.input;
    view_->OnPaint = hooks_.paint;
  }
  // What the ruler and the loupe left, and anything else just gone from the monitor (the menu
  // the tool was chosen from): the windows below paint it before the picture is taken.
  std::vector<core::Rect> uncovered{monitor};
  if (hooks_.steppingAside) {
    for (const core::Rect& place : PlacesLeft(hooks_.steppingAside())) uncovered.push_back(place);
  }
  ui::AwaitUncovered(uncovered, kUncoverMs);
  if (!view_->Present(monitor)) {
    const DWORD error = GetLastError();
    why = "No picture of the screen can be had";
    if (error != ERROR_SUCCESS) why += ": " + ui::SystemMessage(error);
    return {};
  }
  return view_->Picture();
}

core::MonitorFacts MeasureToolWindow::MonitorFactsAt(core::Point screen) const {
  return monitorFacts_.At(screen);
}

void MeasureToolWindow::Invalidate(const core::Rect& area) {
  if (view_) view_->Invalidate(area);
}

core::Size MeasureToolWindow::TextSize(std::string_view text) {
  return view_ ? view_->TextSize(text) : core::Size{};
}

core::Size MeasureToolWindow::SmallTextSize(std::string_view text) {
  return view_ ? view_->SmallTextSize(text) : core::Size{};
}

void MeasureToolWindow::MovePointer(core::Point screen) {
  if (view_) view_->PutPointer(screen);
}

void MeasureToolWindow::CopyText(const std::string& text) {
  ui::SetClipboardText(owner_, text);
}

void MeasureToolWindow::CloseTool() {
  if (view_) view_->Close();
}
