#include "win32/ui/application.h"

#include <algorithm>

#include "win32/ui/form.h"

namespace ui {

Application& Application::Instance() {
  static Application app;
  return app;
}

void Application::Initialize(HINSTANCE instance) {
  instance_ = instance;
}

HICON Application::Icon(int size) const {
  return static_cast<HICON>(
      LoadImageW(instance_, L"MAINICON", IMAGE_ICON, size, size, LR_DEFAULTCOLOR | LR_SHARED));
}

void Application::RegisterForm(Form& form) {
  if (!mainForm_) mainForm_ = &form;
  forms_.push_back(&form);
}

void Application::UnregisterForm(Form& form) {
  forms_.erase(std::remove(forms_.begin(), forms_.end(), &form), forms_.end());
  if (mainForm_ == &form) mainForm_ = nullptr;
}

int Application::Run() {
  if (mainForm_) mainForm_->Show();
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) Dispatch(msg);
  return static_cast<int>(msg.wParam);
}

void Application::Dispatch(MSG& msg) {
  // Dialog-style forms get Tab, Enter and Esc handling for their child controls.
  for (Form* f : forms_) {
    const HWND h = f->Handle();
    if (h && (GetWindowLongW(h, GWL_EXSTYLE) & WS_EX_CONTROLPARENT) && IsDialogMessageW(h, &msg)) {
      return;
    }
  }
  TranslateMessage(&msg);
  DispatchMessageW(&msg);
}

void Application::Terminate() {
  PostQuitMessage(0);
}

void Application::ShowErrorBox(std::string_view utf8) noexcept {
  try {
    const std::wstring text = Widen(utf8);
    const std::wstring caption = Widen(title_);
    // Owned by the main form, the box stays above a ruler that is always on top.
    HWND owner = mainForm_ ? mainForm_->Handle() : nullptr;
    MessageBoxW(owner, text.c_str(), caption.c_str(), MB_OK | MB_ICONERROR);
  } catch (...) {
    // Nothing sensible is left to report with.
  }
}

}  // namespace ui
