# Installs the built library into a scratch prefix, builds the starter against that copy alone,
# through find_package, and reads the bundled decks with it.
#
#   cmake -D BUILD=... -D SOURCE=... -D SCRATCH=... -D GENERATOR=... -D BUILD_TYPE=...
#         [-D SANITIZERS=...] -P installed_starter.cmake

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE output
                  ERROR_VARIABLE output)
  if(NOT status EQUAL 0)
    list(JOIN ARGN " " command)
    message(FATAL_ERROR "${command} ended with ${status}:\n${output}")
  endif()
  set(output "${output}" PARENT_SCOPE)
endfunction()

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

set(flags)
if(SANITIZERS)
  set(flags -DCMAKE_EXE_LINKER_FLAGS=-fsanitize=${SANITIZERS})
endif()
run(${CMAKE_COMMAND} -S ${SOURCE}/examples/starter -B ${SCRATCH}/starter -G ${GENERATOR}
    -DCMAKE_BUILD_TYPE=${BUILD_TYPE}
    -DCMAKE_PREFIX_PATH=${prefix} ${flags})
run(${CMAKE_COMMAND} --build ${SCRATCH}/starter)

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
