/*
 * Turns a monitor's EDID bytes into a calibration key or a picture size, or builds the key from a
 * connection name and resolution. Both EDID functions run ValidBlock first, and the helpers rely
 * on that when they read fixed offsets without a bounds check.
 */
#include "core/measure/monitor_id.h"

#include <cstddef>

#include "core/measure/units.h"
#include "core/text/int_convert.h"

namespace core {
namespace {

constexpr size_t kBlockSize = 128;
constexpr unsigned char kHeader[] = {0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00};
// The four 18-byte descriptors of the base block, and the tag of the serial-number one.
constexpr size_t kDescriptors[] = {54, 72, 90, 108};
constexpr unsigned char kSerialTag = 0xFF;

// The cast keeps bytes from 0x80 up positive where char is signed; sums and shifts would go wrong
// otherwise.
unsigned Byte(std::string_view s, size_t i) {
  return static_cast<unsigned char>(s[i]);
}

bool ValidBlock(std::string_view edid) {
  if (edid.size() < kBlockSize) return false;
  for (size_t i = 0; i < std::size(kHeader); ++i) {
    if (Byte(edid, i) != kHeader[i]) return false;
  }
  unsigned sum = 0;
  for (size_t i = 0; i < kBlockSize; ++i) sum += Byte(edid, i);
  return sum % 256 == 0;
}

// Three letters, five bits each ('A' is 1), big-endian in bytes 8 and 9.
std::optional<std::string> Maker(std::string_view edid) {
  // For example, bytes 0x04 and 0x43 make 0x0443, which splits into 1, 2 and 3: "ABC".
  const unsigned code = (Byte(edid, 8) << 8) | Byte(edid, 9);
  std::string maker;
  for (const int shift : {10, 5, 0}) {
    const unsigned letter = (code >> shift) & 0x1F;
    if (letter < 1 || letter > 26) return std::nullopt;
    maker += static_cast<char>('A' + letter - 1);
  }
  return maker;
}

// The text of the serial-number descriptor: up to 13 characters, ended by a line feed and
// padded with spaces.
std::string SerialDescriptor(std::string_view edid) {
  for (const size_t at : kDescriptors) {
    if (Byte(edid, at) != 0 || Byte(edid, at + 1) != 0 || Byte(edid, at + 3) != kSerialTag) {
      continue;
    }
    std::string text(edid.substr(at + 5, 13));
    const size_t end = text.find('\n');
    // Cutting at the line feed comes before trimming, so spaces that stood in front of it go too.
    // Text of spaces alone becomes empty, and the caller then tries the header's number.
    if (end != std::string::npos) text.erase(end);
    const size_t last = text.find_last_not_of(' ');
    text.erase(last == std::string::npos ? 0 : last + 1);
    return text;
  }
  return {};
}

}  // namespace

std::optional<std::string> MonitorIdFromEdid(std::string_view edid) {
  if (!ValidBlock(edid)) return std::nullopt;
  const std::optional<std::string> maker = Maker(edid);
  if (!maker) return std::nullopt;
  std::string id = *maker + "-" + HexDigits(Byte(edid, 10) | (Byte(edid, 11) << 8), 4);
  std::string serial = SerialDescriptor(edid);
  if (serial.empty()) {
    const uint32_t number = Byte(edid, 12) | (Byte(edid, 13) << 8) | (Byte(edid, 14) << 16) |
                            (static_cast<uint32_t>(Byte(edid, 15)) << 24);
    // Zero counts as no serial, so two monitors of one model without serials share one key.
    if (number != 0) serial = std::to_string(number);
  }
  if (!serial.empty()) id += "-" + serial;
  return CalibrationKey(id);
}

std::optional<Size> EdidPictureSize(std::string_view edid) {
  if (!ValidBlock(edid)) return std::nullopt;
  Size mm;
  // A pixel clock of 0 makes the first descriptor no detailed timing.
  if (Byte(edid, 54) != 0 || Byte(edid, 55) != 0) {
    // Twelve-bit sizes, their top four bits sharing byte 68: 0x58, 0x54 and 0x21 give 0x258 by
    // 0x154, 600 by 340 mm.
    mm.width = static_cast<int32_t>(Byte(edid, 66) | ((Byte(edid, 68) >> 4) << 8));
    mm.height = static_cast<int32_t>(Byte(edid, 67) | ((Byte(edid, 68) & 0x0F) << 8));
  }
  // One missing side discards both, so a size never mixes the two sources.
  if (mm.width <= 0 || mm.height <= 0) {
    mm.width = static_cast<int32_t>(Byte(edid, 21) * 10);
    mm.height = static_cast<int32_t>(Byte(edid, 22) * 10);
  }
  if (mm.width <= 0 || mm.height <= 0) return std::nullopt;
  return mm;
}

std::string MonitorIdFromName(std::string_view name, int32_t width, int32_t height) {
  return CalibrationKey(std::string(name) + "-" + std::to_string(width) + "x" +
                        std::to_string(height));
}

}  // namespace core
