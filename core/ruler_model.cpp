#include "core/ruler_model.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <string>

#include "core/error_text.h"
#include "core/ini_document.h"
#include "core/settings.h"
#include "core/text_encoding.h"

namespace core {
namespace {

// The layout's view of the ruler window: setting one length keeps the top-left corner and the
// other length.
class LayoutView : public LayoutWindow {
 public:
  explicit LayoutView(RulerWindow& window) : window_(window) {}
  int32_t Width() const override { return window_.Bounds().Width(); }
  int32_t Height() const override { return window_.Bounds().Height(); }
  void SetWidth(int32_t width) override {
    const Rect b = window_.Bounds();
    window_.SetBounds(b.left, b.top, width, b.Height());
  }
  void SetHeight(int32_t height) override {
    const Rect b = window_.Bounds();
    window_.SetBounds(b.left, b.top, b.Width(), height);
  }

 private:
  RulerWindow& window_;
};

MenuItemModel Item(std::string caption, uint8_t group, bool radio = false, bool autoCheck = false,
                   bool checked = false) {
  MenuItemModel m;
  m.caption = std::move(caption);
  m.groupIndex = group;
  m.radioItem = radio;
  m.autoCheck = autoCheck;
  m.checked = checked;
  return m;
}

size_t IndexOf(RulerLabel label) {
  return static_cast<size_t>(label);
}

constexpr RulerLabel kAllLabels[] = {RulerLabel::lblAbout, RulerLabel::lblExit,
                                     RulerLabel::lblMinimize, RulerLabel::lblMeasure};

// Coordinates stay within 32 bits whatever a window system reports.
int32_t Offset(int32_t value, int32_t delta) {
  return static_cast<int32_t>(
      std::clamp<int64_t>(static_cast<int64_t>(value) + delta, INT32_MIN, INT32_MAX));
}

// A length after a resize step: within the ruler's bounds, but a length that a hand-edited file
// put outside them is never pushed further out.
int32_t SteppedLength(int32_t length, int32_t delta) {
  const int64_t wanted = static_cast<int64_t>(length) + delta;
  const int64_t lo = std::min<int64_t>(kMinRulerLength, length);
  const int64_t hi = std::max<int64_t>(kMaxRulerLength, length);
  return static_cast<int32_t>(std::clamp(wanted, lo, hi));
}

}  // namespace

RulerModel::RulerModel(RulerWindow& window, const RulerControls& controls)
    : window_(window), controls_(controls) {
  const Rect b = window_.Bounds();
  lastSize_ = {b.Width(), b.Height()};
  LoadMenu();
}

template <typename Handler>
bool RulerModel::Guard(Handler&& handler) noexcept {
  try {
    handler();
    return true;
  } catch (const std::exception& e) {
    ShowError(e.what());
  } catch (...) {
    ShowError("Unexpected failure");
  }
  return false;
}

void RulerModel::ShowError(std::string_view message) noexcept {
  try {
    window_.ShowErrorBox(ErrorBoxText(message));
  } catch (...) {
    // Nothing sensible is left to report with.
  }
}

// --- Start and end -----------------------------------------------------------------------

void RulerModel::FormCreate() {
  Guard([this] {
    ReadSettings();
    BuildStyles();
    ApplyStyle(FStyleIndex);
    ApplyDirection();
    SetChecked(
        FDirection == rdVertical ? RulerMenuEntry::mnuVertical1 : RulerMenuEntry::mnuHorizontal1,
        true);
    // A style index that a hand-edited file took outside the table shows the first style.
    CheckStyleItem(IsStyleIndexInTable(FStyles, FStyleIndex) ? FStyleIndex : 0);
  });
}

void RulerModel::ReadSettings() {
  const FileBytes file = window_.ReadSettingsFile();
  const IniDocument doc = IniDocument::Parse(DecodeText(file.bytes).text);
  const Rect workArea = window_.PrimaryWorkArea();
  const Rect b = window_.Bounds();
  const Settings s = core::ReadSettings(doc, {workArea.Width(), workArea.Height(), b.Width(),
                                              b.Height(), workArea.left, workArea.top});
  FStyleIndex = s.styleIndex;
  window_.SetBounds(s.left, s.top, b.Width(), b.Height());
  FRulerWidth = s.rulerWidth;
  FRulerHeight = s.rulerHeight;
  FDirection = s.direction;
}

bool RulerModel::FormClose() {
  return Guard([this] { WriteSettings(); });
}

void RulerModel::EndSession() {
  try {
    WriteSettings();
  } catch (const std::exception&) {
    // Nobody is left to tell.
  }
}

void RulerModel::WriteSettings() {
  const Rect b = window_.Bounds();
  Orientation o{FDirection, FRulerWidth, FRulerHeight};
  TakeLiveLength(o, b.Width(), b.Height());
  FRulerWidth = o.rulerWidth;
  FRulerHeight = o.rulerHeight;

  const std::string failure = "Unable to write to " + window_.SettingsFileName();
  // Start from the file as it is now, so every line that is not ours survives. A file that
  // exists but cannot be read must not be replaced by one that lost those lines.
  const FileBytes file = window_.ReadSettingsFile();
  if (file.status == FileBytes::Status::kUnreadable) throw std::runtime_error(failure);
  // A file saved as "Unicode" stays so.
  const DecodedText text = DecodeText(file.bytes);
  IniDocument doc = IniDocument::Parse(text.text);
  core::WriteSettings(doc, {FStyleIndex, b.left, b.top, FRulerWidth, FRulerHeight, FDirection});
  if (!window_.ReplaceSettingsFile(EncodeText(doc.Serialize(), text.encoding))) {
    throw std::runtime_error(failure);
  }
}

// --- Styles --------------------------------------------------------------------------------

void RulerModel::BuildStyles() {
  FStyles = BuiltInStyles();
  const int32_t first = PositionOf(RulerMenuEntry::DefaultStyle1);
  const uint8_t group = menu_.Item(first).groupIndex;
  for (size_t i = 1; i < FStyles.size(); ++i) {
    MenuItemModel m = Item(StyleMenuCaption(FStyles[i]), group, true, true);
    m.tag = static_cast<int32_t>(i);
    InsertMenuItem(first + static_cast<int32_t>(i), RulerMenuEntry::kStyleItem, std::move(m));
  }
  window_.MenuChanged();
}

void RulerModel::ApplyStyle(int32_t index) {
  const StyleColors colors = StyleForIndex(FStyles, index).Colors;
  const bool changed = !(colors == FColors);
  FColors = colors;
  // A label under the pointer stays underlined; it shows the hover colour again once the
  // pointer leaves and comes back.
  for (RulerLabel label : kAllLabels) {
    SetLabelFont(label, {FColors.LabelColor, labelFonts_[IndexOf(label)].underline});
  }
  if (changed) {
    const Rect b = window_.Bounds();
    window_.Invalidate({0, 0, b.Width(), b.Height()});
  }
}

void RulerModel::ChooseStyle(int32_t index) {
  FStyleIndex = index;
  ApplyStyle(FStyleIndex);
}

void RulerModel::NextStyle() {
  FStyleIndex = NextStyleIndex(FStyleIndex, static_cast<int32_t>(FStyles.size()) - 1);
  CheckStyleItem(FStyleIndex);
  ApplyStyle(FStyleIndex);
}

void RulerModel::DefaultStyle1Click(int32_t tag) {
  Guard([&] { ChooseStyle(tag); });
}

// --- Orientation and painting --------------------------------------------------------------

void RulerModel::ApplyDirection() {
  LayoutView layout(window_);
  LayOutRuler(layout, controls_, FDirection, FRulerWidth, FRulerHeight);
  // A size change repaints only what it uncovers; the whole face changes, so paint it now.
  const Rect b = window_.Bounds();
  window_.Invalidate({0, 0, b.Width(), b.Height()});
  window_.Repaint();
}

void RulerModel::Flip() {
  const Rect b = window_.Bounds();
  Orientation o{FDirection, FRulerWidth, FRulerHeight};
  core::Flip(o, b.Width(), b.Height());
  FDirection = o.direction;
  FRulerWidth = o.rulerWidth;
  FRulerHeight = o.rulerHeight;
  ApplyDirection();
}

void RulerModel::mnuVertical1Click() {
  Guard([this] { Flip(); });
}

void RulerModel::FormResize() {
  Guard([this] {
    const Rect b = window_.Bounds();
    const Size now{b.Width(), b.Height()};
    const Size before = lastSize_;
    lastSize_ = now;
    // Where the window system has not moved them already; moving again changes nothing.
    for (Control* c : {&controls_.lblExit, &controls_.lblMinimize, &controls_.ResizeShape,
                       &controls_.lblMeasure}) {
      c->ClientResized(now);
    }
    controls_.lblMeasure.SetCaption(LengthReadout(FDirection, now.width, now.height));
    // The window system repaints what the window gained; the numbers near the old end need it
    // too.
    window_.Invalidate(StaleBandAfterLengthChange(
        window_.FaceCanvas(), Face(), FDirection == rdHorizontal ? before.width : before.height));
  });
}

void RulerModel::ControlsRescaled() {
  Guard([this] {
    const Rect b = window_.Bounds();
    LayoutView layout(window_);
    LayOutRuler(layout, controls_, FDirection, b.Width(), b.Height());
  });
}

ScaleFace RulerModel::Face() const {
  const Rect b = window_.Bounds();
  return {FDirection, b.Width(), b.Height(), FColors};
}

void RulerModel::FormPaint(std::optional<Rect> clip) {
  Guard([&] { PaintScale(window_.FaceCanvas(), Face(), clip); });
}

// --- Keyboard and mouse --------------------------------------------------------------------

void RulerModel::MoveBy(int32_t dx, int32_t dy) {
  const Rect b = window_.Bounds();
  window_.SetBounds(Offset(b.left, dx), Offset(b.top, dy), b.Width(), b.Height());
}

void RulerModel::ResizeBy(int32_t dwidth, int32_t dheight) {
  const Rect b = window_.Bounds();
  const int32_t width = dwidth != 0 ? SteppedLength(b.Width(), dwidth) : b.Width();
  const int32_t height = dheight != 0 ? SteppedLength(b.Height(), dheight) : b.Height();
  window_.SetBounds(b.left, b.top, width, height);
}

void RulerModel::Snap(KeyPressAction action) {
  const Rect b = window_.Bounds();
  const Point p =
      SnapPosition(action, {b.left, b.top}, {b.Width(), b.Height()}, window_.RulerWorkArea());
  window_.SetBounds(p.x, p.y, b.Width(), b.Height());
}

void RulerModel::FormKeyDown(uint16_t key, bool shift, bool ctrl) {
  Guard([&] {
    const KeyDownAction a = DecideKeyDown(key, shift, ctrl, FDirection);
    switch (a.command) {
      case KeyDownCommand::kMove:
        MoveBy(a.dx, a.dy);
        break;
      case KeyDownCommand::kResize:
        ResizeBy(a.dwidth, a.dheight);
        break;
      case KeyDownCommand::kHideToTray:
        HideToTray();
        break;
      case KeyDownCommand::kShowAbout:
        ShowAbout();
        break;
      case KeyDownCommand::kNone:
        break;
    }
  });
}

void RulerModel::FormKeyPress(char key) {
  Guard([&] {
    const KeyPressAction a = DecideKeyPress(key);
    switch (a) {
      case KeyPressAction::kNone:
        return;
      case KeyPressAction::kFlip:
        // The key follows the check marks, which agree with the orientation unless the menu
        // unchecked both.
        SetChecked(Checked(RulerMenuEntry::mnuHorizontal1) ? RulerMenuEntry::mnuVertical1
                                                           : RulerMenuEntry::mnuHorizontal1,
                   true);
        Flip();
        return;
      case KeyPressAction::kNextStyle:
        NextStyle();
        return;
      case KeyPressAction::kSnapTop:
      case KeyPressAction::kSnapBottom:
      case KeyPressAction::kSnapLeft:
      case KeyPressAction::kSnapRight:
        Snap(a);
        return;
    }
  });
}

void RulerModel::FormMouseDown(TMouseButton button) {
  Guard([&] {
    if (button == TMouseButton::mbLeft) window_.StartMove();
  });
}

void RulerModel::ResizeShapeMouseDown(TMouseButton button) {
  Guard([&] {
    if (button != TMouseButton::mbLeft) return;
    // Any direction byte other than horizontal lies vertically, and so resizes downwards.
    window_.StartResize(FDirection == rdHorizontal ? ResizeEdge::kRight : ResizeEdge::kBottom);
  });
}

// --- Menu, labels and notification icon ----------------------------------------------------

void RulerModel::HideToTray() {
  // The ruler hides only once its way back is in place.
  if (!window_.SetTrayIconVisible(true)) {
    throw std::runtime_error("Cannot create shell notification icon");
  }
  window_.Hide();
}

void RulerModel::ShowFromTray() {
  window_.Show();
  if (!window_.SetTrayIconVisible(false)) {
    throw std::runtime_error("Cannot remove shell notification icon");
  }
}

void RulerModel::About1Click() {
  Guard([this] { ShowAbout(); });
}

// The About window opens on the monitor that holds the ruler, where the user is looking, clear
// of that monitor's taskbar, as a dialog does.
void RulerModel::ShowAbout() {
  window_.ShowAbout(window_.RulerWorkArea());
}

void RulerModel::Exit1Click() {
  Guard([this] { window_.Close(); });
}

void RulerModel::MinimizeToTrayBar1Click() {
  Guard([this] { HideToTray(); });
}

void RulerModel::TrayIcon1Click() {
  Guard([this] { ShowFromTray(); });
}

void RulerModel::SetLabelFont(RulerLabel label, LabelFont font) {
  labelFonts_[IndexOf(label)] = font;
  window_.SetLabelFont(label, font);
}

LabelFont RulerModel::FontOf(RulerLabel label) const {
  return labelFonts_[IndexOf(label)];
}

void RulerModel::lblAboutMouseEnter(RulerLabel sender) {
  Guard([&] { SetLabelFont(sender, {FColors.LabelHoverColor, true}); });
}

void RulerModel::lblAboutMouseLeave(RulerLabel sender) {
  Guard([&] { SetLabelFont(sender, {FColors.LabelColor, false}); });
}

// --- The popup menu ------------------------------------------------------------------------

void RulerModel::InsertMenuItem(int32_t position, RulerMenuEntry entry, MenuItemModel item) {
  menu_.Insert(position, std::move(item));
  entries_.insert(entries_.begin() + position, entry);
}

void RulerModel::LoadMenu() {
  using E = RulerMenuEntry;
  const auto add = [this](E entry, MenuItemModel item) {
    InsertMenuItem(menu_.Count(), entry, std::move(item));
  };
  add(E::Pixels1, Item("Pixels", 1, true, false, true));
  add(E::N3, Item("-", 1));
  add(E::mnuHorizontal1, Item("Horizontal (H)", 2, true, true, true));
  add(E::mnuVertical1, Item("Vertical (V)", 2, true, true, false));
  add(E::N2, Item("-", 3));
  add(E::DefaultStyle1, Item("Default Style", 3, true, true, true));
  add(E::N1, Item("-", 3));
  add(E::About1, Item("About", 3));
  add(E::MinimizeToTrayBar1, Item("Minimize To TrayBar", 3));
  add(E::Exit1, Item("Exit", 3));
}

RulerMenuEntry RulerModel::MenuEntryAt(int32_t position) const {
  menu_.Item(position);  // throws for a position outside the menu
  return entries_[static_cast<size_t>(position)];
}

int32_t RulerModel::PositionOf(RulerMenuEntry entry) const {
  const auto it = std::find(entries_.begin(), entries_.end(), entry);
  if (it == entries_.end()) throw std::out_of_range("Menu item is gone");
  return static_cast<int32_t>(it - entries_.begin());
}

bool RulerModel::Checked(RulerMenuEntry entry) const {
  return menu_.Item(PositionOf(entry)).checked;
}

void RulerModel::SetChecked(RulerMenuEntry entry, bool checked) {
  menu_.SetChecked(PositionOf(entry), checked);
  window_.MenuChanged();
}

// The style items stand right after the first one, in the order of the style table.
void RulerModel::CheckStyleItem(int32_t index) {
  menu_.SetChecked(PositionOf(RulerMenuEntry::DefaultStyle1) + index, true);
  window_.MenuChanged();
}

void RulerModel::MenuItemClick(int32_t position) {
  Guard([&] {
    if (!menu_.Choose(position)) return;
    window_.MenuChanged();
    RunMenuCommand(position);
  });
}

// Which handler each item is bound to.
void RulerModel::RunMenuCommand(int32_t position) {
  switch (MenuEntryAt(position)) {
    case RulerMenuEntry::mnuHorizontal1:  // both orientation items flip
    case RulerMenuEntry::mnuVertical1:
      Flip();
      return;
    case RulerMenuEntry::DefaultStyle1:  // every style item, told apart by its tag
    case RulerMenuEntry::kStyleItem:
      ChooseStyle(menu_.Item(position).tag);
      return;
    case RulerMenuEntry::About1:
      ShowAbout();
      return;
    case RulerMenuEntry::MinimizeToTrayBar1:
      HideToTray();
      return;
    case RulerMenuEntry::Exit1:
      window_.Close();
      return;
    case RulerMenuEntry::Pixels1:
    case RulerMenuEntry::N3:
    case RulerMenuEntry::N2:
    case RulerMenuEntry::N1:
      return;
  }
}

}  // namespace core
