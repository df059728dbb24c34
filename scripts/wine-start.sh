#!/bin/sh
# Starts one Wine command (a loader with its program, wineboot, wineserver, ...) the way every
# Wine process of this project starts:
#
#   scripts/wine-start.sh COMMAND [ARGS...]
#
# With address-space randomisation switched off for the command and everything it starts.
# Debian's Wine has no preloader, so nothing reserves the address at which Wine maps the shared
# user data (0x7ffe0000) before the kernel places the loader's heap at random, up to 1 GiB past
# the loader (which sits at 0x7d000000): now and then the heap covers that address and Wine
# gives up ("failed to map the shared user data") before the program has run. Without
# randomisation the heap starts right after the loader, far below it, at every start.
#
# SPANLET_WINE_WRAPPER, when set, names a command that the Wine command runs under
# (scripts/with-qemu-i386.sh where 32-bit programs run under qemu-i386). SPANLET_WINE_RANDOM=1
# keeps randomisation on, only for measuring what it costs (scripts/wine-starts.py).
if [ "${SPANLET_WINE_RANDOM:-0}" = 1 ]; then
  exec ${SPANLET_WINE_WRAPPER:+"$SPANLET_WINE_WRAPPER"} "$@"
fi
exec setarch "$(uname -m)" -R ${SPANLET_WINE_WRAPPER:+"$SPANLET_WINE_WRAPPER"} "$@"
