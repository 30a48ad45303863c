# Configures the project in scratch folders and checks the compile and link lines
# that the hardening option gives the program: its own flags when on, a fortify
# level given by the packager kept, and nothing of its own when off.
# Usage: cmake -DSOURCE_DIR=... -DWORK_DIR=... -DCXX=... -P check-hardening.cmake
set(failures 0)

# Configures with the given options and sets compile_line and link_line to the
# program's console.cpp compile command and its link command.
function(configure_case name)
  set(dir "${WORK_DIR}/${name}")
  file(REMOVE_RECURSE "${dir}")
  # The flags are given on the command line, so that those a package build
  # exports (CXXFLAGS, LDFLAGS) do not reach these builds.
  execute_process(COMMAND "${CMAKE_COMMAND}" -S "${SOURCE_DIR}" -B "${dir}" -G "Unix Makefiles"
                          -DCMAKE_CXX_COMPILER=${CXX} -DCMAKE_BUILD_TYPE=Release -DCMAKE_EXE_LINKER_FLAGS=
                          ${ARGN}
                  RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE errors)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${name}: the configure failed:\n${errors}")
  endif()
  file(READ "${dir}/compile_commands.json" commands)
  string(REGEX MATCH "\"command\": \"[^\"]*src/console.cpp\"" compile "${commands}")
  file(READ "${dir}/CMakeFiles/arbminim.dir/link.txt" link)
  string(STRIP "${link}" link)
  message(STATUS "${name}:\n  compile: ${compile}\n  link: ${link}")
  set(compile_line "${compile}" PARENT_SCOPE)
  set(link_line "${link}" PARENT_SCOPE)
endfunction()

# Fails the case unless LINE matches (HAS) or does not match (LACKS) the regular expression.
function(expect name what line regex)
  string(REGEX MATCH "${regex}" found "${line}")
  if((what STREQUAL "HAS" AND NOT found) OR (what STREQUAL "LACKS" AND found))
    message(SEND_ERROR "${name}: the line ${what} no match for ${regex} (found '${found}')")
  endif()
endfunction()

configure_case(default -DCMAKE_CXX_FLAGS=)
expect(default HAS "${compile_line}" " -fstack-protector-strong ")
expect(default HAS "${compile_line}" " -D_FORTIFY_SOURCE=2 ")
expect(default HAS "${link_line}" "-z,relro,-z,now")

configure_case(packager_level "-DCMAKE_CXX_FLAGS=-D_FORTIFY_SOURCE=3")
expect(packager_level HAS "${compile_line}" " -D_FORTIFY_SOURCE=3 ")
expect(packager_level LACKS "${compile_line}" "-U_FORTIFY_SOURCE|_FORTIFY_SOURCE=[^3]")

configure_case(off -DARBMINIM_HARDENING=OFF -DCMAKE_CXX_FLAGS=)
expect(off LACKS "${compile_line}" "-fstack-protector|_FORTIFY_SOURCE|-fPIE|-fPIC")
expect(off LACKS "${link_line}" "relro|-z,now|-pie")
