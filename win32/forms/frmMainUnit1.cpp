/*
 * Runs the ruler's window as a thin layer between Win32 and the model. Window events come in
 * through the handlers tied in BindEvents and the raw messages in HandleMessage, and are passed to
 * model_. The model answers through ModelWindow, whose methods turn its wishes into calls on the
 * form, the system or the settings file. Construction has a fixed order: the screen's ratio, the
 * controls, the event bindings, the loaded size, and last FormCreate, which starts the model.
 * Timer and shortcut numbers are shared between the two directions, each one above its enum value.
 */
#include "win32/forms/frmMainUnit1.h"

#include <algorithm>

#include "core/ruler/ruler_resource.h"
#include "core/text/text_scale.h"
#include "win32/forms/frmAboutUnit1.h"
#include "win32/forms/number_font.h"
#include "win32/ui/application.h"
#include "win32/ui/file_io.h"
#include "win32/ui/hot_keys.h"
#include "win32/ui/outside_requests.h"
#include "win32/ui/screen.h"

// Set by the constructor and cleared by the destructor; null while no ruler window exists.
TfrmMain* frmMain = nullptr;

namespace {

// The ruler's own font, in which the scale's numbers are drawn.
ui::FontSpec ScaleFont() {
  return ui::FontSpec{forms::kNumberFace, -forms::kNumberDesignPixels, DEFAULT_CHARSET, false,
                      core::clBlack};
}

ui::FontSpec LabelFont() {
  return ui::FontSpec{L"Trebuchet MS", -13, DEFAULT_CHARSET, false, core::clWhite};
}

// With bsNone there is no title bar or sizing border to drag, which is why StartMove and
// StartResize imitate presses on them. Size and place here are provisional: the constructor scales
// the size, and the model settles the rest.
ui::FormOptions MainFormOptions() {
  ui::FormOptions o;
  o.className = TfrmMain::kClassName;
  o.caption = "Spanlet";
  o.borderStyle = ui::BorderStyle::bsNone;
  o.stayOnTop = true;
  o.taskbarButton = true;
  o.clientSize = core::kDesignClient;
  o.position = {0, 0};
  o.color = core::clNone;
  o.font = ScaleFont();
  return o;
}

// Height of a "0" in the ruler's font scaled for `dpi`, which tells how far the form grows.
int ZeroHeightAt(int dpi) {
  // Measures on a memory device context, so no window is needed. `selected` is declared last and
  // so is destroyed first, before the context and the font it refers to. If measuring fails, the
  // height stays 0.
  const ui::UniqueFont font = ui::CreateFontFor(ScaleFont(), dpi);
  ui::UniqueMemoryDc dc(CreateCompatibleDC(nullptr));
  ui::SelectedObject selected(dc.get(), font.get());
  SIZE size{0, 0};
  GetTextExtentPoint32W(dc.get(), L"0", 1, &size);
  return size.cy;
}

}  // namespace

// Members are built in the header's order, not this list's, with model_ last because it takes
// references to the others. The hooks given to tool_ and the callback in loupe_ name model_ before
// it exists, so neither may be called until construction is past it.
TfrmMain::TfrmMain()
    : ui::Form(MainFormOptions()),
      TrayIcon1(ui::Application::Instance().Title()),
      lblAbout(*this),
      lblExit(*this),
      lblMinimize(*this),
      ResizeShape(*this),
      lblMeasure(*this),
      tool_(Handle(), LabelFont(), monitorFacts_, MeasureToolHooks()),
      model_(window_, loupe_, tool_, screen_, controls_) {
  frmMain = this;
  // Taken first because it also sets the canvas font, and the controls are loaded at the ratio it
  // returns.
  const core::Ratio ratio = ScaleForScreen();
  LoadControls(ratio);
  BindEvents();
  // The loaded size, from which the default place is worked out; the layout then sets the
  // ruler's real size.
  SetBounds(Left(), Top(), core::ScaleValue(core::kDesignClient.width, ratio),
            core::ScaleValue(core::kDesignClient.height, ratio));
  // Runs once controls, handlers and size are in place, since the model starts working with all of
  // them here.
  ui::Application::Instance().Guard([this] { FormCreate(); });
}

TfrmMain::~TfrmMain() {
  // Clears the pointer only if it still names this form, so that a ruler made later keeps its own.
  if (frmMain == this) frmMain = nullptr;
}

// --- Loading the form ------------------------------------------------------------------------

void TfrmMain::LoadControls(core::Ratio ratio) {
  for (const core::LabelResource& r : core::kRulerLabels) {
    ui::Label& label = labels_[r.label];
    label.SetFont(LabelFont());
    label.SetColor(r.color);
  }
  core::LoadRulerControls(controls_, ratio);
  ResizeShape.SetBrushColor(core::kGripColor);
  ResizeShape.SetPenColor(core::kGripColor);
  // The popup menu is given the address of the model's own menu, so the position it reports on a
  // click is a position in that same menu.
  PopupMenu1.SetItems(&model_.Menu());
  SetPopupMenu(&PopupMenu1);
}

// The handlers capture `this` and so must not outlive the form. Arguments that come by reference
// are passed on by reference, which lets FormClose change the close action.
void TfrmMain::BindEvents() {
  OnClose = [this](ui::CloseAction& a) { FormClose(a); };
  OnKeyDown = [this](uint16_t& key, ui::ShiftState s) { FormKeyDown(key, s); };
  OnKeyPress = [this](char& key) { FormKeyPress(key); };
  OnAltKeyPress = [this](char& key) { model_.AltCharacterTyped(key); };
  OnMouseDown = [this](ui::MouseButton b, ui::ShiftState s, int x, int y) {
    FormMouseDown(b, s, x, y);
  };
  OnMouseMove = [this](ui::ShiftState s, int x, int y) { FormMouseMove(s, x, y); };
  OnMouseLeave = [this] { FormMouseLeave(); };
  OnMouseWheel = [this](ui::ShiftState s, int delta, int x, int y) {
    FormMouseWheel(s, delta, x, y);
  };
  OnPaint = [this] { FormPaint(); };
  OnResize = [this] { FormResize(); };
  // When Windows ends the session there is no close request; keep the ruler's place anyway.
  OnEndSession = [this] { model_.EndSession(); };
  // On a screen of another scale the text grows; the ruler keeps its length and thickness.
  OnDpiChanged = [this] {
    // ScaleForScreen runs before the controls are placed, being an argument of the call, so the
    // canvas already has its new font when the model hears of the new scale and then of the move.
    core::PlaceRulerControls(controls_, ScaleForScreen());
    model_.ControlsRescaled();
    model_.Moved();
  };
  OnMove = [this] { model_.Moved(); };
  OnDisplayChange = [this] {
    // The cache is emptied before the model is told; otherwise RulerMonitorFacts, if asked during
    // Moved, could answer for the old displays.
    monitorFacts_.Forget();
    model_.Moved();
  };
  TrayIcon1.OnClick = [this] { TrayIcon1Click(); };
  PopupMenu1.OnItemClick = [this](int32_t position) { PopupMenu1Click(position); };
  PopupMenu1.OnOpen = [this](bool open) { model_.MenuOpened(open); };
}

// The window list is built at each call, not once, because the loupe's handle is null until its
// view is made. The tool skips null handles and windows still visible.
MeasureToolWindow::Hooks TfrmMain::MeasureToolHooks() {
  return {[this] {
            return std::vector<HWND>{Handle(), loupe_.ViewHandle()};
          },
          [this](const core::MeasureToolEvent& e) { model_.MeasureToolInput(e); },
          [this](core::Canvas& canvas, const core::Rect& clip) {
            model_.PaintMeasureTool(canvas, clip);
          }};
}

core::Ratio TfrmMain::ScaleForScreen() {
  // The numbers are drawn at the height NumberPixels gives, while the controls' ratio comes from
  // the screen's dpi and the measured "0". Changing one does not change the other.
  Canvas().SetFontPixels(ScaleFont(), forms::NumberPixels(Dpi()));
  return core::LoadScale(Dpi(), ZeroHeightAt(Dpi()));
}

// --- Event handlers: each hands its event to the model ---------------------------------------

void TfrmMain::FormCreate() {
  // The name must be set before Start, because the model reads and replaces its settings through
  // this field.
  FIniFileName = ui::ExecutableFolder() + L"options.ini";
  model_.Start();
}

void TfrmMain::FormClose(ui::CloseAction& action) {
  // caNone refuses the close; otherwise the action stays as the form set it.
  if (!model_.CloseRequested()) action = ui::CloseAction::caNone;
}

void TfrmMain::FormResize() {
  model_.Resized();
}

void TfrmMain::FormPaint() {
  model_.Paint(Canvas().ClipRect());
}

void TfrmMain::FormKeyDown(uint16_t& key, ui::ShiftState shift) {
  // Only Shift and Ctrl go along; characters typed with Alt arrive by OnAltKeyPress. The key
  // itself is read, never altered.
  model_.KeyDown(ui::KeyOfVirtualKey(key), {shift.shift, shift.ctrl});
}

void TfrmMain::FormKeyPress(char& key) {
  model_.CharacterTyped(key);
}

void TfrmMain::FormMouseDown(ui::MouseButton button, ui::ShiftState, int, int) {
  model_.FacePressed(button);
}

void TfrmMain::FormMouseMove(ui::ShiftState, int x, int y) {
  model_.PointerMoved({x, y});
}

void TfrmMain::FormMouseLeave() {
  model_.PointerLeft();
}

static_assert(core::WheelNotches::kNotch == WHEEL_DELTA);

void TfrmMain::FormMouseWheel(ui::ShiftState, int wheelDelta, int, int) {
  // A result of 0 means no whole notch has been turned, and the model is not called.
  if (const int notches = wheel_.Turn(wheelDelta)) model_.WheelTurned(notches);
}

void TfrmMain::PopupMenu1Click(int32_t position) {
  model_.MenuItemChosen(position);
}

void TfrmMain::TrayIcon1Click() {
  model_.ShowFromTray();
}

void TfrmMain::RequestOnceShown(core::OutsideRequest request) {
  // The request is posted, so it waits in the queue and comes back through HandleMessage as a
  // number in wp.
  ui::PostOutsideRequest(Handle(), core::RequestNumber(request));
}

// True means the message is answered with `result`; false leaves it to the form. Timer and
// shortcut messages with unknown ids are answered too, without reaching the model.
bool TfrmMain::HandleMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
  if (msg == WM_TIMER) {
    // The model's clocks, by core::TimerId, one above it (a timer's id is never 0); any other
    // is not ours.
    if (wp >= 1 && wp <= core::kTimerCount) model_.TimerElapsed(static_cast<core::TimerId>(wp - 1));
    result = 0;
    return true;
  }
  if (msg == WM_HOTKEY) {
    // The global shortcuts, by core::GlobalShortcut, one above it.
    for (const core::GlobalShortcut which : core::kAllGlobalShortcuts) {
      // Comparing with each known shortcut, instead of casting wp, keeps a stray id from becoming
      // an invalid enum value.
      if (wp == 1 + static_cast<WPARAM>(which)) model_.ShortcutPressed(which);
    }
    result = 0;
    return true;
  }
  // The test against 0 matters because WM_NULL is message 0 and would match if no message number
  // had been obtained.
  if (msg == ui::OutsideRequestMessage() && msg != 0) {
    // Another start of the program; a number that names no request is not ours.
    if (const auto request = core::RequestNumbered(wp)) model_.Requested(*request);
    result = 0;
    return true;
  }
  if (msg != WM_GETMINMAXINFO) return false;
  // The grip's resize stays within the lengths the keys keep to.
  auto* info = reinterpret_cast<MINMAXINFO*>(lp);
  // Width and height get the same limits, so they hold whichever way the ruler lies. The
  // structure's other fields keep the system's values.
  info->ptMinTrackSize = {core::kMinRulerLength, core::kMinRulerLength};
  info->ptMaxTrackSize = {core::kMaxRulerLength, core::kMaxRulerLength};
  result = 0;
  return true;
}

// --- What the model asks of the window -------------------------------------------------------

core::Rect TfrmMain::ModelWindow::Bounds() const {
  return form_.BoundsRect();
}

void TfrmMain::ModelWindow::SetBounds(int32_t left, int32_t top, int32_t width, int32_t height) {
  form_.SetBounds(left, top, width, height);
}

bool TfrmMain::ModelWindow::HoldShortcut(core::GlobalShortcut which, const core::Shortcut& keys) {
  // HandleMessage expects this same offset of 1 in WM_HOTKEY; change both together.
  return ui::HoldHotKey(form_.Handle(), 1 + static_cast<int>(which), keys);
}

core::Rect TfrmMain::ModelWindow::RulerWorkArea() const {
  return ui::WorkAreaOf(form_.Handle());
}

core::Rect TfrmMain::ModelWindow::PrimaryWorkArea() const {
  return ui::PrimaryWorkArea();
}

core::Rect TfrmMain::ModelWindow::RulerMonitor() const {
  return ui::MonitorOf(form_.Handle());
}

core::MonitorFacts TfrmMain::ModelWindow::RulerMonitorFacts() const {
  return form_.monitorFacts_.Of(form_.Handle());
}

void TfrmMain::ModelWindow::StartMove() {
  // The press that led here may have captured the mouse, and the system's move loop needs it free.
  // SC_MOVE alone starts a keyboard move; with HTCAPTION added (0xF010 | 2 = 0xF012) the window
  // follows the mouse.
  ReleaseCapture();
  // The window system's own move, as for a press on a title bar.
  SendMessageA(form_.Handle(), WM_SYSCOMMAND, SC_MOVE | HTCAPTION, 0);
}

void TfrmMain::ModelWindow::StartResize(core::ResizeEdge edge) {
  ReleaseCapture();
  // ... and its own resize, as for a press on the far sizing border.
  SendMessageA(form_.Handle(), WM_NCLBUTTONDOWN,
               edge == core::ResizeEdge::kRight ? HTRIGHT : HTBOTTOM, 0);
}

core::Canvas& TfrmMain::ModelWindow::FaceCanvas() {
  return form_.Canvas();
}

void TfrmMain::ModelWindow::Invalidate(const core::Rect& area) {
  form_.InvalidateArea(area);
}

void TfrmMain::ModelWindow::Repaint() {
  form_.Repaint();
}

void TfrmMain::ModelWindow::SetLabelFont(core::RulerLabel label, core::LabelFont font) {
  ui::Label& l = form_.labels_[label];
  l.SetFontColor(font.color);
  l.SetFontUnderline(font.underline);
}

void TfrmMain::ModelWindow::SetOpacity(int32_t percent) {
  // Fully opaque, the window is no longer layered: exactly the window it was made as.
  const int32_t alpha = (std::clamp(percent, 0, 100) * 255 + 50) / 100;
  // Adding 50 before dividing rounds to the nearest step: 50 percent gives 12800 / 100 = 128, 99
  // gives 252, and only 100 or more reaches 255 and turns blending off. The clamp keeps the value
  // within a byte.
  form_.SetAlphaBlend(alpha < 255, static_cast<uint8_t>(alpha));
}

void TfrmMain::ModelWindow::Show() {
  form_.Show();
}

void TfrmMain::ModelWindow::Hide() {
  form_.Hide();
}

bool TfrmMain::ModelWindow::SetTrayIconVisible(bool visible) {
  // The scale is refreshed before each change, as the ruler may have moved to another screen since
  // the last one.
  form_.TrayIcon1.SetDpi(form_.Dpi());
  return form_.TrayIcon1.SetVisible(visible);
}

void TfrmMain::ModelWindow::ShowAbout(const core::Rect& firstArea) {
  // frmAbout must already point to the About window; it is not checked here.
  frmAbout->ShowAbout(firstArea);
}

void TfrmMain::ModelWindow::Close() {
  form_.Close();
}

CalibrationDialog* TfrmMain::ModelWindow::MakeCalibrationDialog() {
  // The form owns the dialog and the caller gets a plain pointer, valid until another dialog is
  // made here or the form goes. Each input returns to the model as a tagged kCalibrate command.
  form_.calibration_ = std::make_unique<CalibrationDialog>([this](core::CalibrationInput input) {
    form_.model_.Run(core::Command::kCalibrate, core::CalibrationTag(input));
  });
  return form_.calibration_.get();
}

void TfrmMain::ModelWindow::SetTimer(core::TimerId id, int32_t intervalMs) {
  // TimerId 0 becomes timer 1, and HandleMessage subtracts the 1 again. Setting a running timer
  // replaces it with the new interval; an interval of 0 or less stops it.
  const UINT_PTR timer = static_cast<UINT_PTR>(id) + 1;
  if (intervalMs > 0) {
    ::SetTimer(form_.Handle(), timer, static_cast<UINT>(intervalMs), nullptr);
  } else {
    KillTimer(form_.Handle(), timer);
  }
}

void TfrmMain::ModelWindow::ShowErrorBox(const std::string& text) {
  ui::Application::Instance().ShowErrorBox(text);
}

std::string TfrmMain::ModelWindow::SettingsFileName() const {
  // The narrow form is for the model's use as text; reading and replacing the file go by the wide
  // name.
  return ui::Narrow(form_.FIniFileName);
}

core::FileBytes TfrmMain::ModelWindow::ReadSettingsFile() {
  return ui::ReadFileBytes(form_.FIniFileName);
}

bool TfrmMain::ModelWindow::ReplaceSettingsFile(std::string_view bytes) {
  return ui::ReplaceFileContents(form_.FIniFileName, bytes);
}
