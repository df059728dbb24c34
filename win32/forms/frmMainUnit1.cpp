#include "win32/forms/frmMainUnit1.h"

#include <algorithm>
#include <stdexcept>

#include "core/ini_document.h"
#include "core/keys.h"
#include "core/scale.h"
#include "core/settings.h"
#include "core/text_encoding.h"
#include "core/text_scale.h"
#include "win32/forms/frmAboutUnit1.h"
#include "win32/ui/application.h"
#include "win32/ui/file_io.h"
#include "win32/ui/screen.h"

TfrmMain* frmMain = nullptr;

namespace {

using core::TColor;

// The ruler's own font, in which the scale's numbers are drawn.
ui::FontSpec ScaleFont() {
  return ui::FontSpec{L"Tahoma", -9, DEFAULT_CHARSET, false, core::clBlack};
}

ui::FormOptions MainFormOptions() {
  ui::FormOptions o;
  o.className = L"TfrmMain";
  o.caption = "Spanlet";
  o.borderStyle = ui::BorderStyle::bsNone;
  o.stayOnTop = true;
  o.taskbarButton = true;
  o.clientSize = {600, 60};
  o.position = {0, 0};
  o.color = core::clNone;
  o.font = ScaleFont();
  return o;
}

// The scale's numbers grow with the screen up to 120 pixels per inch and no further: beyond
// that three digits no longer fit between two long ticks, 20 device pixels apart.
constexpr int kLargestScaleFontDpi = 120;

// Height of a "0" in the ruler's font scaled for `dpi`, which tells how far the form grows.
int ZeroHeightAt(int dpi) {
  const ui::UniqueFont font = ui::CreateFontFor(ScaleFont(), dpi);
  ui::UniqueMemoryDc dc(CreateCompatibleDC(nullptr));
  ui::SelectedObject selected(dc.get(), font.get());
  SIZE size{0, 0};
  GetTextExtentPoint32W(dc.get(), L"0", 1, &size);
  return size.cy;
}

ui::FontSpec LabelFont() {
  return ui::FontSpec{L"Trebuchet MS", -13, DEFAULT_CHARSET, false, core::clWhite};
}

// The window as the layout sees it.
class FormAsRulerWindow : public core::LayoutWindow {
 public:
  explicit FormAsRulerWindow(ui::Form& form) : form_(form) {}
  int32_t Width() const override { return form_.Width(); }
  int32_t Height() const override { return form_.Height(); }
  void SetWidth(int32_t width) override { form_.SetWidth(width); }
  void SetHeight(int32_t height) override { form_.SetHeight(height); }

 private:
  ui::Form& form_;
};

core::MenuItemModel Item(const char* caption, uint8_t group, bool radio = false,
                         bool autoCheck = false, bool checked = false) {
  core::MenuItemModel m;
  m.caption = caption;
  m.groupIndex = group;
  m.radioItem = radio;
  m.autoCheck = autoCheck;
  m.checked = checked;
  return m;
}

// Where the form puts its controls, for a screen of 96 pixels per inch.
constexpr core::Rect kDesignAbout{8, 1, 55, 19};
constexpr core::Rect kDesignExit{569, 1, 592, 19};
constexpr core::Rect kDesignMinimize{510, 1, 563, 19};
constexpr core::Rect kDesignGrip{597, 0, 601, 59};
constexpr core::Rect kDesignMeasure{276, 1, 345, 19};
constexpr core::Size kDesignClient{600, 60};

// Places a control at its design box scaled by `ratio`. A label that sizes itself to its text
// keeps its measured size, anchored at the edge its alignment keeps.
void PlaceScaled(core::Control& c, const core::Rect& design, core::Ratio ratio) {
  const core::Rect r = core::ScaleEdges(design, ratio);
  if (!c.AutoSize()) {
    c.SetBounds(r.left, r.top, r.Width(), r.Height());
    return;
  }
  const bool right = c.Alignment() == core::TAlignment::taRightJustify;
  c.SetBounds(right ? r.right - c.Width() : r.left, r.top, c.Width(), c.Height());
}

}  // namespace

TfrmMain::TfrmMain()
    : ui::Form(MainFormOptions()),
      TrayIcon1(ui::Application::Instance().Title()),
      lblAbout(*this),
      lblExit(*this),
      lblMinimize(*this),
      ResizeShape(*this),
      lblMeasure(*this) {
  frmMain = this;
  LoadControls();
  LoadMenu();
  const core::Ratio ratio = ScaleForScreen();
  // The loaded size, from which the default place is worked out; the layout then sets the
  // ruler's real size.
  SetBounds(Left(), Top(), core::ScaleValue(kDesignClient.width, ratio),
            core::ScaleValue(kDesignClient.height, ratio));
  ui::Application::Instance().Guard([this] { FormCreate(); });
}

TfrmMain::~TfrmMain() {
  if (frmMain == this) frmMain = nullptr;
}

void TfrmMain::LoadControls() {
  struct LabelResource {
    ui::Label& label;
    core::Rect design;
    core::TAlignment alignment;
    core::TAnchors anchors;
    bool autoSize;
    const char* caption;
    TColor color;
  };
  const core::TAnchors topRight = core::akTop | core::akRight;
  const LabelResource labels[] = {
      {lblAbout, kDesignAbout, core::TAlignment::taLeftJustify, core::akLeft | core::akTop, true,
       "Spanlet", 0x00F4F4F4},
      {lblExit, kDesignExit, core::TAlignment::taRightJustify, topRight, true, "Exit",
       core::clWhite},
      {lblMinimize, kDesignMinimize, core::TAlignment::taRightJustify, topRight, true, "Minimize",
       core::clWhite},
      {lblMeasure, kDesignMeasure, core::TAlignment::taCenter, topRight, false, "100 px",
       core::clWhite},
  };
  for (const auto& r : labels) {
    r.label.SetFont(LabelFont());
    r.label.SetColor(r.color);
    r.label.SetBounds(r.design.left, r.design.top, r.design.Width(), r.design.Height());
    r.label.SetAlignment(r.alignment);
    r.label.SetAnchors(r.anchors);
    r.label.SetCaption(r.caption);
    r.label.SetAutoSize(r.autoSize);
  }
  ResizeShape.SetBounds(kDesignGrip.left, kDesignGrip.top, kDesignGrip.Width(),
                        kDesignGrip.Height());
  ResizeShape.SetAnchors(topRight);
  ResizeShape.SetCursor(core::TCursor::crSizeNS);
  ResizeShape.SetBrushColor(core::clSilver);
  ResizeShape.SetPenColor(core::clSilver);

  OnClose = [this](ui::CloseAction& a) { FormClose(a); };
  OnKeyDown = [this](uint16_t& key, ui::ShiftState s) { FormKeyDown(key, s); };
  OnKeyPress = [this](char& key) { FormKeyPress(key); };
  OnMouseDown = [this](ui::MouseButton b, ui::ShiftState s, int x, int y) {
    FormMouseDown(b, s, x, y);
  };
  OnPaint = [this] { FormPaint(); };
  OnResize = [this] { FormResize(); };
  // When Windows ends the session there is no close request; keep the ruler's place anyway.
  OnEndSession = [this] {
    try {
      WriteSettings();
    } catch (const std::exception&) {
      // Nobody is left to tell.
    }
  };
  lblAbout.OnClick = [this] { About1Click(); };
  lblExit.OnClick = [this] { Exit1Click(); };
  lblMinimize.OnClick = [this] { MinimizeToTrayBar1Click(); };
  lblMeasure.OnClick = [this] { MinimizeToTrayBar1Click(); };
  for (ui::Label* l : {&lblAbout, &lblExit, &lblMinimize}) {
    l->OnMouseEnter = [this, l] { lblAboutMouseEnter(*l); };
    l->OnMouseLeave = [this, l] { lblAboutMouseLeave(*l); };
  }
  ResizeShape.OnMouseDown = [this](ui::MouseButton b, ui::ShiftState s, int x, int y) {
    ResizeShapeMouseDown(b, s, x, y);
  };
  TrayIcon1.OnClick = [this] { TrayIcon1Click(); };
  // On a screen of another scale the text grows; the ruler keeps its length and thickness.
  OnDpiChanged = [this] {
    ScaleForScreen();
    FormAsRulerWindow window(*this);
    core::LayOutRuler(window, {lblExit, lblMinimize, ResizeShape, lblMeasure}, FDirection,
                      ui::Form::Width(), ui::Form::Height());
  };
}

core::Ratio TfrmMain::ScaleForScreen() {
  Canvas().SetFont(ScaleFont(), std::min(Dpi(), kLargestScaleFontDpi));
  const core::Ratio ratio = core::LoadScale(Dpi(), ZeroHeightAt(Dpi()));
  PlaceScaled(lblAbout, kDesignAbout, ratio);
  PlaceScaled(lblExit, kDesignExit, ratio);
  PlaceScaled(lblMinimize, kDesignMinimize, ratio);
  PlaceScaled(ResizeShape, kDesignGrip, ratio);
  PlaceScaled(lblMeasure, kDesignMeasure, ratio);
  return ratio;
}

void TfrmMain::LoadMenu() {
  auto flip = [this](const ui::MenuItem&) { mnuVertical1Click(); };
  Pixels1 = PopupMenu1.Add(Item("Pixels", 1, true, false, true));
  N3 = PopupMenu1.Add(Item("-", 1));
  mnuHorizontal1 = PopupMenu1.Add(Item("Horizontal (H)", 2, true, true, true), flip);
  mnuVertical1 = PopupMenu1.Add(Item("Vertical (V)", 2, true, true, false), flip);
  N2 = PopupMenu1.Add(Item("-", 3));
  DefaultStyle1 = PopupMenu1.Add(Item("Default Style", 3, true, true, true),
                                 [this](const ui::MenuItem& s) { DefaultStyle1Click(s); });
  N1 = PopupMenu1.Add(Item("-", 3));
  About1 = PopupMenu1.Add(Item("About", 3), [this](const ui::MenuItem&) { About1Click(); });
  MinimizeToTrayBar1 = PopupMenu1.Add(Item("Minimize To TrayBar", 3),
                                      [this](const ui::MenuItem&) { MinimizeToTrayBar1Click(); });
  Exit1 = PopupMenu1.Add(Item("Exit", 3), [this](const ui::MenuItem&) { Exit1Click(); });
  SetPopupMenu(&PopupMenu1);
}

// --- Start-up and close -------------------------------------------------------------------

void TfrmMain::FormCreate() {
  ReadSettings();
  BuildStyles();
  ApplyStyle(FStyleIndex);
  ApplyDirection();
  (FDirection == core::rdVertical ? mnuVertical1 : mnuHorizontal1).SetChecked(true);
  // A style index that a hand-edited file took outside the table shows the first style.
  const int32_t shown = core::IsStyleIndexInTable(FStyles, FStyleIndex) ? FStyleIndex : 0;
  PopupMenu1.ItemAt(DefaultStyle1.Position() + shown).SetChecked(true);
}

void TfrmMain::ReadSettings() {
  FIniFileName = ui::ExecutableFolder() + L"options.ini";
  const ui::FileRead file = ui::ReadFileBytes(FIniFileName);
  const core::IniDocument doc = core::IniDocument::Parse(core::DecodeText(file.bytes).text);
  const core::Rect workArea = ui::WorkArea();
  const core::Settings s = core::ReadSettings(
      doc, {workArea.Width(), workArea.Height(), ui::Form::Width(), ui::Form::Height()});
  FStyleIndex = s.styleIndex;
  SetLeft(s.left);
  SetTop(s.top);
  FRulerWidth = s.rulerWidth;
  FRulerHeight = s.rulerHeight;
  FDirection = s.direction;
}

void TfrmMain::WriteSettings() {
  core::Orientation o{FDirection, FRulerWidth, FRulerHeight};
  core::TakeLiveLength(o, ui::Form::Width(), ui::Form::Height());
  FRulerWidth = o.rulerWidth;
  FRulerHeight = o.rulerHeight;

  const std::string failure = "Unable to write to " + ui::Narrow(FIniFileName);
  // Start from the file as it is now, so every line that is not ours survives. A file that
  // exists but cannot be read must not be replaced by one that lost those lines.
  const ui::FileRead file = ui::ReadFileBytes(FIniFileName);
  if (file.status == ui::FileRead::Status::kUnreadable) throw std::runtime_error(failure);
  // A file saved as "Unicode" stays so.
  const core::DecodedText text = core::DecodeText(file.bytes);
  core::IniDocument doc = core::IniDocument::Parse(text.text);
  core::WriteSettings(doc, {FStyleIndex, Left(), Top(), FRulerWidth, FRulerHeight, FDirection});
  if (!ui::ReplaceFileContents(FIniFileName, core::EncodeText(doc.Serialize(), text.encoding))) {
    throw std::runtime_error(failure);
  }
}

void TfrmMain::FormClose(ui::CloseAction&) {
  WriteSettings();
}

// --- Styles ---------------------------------------------------------------------------------

void TfrmMain::BuildStyles() {
  FStyles = core::BuiltInStyles();
  for (size_t i = 1; i < FStyles.size(); ++i) {
    core::MenuItemModel m = Item("", DefaultStyle1.Model().groupIndex, true, true);
    m.caption = core::StyleMenuCaption(FStyles[i]);
    m.tag = static_cast<int32_t>(i);
    PopupMenu1.Insert(DefaultStyle1.Position() + static_cast<int32_t>(i), m,
                      [this](const ui::MenuItem& s) { DefaultStyle1Click(s); });
  }
}

void TfrmMain::ApplyStyle(int32_t Index) {
  const core::StyleColors& c = core::StyleForIndex(FStyles, Index).Colors;
  FBackColor = c.BackColor;
  FTickColor1 = c.TickColor1;
  FTickColor2 = c.TickColor2;
  FTextColor1 = c.TextColor1;
  FTextColor2 = c.TextColor2;
  FLabelColor = c.LabelColor;
  FLabelHoverColor = c.LabelHoverColor;
  Canvas().SetFontColor(FTextColor1);
  Canvas().SetPenColor(FTickColor1);
  SetColor(FBackColor);
  for (ui::Label* l : {&lblAbout, &lblExit, &lblMinimize, &lblMeasure})
    l->SetFontColor(FLabelColor);
}

void TfrmMain::DefaultStyle1Click(const ui::MenuItem& sender) {
  FStyleIndex = sender.Tag();
  ApplyStyle(FStyleIndex);
}

// --- Orientation and painting -------------------------------------------------------------

void TfrmMain::ApplyDirection() {
  FormAsRulerWindow window(*this);
  core::LayOutRuler(window, {lblExit, lblMinimize, ResizeShape, lblMeasure}, FDirection,
                    FRulerWidth, FRulerHeight);
  // A size change repaints only what it uncovers; the whole face changes, so paint it now.
  InvalidateArea({0, 0, ui::Form::Width(), ui::Form::Height()});
  Repaint();
}

void TfrmMain::FormResize() {
  lblMeasure.SetCaption(core::LengthReadout(FDirection, ui::Form::Width(), ui::Form::Height()));
  // The window system repaints what the window gained; the numbers near the old end need it too.
  const core::Size before = PreviousClientSize();
  InvalidateArea(core::StaleBandAfterLengthChange(
      Canvas(), Face(), FDirection == core::rdHorizontal ? before.width : before.height));
}

core::ScaleFace TfrmMain::Face() const {
  return {FDirection,
          ui::Form::Width(),
          ui::Form::Height(),
          {FBackColor, FTickColor1, FTickColor2, FTextColor1, FTextColor2}};
}

void TfrmMain::mnuVertical1Click() {
  core::Orientation o{FDirection, FRulerWidth, FRulerHeight};
  core::Flip(o, ui::Form::Width(), ui::Form::Height());
  FDirection = o.direction;
  FRulerWidth = o.rulerWidth;
  FRulerHeight = o.rulerHeight;
  ApplyDirection();
}

void TfrmMain::FormPaint() {
  core::PaintScale(Canvas(), Face(), Canvas().ClipRect());
}

// --- Keyboard and mouse ---------------------------------------------------------------------

void TfrmMain::ResizeBy(int32_t dwidth, int32_t dheight) {
  auto bounded = [](int32_t length, int32_t delta) {
    const int64_t wanted = static_cast<int64_t>(length) + delta;
    // Never push a length that is already outside the bounds further out.
    const int64_t lo = std::min<int64_t>(kMinRulerLength, length);
    const int64_t hi = std::max<int64_t>(kMaxRulerLength, length);
    return static_cast<int32_t>(std::clamp(wanted, lo, hi));
  };
  if (dwidth != 0) SetWidth(bounded(ui::Form::Width(), dwidth));
  if (dheight != 0) SetHeight(bounded(ui::Form::Height(), dheight));
}

void TfrmMain::FormKeyDown(uint16_t& key, ui::ShiftState shift) {
  const core::KeyDownAction a = core::DecideKeyDown(key, shift.shift, shift.ctrl, FDirection);
  switch (a.command) {
    case core::KeyDownCommand::kMove:
      if (a.dx != 0) SetLeft(Left() + a.dx);
      if (a.dy != 0) SetTop(Top() + a.dy);
      break;
    case core::KeyDownCommand::kResize:
      ResizeBy(a.dwidth, a.dheight);
      break;
    case core::KeyDownCommand::kHideToTray:
      MinimizeToTrayBar1Click();
      break;
    case core::KeyDownCommand::kShowAbout:
      About1Click();
      break;
    case core::KeyDownCommand::kNone:
      break;
  }
}

void TfrmMain::FormKeyPress(char& key) {
  const core::KeyPressAction a = core::DecideKeyPress(key);
  switch (a) {
    case core::KeyPressAction::kNone:
      return;
    case core::KeyPressAction::kFlip:
      (mnuHorizontal1.Checked() ? mnuVertical1 : mnuHorizontal1).SetChecked(true);
      mnuVertical1Click();
      return;
    case core::KeyPressAction::kNextStyle:
      FStyleIndex = core::NextStyleIndex(FStyleIndex, static_cast<int32_t>(FStyles.size()) - 1);
      PopupMenu1.ItemAt(DefaultStyle1.Position() + FStyleIndex).SetChecked(true);
      ApplyStyle(FStyleIndex);
      return;
    default: {
      const core::Rect workArea = ui::WorkArea();
      const core::Point p =
          core::SnapPosition(a, {Left(), Top()}, {ui::Form::Width(), ui::Form::Height()}, workArea);
      SetBounds(p.x, p.y, ui::Form::Width(), ui::Form::Height());
      return;
    }
  }
}

void TfrmMain::FormMouseDown(ui::MouseButton button, ui::ShiftState, int, int) {
  if (button != ui::MouseButton::mbLeft) return;
  ReleaseCapture();
  // Let the window system run its own move, as for a press on a title bar.
  SendMessageA(Handle(), WM_SYSCOMMAND, 0xF012, 0);
}

void TfrmMain::ResizeShapeMouseDown(ui::MouseButton button, ui::ShiftState, int, int) {
  if (button != ui::MouseButton::mbLeft) return;
  ReleaseCapture();
  // ... and its own resize, as for a press on the far sizing border.
  SendMessageA(Handle(), WM_NCLBUTTONDOWN, FDirection == core::rdHorizontal ? HTRIGHT : HTBOTTOM,
               0);
}

bool TfrmMain::HandleMessage(UINT msg, WPARAM, LPARAM lp, LRESULT& result) {
  if (msg != WM_GETMINMAXINFO) return false;
  // The grip's resize stays within the lengths the keys keep to.
  auto* info = reinterpret_cast<MINMAXINFO*>(lp);
  info->ptMinTrackSize = {kMinRulerLength, kMinRulerLength};
  info->ptMaxTrackSize = {kMaxRulerLength, kMaxRulerLength};
  result = 0;
  return true;
}

// --- Menu, labels and notification icon -----------------------------------------------------

void TfrmMain::About1Click() {
  frmAbout->ShowAbout();
}

void TfrmMain::Exit1Click() {
  Close();
}

void TfrmMain::MinimizeToTrayBar1Click() {
  TrayIcon1.SetDpi(Dpi());
  TrayIcon1.SetVisible(true);  // throws, and the ruler stays, if the icon cannot be added
  Hide();
}

void TfrmMain::TrayIcon1Click() {
  Show();
  TrayIcon1.SetVisible(false);
}

void TfrmMain::lblAboutMouseEnter(ui::Label& sender) {
  sender.SetFontColor(FLabelHoverColor);
  sender.SetFontUnderline(true);
}

void TfrmMain::lblAboutMouseLeave(ui::Label& sender) {
  sender.SetFontColor(FLabelColor);
  sender.SetFontUnderline(false);
}
