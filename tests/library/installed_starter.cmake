# Installs the built library into a scratch prefix, builds the starter against that copy alone,
# through find_package, and reads the bundled decks with it.
#
#   cmake -D BUILD=... -D SOURCE=... -D SCRATCH=... -D GENERATOR=... -D BUILD_TYPE=...
#         [-D SANITIZERS=...] -P installed_starter.cmake

include(${CMAKE_CURRENT_LIST_DIR}/run_step.cmake)

function(expect text)
  string(FIND "${output}" "${text}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "Expected\n${text}\nin\n${output}")
  endif()
endfunction()

set(prefix ${SCRATCH}/prefix)
set(starter ${SCRATCH}/starter/quarion-starter)
file(REMOVE_RECURSE ${SCRATCH})

run(${CMAKE_COMMAND} --install ${BUILD} --prefix ${prefix})
foreach(file lib/libquarion_reader.so include/quarion/reader.h
             share/quarion/data/config/CFG/Keyword971/data_hierarchy.cfg
             share/quarion/data/config/CFG/quarion2612/data_hierarchy.cfg)
  if(NOT EXISTS ${prefix}/${file})
    message(FATAL_ERROR "Not installed: ${file}")
  endif()
endforeach()

# The package names the root below which the bridges look for their modules, and the modules
# find what they link.
set(probe ${SCRATCH}/probe)
file(WRITE ${probe}/CMakeLists.txt "cmake_minimum_required(VERSION 3.25)
project(probe NONE)
find_package(QuarionReader 0.1 REQUIRED)
message(STATUS \"helper root: \${QuarionReader_HELPER_ROOT}\")
")
run(${CMAKE_COMMAND} -S ${probe} -B ${probe}/build -G ${GENERATOR} -DCMAKE_PREFIX_PATH=${prefix})
string(REGEX MATCH "helper root: ([^\n]*)" found "${output}")
set(helper_root "${CMAKE_MATCH_1}")
if(NOT helper_root STREQUAL "${prefix}/lib/quarion")
  message(FATAL_ERROR "The package gives the helper root \"${helper_root}\"")
endif()
foreach(module zwpybridge zwtclbridge)
  set(file ${helper_root}/zw/bin/linux64/${module}.so)
  if(NOT EXISTS ${file})
    message(FATAL_ERROR "Not installed: ${file}")
  endif()
  run(ldd ${file})
  if(output MATCHES "not found")
    message(FATAL_ERROR "${module} lacks a library:\n${output}")
  endif()
endforeach()

# A C++ host that includes the expression facade compiles with no standard of its own.
set(host ${SCRATCH}/host)
file(WRITE ${host}/CMakeLists.txt "cmake_minimum_required(VERSION 3.25)
project(host CXX)
find_package(QuarionReader 0.1 REQUIRED)
add_executable(host host.cpp)
target_link_libraries(host PRIVATE Quarion::reader)
")
file(WRITE ${host}/host.cpp [=[
#include "quarion/math_parser.hpp"
#include "quarion/math_value.hpp"

int main() {
  quarion::MathParser parser;
  parser.SetVariable(0.5, "nu");
  const quarion::ValuePtr value = parser.Evaluate("2 * (1 + nu)");
  return value && value->elements().size() == 1 && value->number() == 3.0 ? 0 : 1;
}
]=])

set(flags)
if(SANITIZERS)
  set(flags -DCMAKE_EXE_LINKER_FLAGS=-fsanitize=${SANITIZERS})
endif()
run(${CMAKE_COMMAND} -S ${SOURCE}/examples/starter -B ${SCRATCH}/starter -G ${GENERATOR}
    -DCMAKE_BUILD_TYPE=${BUILD_TYPE}
    -DCMAKE_PREFIX_PATH=${prefix} ${flags})
run(${CMAKE_COMMAND} --build ${SCRATCH}/starter)
run(${CMAKE_COMMAND} -S ${host} -B ${host}/build -G ${GENERATOR} -DCMAKE_BUILD_TYPE=${BUILD_TYPE}
    -DCMAKE_PREFIX_PATH=${prefix} ${flags})
run(${CMAKE_COMMAND} --build ${host}/build)
run(${host}/build/host)

# The starter loads the installed library by its SONAME, and no other copy.
run(ldd ${starter})
string(REGEX MATCH "libquarion_reader[^\n]*" loaded "${output}")
if(NOT loaded MATCHES "^libquarion_reader\\.so\\.0 => ${prefix}/lib/libquarion_reader\\.so\\.0 ")
  message(FATAL_ERROR "The starter loads ${loaded}")
endif()

set(run_starter ${CMAKE_COMMAND} -E env --unset=QRN_CFG_PATH ${starter})
run(${run_starter} ${SOURCE}/examples/decks/bracket.k)
expect("  1 \"Bracket\"\n    material 1 /MAT/PLAS_JOHNS \"Mild steel\"")
run(${run_starter} ${SOURCE}/examples/decks/rig/rig.qrn)
expect("  4 panel.inc, within 2, sub-model 102, offsets 10 10 0 0 0 0\nParts\n  1 \"Frame\"")

# The tree it reads by default is the installed one.
file(RENAME ${prefix}/share/quarion/data ${prefix}/share/quarion/moved)
execute_process(COMMAND ${run_starter} ${SOURCE}/examples/decks/bracket.k
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT status EQUAL 2)
  message(FATAL_ERROR "Without the installed tree the starter ended with ${status}:\n${output}")
endif()
expect("QRN_CFG_PATH")
