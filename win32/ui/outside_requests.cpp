#include "win32/ui/outside_requests.h"

namespace ui {

std::vector<std::string> CommandLineArguments() {
  std::vector<std::string> arguments;
  int count = 0;
  LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &count);
  if (!argv) return arguments;
  for (int i = 1; i < count; ++i) arguments.push_back(Narrow(argv[i]));
  LocalFree(argv);
  return arguments;
}

UINT OutsideRequestMessage() {
  static const UINT message = RegisterWindowMessageW(L"Spanlet.Request");
  return message;
}

bool PostOutsideRequest(HWND window, WPARAM number) {
  const UINT message = OutsideRequestMessage();
  return message != 0 && PostMessageW(window, message, number, 0);
}

bool PostOutsideRequestToClass(const wchar_t* windowClass, WPARAM number) {
  const HWND window = FindWindowW(windowClass, nullptr);
  if (!window) return false;
  // The ruler may bring itself or the measure tool to the front, as this program might have.
  AllowSetForegroundWindow(ASFW_ANY);
  return PostOutsideRequest(window, number);
}

}  // namespace ui
