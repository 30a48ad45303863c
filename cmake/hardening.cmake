# The hardening Debian's own packages are built with (dpkg-buildflags under
# DEB_BUILD_MAINT_OPTIONS=hardening=+all), for the program and its core on Linux.
# Not for Windows, where MinGW's stack protector would pull in libssp, nor for
# other systems' toolchains. A distribution that brings its own flags turns it off
# (-DARBMINIM_HARDENING=OFF), and then the build adds none of its own.
option(ARBMINIM_HARDENING "Add the hardening flags of Debian's own packages on Linux" ON)
add_library(arbminim_hardening INTERFACE)
if(ARBMINIM_HARDENING AND CMAKE_SYSTEM_NAME STREQUAL "Linux")
  include(CheckPIESupported)
  check_pie_supported()
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
  target_compile_options(arbminim_hardening INTERFACE -fstack-protector-strong)
  # glibc's checked functions need the optimiser, and warn without it. A level
  # that the flags or the compiler already choose (Ubuntu's defines one itself)
  # is kept, so that a packager's -D_FORTIFY_SOURCE=3 stays 3.
  # Checked afresh at each configure, as the flags may have changed since, and at
  # -O2, since some compilers define it only when optimising.
  include(CheckCXXSourceCompiles)
  unset(ARBMINIM_FORTIFY_SOURCE_CHOSEN CACHE)
  set(CMAKE_REQUIRED_FLAGS -O2)
  set(CMAKE_REQUIRED_QUIET ON)
  check_cxx_source_compiles("
    #ifndef _FORTIFY_SOURCE
    #error no level chosen
    #endif
    int main() { return 0; }" ARBMINIM_FORTIFY_SOURCE_CHOSEN)
  unset(CMAKE_REQUIRED_FLAGS)
  unset(CMAKE_REQUIRED_QUIET)
  if(NOT ARBMINIM_FORTIFY_SOURCE_CHOSEN)
    target_compile_options(arbminim_hardening
                           INTERFACE "$<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-D_FORTIFY_SOURCE=2>")
  endif()
  target_link_options(arbminim_hardening INTERFACE LINKER:-z,relro,-z,now)
endif()
