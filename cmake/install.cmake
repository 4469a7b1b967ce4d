# What `cmake --install` puts under the prefix: the library with its version and SONAME, the
# headers a host includes, the bundled configuration tree, the script bridges' modules, and a CMake
# package, so that a host project needs no more than
#
#   find_package(QuarionReader 0.1 REQUIRED)
#   target_link_libraries(host PRIVATE Quarion::reader)
#
# and finds the installed tree in QuarionReader_DATA_DIR. Inside this project the same two names
# stand for the library being built and the tree in the sources. QuarionReader_HELPER_ROOT is the
# root that a host gives SetInstallationInfo for Python and Tcl: the modules lie below it in
# zw/bin/linux64, as they do below the build directory.

include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(QUARION_PACKAGE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/QuarionReader)
set(QUARION_DATA_INSTALL_DIR ${CMAKE_INSTALL_DATADIR}/quarion/data)
set(QUARION_HELPER_INSTALL_ROOT ${CMAKE_INSTALL_LIBDIR}/quarion)

add_library(Quarion::reader ALIAS quarion_reader)
set(QuarionReader_DATA_DIR ${PROJECT_SOURCE_DIR}/data)
set(QuarionReader_HELPER_ROOT ${PROJECT_BINARY_DIR})

set_target_properties(quarion_reader PROPERTIES EXPORT_NAME reader)
target_include_directories(quarion_reader INTERFACE $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)
# The C++ headers (the expression facade, host hooks, plug-in interfaces) are C++20; a host's C and
# Fortran are not affected.
target_compile_features(quarion_reader INTERFACE cxx_std_20)

install(TARGETS quarion_reader EXPORT QuarionReaderTargets
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/include/quarion
        DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
# The version folders that link to a tree stay links.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/ DESTINATION ${QUARION_DATA_INSTALL_DIR})
# Loaded on demand, by their names, from the installation root's platform folder.
install(TARGETS zwpybridge zwtclbridge
        LIBRARY DESTINATION ${QUARION_HELPER_INSTALL_ROOT}/zw/bin/linux64)

install(EXPORT QuarionReaderTargets NAMESPACE Quarion:: DESTINATION ${QUARION_PACKAGE_DIR})
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/QuarionReaderConfig.cmake.in
    ${PROJECT_BINARY_DIR}/package/QuarionReaderConfig.cmake
    INSTALL_DESTINATION ${QUARION_PACKAGE_DIR}
    PATH_VARS QUARION_DATA_INSTALL_DIR QUARION_HELPER_INSTALL_ROOT)
# The library's exports are plain C, but a new major version may still change them.
write_basic_package_version_file(${PROJECT_BINARY_DIR}/package/QuarionReaderConfigVersion.cmake
    COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/package/QuarionReaderConfig.cmake
              ${PROJECT_BINARY_DIR}/package/QuarionReaderConfigVersion.cmake
        DESTINATION ${QUARION_PACKAGE_DIR})
