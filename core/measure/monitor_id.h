#pragma once
// How a monitor is named for its calibration (MonitorFacts::id, core/measure/units.h): by what it
// reports of itself in its EDID block where the system hands that over, else by the name the
// system gives its connection and its resolution.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/base/geometry.h"

namespace core {

// The monitor's maker (its three-letter PNP id), product code and serial number from a VESA
// EDID base block (128 bytes or more; a block with extensions may follow): "DEL-A0B4-1Z2Y3X4W".
// The serial is the serial-number descriptor where there is one, else the number in the block's
// header, and left out when neither is given. Nothing for bytes that are no valid EDID block
// (wrong header or checksum, or a maker that is no three letters).
std::optional<std::string> MonitorIdFromEdid(std::string_view edid);

// The picture's size in millimetres from a valid EDID base block: the first detailed timing's,
// else the basic block's whole centimetres. Nothing when the block gives no size (a projector,
// say), or an aspect ratio instead of one.
std::optional<Size> EdidPictureSize(std::string_view edid);

// A monitor that reports nothing of itself: its connection's name and resolution,
// "HDMI-1-1920x1080".
std::string MonitorIdFromName(std::string_view name, int32_t width, int32_t height);

}  // namespace core
