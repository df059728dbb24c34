#include "core/monitor_id.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

namespace {

// An EDID base block with the header, a maker, product code and serial number, an optional
// serial-number descriptor (third descriptor, after a name one) and a right checksum.
struct Edid {
  const char* maker = "DEL";
  uint16_t product = 0xA0B4;
  uint32_t serial = 0;
  const char* serialText = nullptr;

  std::string Bytes() const {
    std::string b(128, '\0');
    const char header[] = {0, '\xFF', '\xFF', '\xFF', '\xFF', '\xFF', '\xFF', 0};
    b.replace(0, 8, header, 8);
    const unsigned code =
        ((maker[0] - 'A' + 1) << 10) | ((maker[1] - 'A' + 1) << 5) | (maker[2] - 'A' + 1);
    b[8] = static_cast<char>(code >> 8);
    b[9] = static_cast<char>(code);
    b[10] = static_cast<char>(product);
    b[11] = static_cast<char>(product >> 8);
    for (int i = 0; i < 4; ++i) b[12 + i] = static_cast<char>(serial >> (8 * i));
    Descriptor(b, 72, 0xFC, "DELL U2415");
    if (serialText) Descriptor(b, 90, 0xFF, serialText);
    Checksum(b);
    return b;
  }

  static void Descriptor(std::string& b, size_t at, unsigned char tag, std::string text) {
    b[at + 3] = static_cast<char>(tag);
    if (text.size() < 13) text += '\n';
    text.resize(13, ' ');
    b.replace(at + 5, 13, text);
  }

  static void Checksum(std::string& b) {
    unsigned sum = 0;
    for (size_t i = 0; i < 127; ++i) sum += static_cast<unsigned char>(b[i]);
    b[127] = static_cast<char>((256 - sum % 256) % 256);
  }
};

TEST(MonitorId, FromEdidNamesMakerProductAndSerial) {
  struct Case {
    const char* what;
    Edid edid;
    const char* id;
  };
  const Case cases[] = {
      {"the header's serial number", {"DEL", 0xA0B4, 0x12345678}, "DEL-A0B4-305419896"},
      {"the serial descriptor before the number",
       {"DEL", 0xA0B4, 7, "1Z2Y3X4W"},
       "DEL-A0B4-1Z2Y3X4W"},
      {"a descriptor of all 13 characters",
       {"GSM", 0x5B09, 0, "ABCDEFGHIJKLM"},
       "GSM-5B09-ABCDEFGHIJKLM"},
      {"no serial at all", {"AUO", 0x123D, 0}, "AUO-123D"},
      {"a blank serial descriptor counts as none", {"AUO", 0x123D, 9, "   "}, "AUO-123D-9"},
      {"characters no settings key holds", {"SAM", 0x0F, 0, "H4ZN 90/2"}, "SAM-000F-H4ZN_90_2"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(core::MonitorIdFromEdid(c.edid.Bytes()), c.id) << c.what;
  }
  // Extension blocks after the base block change nothing.
  EXPECT_EQ(core::MonitorIdFromEdid(Edid{}.Bytes() + std::string(128, '\x5A')), "DEL-A0B4");
}

TEST(MonitorId, BytesThatAreNoEdidBlockNameNothing) {
  const std::string good = Edid{}.Bytes();
  std::string badHeader = good;
  badHeader[0] = 1;
  badHeader[127] = static_cast<char>(badHeader[127] - 1);  // checksum still right
  std::string badChecksum = good;
  badChecksum[20] = static_cast<char>(badChecksum[20] + 1);
  std::string noMaker = good;
  noMaker[8] = noMaker[9] = 0;
  Edid::Checksum(noMaker);
  for (const std::string& bytes :
       {std::string(), good.substr(0, 127), badHeader, badChecksum, noMaker}) {
    EXPECT_EQ(core::MonitorIdFromEdid(bytes), std::nullopt) << bytes.size();
  }
}

TEST(MonitorId, FromNameAndResolution) {
  EXPECT_EQ(core::MonitorIdFromName("HDMI-1", 1920, 1080), "HDMI-1-1920x1080");
  EXPECT_EQ(core::MonitorIdFromName("screen", 1024, 768), "screen-1024x768");
  EXPECT_EQ(core::MonitorIdFromName("Virtual 1", 800, 600), "Virtual_1-800x600");
}

}  // namespace
