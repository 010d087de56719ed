# Third-party code, all of it from Debian and none of it committed:
#  - native: the system's libtinyxml2-dev and libminizip-dev;
#  - Windows: tinyxml2 and zlib's contrib/minizip compiled from the Debian source packages that
#    scripts/fetch-sources.sh unpacks into build/thirdparty/src, linked with libz-mingw-w64-dev;
#  - GoogleTest from /usr/src/googletest for both.

set(ZELK_THIRDPARTY_SRC "${PROJECT_SOURCE_DIR}/build/thirdparty/src" CACHE PATH
    "Folder holding the unpacked Debian source packages for the Windows build")

if(WIN32)
    file(GLOB _tinyxml2_dir LIST_DIRECTORIES true "${ZELK_THIRDPARTY_SRC}/tinyxml2-*")
    file(GLOB _zlib_dir LIST_DIRECTORIES true "${ZELK_THIRDPARTY_SRC}/zlib-*")
    list(FILTER _tinyxml2_dir EXCLUDE REGEX "\\.(xz|dsc|gz|bz2)$")
    list(FILTER _zlib_dir EXCLUDE REGEX "\\.(xz|dsc|gz|bz2)$")
    if(NOT _tinyxml2_dir OR NOT _zlib_dir)
        message(FATAL_ERROR "Debian sources of tinyxml2 and zlib are missing: run scripts/fetch-sources.sh")
    endif()
    list(GET _tinyxml2_dir 0 _tinyxml2_dir)
    list(GET _zlib_dir 0 _zlib_dir)

    add_library(zelk_tinyxml2 STATIC "${_tinyxml2_dir}/tinyxml2.cpp")
    target_include_directories(zelk_tinyxml2 SYSTEM PUBLIC "${_tinyxml2_dir}")

    find_library(ZELK_ZLIB NAMES libz.a z REQUIRED)
    set(_mz "${_zlib_dir}/contrib/minizip")
    # Headers are staged under minizip/ so both builds include <minizip/unzip.h>.
    set(_mz_inc "${CMAKE_BINARY_DIR}/thirdparty-include")
    foreach(h unzip.h ioapi.h iowin32.h zip.h)
        configure_file("${_mz}/${h}" "${_mz_inc}/minizip/${h}" COPYONLY)
    endforeach()
    add_library(zelk_minizip STATIC "${_mz}/unzip.c" "${_mz}/ioapi.c" "${_mz}/iowin32.c")
    target_include_directories(zelk_minizip SYSTEM PUBLIC "${_mz_inc}" PRIVATE "${_mz}")
    target_compile_definitions(zelk_minizip PRIVATE NOCRYPT NOUNCRYPT)
    target_compile_options(zelk_minizip PRIVATE -w)
    target_link_libraries(zelk_minizip PUBLIC "${ZELK_ZLIB}")
else()
    find_package(PkgConfig REQUIRED)
    pkg_check_modules(TINYXML2 REQUIRED IMPORTED_TARGET tinyxml2)
    pkg_check_modules(MINIZIP REQUIRED IMPORTED_TARGET minizip)
    add_library(zelk_tinyxml2 INTERFACE)
    target_link_libraries(zelk_tinyxml2 INTERFACE PkgConfig::TINYXML2)
    add_library(zelk_minizip INTERFACE)
    target_link_libraries(zelk_minizip INTERFACE PkgConfig::MINIZIP)
    # Debian's minizip.pc points into include/minizip; Zelk includes <minizip/unzip.h>.
endif()

set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest "${CMAKE_BINARY_DIR}/googletest" EXCLUDE_FROM_ALL)
