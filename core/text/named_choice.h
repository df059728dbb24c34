#pragma once
// A choice among a few named values (the units, the guides): each has a token, as the settings
// file keeps it, and a caption, as the menu shows it; a key steps through them in order.

#include <cstddef>
#include <optional>
#include <string_view>

#include "core/settings/ini_document.h"

namespace core {

template <typename E>
struct NamedChoice {
  E value;
  std::string_view token;
  std::string_view caption;
};

// The names of `value`; the first entry's for a value the table lacks.
template <typename E, size_t N>
constexpr const NamedChoice<E>& NamesIn(const NamedChoice<E> (&table)[N], E value) {
  for (const NamedChoice<E>& n : table) {
    if (n.value == value) return n;
  }
  return table[0];
}

// The value whose token `token` is, in any case of its ASCII letters.
template <typename E, size_t N>
std::optional<E> ValueOfToken(const NamedChoice<E> (&table)[N], std::string_view token) {
  for (const NamedChoice<E>& n : table) {
    if (EqualsIgnoringAsciiCase(token, n.token)) return n.value;
  }
  return std::nullopt;
}

// The value after `value` in the table's order, after the last the first.
template <typename E, size_t N>
constexpr E NextInTable(const NamedChoice<E> (&table)[N], E value) {
  for (size_t i = 0; i + 1 < N; ++i) {
    if (table[i].value == value) return table[i + 1].value;
  }
  return table[0].value;
}

}  // namespace core
