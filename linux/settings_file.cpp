#include "linux/settings_file.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <vector>

namespace linuxui {
namespace {

std::string HomeFolder() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
  return "/";
}

std::string FolderOf(const std::string& path) {
  const size_t cut = path.find_last_of('/');
  if (cut == std::string::npos) return ".";
  return cut == 0 ? "/" : path.substr(0, cut);
}

// Makes `folder` and every missing folder above it; new folders are private to the user, as
// the XDG rules ask for configuration folders.
bool MakeFolders(const std::string& folder) {
  struct stat st;
  if (stat(folder.c_str(), &st) == 0) return S_ISDIR(st.st_mode);
  const std::string parent = FolderOf(folder);
  if (parent != folder && !MakeFolders(parent)) return false;
  return mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST;
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() { Close(); }
  Fd(Fd&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  explicit operator bool() const { return fd_ >= 0; }
  bool Close() {
    if (fd_ < 0) return true;
    const bool ok = close(fd_) == 0;
    fd_ = -1;
    return ok;
  }

 private:
  int fd_;
};

// The file a path names, through any symbolic links, so that replacing it keeps the link.
std::string Target(const std::string& path) {
  char resolved[PATH_MAX];
  struct stat st;
  if (lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode) && realpath(path.c_str(), resolved))
    return resolved;
  return path;
}

bool WriteInPlace(const std::string& path, std::string_view bytes) {
  Fd fd(open(path.c_str(), O_WRONLY | O_CLOEXEC));
  if (!fd) return false;
  return WriteAll(fd.get(), bytes) && ftruncate(fd.get(), static_cast<off_t>(bytes.size())) == 0 &&
         fsync(fd.get()) == 0 && fd.Close();
}

// The new file beside `target`, under one fixed name, so that what a killed save left behind
// is simply replaced by the next one. Something else of that name (a folder, a file this user
// may not remove) or another save in progress gets a name of its own instead.
Fd CreateTemporary(const std::string& target, std::string& name) {
  name = target + ".tmp";
  unlink(name.c_str());
  Fd fd(open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
  if (fd) return fd;
  name = target + ".XXXXXX";
  return Fd(mkostemp(name.data(), O_CLOEXEC));
}

// What an ordinary new file gets: read and write as the user's umask allows.
mode_t NewFileMode() {
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

}  // namespace

std::string SettingsPath() {
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  const std::string base = (xdg && xdg[0] == '/') ? std::string(xdg) : HomeFolder() + "/.config";
  return base + "/spanlet/options.ini";
}

core::FileBytes ReadFileBytes(const std::string& path) {
  core::FileBytes result;
  Fd fd(open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (!fd) {
    result.status = (errno == ENOENT || errno == ENOTDIR) ? core::FileBytes::Status::kMissing
                                                          : core::FileBytes::Status::kUnreadable;
    return result;
  }
  std::vector<char> buffer(1 << 16);
  for (;;) {
    const ssize_t n = read(fd.get(), buffer.data(), buffer.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      result.status = core::FileBytes::Status::kUnreadable;
      result.bytes.clear();
      return result;
    }
    if (n == 0) break;
    result.bytes.append(buffer.data(), static_cast<size_t>(n));
  }
  result.status = core::FileBytes::Status::kRead;
  return result;
}

bool ReplaceFileContents(const std::string& path, std::string_view bytes) {
  const std::string target = Target(path);
  struct stat st;
  const bool exists = stat(target.c_str(), &st) == 0;
  // Without any write permission the file is read-only for everybody, root too.
  if (exists &&
      (!S_ISREG(st.st_mode) || (st.st_mode & 0222) == 0 || access(target.c_str(), W_OK) != 0)) {
    return false;
  }
  const std::string folder = FolderOf(target);
  if (!MakeFolders(folder)) return false;

  std::string temp;
  Fd fd = CreateTemporary(target, temp);
  if (!fd) {
    // The folder takes no new file, but the file itself may be written: do that rather than
    // fail every close.
    return exists && WriteInPlace(target, bytes);
  }
  const mode_t mode = exists ? (st.st_mode & 07777) : NewFileMode();
  const bool written = fchmod(fd.get(), mode) == 0 && WriteAll(fd.get(), bytes) &&
                       fsync(fd.get()) == 0 && fd.Close();
  if (!written || rename(temp.c_str(), target.c_str()) != 0) {
    unlink(temp.c_str());
    return false;
  }
  // Make the rename itself durable.
  if (Fd dir(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)); dir) fsync(dir.get());
  return true;
}

}  // namespace linuxui
