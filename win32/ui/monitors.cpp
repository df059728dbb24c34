#include "win32/ui/monitors.h"

#include <algorithm>
#include <string>

#include "core/measure/monitor_id.h"
#include "core/measure/monitor_report.h"
#include "core/text/text_scale.h"
#include "win32/ui/handles.h"
#include "win32/ui/monitor_names.h"
#include "win32/ui/screen.h"

namespace ui {
namespace {

// More monitors than anyone has: past this the cache starts again rather than grow.
constexpr size_t kMostMonitorsKept = 16;
// An EDID is 128 bytes and a few extension blocks of 128 each.
constexpr DWORD kLargestEdid = 32 * 1024;

std::string RegistryBytes(HKEY key, const wchar_t* name) {
  DWORD type = 0, size = 0;
  if (RegQueryValueExW(key, name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
      type != REG_BINARY || size == 0 || size > kLargestEdid) {
    return {};
  }
  std::string bytes(size, '\0');
  if (RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(bytes.data()), &size) !=
      ERROR_SUCCESS) {
    return {};
  }
  bytes.resize(size);
  return bytes;
}

// The EDID of the active monitor on the display device `device` ("\\.\DISPLAY1"), where
// Windows keeps it: under the monitor's device instance in the registry. Nothing on systems
// that do not name that instance (before Windows Vista) or keep no EDID (a monitor that never
// sent one, most virtual machines, Wine on a screen without one).
std::string ReadEdid(const wchar_t* device) {
  DISPLAY_DEVICEW monitor{};
  monitor.cb = sizeof monitor;
  for (DWORD i = 0; EnumDisplayDevicesW(device, i, &monitor, EDD_GET_DEVICE_INTERFACE_NAME); ++i) {
    if (!(monitor.StateFlags & DISPLAY_DEVICE_ACTIVE)) continue;
    const std::wstring path = EnumPathOfInterface(monitor.DeviceID);
    if (path.empty()) continue;
    HKEY opened = nullptr;
    const std::wstring name = L"SYSTEM\\CurrentControlSet\\Enum\\" + path + L"\\Device Parameters";
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, name.c_str(), 0, KEY_QUERY_VALUE, &opened) !=
        ERROR_SUCCESS) {
      continue;
    }
    const UniqueRegistryKey key(opened);
    std::string edid = RegistryBytes(key.get(), L"EDID");
    if (core::MonitorIdFromEdid(edid)) return edid;
  }
  return {};
}

// The size in millimetres that the display device's own DC reports.
core::Size DeviceSizeMm(const wchar_t* device) {
  const UniqueDeviceDc dc(CreateDCW(L"DISPLAY", device, nullptr, nullptr));
  if (!dc) return {};
  return {GetDeviceCaps(dc.get(), HORZSIZE), GetDeviceCaps(dc.get(), VERTSIZE)};
}

core::MonitorFacts ReadFacts(const MONITORINFOEXW& info, const core::Rect& rect) {
  core::MonitorReport report;
  report.edid = ReadEdid(info.szDevice);
  report.connection = DisplayDeviceConnection(Narrow(info.szDevice));
  report.bounds = rect;
  report.deviceSize = {rect, DeviceSizeMm(info.szDevice)};
  return core::FactsOf(report);
}

}  // namespace

core::MonitorFacts MonitorFactsCache::Of(HWND window) {
  return OfMonitor(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST));
}

core::MonitorFacts MonitorFactsCache::At(core::Point point) {
  return OfMonitor(MonitorFromPoint(POINT{point.x, point.y}, MONITOR_DEFAULTTONEAREST));
}

core::MonitorFacts MonitorFactsCache::OfMonitor(HMONITOR monitor) {
  MONITORINFOEXW info{};
  info.cbSize = sizeof info;
  if (!monitor || !GetMonitorInfoW(monitor, &info)) return {};
  const core::Rect rect{info.rcMonitor.left, info.rcMonitor.top, info.rcMonitor.right,
                        info.rcMonitor.bottom};
  auto known = std::find_if(entries_.begin(), entries_.end(),
                            [&](const Entry& e) { return e.monitor == monitor && e.rect == rect; });
  if (known == entries_.end()) {
    if (entries_.size() >= kMostMonitorsKept) entries_.clear();
    entries_.push_back({monitor, rect, ReadFacts(info, rect)});
    known = entries_.end() - 1;
  }
  core::MonitorFacts facts = known->facts;
  facts.scale = static_cast<double>(MonitorDpi(monitor)) / core::kDesignPixelsPerInch;
  return facts;
}

}  // namespace ui
