# Writes example_graph.hpp into the current binary folder: the example graph that
# users get, examples/arbminim.txt, as the tests' EXAMPLE. An edit of the example
# configures the build again.
set(ARBMINIM_EXAMPLE_FILE "${CMAKE_CURRENT_LIST_DIR}/../examples/arbminim.txt")
file(READ "${ARBMINIM_EXAMPLE_FILE}" ARBMINIM_EXAMPLE_TEXT)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${ARBMINIM_EXAMPLE_FILE}")
configure_file("${CMAKE_CURRENT_LIST_DIR}/example_graph.hpp.in" "${CMAKE_CURRENT_BINARY_DIR}/example_graph.hpp" @ONLY)
include_directories("${CMAKE_CURRENT_BINARY_DIR}")
