#pragma once
// The names under which Windows keeps what a monitor reports of itself: the place of its EDID in
// the registry, and its display device's name as the connection that core::MonitorReport
// (core/measure/monitor_report.h) names a monitor by when it has no EDID. Plain C++, so that
// it is tested natively; win32/ui/monitors.cpp asks the system.

#include <cstddef>
#include <string>
#include <string_view>

namespace ui {

// The device instance under HKLM\SYSTEM\CurrentControlSet\Enum whose "Device Parameters" hold
// the EDID, from a monitor's device interface name as EnumDisplayDevices gives it with
// EDD_GET_DEVICE_INTERFACE_NAME: "\\?\DISPLAY#DELA0B1#5&2d2b3c0&0&UID4352#{e6f07b5f-...}" is
// "DISPLAY\DELA0B1\5&2d2b3c0&0&UID4352". Empty for anything else (older systems give another
// kind of id there).
inline std::wstring EnumPathOfInterface(std::wstring_view interfaceName) {
  constexpr std::wstring_view kPrefix = L"\\\\?\\";
  if (interfaceName.substr(0, kPrefix.size()) != kPrefix) return {};
  std::wstring_view rest = interfaceName.substr(kPrefix.size());
  const size_t classGuid = rest.rfind(L"#{");
  if (classGuid == std::wstring_view::npos) return {};
  std::wstring path(rest.substr(0, classGuid));
  // Three parts, none empty, and nothing that would climb out of the Enum key.
  size_t parts = 1;
  for (wchar_t& c : path) {
    if (c == L'\\' || c == L'/') return {};
    if (c == L'#') {
      c = L'\\';
      ++parts;
    }
  }
  if (parts != 3 || path.front() == L'\\' || path.back() == L'\\' ||
      path.find(L"\\\\") != std::wstring::npos) {
    return {};
  }
  return path;
}

// The connection of the display device "\\.\DISPLAY1": "DISPLAY1".
inline std::string DisplayDeviceConnection(std::string_view deviceName) {
  const size_t lastSeparator = deviceName.rfind('\\');
  if (lastSeparator != std::string_view::npos) deviceName.remove_prefix(lastSeparator + 1);
  return std::string(deviceName);
}

}  // namespace ui
