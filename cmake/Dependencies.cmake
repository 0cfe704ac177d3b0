# libjpeg, zlib with minizip, and GoogleTest. On a Linux host cross-compiling with MinGW,
# all come from Debian's source packages, fetched and built once into build/deps by
# tools/build-deps.sh. Elsewhere (Windows with MinGW or MSVC) give CMake a libjpeg, a zlib
# and a minizip of your choice through CMAKE_PREFIX_PATH, and GoogleTest's sources through
# LUMIVISTA_GTEST_SOURCE_DIR.
set(LUMIVISTA_DEPS_DIR ${CMAKE_SOURCE_DIR}/build/deps CACHE PATH "Where the cross-built dependencies live")

if(CMAKE_CROSSCOMPILING AND CMAKE_HOST_UNIX AND DEFINED LUMIVISTA_TRIPLE)
    if(NOT EXISTS ${LUMIVISTA_DEPS_DIR}/${LUMIVISTA_TRIPLE}/.built OR
       NOT EXISTS ${LUMIVISTA_DEPS_DIR}/${LUMIVISTA_TRIPLE}/.built-minizip)
        message(STATUS "Building libjpeg-turbo, zlib and minizip for ${LUMIVISTA_TRIPLE} from Debian's sources")
        execute_process(
            COMMAND ${CMAKE_SOURCE_DIR}/tools/build-deps.sh ${LUMIVISTA_TRIPLE} ${LUMIVISTA_DEPS_DIR}
            RESULT_VARIABLE deps_result)
        if(NOT deps_result EQUAL 0)
            message(FATAL_ERROR "tools/build-deps.sh failed")
        endif()
    endif()
    list(APPEND CMAKE_FIND_ROOT_PATH ${LUMIVISTA_DEPS_DIR}/${LUMIVISTA_TRIPLE})
    file(GLOB gtest_dirs LIST_DIRECTORIES true ${LUMIVISTA_DEPS_DIR}/src/googletest-*)
    list(FILTER gtest_dirs EXCLUDE REGEX "\\.(dsc|tar\\..*|log)$")
    list(GET gtest_dirs 0 gtest_dir)
    set(LUMIVISTA_GTEST_SOURCE_DIR ${gtest_dir} CACHE PATH "GoogleTest sources")
endif()

find_package(libjpeg-turbo CONFIG QUIET)
add_library(lumivista_jpeg INTERFACE)
if(TARGET libjpeg-turbo::jpeg-static)
    target_link_libraries(lumivista_jpeg INTERFACE libjpeg-turbo::jpeg-static)
else()
    find_package(JPEG REQUIRED)
    target_link_libraries(lumivista_jpeg INTERFACE JPEG::JPEG)
endif()

# minizip reads and writes look files (ZIP archives), over zlib. Both static.
find_path(LUMIVISTA_MINIZIP_INCLUDE_DIR minizip/unzip.h REQUIRED)
find_library(LUMIVISTA_MINIZIP_LIBRARY NAMES libminizip.a minizip REQUIRED)
find_library(LUMIVISTA_ZLIB_LIBRARY NAMES libz.a z zlib REQUIRED)
add_library(lumivista_minizip INTERFACE)
target_include_directories(lumivista_minizip SYSTEM INTERFACE ${LUMIVISTA_MINIZIP_INCLUDE_DIR})
target_link_libraries(lumivista_minizip INTERFACE ${LUMIVISTA_MINIZIP_LIBRARY} ${LUMIVISTA_ZLIB_LIBRARY})

if(LUMIVISTA_TESTS)
    if(NOT LUMIVISTA_GTEST_SOURCE_DIR)
        message(FATAL_ERROR "Set LUMIVISTA_GTEST_SOURCE_DIR to GoogleTest's sources, or LUMIVISTA_TESTS=OFF")
    endif()
    set(gtest_force_shared_crt OFF CACHE BOOL "" FORCE)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    add_subdirectory(${LUMIVISTA_GTEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
endif()
