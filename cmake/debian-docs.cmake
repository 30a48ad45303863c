# What a Debian package holds beside the program, made in the build folder: the
# manual page and the changelog gzipped as Debian does it (no name, no time stamp),
# and the licence as a machine-readable copyright file.
add_custom_command(
  OUTPUT arbminim.1.gz
  COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/man/arbminim.1 arbminim.1
  COMMAND gzip -9nf arbminim.1
  DEPENDS man/arbminim.1
  VERBATIM)
add_custom_command(
  OUTPUT changelog.gz
  COMMAND ${PROJECT_SOURCE_DIR}/cmake/debian-changelog.sh ${PROJECT_SOURCE_DIR}/CHANGELOG.md
          ${ARBMINIM_MAINTAINER} changelog.gz
  DEPENDS CHANGELOG.md cmake/debian-changelog.sh
  VERBATIM)
add_custom_target(arbminim_docs ALL DEPENDS arbminim.1.gz changelog.gz)

# The licence's text goes into the file as it stands in LICENSE, under Debian's name for it.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS LICENSE)
file(READ LICENSE licence)
string(REGEX MATCH "Copyright \\(c\\) ([^\n]*)" holder_line "${licence}")
set(licence_holder "${CMAKE_MATCH_1}")
string(FIND "${licence}" "Permission" permission_start)
string(SUBSTRING "${licence}" ${permission_start} -1 licence_text)
string(STRIP "${licence_text}" licence_text)
string(REPLACE "\n\n" "\n.\n" licence_text "${licence_text}")
string(REPLACE "\n" "\n " licence_text "${licence_text}")
file(CONFIGURE OUTPUT copyright CONTENT [[
Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: arbminim

Files: *
Copyright: @licence_holder@
License: Expat
 @licence_text@
]] @ONLY)
