#include "win32/ui/file_io.h"

#include <algorithm>
#include <vector>

#include <aclapi.h>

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

bool IsFolder(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

enum class Temporary { kWritten, kNoRoom, kFailed };

// Writes the temporary file whole. kNoRoom: the folder lets no file of that name be made (no
// rights to add one, or a folder of that name is in the way); kFailed: anything else, nothing
// left behind.
Temporary WriteTemporary(const std::wstring& temp, std::string_view bytes) {
  if (IsFolder(temp)) return Temporary::kNoRoom;
  UniqueFile file = OpenFile(temp, GENERIC_WRITE, 0, CREATE_ALWAYS);
  if (!file && GetLastError() == ERROR_ACCESS_DENIED) {
    // A leftover that someone marked read-only (or hidden) is still only ours to write over.
    const DWORD attributes = GetFileAttributesW(temp.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return Temporary::kNoRoom;
    SetFileAttributesW(temp.c_str(), FILE_ATTRIBUTE_NORMAL);
    file = OpenFile(temp, GENERIC_WRITE, 0, CREATE_ALWAYS);
    if (!file && GetLastError() == ERROR_ACCESS_DENIED) return Temporary::kNoRoom;
  }
  if (!file) return Temporary::kFailed;
  if (!WriteAll(file.get(), bytes) || !FlushFileBuffers(file.get())) {
    file.reset();
    DeleteFileW(temp.c_str());
    return Temporary::kFailed;
  }
  return Temporary::kWritten;
}

// What replacing a file keeps of it, given to the new one before it takes the name: the
// attributes (hidden, say; a leftover's read-only mark must not come along), the creation time
// and who may do what with it. Best effort: where the file system keeps none of them, the new
// file still gets its bytes.
void TakeOverIdentity(const std::wstring& from, const std::wstring& to, DWORD attributes) {
  constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
  const UniqueFile old =
      OpenFile(from, READ_CONTROL | FILE_READ_ATTRIBUTES, kShareAll, OPEN_EXISTING);
  const UniqueFile fresh =
      OpenFile(to, WRITE_DAC | FILE_WRITE_ATTRIBUTES, kShareAll, OPEN_EXISTING);
  if (old && fresh) {
    FILETIME created{};
    if (GetFileTime(old.get(), &created, nullptr, nullptr)) {
      SetFileTime(fresh.get(), &created, nullptr, nullptr);
    }
    PACL dacl = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (GetSecurityInfo(old.get(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr,
                        &dacl, nullptr, &descriptor) == ERROR_SUCCESS) {
      SECURITY_DESCRIPTOR_CONTROL control = 0;
      DWORD revision = 0;
      GetSecurityDescriptorControl(descriptor, &control, &revision);
      // Rights set on the file itself stay its own; inherited ones keep following the folder.
      const SECURITY_INFORMATION which =
          DACL_SECURITY_INFORMATION |
          ((control & SE_DACL_PROTECTED) ? PROTECTED_DACL_SECURITY_INFORMATION
                                         : UNPROTECTED_DACL_SECURITY_INFORMATION);
      SetSecurityInfo(fresh.get(), SE_FILE_OBJECT, which, nullptr, nullptr, dacl, nullptr);
      LocalFree(descriptor);
    }
  }
  SetFileAttributesW(to.c_str(), attributes ? attributes : FILE_ATTRIBUTE_NORMAL);
}

// Overwrites the file where it stands: not all-or-nothing, so only where nothing else can be
// done. The file keeps its attributes, security and times as it is the same file.
bool WriteInPlace(const std::wstring& path, std::string_view bytes) {
  UniqueFile file = OpenFile(path, GENERIC_WRITE, 0, OPEN_EXISTING);
  return file && WriteAll(file.get(), bytes) && SetEndOfFile(file.get()) &&
         FlushFileBuffers(file.get());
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
  // A read-only file is the user saying "do not change this"; Windows refuses to replace one,
  // not every implementation of the calls below does, so ask first.
  const DWORD attributes = GetFileAttributesW(path.c_str());
  const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
  if (exists && (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY))) return false;
  // One fixed name: what a killed save left behind is simply written over next time, and two
  // programs saving at once cannot both hold it (no sharing), so the second one fails cleanly.
  const std::wstring temp = path + L".tmp";
  switch (WriteTemporary(temp, bytes)) {
    case Temporary::kWritten:
      break;
    case Temporary::kNoRoom:
      // A folder that takes no new file, where someone let the program change this one file:
      // the file itself is all there is to write to.
      return exists && WriteInPlace(path, bytes);
    case Temporary::kFailed:
      return false;
  }
  if (exists) {
    TakeOverIdentity(path, temp, attributes);
  } else {
    SetFileAttributesW(temp.c_str(), FILE_ATTRIBUTE_NORMAL);  // a leftover's marks stay behind
  }
  // One rename, which the file system makes whole: at every moment the name holds the old
  // bytes or the new ones. (ReplaceFileW keeps the same things but is not one step everywhere:
  // Wine's moves the old file away and deletes it before the new one takes its name, so a
  // program killed in between would leave no settings file at all.)
  if (MoveFileExW(temp.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    return true;
  }
  const DWORD error = GetLastError();
  DeleteFileW(temp.c_str());
  // The folder let the temporary file be written (a leftover of ours) but lets nothing be
  // renamed in it; or another program has the file open, and then writing in place fails too
  // unless that program shares writing, as an editor that reloads the file may.
  return error == ERROR_ACCESS_DENIED && exists && WriteInPlace(path, bytes);
}

}  // namespace ui
