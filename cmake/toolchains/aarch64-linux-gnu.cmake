# Cross-compiles arbminim for 64-bit ARM Linux with Debian's g++-aarch64-linux-gnu,
# and runs what it builds under qemu-user with the cross C library as its root:
# these machines register no binfmt handler, so an arm64 program only starts
# through the emulator.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_FIND_ROOT_PATH /usr/aarch64-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The library path keeps the guest's loader to the cross C library beside it: once
# Debian's arm64 C library is installed too (multiarch, for the package's Depends),
# the machine's /etc/ld.so.cache names that one, from another build than the
# loader, and a forked guest then spins.
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/bin/qemu-aarch64 -L /usr/aarch64-linux-gnu
                                  -E LD_LIBRARY_PATH=/usr/aarch64-linux-gnu/lib)
