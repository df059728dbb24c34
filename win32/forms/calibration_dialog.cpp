#include "win32/forms/calibration_dialog.h"

#include <string>

#include "core/measure/calibration_dialog.h"
#include "core/ruler/placement.h"
#include "core/text/text_scale.h"
#include "win32/ui/application.h"

namespace {

// The system's colour of dialogs and buttons, which the child controls paint around their
// text as well.
constexpr core::TColor kDialogColor = static_cast<core::TColor>(0x80000000u | COLOR_BTNFACE);

ui::FontSpec DialogFont() {
  return ui::FontSpec{L"Tahoma", -11, DEFAULT_CHARSET, false, core::clBlack};
}

// The layout at 96 pixels per inch.
constexpr core::Size kClient{300, 119};
constexpr core::Rect kPrompt{12, 12, 288, 44};
constexpr core::Rect kEdit{12, 50, 132, 72};
constexpr core::Rect kUnits[] = {{144, 52, 192, 70}, {196, 52, 244, 70}};
constexpr core::Rect kOk{132, 84, 207, 107};
constexpr core::Rect kCancel{213, 84, 288, 107};

constexpr int kEditId = 100;
constexpr int kFirstUnitId = 101;
constexpr int kLongestLength = 32;  // characters a length may have

ui::FormOptions DialogOptions() {
  ui::FormOptions o;
  o.className = L"SpanletCalibration";
  o.caption = core::kCalibrationTitle;
  o.borderStyle = ui::BorderStyle::bsDialog;
  o.clientSize = kClient;
  o.color = kDialogColor;
  o.font = DialogFont();
  return o;
}

}  // namespace

CalibrationDialog::CalibrationDialog(int32_t devicePixels, core::LengthUnit suggested)
    : ui::Form(DialogOptions()) {
  prompt_.reset(MakeControl(L"STATIC", core::CalibrationPrompt(devicePixels).c_str(),
                            SS_LEFT | SS_NOPREFIX, 0, -1));
  edit_.reset(
      MakeControl(L"EDIT", "", WS_TABSTOP | WS_GROUP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, kEditId));
  SendMessageW(edit_.get(), EM_LIMITTEXT, kLongestLength, 0);
  for (size_t i = 0; i < units_.size(); ++i) {
    const core::LengthUnit unit = core::kCalibrationUnits[i];
    // The first choice starts the group that the arrow keys move through.
    units_[i].reset(MakeControl(L"BUTTON", core::CalibrationUnitName(unit),
                                BS_AUTORADIOBUTTON | (i == 0 ? WS_GROUP | WS_TABSTOP : 0), 0,
                                kFirstUnitId + static_cast<int>(i)));
    SendMessageW(units_[i].get(), BM_SETCHECK, unit == suggested ? BST_CHECKED : BST_UNCHECKED, 0);
  }
  ok_.reset(MakeControl(L"BUTTON", core::kCalibrationOk, WS_TABSTOP | WS_GROUP | BS_DEFPUSHBUTTON,
                        0, IDOK));
  cancel_.reset(MakeControl(L"BUTTON", core::kCalibrationCancel, WS_TABSTOP, 0, IDCANCEL));
  ApplyScale();
  OnDpiChanged = [this] { ApplyScale(); };
  // The close box cancels, as Esc does.
  OnClose = [this](ui::CloseAction& action) {
    action = ui::CloseAction::caNone;
    finished_ = true;
  };
}

HWND CalibrationDialog::MakeControl(const wchar_t* cls, const char* text, DWORD style,
                                    DWORD exStyle, int id) {
  const HWND control =
      CreateWindowExW(exStyle, cls, ui::Widen(text).c_str(), WS_CHILD | WS_VISIBLE | style, 0, 0, 0,
                      0, Handle(), reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                      ui::Application::Instance().InstanceHandle(), nullptr);
  // A dialog missing a control cannot be answered: say why instead of showing it.
  if (!control) throw ui::WindowsError(GetLastError());
  return control;
}

void CalibrationDialog::ApplyScale() {
  const core::Ratio ratio{Dpi(), core::kDesignPixelsPerInch};
  font_ = ui::CreateFontFor(DialogFont(), Dpi());
  const auto place = [&](const ui::UniqueWindow& control, const core::Rect& r) {
    SendMessageW(control.get(), WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), FALSE);
    MoveWindow(control.get(), core::ScaleValue(r.left, ratio), core::ScaleValue(r.top, ratio),
               core::ScaleValue(r.Width(), ratio), core::ScaleValue(r.Height(), ratio), TRUE);
  };
  place(prompt_, kPrompt);
  place(edit_, kEdit);
  for (size_t i = 0; i < units_.size(); ++i) place(units_[i], kUnits[i]);
  place(ok_, kOk);
  place(cancel_, kCancel);
  SetClientSize({core::ScaleValue(kClient.width, ratio), core::ScaleValue(kClient.height, ratio)});
}

void CalibrationDialog::CentreIn(const core::Rect& area) {
  const core::Point place = core::CentredIn(area, {Width(), Height()});
  SetBounds(place.x, place.y, Width(), Height());
}

std::optional<core::RealLength> CalibrationDialog::Ask(ui::Form& owner, const core::Rect& area) {
  // On a monitor of another scale the dialog grows once it is there: centre it again then.
  CentreIn(area);
  CentreIn(area);
  // The owner takes input again however this ends, before the dialog goes: the activation
  // then returns to it, not to another program.
  struct OwnerDisabled {
    HWND owner;
    ~OwnerDisabled() { EnableWindow(owner, TRUE); }
  };
  {
    EnableWindow(owner.Handle(), FALSE);
    const OwnerDisabled disabled{owner.Handle()};
    Show();
    SetFocus(edit_.get());
    ui::Application::Instance().RunModal([this] { return finished_; });
  }
  Hide();
  return answer_;
}

void CalibrationDialog::Accept() {
  const int length = GetWindowTextLengthW(edit_.get());
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  text.resize(static_cast<size_t>(GetWindowTextW(edit_.get(), text.data(), length + 1)));
  core::RealLength answer{ui::Narrow(text), core::kCalibrationUnits[0]};
  for (size_t i = 0; i < units_.size(); ++i) {
    if (SendMessageW(units_[i].get(), BM_GETCHECK, 0, 0) == BST_CHECKED) {
      answer.unit = core::kCalibrationUnits[i];
    }
  }
  answer_ = answer;
  finished_ = true;
}

bool CalibrationDialog::HandleMessage(UINT msg, WPARAM wp, LPARAM, LRESULT& result) {
  switch (msg) {
    case WM_COMMAND:
      // OK and Enter (the default button) give the answer; Cancel and Esc give none.
      if (LOWORD(wp) == IDOK) {
        Accept();
      } else if (LOWORD(wp) == IDCANCEL) {
        finished_ = true;
      } else {
        return false;
      }
      result = 0;
      return true;
    case WM_SETFOCUS:
      SetFocus(edit_.get());
      result = 0;
      return true;
    default:
      return false;
  }
}
