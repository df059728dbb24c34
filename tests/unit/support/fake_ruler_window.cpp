/*
 * Stands between a test and the ruler's model: what the model asks for ends up in plain fields and
 * event lists that the test reads, and what a user would do is passed on to the model. Create must
 * run before the user's actions, Close or SavedLines, which use the model without a check;
 * SetBounds and Repaint also work before it. The free functions build settings files, read them
 * back and find menu items.
 */
#include "tests/unit/support/fake_ruler_window.h"

#include <stdexcept>

#include <algorithm>

#include "core/ruler/ruler_resource.h"

namespace testing_support {

FakeRulerWindow::FakeRulerWindow() {
  bounds_ = {0, 0, core::kDesignClient.width, core::kDesignClient.height};
  const core::RulerControls c = controls();
  for (core::Control* control : {&c.about, &c.exit, &c.minimize, &c.grip, &c.readout}) {
    control->AttachToClient(core::kDesignClient);
  }
  core::LoadRulerControls(c, {1, 1});
}

// The result refers to this window's own members, so it must not outlive the window.
core::RulerControls FakeRulerWindow::controls() {
  return {lblAbout, lblExit, lblMinimize, ResizeShape, lblMeasure};
}

// The window plays three parts for the model: ruler window, loupe window and screen. model_ is set
// before Start, so a size change made during Start is already reported back. A second call
// replaces the model but keeps the file and the recorded events.
core::RulerModel& FakeRulerWindow::Create() {
  model_ = std::make_unique<core::RulerModel>(*this, *this, tool, *this, controls());
  model_->Start();
  return *model_;
}

void FakeRulerWindow::SetBounds(int32_t left, int32_t top, int32_t width, int32_t height) {
  // Both flags are worked out before the model is called, so a nested SetBounds from Resized
  // cannot change whether Moved follows. The new bounds are stored first because the model reads
  // them through Bounds().
  const core::Rect old = bounds_;
  bounds_ = {left, top, left + std::max(0, width), top + std::max(0, height)};
  const bool resized = old.Width() != bounds_.Width() || old.Height() != bounds_.Height();
  const bool moved = old.left != bounds_.left || old.top != bounds_.top;
  if (resized && model_) model_->Resized();
  if (moved && model_) model_->Moved();
}

void FakeRulerWindow::StartResize(core::ResizeEdge edge) {
  events.push_back(edge == core::ResizeEdge::kRight ? "resize right" : "resize bottom");
}

void FakeRulerWindow::Invalidate(const core::Rect& area) {
  // An empty area would otherwise make the next Repaint count a paint with nothing to draw.
  if (!area.IsEmpty()) invalidated.push_back(area);
}

// Paint gets no area, however small the invalid ones are. The list is cleared afterwards, so areas
// invalidated during Paint are dropped too. Before Create they stay queued.
void FakeRulerWindow::Repaint() {
  if (invalidated.empty() || !model_) return;
  ++paints;
  model_->Paint(std::nullopt);
  invalidated.clear();
}

void FakeRulerWindow::SetLabelFont(core::RulerLabel label, core::LabelFont font) {
  labelFonts[static_cast<size_t>(label)] = font;
}

void FakeRulerWindow::SetCalibrationView(const core::CalibrationView& view) {
  calibration.view = view;
  // A new view overwrites whatever the test had typed in the field.
  calibration.text = view.field;
  calibration.unit = view.unit;
}

void FakeRulerWindow::ShowCalibration(core::Point place, bool activate) {
  calibration.place = place;
  calibration.visible = true;
  if (activate) ++calibration.activations;
}

void FakeRulerWindow::HideCalibration() {
  calibration.visible = false;
  events.push_back("calibration hidden");
}

void FakeRulerWindow::ChooseCalibrationUnit(core::LengthUnit unit) {
  // Set first, because the model reads the choice back through CalibrationUnit().
  calibration.unit = unit;
  PressInCalibration(core::CalibrationInput::kUnitChosen);
}

void FakeRulerWindow::PressInCalibration(core::CalibrationInput input) {
  model_->Run(core::Command::kCalibrate, core::CalibrationTag(input));
}

void FakeRulerWindow::Show() {
  visible = true;
  events.push_back("show");
}

void FakeRulerWindow::Hide() {
  visible = false;
  events.push_back("hide");
}

bool FakeRulerWindow::SetTrayIconVisible(bool shown) {
  // Adding and removing fail by separate switches; a refusal leaves the icon's state and the
  // events as they were.
  if (!(shown ? trayAddSucceeds : trayRemoveSucceeds)) return false;
  trayIconShown = shown;
  events.push_back(shown ? "tray on" : "tray off");
  return true;
}

void FakeRulerWindow::ShowAbout(const core::Rect& firstArea) {
  events.push_back("about");
  aboutAreas.push_back(firstArea);
}

void FakeRulerWindow::Close() {
  events.push_back("close request");
  // The request is recorded even when the model refuses to close.
  if (model_->CloseRequested()) closed = true;
}

bool FakeRulerWindow::ReplaceSettingsFile(std::string_view bytes) {
  if (!replaceSucceeds) return false;
  ++replacements;
  // Later reads return these bytes, so a model created afterwards starts from what was saved.
  file = {core::FileBytes::Status::kRead, std::string(bytes)};
  return true;
}

// A final line end adds no empty line, but blank lines inside are kept: "a\r\n\r\nb\r\n" gives
// "a", "" and "b".
std::vector<std::string> Lines(const std::string& bytes) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < bytes.size()) {
    size_t end = bytes.find('\n', start);
    if (end == std::string::npos) end = bytes.size();
    std::string line = bytes.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

// Each coordinate wraps at 256: (300, 200) gives 0x2CC85A, since 300 & 0xFF is 0x2C.
core::Rgb ScreenPixel(int32_t x, int32_t y) {
  return static_cast<core::Rgb>(x & 0xFF) << 16 | static_cast<core::Rgb>(y & 0xFF) << 8 | 0x5A;
}

core::Rect FakeRulerWindow::MonitorAt(core::Point point) const {
  for (const core::Rect& m : monitors) {
    if (m.Contains(point)) return m;
  }
  // A point on no monitor gets the first one, so the list must not be empty.
  return monitors.front();
}

core::PixelImage FakeRulerWindow::CaptureScreen(const core::Rect& area) {
  // Recorded before the failure check, so a test can see failed attempts as well.
  captures.push_back(area);
  core::PixelImage image;
  if (!captureSucceeds) return image;
  image.width = area.Width();
  image.height = area.Height();
  for (int32_t y = area.top; y < area.bottom; ++y) {
    for (int32_t x = area.left; x < area.right; ++x) {
      // Only the bare desktop takes the change; a painted box replaces the pixel with its exact
      // colour.
      core::Rgb pixel = ScreenPixel(x, y) ^ screenChange;
      for (const auto& [box, colour] : painted) {
        if (box.Contains({x, y})) pixel = colour;
      }
      image.pixels.push_back(pixel);
    }
  }
  return image;
}

std::vector<int32_t> TopLevelChecks(const core::RulerModel& model) {
  std::vector<int32_t> checks;
  for (const int32_t p : model.Menu().CheckedPositions()) {
    if (model.Menu().Item(p).level == 0) checks.push_back(p);
  }
  return checks;
}

// At 6 pixels a character and a height of 18, "12\n345" measures 18 x 36. UTF-8 continuation bytes
// are skipped, so an accented letter counts once. Empty text is 0 wide and one line high.
core::Size FakeLabel::MeasureText(std::string_view text) const {
  if (charWidth_ == 0) return size_;
  int32_t longest = 0, chars = 0, lines = 1;
  for (const char c : text) {
    if (c == '\n') {
      ++lines;
      chars = 0;
    } else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {  // a character's first byte
      longest = std::max(longest, ++chars);
    }
  }
  return {longest * charWidth_, lines * size_.height};
}

void FakeRulerWindow::PointAt(core::Point client) {
  pointer = {bounds_.left + client.x, bounds_.top + client.y};
  model_->PointerMoved(client);
}

void FakeRulerWindow::PointAway() {
  // The desktop's last pixel, as right and bottom are exclusive: (1919, 1079) by default.
  pointer = {desktop.right - 1, desktop.bottom - 1};
  model_->PointerLeft();
}

int32_t MenuItem(core::Command command, int32_t tag) {
  const int32_t position = core::MenuPosition(command, tag);
  // The constants in ruler_model_cases.h call this during static initialisation, where a throw
  // ends the test program before any test runs.
  if (position < 0) throw std::out_of_range("no such menu item");
  return position;
}

FakeRulerWindow& StartAt100(FakeRulerWindow& w, std::vector<std::string> lines) {
  // Put in front so that the caller's lines fall under [Global].
  lines.insert(lines.begin(), {"[Global]", "Left=100", "Top=200"});
  w.file = File(Ini(lines));
  w.Create();
  return w;
}

std::vector<std::string> SavedLines(FakeRulerWindow& w, std::string_view prefix) {
  // Exiting is what makes the model save. If the replacement fails, the lines come from the file
  // as it was before.
  w.model().Run(core::Command::kExit);
  std::vector<std::string> found;
  for (const std::string& l : Lines(w.file.bytes)) {
    if (l.rfind(prefix, 0) == 0) found.push_back(l);
  }
  return found;
}

std::string Ini(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& l : lines) text += l + "\r\n";
  return text;
}

core::FileBytes File(const std::string& bytes) {
  return {core::FileBytes::Status::kRead, bytes};
}

}  // namespace testing_support
