# Compiler and linker settings shared by every target.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_C_VISIBILITY_PRESET hidden)
set(CMAKE_CXX_VISIBILITY_PRESET hidden)
set(CMAKE_VISIBILITY_INLINES_HIDDEN ON)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)

set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/lib)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)

# A fused multiply-add rounds differently, and a deck must give the same model on every machine.
add_compile_options(-Wall -Wextra -ffp-contract=off)

if(QUARION_SANITIZERS)
  add_compile_options(-fsanitize=${QUARION_SANITIZERS} -fno-sanitize-recover=all
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=${QUARION_SANITIZERS})
endif()

# The converters alone are instrumented (cmake/modules.cmake), compiled by clang for its
# source-based branch counts, so that the rest keeps the optimised build's objects and its compiler
# cache; every program links the counters' runtime, which writes the counts at exit into the file
# that LLVM_PROFILE_FILE names.
if(QUARION_COVERAGE)
  find_program(QUARION_COVERAGE_CLANG NAMES clang++-16 REQUIRED)
  execute_process(COMMAND ${QUARION_COVERAGE_CLANG} --print-file-name=libclang_rt.profile-x86_64.a
                  OUTPUT_VARIABLE profile_runtime OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT EXISTS ${profile_runtime})
    message(FATAL_ERROR "coverage: ${QUARION_COVERAGE_CLANG} has no profile runtime")
  endif()
  add_link_options(-Wl,-u,__llvm_profile_runtime)
  string(APPEND CMAKE_CXX_STANDARD_LIBRARIES " ${profile_runtime}")
endif()

find_program(CCACHE ccache)
if(CCACHE)
  # Paths are hashed relative to the checkout, so that several checkouts share one cache.
  set(CMAKE_CXX_COMPILER_LAUNCHER
      ${CMAKE_COMMAND} -E env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 ${CCACHE})
endif()

# A test program's link can take one and a half gigabytes (more under the sanitizers), and Ninja
# starts one a core: on a many-core machine with little memory the links would exhaust it. So at
# most one link runs for each four gigabytes.
cmake_host_system_information(RESULT memory_mib QUERY TOTAL_PHYSICAL_MEMORY)
math(EXPR link_jobs "${memory_mib} / 4096")
if(link_jobs LESS 1)
  set(link_jobs 1)
endif()
set_property(GLOBAL APPEND PROPERTY JOB_POOLS link_jobs=${link_jobs})
set(CMAKE_JOB_POOL_LINK link_jobs)
