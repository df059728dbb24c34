# The Debian package of the Linux ruler, made by CPack's DEB generator (`cpack -G DEB` in the
# build folder; scripts/package.sh does it with Debian's build flags and the commit's time):
# the program, its desktop files (res/), and the copyright file and changelog that Debian asks
# for. Its dependencies come from the program's own shared libraries (dpkg-shlibdeps).

include(GNUInstallDirs)
find_program(GZIP_EXECUTABLE gzip REQUIRED)
set(SPANLET_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/spanlet)

# The copyright file in Debian's machine-readable format, with the licence text of LICENSE:
# its first line names the licence, its second the holders, and the rest is the text itself.
file(STRINGS ${PROJECT_SOURCE_DIR}/LICENSE copyright_line REGEX "^Copyright " LIMIT_COUNT 1)
string(REGEX REPLACE "^Copyright \\(c\\) " "" SPANLET_COPYRIGHT "${copyright_line}")
file(READ ${PROJECT_SOURCE_DIR}/LICENSE license_text)
string(REGEX REPLACE "^[^\n]*\n\n[^\n]*\n\n" "" license_text "${license_text}")
string(STRIP "${license_text}" license_text)
# A continuation line starts with a space; an empty line is written " .".
string(REPLACE "\n\n" "\n.\n" license_text "${license_text}")
string(REPLACE "\n" "\n " SPANLET_LICENSE_TEXT " ${license_text}")
configure_file(${PROJECT_SOURCE_DIR}/res/debian/copyright.in copyright @ONLY)

# A native package's changelog: one entry for the version, dated like the release (the commit's
# time when SOURCE_DATE_EPOCH is set), compressed without a name or time in its header.
string(TIMESTAMP SPANLET_CHANGELOG_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
configure_file(${PROJECT_SOURCE_DIR}/res/debian/changelog.in changelog @ONLY)
add_custom_command(OUTPUT changelog.gz
  COMMAND ${GZIP_EXECUTABLE} -9nc ${CMAKE_CURRENT_BINARY_DIR}/changelog
          > ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz
  DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/changelog
  VERBATIM)
add_custom_target(spanlet_debian_files ALL DEPENDS changelog.gz)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/copyright ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz
        DESTINATION ${SPANLET_DOC_DIR})

# A package strips its program (CPACK_STRIP_FILES); Debian's own packages also drop the
# compilers' notes, which a plain strip keeps.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment
      \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/spanlet\"
      COMMAND_ERROR_IS_FATAL ANY)
  endif()")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME spanlet)
set(CPACK_PACKAGE_VENDOR "${SPANLET_MAKER_NAME}")
set(CPACK_PACKAGE_CONTACT "${SPANLET_MAKER_NAME} <${SPANLET_MAKER_EMAIL}>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "screen ruler that measures in pixels")
# Lines of the long description stay within Debian's 80 columns.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "Spanlet is a small frameless ruler that stays above every other window and
is graduated in screen pixels: a tick at every second pixel, longer ones at
every 10th and 20th, and the position written at every 20th. Lay it over
anything on the screen to measure it.

It is horizontal or vertical, in four colour styles. It moves by dragging or
with the arrow keys, changes its length with a grip or with Shift and the
arrow keys, goes to an edge of the screen with one key, hides to the
notification area, and remembers where it was left.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${SPANLET_MAKER_WEB}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The face is drawn in DejaVu Sans, whose widths the fonts' sizes are chosen for; no library
# link says so.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
# Qt's Wayland platform, for a user who makes the ruler a Wayland window (QT_QPA_PLATFORM=wayland);
# by default it runs through XWayland and needs only Qt's X11 platform.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "qt6-wayland")
# On a Wayland desktop the measure tool's picture comes from the desktop's screenshot portal,
# which the desktop's own backend serves (KDE's, GNOME's, wlroots'); without it the tool says
# that it has no picture, and the ruler works on.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-desktop-portal")
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# Folders get 0755 whatever the umask of the machine that builds the package.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
  GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)
