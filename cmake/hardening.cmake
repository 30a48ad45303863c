# The hardening Debian's own packages are built with (dpkg-buildflags under
# DEB_BUILD_MAINT_OPTIONS=hardening=+all), for the program and its core on Linux.
# Not for Windows, where MinGW's stack protector would pull in libssp, nor for
# other systems' toolchains.
add_library(arbminim_hardening INTERFACE)
if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
  include(CheckPIESupported)
  check_pie_supported()
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
  target_compile_options(arbminim_hardening INTERFACE -fstack-protector-strong)
  # glibc's checked functions need the optimiser, and warn without it. Some
  # compilers define the macro themselves (Ubuntu's), so it is set afresh.
  target_compile_options(arbminim_hardening
                         INTERFACE "$<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>")
  target_link_options(arbminim_hardening INTERFACE LINKER:-z,relro,-z,now)
endif()
