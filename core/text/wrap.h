#pragma once
// Text broken into lines to fit a width.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace core {

// `text` with its spaces turned into line breaks ('\n') where the line would otherwise be wider
// than `width` by `measure`; a word wider than that stands on a line of its own.
std::string WrapToWidth(std::string_view text, int32_t width,
                        const std::function<int32_t(std::string_view)>& measure);

}  // namespace core
