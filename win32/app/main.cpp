// Spanlet: a screen ruler. Start-up in the order the forms rely on: application, title, the
// ruler window (which runs its create sequence), the hidden About window, the message loop.

#include <cstdlib>

#include "win32/forms/frmAboutUnit1.h"
#include "win32/forms/frmMainUnit1.h"
#include "win32/ui/application.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  ui::Application& app = ui::Application::Instance();
  app.Initialize(instance);
  app.SetMainFormOnTaskBar(true);
  app.SetTitle("Spanlet");
  // Where Windows would not make one of the program's windows, say why and end as a failure
  // rather than run on without it.
  int result = 1;
  app.Guard([&] {
    TfrmMain mainForm;
    TfrmAbout aboutForm;
    result = app.Run();
  });
  return result;
}

// What std::terminate runs unless told otherwise. The library's own handler names the exception
// on a console that this program never has, and brings a demangler and printf's formatting with
// it, a tenth of the program's size; ending at once is all a window program can do there.
namespace __gnu_cxx {
void __verbose_terminate_handler() {
  std::abort();
}
}  // namespace __gnu_cxx
