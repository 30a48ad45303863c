# Compiles arbminim to WebAssembly with Debian's Emscripten (package emscripten),
# and runs the test programs it builds under node.
#
# Debian's Emscripten has two quirks here: its tools find their node modules
# (acorn, terser) only with NODE_PATH=/usr/share/nodejs, which each link is given
# below, so that a plain cmake --build works as well as the presets; and the
# programs it builds need node's --no-experimental-fetch on node 20, since the
# fetch they would otherwise pick up cannot read a local file.
find_program(ARBMINIM_NODE NAMES node nodejs REQUIRED)
set(CMAKE_CXX_LINKER_LAUNCHER "${CMAKE_COMMAND};-E;env;NODE_PATH=/usr/share/nodejs")
set(CMAKE_CROSSCOMPILING_EMULATOR "${ARBMINIM_NODE};--no-experimental-fetch" CACHE STRING
    "How the built test programs are run")
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)
