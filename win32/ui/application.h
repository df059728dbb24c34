#pragma once
// The application object: title, icon, the main form, the message loop and the error box for
// a failure that escapes an event handler.

#include <functional>
#include <string>
#include <vector>

#include "core/base/guard.h"
#include "win32/ui/handles.h"

namespace ui {

class Form;

class Application {
 public:
  static Application& Instance();

  void Initialize(HINSTANCE instance);
  HINSTANCE InstanceHandle() const { return instance_; }
  // The main form rather than a hidden application window carries the taskbar button.
  void SetMainFormOnTaskBar(bool value) { mainFormOnTaskBar_ = value; }
  bool MainFormOnTaskBar() const { return mainFormOnTaskBar_; }
  void SetTitle(std::string title) { title_ = std::move(title); }
  const std::string& Title() const { return title_; }

  // The program's icon ("MAINICON") at a given size in pixels.
  HICON Icon(int size) const;

  // The first form created becomes the main form; closing it ends the program.
  void RegisterForm(Form& form);
  void UnregisterForm(Form& form);
  Form* MainForm() const { return mainForm_; }
  bool IsMainForm(const Form& form) const { return mainForm_ == &form; }

  // Shows the main form, activated, and dispatches messages until Terminate.
  int Run();
  void Terminate();

  // Runs `handler`; a failure of any kind that escapes it is shown in the error box. Returns
  // whether the handler completed.
  template <typename F>
  bool Guard(F&& handler) noexcept {
    return core::Guarded(handler, [this](const std::string& text) { ShowErrorBox(text); });
  }
  // The error box with `text` as given, the title as caption, an error icon and OK.
  void ShowErrorBox(std::string_view text) noexcept;

 private:
  HINSTANCE instance_ = nullptr;
  bool mainFormOnTaskBar_ = false;
  void Dispatch(MSG& msg);

  std::string title_;
  Form* mainForm_ = nullptr;
  std::vector<Form*> forms_;
};

}  // namespace ui
