#include "win32/forms/frmAboutUnit1.h"

#include <memory>
#include <vector>

#include "core/placement.h"
#include "core/text_scale.h"
#include "win32/forms/maker.h"
#include "win32/ui/application.h"
#include "win32/ui/shell.h"

TfrmAbout* frmAbout = nullptr;

namespace {

constexpr core::TColor kWindowText = static_cast<core::TColor>(0x80000008);
constexpr core::TColor kLinkColor = 12615680;  // red 0, green 128, blue 192

ui::FontSpec WindowFont() {
  return ui::FontSpec{L"Trebuchet MS", -13, ANSI_CHARSET, false, kWindowText};
}

constexpr int kClientWidth = 415;
constexpr int kClientHeight = 444;
// Ok keeps 8 pixels from the right and bottom edges.
constexpr core::Rect kDesignButton{332, 411, 407, 436};

ui::FormOptions AboutFormOptions() {
  ui::FormOptions o;
  o.className = L"TfrmAbout";
  o.caption = "About Spanlet";
  o.borderStyle = ui::BorderStyle::bsDialog;
  o.clientSize = {kClientWidth, kClientHeight};
  o.color = core::clWhite;
  o.font = WindowFont();
  return o;
}

struct LabelResource {
  int left, top;
  enum class Font { kWindow, kTitle, kLink } font;
  const char* caption;
};

// Label1 .. Label17, in their numbering.
const LabelResource kLabels[17] = {
    {32, 16, LabelResource::Font::kTitle, "Spanlet"},
    {32, 51, LabelResource::Font::kWindow, "Simple, Professional and Smart Ruler"},
    {32, 200, LabelResource::Font::kWindow, "Use Arrow Buttons or Mouse to move."},
    {32, 75, LabelResource::Font::kWindow, "Just FREE."},
    {32, 99, LabelResource::Font::kWindow, "Developer"},
    {104, 147, LabelResource::Font::kLink, SPANLET_MAKER_EMAIL},
    {104, 99, LabelResource::Font::kWindow, SPANLET_MAKER_NAME},
    {104, 123, LabelResource::Font::kLink, SPANLET_MAKER_WEB},
    {32, 272, LabelResource::Font::kWindow, "Space or (F) to flip dirctions."},
    {32, 224, LabelResource::Font::kWindow, "Press CTRL + Arrows to move fast."},
    {32, 296, LabelResource::Font::kWindow, "(S) to flip styles."},
    {32, 320, LabelResource::Font::kWindow, "(T) to move to top."},
    {32, 344, LabelResource::Font::kWindow, "(B) to move to bottom."},
    {32, 368, LabelResource::Font::kWindow, "(L) to move to left."},
    {32, 392, LabelResource::Font::kWindow, "(R) to move to right."},
    {32, 248, LabelResource::Font::kWindow,
     "Press SHIFT + Arrows to resize ruler, CTRL to resize faster."},
    {126, 27, LabelResource::Font::kWindow, "Version 0.5"},
};

ui::FontSpec FontFor(LabelResource::Font f) {
  ui::FontSpec font = WindowFont();
  if (f == LabelResource::Font::kTitle) font.height = -24;
  if (f == LabelResource::Font::kLink) {
    font.color = kLinkColor;
    font.underline = true;
  }
  return font;
}

void OpenWithShell(const std::string& target) {
  HWND owner = ui::Application::Instance().MainForm()
                   ? ui::Application::Instance().MainForm()->Handle()
                   : nullptr;
  ui::ShellOpen(owner, target);
}

}  // namespace

ui::Label& TfrmAbout::MakeLabel(int index) {
  const LabelResource& r = kLabels[index];
  auto label = std::make_unique<ui::Label>(*this);
  label->SetFont(FontFor(r.font));
  label->SetCaption(r.caption);
  label->SetAutoSize(true);
  if (r.font == LabelResource::Font::kLink) label->SetCursor(core::TCursor::crHandPoint);
  ownedLabels_.push_back(std::move(label));
  return *ownedLabels_.back();
}

TfrmAbout::TfrmAbout()
    : ui::Form(AboutFormOptions()),
      Label1(MakeLabel(0)),
      Label2(MakeLabel(1)),
      Label3(MakeLabel(2)),
      Label4(MakeLabel(3)),
      Label5(MakeLabel(4)),
      Label6(MakeLabel(5)),
      Label7(MakeLabel(6)),
      Label8(MakeLabel(7)),
      Label9(MakeLabel(8)),
      Label10(MakeLabel(9)),
      Label11(MakeLabel(10)),
      Label12(MakeLabel(11)),
      Label13(MakeLabel(12)),
      Label14(MakeLabel(13)),
      Label15(MakeLabel(14)),
      Label16(MakeLabel(15)),
      Label17(MakeLabel(16)),
      labels_{&Label1,  &Label2,  &Label3,  &Label4,  &Label5,  &Label6,
              &Label7,  &Label8,  &Label9,  &Label10, &Label11, &Label12,
              &Label13, &Label14, &Label15, &Label16, &Label17} {
  frmAbout = this;
  Label8.OnClick = [this] { Label8Click(); };
  Label6.OnClick = [this] { Label6Click(); };
  ApplyScale();
  OnDpiChanged = [this] { ApplyScale(); };
}

// The window is laid out for 96 pixels per inch; on other screens all of it grows alike.
int TfrmAbout::Scaled(int designPixels) const {
  return core::ScaleValue(designPixels, core::Ratio{Dpi(), core::kDesignPixelsPerInch});
}

void TfrmAbout::ApplyScale() {
  for (size_t i = 0; i < labels_.size(); ++i) {
    ui::Label& l = *labels_[i];
    l.SetBounds(Scaled(kLabels[i].left), Scaled(kLabels[i].top), l.Width(), l.Height());
  }
  if (button_) ScaleButton();
  SetClientSize({Scaled(kClientWidth), Scaled(kClientHeight)});
}

void TfrmAbout::ScaleButton() {
  buttonFont_ = ui::CreateFontFor(WindowFont(), Dpi());
  SendMessageW(button_.get(), WM_SETFONT, reinterpret_cast<WPARAM>(buttonFont_.get()), TRUE);
  const core::Rect& b = kDesignButton;
  MoveWindow(button_.get(), Scaled(b.left), Scaled(b.top), Scaled(b.Width()), Scaled(b.Height()),
             TRUE);
}

void TfrmAbout::CreateButton() {
  const core::Rect& b = kDesignButton;
  button_.reset(CreateWindowExW(
      0, L"BUTTON", L"Ok", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, b.left, b.top,
      b.Width(), b.Height(), Handle(), reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDOK)),
      ui::Application::Instance().InstanceHandle(), nullptr));
  // Without its button the window cannot be closed from the keyboard; it is not shown then.
  if (!button_) throw ui::WindowsError(GetLastError());
  ScaleButton();
}

void TfrmAbout::Button1Click() {
  Close();
}

void TfrmAbout::Label8Click() {
  OpenWithShell(SPANLET_MAKER_WEB);
}

void TfrmAbout::Label6Click() {
  OpenWithShell(std::string("mailto:") + SPANLET_MAKER_EMAIL);
}

void TfrmAbout::ShowAbout(const core::Rect& firstArea) {
  // The button comes with the common controls library, which the ruler itself never needs:
  // made when the window is first shown, it stays out of every start.
  if (!button_) CreateButton();
  if (!placed_) {
    const core::Point place = core::CentredIn(firstArea, {Width(), Height()});
    SetBounds(place.x, place.y, Width(), Height());
    placed_ = true;
  }
  Show();
  SetFocus(button_.get());
}

bool TfrmAbout::HandleMessage(UINT msg, WPARAM wp, LPARAM, LRESULT& result) {
  switch (msg) {
    case WM_COMMAND:
      // Ok, Enter (the default button) and Esc (cancel) all close the window.
      if (LOWORD(wp) == IDOK || LOWORD(wp) == IDCANCEL) {
        ui::Application::Instance().Guard([this] { Button1Click(); });
        result = 0;
        return true;
      }
      return false;
    case WM_SETFOCUS:
      if (button_) SetFocus(button_.get());
      result = 0;
      return true;
    default:
      return false;
  }
}
