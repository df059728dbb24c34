#!/bin/sh
# Runs a command so that every 32-bit x86 Linux program it starts, directly or through its
# children, runs under qemu-i386:
#
#   scripts/with-qemu-i386.sh COMMAND [ARGS...]
#
# For kernels that cannot run 32-bit code themselves (IA32 emulation switched off), where Wine
# cannot start its 32-bit loader and so no 32-bit Windows program. The command runs in a new
# user and mount namespace with a binfmt_misc instance of its own (Linux 6.7 or later), in
# which qemu-i386 is registered for 32-bit x86 programs; nothing outside the command's process
# tree sees the registration, and no root is needed where unprivileged user namespaces are
# allowed. The command keeps the user and group ids it had (a user other than root gets a
# second namespace inside the first that maps it back), so its files and Wine's socket folder
# look the same inside and outside. 64-bit programs run natively as always.
#
# A 32-bit Windows program is started by its parent Wine process, so every Wine command of a
# prefix that may start one (explorer, wineboot, the programs) must run through this script.
#
# QEMU_I386 names the emulator (default /usr/bin/qemu-i386: qemu-user 10 or later; Debian 12's
# own 7.2 needs over a minute to start one Wine process). Exits with 97 when the namespace has
# no binfmt_misc of its own, 98 when the emulator cannot be registered.
QEMU_I386="${QEMU_I386:-/usr/bin/qemu-i386}"
export QEMU_I386
# Magic and mask for ELF32 little-endian executables and shared objects of machine 3 (i386),
# as qemu's own binfmt configuration has them. The F flag opens the emulator now, so that it
# is found whatever mount namespace a program later starts in; a nested user namespace uses
# the binfmt_misc of the nearest one above it that has its own.
# shellcheck disable=SC2016 # the inner shell expands them
exec unshare --user --map-root-user --mount --propagation private sh -c '
uid=$1 gid=$2
shift 2
if ! mount -t binfmt_misc binfmt_misc /proc/sys/fs/binfmt_misc 2>/dev/null; then
  echo "with-qemu-i386: no binfmt_misc of its own in a user namespace (needs Linux 6.7)" >&2
  exit 97
fi
if ! printf "%s" ":qemu-i386:M::\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00:\xff\xff\xff\xff\xff\xfe\xfe\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff:$QEMU_I386:F" \
  >/proc/sys/fs/binfmt_misc/register 2>/dev/null; then
  echo "with-qemu-i386: cannot register $QEMU_I386 for 32-bit programs" >&2
  exit 98
fi
if [ "$uid" -ne 0 ]; then
  exec unshare --user --map-user="$uid" --map-group="$gid" "$@"
fi
exec "$@"' with-qemu-i386 "$(id -u)" "$(id -g)" "$@"
