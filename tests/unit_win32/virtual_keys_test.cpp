// The Windows front-end's key table, which needs nothing of Windows to be tested.
#include "win32/ui/virtual_keys.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

using core::Key;

TEST(KeyOfVirtualKey, NamesTheKeysTheRulerReadsAndNoOther) {
  for (const auto& [code, key] :
       {std::pair{0x1Bu, Key::kEscape}, std::pair{0x25u, Key::kLeft}, std::pair{0x26u, Key::kUp},
        std::pair{0x27u, Key::kRight}, std::pair{0x28u, Key::kDown}, std::pair{0x70u, Key::kF1},
        std::pair{0x08u, Key::kBackspace}, std::pair{0x2Eu, Key::kDelete}}) {
    EXPECT_EQ(ui::KeyOfVirtualKey(code), key) << "code " << code;
  }
  // Space, F (a letter's code is its capital), F2, Insert and 0: keys that type a character act
  // only as characters. A high byte must not be ignored: 0x0125 is not Left.
  for (const uint32_t code : {0x20u, 0x46u, 0x71u, 0x2Du, 0u, 0x0125u}) {
    EXPECT_EQ(ui::KeyOfVirtualKey(code), Key::kOther) << "code " << code;
  }
}

}  // namespace
