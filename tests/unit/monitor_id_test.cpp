/*
 * Checks the monitor id and the picture size read from raw EDID bytes, and the id built from a
 * connection name and resolution instead. The EdidBlock helper turns a few fields into a block,
 * which some tests then damage byte by byte. Both readers answer nullopt when the bytes give them
 * nothing usable.
 */
#include "core/measure/monitor_id.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/unit/support/edid_block.h"

namespace {

using Edid = testing_support::EdidBlock;

TEST(MonitorId, FromEdidNamesMakerProductAndSerial) {
  struct Case {
    const char* what;
    Edid edid;
    const char* id;
  };
  // The product is padded to four hex digits, so 0x0F becomes 000F, while the header's serial is
  // printed in decimal: 0x12345678 is 305419896. A serial of 0 counts as absent and drops the last
  // part of the id.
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

// Each input breaks one condition and keeps the others. Raising byte 0 and lowering byte 127 by
// one leaves the sum modulo 256 unchanged, so only the header can reject it. Checksum runs after
// the maker bytes are cleared for the same reason; otherwise the checksum would hide the maker
// check.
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

TEST(MonitorId, ThePicturesSizeInMillimetres) {
  struct Case {
    const char* what;
    Edid edid;
    std::optional<core::Size> mm;
  };
  // Millimetres count only when both sides are given; otherwise the centimetres are multiplied by
  // ten, 53 becoming 530. Fields left out of an initializer keep EdidBlock's defaults, which carry
  // no size.
  const Case cases[] = {
      {"a detailed timing's millimetres",
       {.widthCm = 53, .heightCm = 30, .widthMm = 527, .heightMm = 296},
       core::Size{527, 296}},
      {"else the basic block's centimetres", {.widthCm = 53, .heightCm = 30}, core::Size{530, 300}},
      {"a timing without a size",
       {.widthCm = 53, .heightCm = 30, .widthMm = 527},
       core::Size{530, 300}},
      {"a projector gives none", {}, std::nullopt},
      {"one of the two makes an aspect ratio, not a size", {.widthCm = 16}, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(core::EdidPictureSize(c.edid.Bytes()), c.mm) << c.what;
  }
  // Zeros add up to a valid checksum, so this block must fail on something else.
  EXPECT_EQ(core::EdidPictureSize(std::string(128, '\0')), std::nullopt) << "no EDID";
}

// The space becomes an underscore, as in an EDID serial.
TEST(MonitorId, FromNameAndResolution) {
  EXPECT_EQ(core::MonitorIdFromName("HDMI-1", 1920, 1080), "HDMI-1-1920x1080");
  EXPECT_EQ(core::MonitorIdFromName("screen", 1024, 768), "screen-1024x768");
  EXPECT_EQ(core::MonitorIdFromName("Virtual 1", 800, 600), "Virtual_1-800x600");
}

}  // namespace
