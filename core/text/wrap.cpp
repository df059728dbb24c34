/*
 * Fills lines greedily: each word joins the current line if the result still fits, else it starts
 * the next one.
 */
#include "core/text/wrap.h"

#include <algorithm>

namespace core {

std::string WrapToWidth(std::string_view text, int32_t width,
                        const std::function<int32_t(std::string_view)>& measure) {
  std::string wrapped;
  std::string line;
  // A flag rather than a test for an empty line, because a leading space makes the first word
  // empty and that space must still count.
  bool first = true;
  for (size_t at = 0;;) {
    const size_t end = std::min(text.find(' ', at), text.size());
    const std::string word(text.substr(at, end - at));
    if (first) {
      line = word;
      first = false;
    } else if (measure(line + " " + word) <= width) {
      line += " " + word;
    } else {
      wrapped += line + "\n";
      line = word;
    }
    if (end == text.size()) break;
    at = end + 1;
  }
  return wrapped + line;
}

}  // namespace core
