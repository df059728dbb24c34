#include "win32/ui/file_io.h"

#include <algorithm>
#include <vector>

#include "win32/ui/handles.h"

namespace ui {
namespace {
using UniqueFile = UniqueHandle<HANDLE, FileDeleter>;

UniqueFile OpenFile(const std::wstring& path, DWORD access, DWORD share, DWORD disposition) {
  HANDLE h = CreateFileW(path.c_str(), access, share, nullptr, disposition, FILE_ATTRIBUTE_NORMAL,
                         nullptr);
  return UniqueFile(h == INVALID_HANDLE_VALUE ? nullptr : h);
}

bool WriteAll(HANDLE file, std::string_view bytes) {
  while (!bytes.empty()) {
    const DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size(), 1u << 20));
    DWORD written = 0;
    if (!WriteFile(file, bytes.data(), chunk, &written, nullptr) || written == 0) return false;
    bytes.remove_prefix(written);
  }
  return true;
}
}  // namespace

std::wstring ExecutableFolder() {
  std::vector<wchar_t> buffer(MAX_PATH);
  for (;;) {
    const DWORD n = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (n == 0) return {};
    if (n < buffer.size()) {
      std::wstring path(buffer.data(), n);
      // Up to and including the last separator or drive colon.
      const size_t cut = path.find_last_of(L"\\/:");
      return cut == std::wstring::npos ? std::wstring() : path.substr(0, cut + 1);
    }
    buffer.resize(buffer.size() * 2);
  }
}

core::FileBytes ReadFileBytes(const std::wstring& path) {
  core::FileBytes result;
  UniqueFile file = OpenFile(path, GENERIC_READ,
                             FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, OPEN_EXISTING);
  if (!file) {
    const DWORD error = GetLastError();
    const bool missing = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
    result.status =
        missing ? core::FileBytes::Status::kMissing : core::FileBytes::Status::kUnreadable;
    return result;
  }
  char buffer[1 << 16];
  for (;;) {
    DWORD got = 0;
    if (!ReadFile(file.get(), buffer, sizeof buffer, &got, nullptr)) {
      result.status = core::FileBytes::Status::kUnreadable;
      result.bytes.clear();
      return result;
    }
    if (got == 0) break;
    result.bytes.append(buffer, got);
  }
  result.status = core::FileBytes::Status::kRead;
  return result;
}

bool ReplaceFileContents(const std::wstring& path, std::string_view bytes) {
  // A read-only file is the user saying "do not change this". Windows refuses to replace one;
  // not every implementation of the call below does, so ask first.
  const DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES &&
      (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY))) {
    return false;
  }
  // One fixed name: what a killed save left behind is simply written over next time, and two
  // programs saving at once cannot both hold it (no sharing), so the second one fails cleanly.
  const std::wstring temp = path + L".tmp";
  {
    UniqueFile file = OpenFile(temp, GENERIC_WRITE, 0, CREATE_ALWAYS);
    if (!file) return false;
    if (!WriteAll(file.get(), bytes) || !FlushFileBuffers(file.get())) {
      file.reset();
      DeleteFileW(temp.c_str());
      return false;
    }
  }
  if (!MoveFileExW(temp.c_str(), path.c_str(),
                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    DeleteFileW(temp.c_str());
    return false;
  }
  return true;
}

}  // namespace ui
