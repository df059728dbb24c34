#pragma once
// Whole-file reads and all-or-nothing writes, with wide-character paths so a folder of any
// name works.

#include <string>
#include <string_view>

#include "core/ruler/ruler_window.h"

namespace ui {

// The running program's folder, ending in its separator.
std::wstring ExecutableFolder();

// The file's bytes, or whether it is missing or cannot be read.
core::FileBytes ReadFileBytes(const std::wstring& path);

// Writes `bytes` to a temporary file beside `path` (`path` + ".tmp"), then puts it in place of
// `path` in one step, keeping the replaced file's attributes, creation time and security. On
// failure the old file is untouched and no temporary file is left behind; a read-only file is
// never replaced. Where the folder takes no temporary file but `path` itself may be written,
// `path` is overwritten where it stands.
bool ReplaceFileContents(const std::wstring& path, std::string_view bytes);

}  // namespace ui
