#pragma once
// Windows' virtual-key codes of the keys the ruler reads, in the ruler's own terms. Plain C++ so
// that the table is tested natively; win32/ui/input.h checks the codes against <windows.h>.

#include <cstdint>

#include "core/menu/keys.h"

namespace ui {

inline constexpr core::KeyCode<uint32_t> kVirtualKeys[] = {
    {0x1B, core::Key::kEscape},    {0x70, core::Key::kF1},    {0x25, core::Key::kLeft},
    {0x26, core::Key::kUp},        {0x27, core::Key::kRight}, {0x28, core::Key::kDown},
    {0x08, core::Key::kBackspace}, {0x2E, core::Key::kDelete}};

// The key of a key-down message's virtual-key code; every other code, and anything outside the
// codes' byte, is `kOther`.
constexpr core::Key KeyOfVirtualKey(uint32_t code) {
  return core::KeyFromTable(kVirtualKeys, code);
}

}  // namespace ui
