# Every folder of src/ is a static library with a test program of its own. Both are named after
# the folder: src/runtime/files gives runtime_files and, from tests/runtime/files,
# runtime_files_test. The shared library is all of them linked together.
#
# The test programs link none of those archives. Each folder's sources are compiled a second time,
# with every symbol visible, into one shared library of all of them, libquarion_modules.so, which
# the tests, their kits and nothing else link: a changed source then relinks that library and no
# test program. The public library keeps its own objects, whose symbols are hidden but for its
# interface, so that it exports and runs as it would without the tests.

# Adds every folder below `root` that has a CMakeLists.txt.
function(quarion_add_folders root)
  file(GLOB_RECURSE lists CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${root}/CMakeLists.txt)
  foreach(list IN LISTS lists)
    cmake_path(GET list PARENT_PATH folder)
    add_subdirectory(${folder})
  endforeach()
endfunction()

# quarion_module([DEPENDS targets...] [TEST_DEPENDS targets...] [TEST_NEEDS targets...]
#                [SUBFOLDERS folders...])
#
# Declares the current folder's library and test program. TEST_DEPENDS are linked into the test
# program only; TEST_NEEDS are built before it (programs it starts, modules it loads). SUBFOLDERS
# are folders of this one whose sources belong to the same library, and whose namesakes below
# tests/ to the same test program: a way to group the stages of one library that call each other
# too much to be libraries of their own. In such a folder, a subfolder with sources that is neither
# listed nor a folder with a CMakeLists.txt of its own stops the configuration, since its files
# would be left out of every build.
function(quarion_module)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "" "DEPENDS;TEST_DEPENDS;TEST_NEEDS;SUBFOLDERS")
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR})
  string(REPLACE "/" "_" name ${folder})
  set(test_folder ${PROJECT_SOURCE_DIR}/tests/${folder})

  set(source_globs *.cpp *.hpp)
  set(test_globs ${test_folder}/*.cpp ${test_folder}/*.c)
  foreach(sub IN LISTS arg_SUBFOLDERS)
    if(NOT IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${sub})
      message(FATAL_ERROR "src/${folder}: the subfolder ${sub} is missing")
    endif()
    list(APPEND source_globs ${sub}/*.cpp ${sub}/*.hpp)
    list(APPEND test_globs ${test_folder}/${sub}/*.cpp ${test_folder}/${sub}/*.c)
  endforeach()
  if(arg_SUBFOLDERS)
    quarion_check_subfolders(${CMAKE_CURRENT_SOURCE_DIR} "src/${folder}" "*.cpp;*.hpp"
                             "${arg_SUBFOLDERS}")
    if(IS_DIRECTORY ${test_folder})
      quarion_check_subfolders(${test_folder} "tests/${folder}" "*.cpp;*.c" "${arg_SUBFOLDERS}")
    endif()
  endif()

  file(GLOB sources CONFIGURE_DEPENDS ${source_globs})
  add_library(${name} STATIC ${sources})
  set_target_properties(${name} PROPERTIES LINKER_LANGUAGE CXX)
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/include)
  target_link_libraries(${name} PUBLIC Boost::headers ${arg_DEPENDS})
  set_property(GLOBAL APPEND PROPERTY QUARION_MODULES ${name})
  set_property(GLOBAL APPEND PROPERTY QUARION_MODULE_DEPENDS ${arg_DEPENDS})
  if(QUARION_BUILD_TESTS)
    quarion_visible_objects(${name} ${sources})
    # The converters alone are counted, by clang's source-based coverage (cmake/toolchain.cmake),
    # and only in the tests' objects: the sweep runs on them.
    if(QUARION_COVERAGE AND folder MATCHES "^convert/")
      set_target_properties(${name}_objects PROPERTIES CXX_COMPILER_LAUNCHER
        "${PROJECT_SOURCE_DIR}/tests/coverage/source_branches_compiler.sh;${QUARION_COVERAGE_CLANG}")
      target_compile_options(${name}_objects PRIVATE -fprofile-instr-generate -fcoverage-mapping -O0)
    endif()
  endif()

  file(GLOB tests CONFIGURE_DEPENDS ${test_globs})
  if(QUARION_BUILD_TESTS AND tests)
    quarion_test(${name}_test SOURCES ${tests} DEPENDS ${name} ${arg_TEST_DEPENDS}
                 NEEDS ${arg_TEST_NEEDS})
    if(arg_SUBFOLDERS)
      # The fixtures of the folder's tests stand beside them, and serve the subfolders' tests too.
      target_include_directories(${name}_test PRIVATE ${test_folder})
    endif()
  endif()
endfunction()

# Stops the configuration where a folder of `directory` holds files of `patterns` but is neither
# one of `listed` nor a folder with a CMakeLists.txt of its own, here or as the current source
# folder's namesake (the tests of a module below this one). `shown` names `directory`.
function(quarion_check_subfolders directory shown patterns listed)
  file(GLOB entries LIST_DIRECTORIES true RELATIVE ${directory} ${directory}/*)
  foreach(entry IN LISTS entries)
    if(NOT IS_DIRECTORY ${directory}/${entry} OR entry IN_LIST listed
       OR EXISTS ${directory}/${entry}/CMakeLists.txt
       OR EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${entry}/CMakeLists.txt)
      continue()
    endif()
    list(TRANSFORM patterns PREPEND ${directory}/${entry}/ OUTPUT_VARIABLE globs)
    file(GLOB_RECURSE stray ${globs})
    if(stray)
      message(FATAL_ERROR "${shown}/${entry} holds sources that no target builds: name it among "
                          "the SUBFOLDERS of ${shown}'s quarion_module, or move them")
    endif()
  endforeach()
endfunction()

# quarion_visible_objects(module sources...): the module's sources compiled for the tests' shared
# library, `module`_objects. They take the module's own definitions and options, also those that
# its folder adds after quarion_module, and the source properties of its folder.
function(quarion_visible_objects module)
  add_library(${module}_objects OBJECT ${ARGN})
  # Default visibility, so that the tests reach every function and share each inline variable and
  # template static with the library rather than keep a copy of their own. The ODR forbids a
  # different definition of a symbol, so calls within the library may still be inlined.
  # Knowing them not interposed, GCC finds the exports' bodies nothrow and would have their aliases
  # say so too; the public library's objects, whose exports may be interposed, are checked as ever.
  set_target_properties(${module}_objects PROPERTIES CXX_VISIBILITY_PRESET default)
  target_compile_options(${module}_objects PRIVATE -fno-semantic-interposition
                         -Wno-missing-attributes $<TARGET_PROPERTY:${module},COMPILE_OPTIONS>)
  target_compile_definitions(${module}_objects PRIVATE
                             $<TARGET_PROPERTY:${module},COMPILE_DEFINITIONS>)
  target_include_directories(${module}_objects PRIVATE ${PROJECT_SOURCE_DIR}/src
                             ${PROJECT_SOURCE_DIR}/include)
  target_link_libraries(${module}_objects PRIVATE Boost::headers)
endfunction()

# Test programs and their kits name the modules they use; all of those are libquarion_modules.so,
# which quarion_link_tests links once every module is known.
function(quarion_defer_links target scope)
  set_property(TARGET ${target} PROPERTY QUARION_LINKS ${ARGN})
  set_property(TARGET ${target} PROPERTY QUARION_LINK_SCOPE ${scope})
  set_property(GLOBAL APPEND PROPERTY QUARION_LINKED_LATER ${target})
  # Visible, like the modules' objects, so that an inline variable is one with the library's. A
  # program binds the library's symbols when it starts, so a relinked library relinks no program.
  set_target_properties(${target} PROPERTIES CXX_VISIBILITY_PRESET default
                        LINK_DEPENDS_NO_SHARED ON)
endfunction()

# quarion_test_kit(name SOURCES files... DEPENDS targets...): a static library of helpers that
# test programs share.
function(quarion_test_kit name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;DEPENDS")
  add_library(${name} STATIC ${arg_SOURCES})
  quarion_defer_links(${name} PUBLIC ${arg_DEPENDS})
endfunction()

# quarion_test(name SOURCES files... [DEPENDS targets...] [NEEDS targets...])
function(quarion_test name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;DEPENDS;NEEDS")
  add_executable(${name} ${arg_SOURCES})
  quarion_defer_links(${name} PRIVATE ${arg_DEPENDS} test_support GTest::gmock_main)
  # Optimising the assertion macros would take most of the build; the libraries stay optimised.
  target_compile_options(${name} PRIVATE -O0)
  if(arg_NEEDS)
    add_dependencies(${name} ${arg_NEEDS})
  endif()
  # The converters instrumented for branch counts run several times as long as optimised ones:
  # a shard of the sweep takes well over the release limit there.
  if(QUARION_COVERAGE)
    set(timeout 5400)
  else()
    set(timeout 900)
  endif()
  gtest_discover_tests(${name} TEST_PREFIX "${name}." DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                       NO_PRETTY_VALUES PROPERTIES TIMEOUT ${timeout})
endfunction()

# quarion_benchmark(name [DEPENDS targets...]): every source of the current folder as one program.
function(quarion_benchmark name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "DEPENDS")
  file(GLOB sources CONFIGURE_DEPENDS *.cpp)
  add_executable(${name}_bench ${sources})
  target_link_libraries(${name}_bench PRIVATE ${arg_DEPENDS} benchmark::benchmark_main)
  # Helpers that several benchmarks share, in bench/common.
  target_include_directories(${name}_bench PRIVATE ${PROJECT_SOURCE_DIR}/bench)
  target_compile_definitions(${name}_bench PRIVATE QUARION_DATA_DIR="${PROJECT_SOURCE_DIR}/data")
  add_dependencies(benchmarks ${name}_bench)
endfunction()

# The build directory is laid out as an installation, whose helpers are loaded from here.
set(QUARION_HELPER_DIRECTORY ${PROJECT_BINARY_DIR}/zw/bin/linux64)

# quarion_bridge_module(name package source): a module that alone links a script language.
macro(quarion_bridge_module name package source)
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(${name} REQUIRED IMPORTED_TARGET ${package})
  add_library(${name} MODULE ${source})
  set_target_properties(${name} PROPERTIES
      PREFIX "" LIBRARY_OUTPUT_DIRECTORY ${QUARION_HELPER_DIRECTORY})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/include)
  target_link_libraries(${name} PRIVATE PkgConfig::${name})
endmacro()

function(quarion_add_shared_library)
  get_property(modules GLOBAL PROPERTY QUARION_MODULES)
  add_library(quarion_reader SHARED ${PROJECT_SOURCE_DIR}/include/quarion/export.h)
  set_target_properties(quarion_reader PROPERTIES
      LINKER_LANGUAGE CXX VERSION ${PROJECT_VERSION} SOVERSION ${PROJECT_VERSION_MAJOR})
  target_include_directories(quarion_reader PUBLIC $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}/include>)

  # Nothing inside the library calls the exports, so the archives are linked whole.
  list(TRANSFORM modules REPLACE "(.+)" "$<TARGET_FILE:\\1>" OUTPUT_VARIABLE archives)
  target_link_options(quarion_reader PRIVATE
      LINKER:--whole-archive ${archives} LINKER:--no-whole-archive)
  target_link_libraries(quarion_reader PRIVATE ${modules})

  set(export_map ${PROJECT_SOURCE_DIR}/cmake/exports.map)
  target_link_options(quarion_reader PRIVATE LINKER:--version-script=${export_map})
  set_property(TARGET quarion_reader APPEND PROPERTY LINK_DEPENDS ${export_map})
  if(NOT QUARION_SANITIZERS)
    target_link_options(quarion_reader PRIVATE LINKER:--no-undefined)
  endif()
endfunction()

# libquarion_modules.so: every module's visible objects, for the test programs alone. They find it
# by their run path; it is never installed.
function(quarion_add_test_library)
  get_property(modules GLOBAL PROPERTY QUARION_MODULES)
  get_property(depends GLOBAL PROPERTY QUARION_MODULE_DEPENDS)
  list(REMOVE_DUPLICATES depends)
  list(REMOVE_ITEM depends ${modules})
  list(TRANSFORM modules APPEND _objects OUTPUT_VARIABLE objects)

  add_library(quarion_modules SHARED)
  set_target_properties(quarion_modules PROPERTIES LINKER_LANGUAGE CXX)
  target_link_libraries(quarion_modules PRIVATE ${objects} PUBLIC Boost::headers ${depends})
  target_include_directories(quarion_modules PUBLIC ${PROJECT_SOURCE_DIR}/src
                             ${PROJECT_SOURCE_DIR}/include)
  # The library calls its own functions without a look-up of the dynamic linker, while its data
  # stay one with the programs' (an inline variable, a template's static), as if they were linked
  # into each program.
  target_link_options(quarion_modules PRIVATE LINKER:-Bsymbolic-functions)
  if(NOT QUARION_SANITIZERS)
    target_link_options(quarion_modules PRIVATE LINKER:--no-undefined)
  endif()

  # The modules that tests and kits name are this library, linked once.
  get_property(targets GLOBAL PROPERTY QUARION_LINKED_LATER)
  foreach(target IN LISTS targets)
    get_property(links TARGET ${target} PROPERTY QUARION_LINKS)
    get_property(scope TARGET ${target} PROPERTY QUARION_LINK_SCOPE)
    set(mapped)
    foreach(link IN LISTS links)
      if(link IN_LIST modules)
        set(link quarion_modules)
      endif()
      list(APPEND mapped ${link})
    endforeach()
    list(REMOVE_DUPLICATES mapped)
    target_link_libraries(${target} ${scope} ${mapped})
  endforeach()
endfunction()
