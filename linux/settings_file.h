#pragma once
// Where the settings file lives on Linux and how its bytes are read and replaced.

#include <string>
#include <string_view>

#include "core/ruler/ruler_window.h"

namespace linuxui {

// $XDG_CONFIG_HOME/spanlet/options.ini; ~/.config/spanlet/options.ini when XDG_CONFIG_HOME is
// unset, empty or not an absolute path (as the XDG base directory rules ask).
std::string SettingsPath();

core::FileBytes ReadFileBytes(const std::string& path);

// Replaces the file's contents in one step: a new file beside it (options.ini.tmp), flushed to
// disk, renamed over it; the folder (and those above it) is made first if it is missing. A
// crash leaves either the old file or the new one. The file's permissions are kept, and a
// symbolic link stays a link to the replaced file. A file that this user may not
// write is refused even where its folder would allow the rename: read-only means "leave it".
// Where the folder takes no new files but the file itself may be written, the file is written
// in place. Returns false when nothing could be written.
bool ReplaceFileContents(const std::string& path, std::string_view bytes);

}  // namespace linuxui
