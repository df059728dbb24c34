#pragma once
// The keyboard as the ruler reads it: the keys it reads as keys rather than by the character they
// type, and the modifiers held with them. What each key does is the ruler's command table
// (core/ruler/ruler_commands.h).

#include <cstddef>
#include <cstdint>

namespace core {

// The keys that the ruler reads as keys rather than by the character they type; every other key
// is `kOther`. Each front-end names its window system's keys in these terms.
enum class Key : uint8_t { kOther, kEscape, kF1, kLeft, kUp, kRight, kDown, kBackspace, kDelete };

// A front-end's code for a key the ruler reads; its table of them names each of those keys once.
template <typename Code>
struct KeyCode {
  Code code;
  Key key;
};

// The key that `code` stands for in `table`; a code the table lacks is `kOther`.
template <typename Code, size_t N>
constexpr Key KeyFromTable(const KeyCode<Code> (&table)[N], Code code) {
  for (const KeyCode<Code>& k : table) {
    if (k.code == code) return k.key;
  }
  return Key::kOther;
}

// The modifiers held with a key. Alt is deliberately not one: it changes nothing in the key
// table.
struct KeyModifiers {
  bool shift = false;
  bool ctrl = false;
};

// Pixels per arrow-key press, plain and with Ctrl.
constexpr int32_t kKeyStep = 1;
constexpr int32_t kCtrlKeyStep = 10;

}  // namespace core
