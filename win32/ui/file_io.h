#pragma once
// Whole-file reads and all-or-nothing writes, with wide-character paths so a folder of any
// name works.

#include <string>
#include <string_view>

namespace ui {

// The running program's folder, ending in its separator.
std::wstring ExecutableFolder();

struct FileRead {
  enum class Status { kRead, kMissing, kUnreadable };
  Status status = Status::kMissing;
  std::string bytes;  // empty unless read
};

// The file's bytes. A file that is not there is told apart from one that is there but cannot
// be read (a folder of that name, locked by another program, no rights).
FileRead ReadFileBytes(const std::wstring& path);

// Writes `bytes` to a temporary file beside `path` (`path` + ".tmp"), then puts it in place of
// `path` in one step. On failure the old file is untouched and no temporary file is left
// behind; a read-only file is never replaced.
bool ReplaceFileContents(const std::wstring& path, std::string_view bytes);

}  // namespace ui
