#pragma once
// What Windows reports of a monitor, turned into the ruler's terms (core::MonitorFacts): the
// place of its EDID in the registry (core/measure/monitor_id.h reads the EDID itself), the name the
// ruler knows a monitor by when it has none, and its pixels per metre. Plain C++, so that it is
// tested natively; win32/ui/monitors.cpp asks the system.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "core/measure/monitor_id.h"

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

// A monitor without an EDID is known by its display device's name and its resolution:
// "\\.\DISPLAY1" at 1024 x 768 is "DISPLAY1-1024x768".
inline std::string DeviceMonitorId(std::string_view deviceName, int32_t width, int32_t height) {
  const size_t lastSeparator = deviceName.rfind('\\');
  if (lastSeparator != std::string_view::npos) deviceName.remove_prefix(lastSeparator + 1);
  return core::MonitorIdFromName(deviceName, width, height);
}

// Device pixels per metre of a monitor `width` x `height` device pixels whose picture is
// `widthMm` x `heightMm`; 0 without a size. A monitor turned on its side reports the size it
// has upright: the longer side in pixels is then taken as the longer side in millimetres.
inline double ReportedPixelsPerMetre(int32_t width, int32_t height, int32_t widthMm,
                                     int32_t heightMm) {
  if (width <= 0 || height <= 0 || widthMm <= 0 || heightMm <= 0) return 0;
  if ((width > height && widthMm < heightMm) || (width < height && widthMm > heightMm)) {
    std::swap(widthMm, heightMm);
  }
  return width / (widthMm / 1000.0);
}

}  // namespace ui
