// Spanlet: a screen ruler. Start-up in the order the forms rely on: the command line (an
// option handed to the ruler already running, if there is one), application, title, the ruler
// window (which runs its create sequence), the hidden About window, the message loop.

#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "core/app/command_line.h"
#include "win32/forms/frmAboutUnit1.h"
#include "win32/forms/frmMainUnit1.h"
#include "win32/ui/application.h"
#include "win32/ui/outside_requests.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  // A window program has no console to print help on, nor to name what it ignores: --help is
  // ignored here like any other argument that names no option, and --measure=MODE with a name
  // that is no mode's measures spacing without a word.
  const std::vector<std::string> arguments = ui::CommandLineArguments();
  const core::CommandLine line =
      core::ParseCommandLine(std::vector<std::string_view>(arguments.begin(), arguments.end()));
  if (const auto request = core::RunningRulerRequest(line)) {
    if (ui::PostOutsideRequestToClass(TfrmMain::kClassName, core::RequestNumber(*request))) {
      return 0;
    }
  }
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
    if (const auto request = core::NewRulerRequest(line)) {
      mainForm.RequestOnceShown(*request);
    }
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
