#include "win32/forms/frmAboutUnit1.h"

#include <memory>
#include <vector>

#include "core/about/about_resource.h"
#include "core/ruler/placement.h"
#include "core/text/text_scale.h"
#include "win32/ui/application.h"
#include "win32/ui/shell.h"

TfrmAbout* frmAbout = nullptr;

namespace {

ui::FontSpec WindowFont() {
  return ui::FontSpec{L"Trebuchet MS", -core::kAboutFontHeight, ANSI_CHARSET, false,
                      core::kAboutTextColor};
}

constexpr int kClientWidth = core::kAboutClient.width;
constexpr int kClientHeight = core::kAboutClient.height;

ui::FormOptions AboutFormOptions() {
  ui::FormOptions o;
  o.className = L"TfrmAbout";
  o.caption = core::kAboutCaption;
  o.borderStyle = ui::BorderStyle::bsDialog;
  o.clientSize = {kClientWidth, kClientHeight};
  o.color = core::kAboutColor;
  o.font = WindowFont();
  return o;
}

ui::FontSpec FontFor(core::AboutFont f) {
  ui::FontSpec font = WindowFont();
  if (f == core::AboutFont::kTitle) font.height = -core::kAboutTitleFontHeight;
  if (f == core::AboutFont::kLink) {
    font.color = core::kAboutLinkColor;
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
  const core::AboutLabel& r = core::kAboutLabels[index];
  auto label = std::make_unique<ui::Label>(*this);
  label->SetFont(FontFor(r.font));
  label->SetCaption(r.caption);
  label->SetAutoSize(true);
  if (r.link) {
    // A link label (Label6, the mail address; Label8, the web site) opens its link.
    label->SetCursor(core::TCursor::crHandPoint);
    label->OnClick = [link = r.link] { OpenWithShell(link); };
  }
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
    const core::Point place = core::kAboutLabels[i].place;
    l.SetBounds(Scaled(place.x), Scaled(place.y), l.Width(), l.Height());
  }
  if (button_) ScaleButton();
  SetClientSize({Scaled(kClientWidth), Scaled(kClientHeight)});
}

void TfrmAbout::ScaleButton() {
  buttonFont_ = ui::CreateFontFor(WindowFont(), Dpi());
  SendMessageW(button_.get(), WM_SETFONT, reinterpret_cast<WPARAM>(buttonFont_.get()), TRUE);
  // Ok keeps 8 pixels (scaled) from the right and bottom edges.
  const core::Rect b = core::kAboutButton;
  MoveWindow(button_.get(), Scaled(b.left), Scaled(b.top), Scaled(b.Width()), Scaled(b.Height()),
             TRUE);
}

void TfrmAbout::CreateButton() {
  const core::Rect b = core::kAboutButton;
  button_.reset(CreateWindowExW(0, L"BUTTON", ui::Widen(core::kAboutButtonCaption).c_str(),
                                WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, b.left,
                                b.top, b.Width(), b.Height(), Handle(),
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDOK)),
                                ui::Application::Instance().InstanceHandle(), nullptr));
  // Without its button the window cannot be closed from the keyboard; it is not shown then.
  if (!button_) throw ui::WindowsError(GetLastError());
  ScaleButton();
}

void TfrmAbout::Button1Click() {
  Close();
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
