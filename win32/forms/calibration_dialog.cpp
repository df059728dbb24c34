/*
 * Builds the calibration window from standard Win32 controls and carries data between them and a
 * model reached only through a callback. The constructor makes the controls once and then places
 * them. What the user does arrives in HandleMessage or OnClose and leaves through Hand as a bare
 * CalibrationInput without data; the typed length and the chosen unit are read back with Text and
 * Unit. The answer comes in through SetView, which writes the whole state again.
 */
#include "win32/forms/calibration_dialog.h"

#include <string>

#include "core/text/text_scale.h"
#include "win32/ui/application.h"

namespace {

// The system's colour of dialogs and buttons, which the child controls paint around their
// text as well.
constexpr core::TColor kDialogColor = static_cast<core::TColor>(0x80000000u | COLOR_BTNFACE);
// What OK found wrong stands out from the dialog's other lines.
constexpr COLORREF kFaultColor = RGB(0xA0, 0x00, 0x00);

// The negative height asks for character height rather than cell height. It is in 96 dpi units,
// which CreateFontFor scales: -11 becomes -22 at 192 dpi.
ui::FontSpec DialogFont() {
  return ui::FontSpec{L"Tahoma", -11, DEFAULT_CHARSET, false, core::clBlack};
}

// The layout at 96 pixels per inch: two lines for each text, whatever the ruler's length or
// the fault.
constexpr core::Size kClient{360, 173};
constexpr core::Rect kPrompt{12, 10, 348, 38};
constexpr core::Rect kExample{12, 40, 348, 68};
constexpr core::Rect kEdit{12, 74, 132, 96};
constexpr core::Rect kUnits[] = {{144, 76, 192, 94}, {196, 76, 244, 94}, {248, 76, 296, 94}};
// ApplyScale walks units_ and kUnits with one index, so a unit added to the core list needs a
// rectangle here too.
static_assert(std::size(kUnits) == std::size(core::kCalibrationUnits));
constexpr core::Rect kMessage{12, 102, 348, 130};
constexpr core::Rect kReset{12, 138, 87, 161};
constexpr core::Rect kOk{192, 138, 267, 161};
constexpr core::Rect kCancel{273, 138, 348, 161};

constexpr int kEditId = 100;
constexpr int kResetId = 101;
// Unit buttons take consecutive ids from here, 110 to 112 for three units, so the ids above must
// stay free.
constexpr int kFirstUnitId = 110;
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

// The buffer has one character more than the text for the terminating null that GetWindowTextW
// writes; the second resize cuts it off again, and an empty control gives an empty string.
std::wstring TextOf(HWND control) {
  const int length = GetWindowTextLengthW(control);
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  text.resize(static_cast<size_t>(GetWindowTextW(control, text.data(), length + 1)));
  return text;
}

// Only a text that changed is set: the dialog follows every step of a resize without flicker.
void SetText(HWND control, const std::string& utf8) {
  const std::wstring text = ui::Widen(utf8);
  // Setting the edit field's text would also move its caret to the start, so an equal text must be
  // left alone.
  if (TextOf(control) != text) SetWindowTextW(control, text.c_str());
}

}  // namespace

CalibrationDialog::CalibrationDialog(std::function<void(core::CalibrationInput)> onInput)
    : ui::Form(DialogOptions()), onInput_(std::move(onInput)) {
  prompt_.reset(MakeControl(L"STATIC", "", SS_LEFT | SS_NOPREFIX, 0, -1));
  example_.reset(MakeControl(L"STATIC", core::kCalibrationExample, SS_LEFT | SS_NOPREFIX, 0, -1));
  edit_.reset(
      MakeControl(L"EDIT", "", WS_TABSTOP | WS_GROUP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, kEditId));
  // The limit holds for typing and pasting only; text set by SetView is not cut.
  SendMessageW(edit_.get(), EM_LIMITTEXT, kLongestLength, 0);
  for (size_t i = 0; i < units_.size(); ++i) {
    // The first choice starts the group that the arrow keys move through.
    units_[i].reset(MakeControl(L"BUTTON", core::CalibrationUnitName(core::kCalibrationUnits[i]),
                                BS_AUTORADIOBUTTON | (i == 0 ? WS_GROUP | WS_TABSTOP : 0), 0,
                                kFirstUnitId + static_cast<int>(i)));
  }
  message_.reset(MakeControl(L"STATIC", "", SS_LEFT | SS_NOPREFIX, 0, -1));
  // WS_GROUP here ends the group of unit buttons, which keeps the arrow keys among them.
  reset_.reset(MakeControl(L"BUTTON", core::kCalibrationReset, WS_TABSTOP | WS_GROUP, 0, kResetId));
  ok_.reset(MakeControl(L"BUTTON", core::kCalibrationOk, WS_TABSTOP | BS_DEFPUSHBUTTON, 0, IDOK));
  cancel_.reset(MakeControl(L"BUTTON", core::kCalibrationCancel, WS_TABSTOP, 0, IDCANCEL));
  // Controls are created with no size or place, and ApplyScale touches every one, so it can run
  // only after the last is made.
  ApplyScale();
  OnDpiChanged = [this] {
    ApplyScale();
    Hand(core::CalibrationInput::kResized);
  };
  // The close box is Cancel, which the model carries out.
  OnClose = [this](ui::CloseAction& action) {
    action = ui::CloseAction::caNone;
    Hand(core::CalibrationInput::kCancel);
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

// Sizes are worked out from the 96 dpi layout each time, not from the current ones, so rounding
// does not add up over several changes of screen. At 192 dpi OK's left edge 192 becomes 384 and
// its width 75 becomes 150.
void CalibrationDialog::ApplyScale() {
  const core::Ratio ratio{Dpi(), core::kDesignPixelsPerInch};
  font_ = ui::CreateFontFor(DialogFont(), Dpi());
  const auto place = [&](const ui::UniqueWindow& control, const core::Rect& r) {
    // A control does not own the font it is given: font_ must stay alive while they use it, and
    // each needs the new handle whenever it is replaced.
    SendMessageW(control.get(), WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), FALSE);
    MoveWindow(control.get(), core::ScaleValue(r.left, ratio), core::ScaleValue(r.top, ratio),
               core::ScaleValue(r.Width(), ratio), core::ScaleValue(r.Height(), ratio), TRUE);
  };
  place(prompt_, kPrompt);
  place(example_, kExample);
  place(edit_, kEdit);
  for (size_t i = 0; i < units_.size(); ++i) place(units_[i], kUnits[i]);
  place(message_, kMessage);
  place(reset_, kReset);
  place(ok_, kOk);
  place(cancel_, kCancel);
  SetClientSize({core::ScaleValue(kClient.width, ratio), core::ScaleValue(kClient.height, ratio)});
}

void CalibrationDialog::Hand(core::CalibrationInput input) {
  if (onInput_) onInput_(input);
}

void CalibrationDialog::SetView(const core::CalibrationView& view) {
  SetText(prompt_.get(), view.prompt);
  SetText(edit_.get(), view.field);
  for (size_t i = 0; i < units_.size(); ++i) {
    const bool chosen = core::kCalibrationUnits[i] == view.unit;
    // BM_SETCHECK does not clear the other buttons of the group, so each is set on its own. It
    // sends no BN_CLICKED either, so showing a view does not come back as kUnitChosen.
    SendMessageW(units_[i].get(), BM_SETCHECK, chosen ? BST_CHECKED : BST_UNCHECKED, 0);
  }
  SetText(message_.get(), view.message);
  EnableWindow(reset_.get(), view.resetEnabled);
}

void CalibrationDialog::ShowAt(core::Point place, bool activate) {
  SetBounds(place.x, place.y, Width(), Height());
  if (activate) {
    Show();
    SetFocus(edit_.get());
    SendMessageW(edit_.get(), EM_SETSEL, 0, -1);
  } else if (!Visible()) {
    // Without `activate` a hidden dialog appears but leaves the focus where it is, and a visible
    // one has only been moved.
    ShowWindow(Handle(), SW_SHOWNOACTIVATE);
  }
}

std::string CalibrationDialog::Text() const {
  return ui::Narrow(TextOf(edit_.get()));
}

core::LengthUnit CalibrationDialog::Unit() const {
  for (size_t i = 0; i < units_.size(); ++i) {
    if (SendMessageW(units_[i].get(), BM_GETCHECK, 0, 0) == BST_CHECKED) {
      return core::kCalibrationUnits[i];
    }
  }
  // Reached when no button is checked, as before the first SetView, since the constructor checks
  // none.
  return core::LengthUnit::kCentimeters;
}

bool CalibrationDialog::HandleMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
  switch (msg) {
    case WM_COMMAND: {
      // OK and Enter (the default button), Reset, Cancel and Esc, and a unit chosen.
      const int id = LOWORD(wp);
      if (id == IDOK) {
        Hand(core::CalibrationInput::kAccept);
      } else if (id == IDCANCEL) {
        Hand(core::CalibrationInput::kCancel);
      } else if (id == kResetId) {
        Hand(core::CalibrationInput::kReset);
      } else if (id >= kFirstUnitId && id < kFirstUnitId + static_cast<int>(units_.size()) &&
                 HIWORD(wp) == BN_CLICKED) {
        // The input does not say which unit: an automatic radio button is already checked when its
        // click is reported, so Unit gives the new choice.
        Hand(core::CalibrationInput::kUnitChosen);
      } else {
        return false;
      }
      result = 0;
      return true;
    }
    case WM_CTLCOLORSTATIC: {
      // Other static controls send this message too; only the fault line gets its own colour.
      if (reinterpret_cast<HWND>(lp) != message_.get()) return false;
      const HDC dc = reinterpret_cast<HDC>(wp);
      SetTextColor(dc, kFaultColor);
      SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
      // The brush fills the control behind the text and so matches the background colour set
      // above. It belongs to the system and must not be deleted.
      result = reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
      return true;
    }
    case WM_SETFOCUS:
      // Focus given to the window itself moves on to the field, so that typing lands there.
      SetFocus(edit_.get());
      result = 0;
      return true;
    default:
      return false;
  }
}
