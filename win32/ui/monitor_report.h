#pragma once
// What Windows reports of a monitor, turned into the ruler's terms (core::MonitorFacts): its
// EDID (who made it, which model and which one it is, and its size in millimetres), the place
// of that EDID in the registry, and the name the ruler knows a monitor by when it has none.
// Plain C++, so that it is tested natively; win32/ui/monitors.cpp asks the system.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace ui {

// What a monitor's EDID says of it.
struct EdidReport {
  // Its maker's three letters and its product code in hexadecimal, as Windows names the model
  // ("DELA0B1"), then '-' and its serial: the serial number descriptor where it has one, else
  // the numeric serial where not 0. Letters, digits, '.', '_' and '-' only.
  std::string id;
  // The picture's size in millimetres (0 when the EDID gives none): the first detailed timing's,
  // else the basic block's whole centimetres.
  int32_t widthMm = 0;
  int32_t heightMm = 0;
};

namespace detail {

inline uint8_t ByteAt(std::string_view bytes, size_t at) {
  return static_cast<uint8_t>(bytes[at]);
}

inline bool KeptInId(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' ||
         c == '_' || c == '-';
}

// The text of the serial number descriptor (tag 0xFF) among the four 18-byte descriptors, with
// what an id cannot hold left out; empty when there is none.
inline std::string SerialDescriptor(std::string_view edid) {
  for (size_t d = 54; d + 18 <= 126; d += 18) {
    if (ByteAt(edid, d) != 0 || ByteAt(edid, d + 1) != 0 || ByteAt(edid, d + 3) != 0xFF) continue;
    std::string serial;
    for (size_t i = d + 5; i < d + 18 && edid[i] != '\n'; ++i) {
      if (KeptInId(edid[i])) serial += edid[i];
    }
    return serial;
  }
  return {};
}

}  // namespace detail

// Nothing when `edid` is not an EDID (shorter than its 128-byte base block, or without the
// fixed header).
inline std::optional<EdidReport> ParseEdid(std::string_view edid) {
  using detail::ByteAt;
  constexpr std::string_view kHeader("\x00\xFF\xFF\xFF\xFF\xFF\xFF\x00", 8);
  if (edid.size() < 128 || edid.substr(0, 8) != kHeader) return std::nullopt;
  EdidReport report;
  // Three letters of five bits each, 1 for 'A'.
  const unsigned maker = (ByteAt(edid, 8) << 8) | ByteAt(edid, 9);
  for (const int shift : {10, 5, 0}) {
    const unsigned letter = (maker >> shift) & 0x1F;
    report.id += (letter >= 1 && letter <= 26) ? static_cast<char>('A' + letter - 1) : '_';
  }
  const char* const hex = "0123456789ABCDEF";
  const unsigned product = ByteAt(edid, 10) | (ByteAt(edid, 11) << 8);
  for (const int shift : {12, 8, 4, 0}) report.id += hex[(product >> shift) & 0xF];
  std::string serial = detail::SerialDescriptor(edid);
  const uint32_t number = ByteAt(edid, 12) | (ByteAt(edid, 13) << 8) | (ByteAt(edid, 14) << 16) |
                          (static_cast<uint32_t>(ByteAt(edid, 15)) << 24);
  if (serial.empty() && number != 0) serial = std::to_string(number);
  if (!serial.empty()) report.id += "-" + serial;
  // The first detailed timing (a non-zero pixel clock) carries the size in millimetres.
  if (ByteAt(edid, 54) != 0 || ByteAt(edid, 55) != 0) {
    report.widthMm = ByteAt(edid, 66) | ((ByteAt(edid, 68) >> 4) << 8);
    report.heightMm = ByteAt(edid, 67) | ((ByteAt(edid, 68) & 0x0F) << 8);
  }
  if (report.widthMm <= 0 || report.heightMm <= 0) {
    report.widthMm = ByteAt(edid, 21) * 10;
    report.heightMm = ByteAt(edid, 22) * 10;
  }
  // One of them 0 makes the other an aspect ratio, not a size.
  if (report.widthMm <= 0 || report.heightMm <= 0) report.widthMm = report.heightMm = 0;
  return report;
}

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
  std::string id;
  for (const char c : deviceName) {
    if (detail::KeptInId(c)) id += c;
  }
  return id + "-" + std::to_string(width) + "x" + std::to_string(height);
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
