# Runs the starter as README.md shows, compiles its Fortran and C examples as they stand, links
# them with the built library, runs them on the bundled decks and checks that all print what the
# README says.
#
#   cmake -D SOURCE=... -D SCRATCH=... -D LIBRARY_DIR=... -D STARTER=... -D FORTRAN=... -D C=...
#         [-D SANITIZERS=...] -P readme_examples.cmake

include(${CMAKE_CURRENT_LIST_DIR}/run_step.cmake)

# The lines of `expected`, all but those of "...", appear in the output in their order.
function(expect_in_order expected)
  string(REPLACE "\n" ";" lines "${expected}")
  set(rest "${output}")
  foreach(line IN LISTS lines)
    string(STRIP "${line}" bare)
    if(bare STREQUAL "..." OR bare STREQUAL "")
      continue()
    endif()
    string(FIND "${rest}" "${line}\n" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "The README shows\n${line}\nwhich is not, in its place, in\n${output}")
    endif()
    string(LENGTH "${line}\n" length)
    math(EXPR at "${at} + ${length}")
    string(SUBSTRING "${rest}" ${at} -1 rest)
  endforeach()
endfunction()

# The body of the first block fenced as `language` after `marker`.
function(fenced_block language marker variable)
  string(FIND "${readme}" "${marker}" at)
  if(NOT at EQUAL -1)
    string(SUBSTRING "${readme}" ${at} -1 text)
    string(FIND "${text}" "```${language}\n" begin)
  endif()
  if(at EQUAL -1 OR begin EQUAL -1)
    message(FATAL_ERROR "README.md has no ${language} block after \"${marker}\"")
  endif()
  string(LENGTH "```${language}\n" fence)
  math(EXPR begin "${begin} + ${fence}")
  string(SUBSTRING "${text}" ${begin} -1 text)
  string(FIND "${text}" "```" end)
  string(SUBSTRING "${text}" 0 ${end} text)
  set(${variable} "${text}" PARENT_SCOPE)
endfunction()

file(READ ${SOURCE}/README.md readme)
file(REMOVE_RECURSE ${SCRATCH})
file(MAKE_DIRECTORY ${SCRATCH})
set(link -L${LIBRARY_DIR} -lquarion_reader -Wl,-rpath,${LIBRARY_DIR})
if(SANITIZERS)
  list(APPEND link -fsanitize=${SANITIZERS})
endif()
# As the README runs them: from the top of the sources, on the bundled tree.
set(environment ${CMAKE_COMMAND} -E chdir ${SOURCE} ${CMAKE_COMMAND} -E env QRN_CFG_PATH=${SOURCE}/data)

# What `./dev run` prints, with the bundled deck and with the one that the README names.
fenced_block(console "## Build, run, test" session)
string(REGEX MATCHALL "\\$ \\./dev run[^$]*" runs "${session}")
foreach(shown IN LISTS runs)
  string(REGEX MATCH "^\\$ \\./dev run +([^ #\n]*)[^\n]*\n(.*)" parsed "${shown}")
  set(deck "${CMAKE_MATCH_1}")
  set(printed "${CMAKE_MATCH_2}")
  if(deck STREQUAL "")
    set(deck examples/decks/bracket.k)
  endif()
  run(${environment} ${STARTER} ${deck})
  expect_in_order("${printed}")
endforeach()
list(LENGTH runs count)
if(NOT count EQUAL 2)
  message(FATAL_ERROR "The README shows ${count} runs of the starter, not 2")
endif()

# The first screen converts a deck, writes what it became and reads that back, in a folder of
# its own so that the files it writes go there.
fenced_block(console "## Convert a deck and see what it became" first_screen)
string(REGEX MATCHALL "\\$ \\./dev run[^$]*" runs "${first_screen}")
foreach(shown IN LISTS runs)
  string(REGEX MATCH "^\\$ \\./dev run +([^#\n]*)[^\n]*\n(.*)" parsed "${shown}")
  string(REPLACE " " ";" arguments "${CMAKE_MATCH_1}")
  set(printed "${CMAKE_MATCH_2}")
  list(TRANSFORM arguments REPLACE "^examples/" "${SOURCE}/examples/")
  run(${CMAKE_COMMAND} -E chdir ${SCRATCH} ${CMAKE_COMMAND} -E env QRN_CFG_PATH=${SOURCE}/data
      ${STARTER} ${arguments})
  expect_in_order("${printed}")
endforeach()
list(LENGTH runs count)
if(NOT count EQUAL 2 OR NOT EXISTS ${SCRATCH}/model.qrn OR NOT EXISTS ${SCRATCH}/model.map)
  message(FATAL_ERROR "The first screen shows ${count} runs, not the conversion and its reading")
endif()

fenced_block(fortran "From Fortran:" count_program)
fenced_block(sh "From Fortran:" count_commands)
file(WRITE ${SCRATCH}/count.f90 "${count_program}")
run(${FORTRAN} -std=f2018 ${SCRATCH}/count.f90 ${link} -o ${SCRATCH}/count)
run(${environment} ${SCRATCH}/count)
string(REGEX MATCH "\\./count +# ([^\n]*)" shown "${count_commands}")
expect_in_order("${CMAKE_MATCH_1}")

fenced_block(c "From C," list_program)
fenced_block(text "From C," list_output)
file(WRITE ${SCRATCH}/list.c "${list_program}")
run(${C} -std=c11 -I${SOURCE}/include ${SCRATCH}/list.c ${link} -o ${SCRATCH}/list)
run(${environment} ${SCRATCH}/list examples/decks/bracket.k)
expect_in_order("${list_output}")

# It lists the messages of a conversion too, and only numbered ones.
file(WRITE ${SCRATCH}/unknown.k "*KEYWORD\n*NO_SUCH_CARD\n1\n*END\n")
run(${environment} ${SCRATCH}/list ${SCRATCH}/unknown.k)
# The line holds a semicolon, which would part it into two for expect_in_order.
set(unknown_line "unknown.k:2: 100210: Unsupported keyword, not read: *NO_SUCH_CARD; its block holds 1 data line, which is lost\n")
string(FIND "${output}" "${unknown_line}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "The list does not show\n${unknown_line}in\n${output}")
endif()
if(output MATCHES "(^|\n):0: 0:")
  message(FATAL_ERROR "A message without a number is listed:\n${output}")
endif()
