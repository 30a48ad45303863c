# The warnings every target of the project is built with, in the options of the
# compiler at hand: GCC and Clang (Emscripten's em++ among them) share theirs,
# MSVC has its own.
add_library(arbminim_warnings INTERFACE)
target_compile_options(arbminim_warnings INTERFACE $<$<CXX_COMPILER_ID:GNU,Clang,AppleClang>:-Wall -Wextra -Wpedantic>
                                                   $<$<CXX_COMPILER_ID:MSVC>:/W4 /permissive->)
