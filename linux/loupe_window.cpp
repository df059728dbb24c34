/*
 * Switches pointer tracking: starting returns the watch's own result, stopping always true.
 */
#include "linux/loupe_window.h"

namespace linuxui {

bool LoupeWindow::TrackPointer(bool on) {
  if (on) return watch_.Start();
  watch_.Stop();
  return true;
}

}  // namespace linuxui
