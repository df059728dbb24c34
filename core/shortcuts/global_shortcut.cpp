/*
 * Turns shortcut text into a Shortcut and back. Parsing cuts the text at each '+': a piece with a
 * '+' after it must name a modifier and the last piece must name the key, so modifiers may come in
 * any order but the key ends the text. Printing uses one fixed order, so equal shortcuts give
 * equal text.
 */
#include "core/shortcuts/global_shortcut.h"

#include <cctype>
#include <string>

#include "core/settings/ini_document.h"

namespace core {
namespace {

std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// The key named by `name` into `shortcut`; false for no key.
bool ReadKey(std::string_view name, Shortcut& shortcut) {
  if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0]))) {
    shortcut.key = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    return true;
  }
  // Two or three characters leave one or two digits after the F, so n stays below 100 and cannot
  // overflow.
  if (name.size() < 2 || name.size() > 3 || (name[0] != 'F' && name[0] != 'f')) return false;
  int32_t n = 0;
  for (const char c : name.substr(1)) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    n = n * 10 + (c - '0');
  }
  // A leading zero is refused: "F5" is a key, "F05" is not.
  if (name[1] == '0' || n < 1 || n > 24) return false;
  shortcut.function = n;
  return true;
}

// The modifier named by `name` set in `shortcut`; false for none, or one named twice.
bool ReadModifier(std::string_view name, Shortcut& shortcut) {
  bool* flag = nullptr;
  for (const std::string_view win : {"Win", "Super", "Meta"}) {
    if (EqualsIgnoringAsciiCase(name, win)) flag = &shortcut.win;
  }
  if (EqualsIgnoringAsciiCase(name, "Ctrl") || EqualsIgnoringAsciiCase(name, "Control")) {
    flag = &shortcut.ctrl;
  }
  if (EqualsIgnoringAsciiCase(name, "Alt")) flag = &shortcut.alt;
  if (EqualsIgnoringAsciiCase(name, "Shift")) flag = &shortcut.shift;
  // Other names for a modifier share its flag, so "Ctrl+Control+M" fails as a repeat.
  if (!flag || *flag) return false;
  *flag = true;
  return true;
}

}  // namespace

std::optional<Shortcut> ParseShortcut(std::string_view text) {
  text = Trimmed(text);
  if (text.empty() || EqualsIgnoringAsciiCase(text, "None")) return Shortcut{};
  Shortcut shortcut;
  for (;;) {
    const size_t plus = text.find('+');
    // An empty piece, as in "Ctrl++M" or after the last '+' of "Ctrl+", names nothing and fails
    // the whole text.
    const std::string_view part = Trimmed(text.substr(0, plus));
    if (plus == std::string_view::npos) {
      if (!ReadKey(part, shortcut)) return std::nullopt;
      break;
    }
    if (!ReadModifier(part, shortcut)) return std::nullopt;
    text.remove_prefix(plus + 1);
  }
  // Shift alone does not count: "Shift+M" is refused, while "Shift+F8" passes because a function
  // key leaves `key` at 0.
  if (shortcut.key != 0 && !shortcut.ctrl && !shortcut.alt && !shortcut.win) return std::nullopt;
  return shortcut;
}

std::string ShortcutText(const Shortcut& shortcut) {
  if (shortcut.None()) return {};
  std::string text;
  if (shortcut.win) text += "Win+";
  if (shortcut.ctrl) text += "Ctrl+";
  if (shortcut.alt) text += "Alt+";
  if (shortcut.shift) text += "Shift+";
  if (shortcut.key != 0) {
    text += shortcut.key;
  } else {
    text += 'F';
    text += std::to_string(shortcut.function);
  }
  return text;
}

}  // namespace core
