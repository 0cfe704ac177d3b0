# Compiler settings every target of the project shares.
# The API level of the headers: functions of later systems are not even declared. The
# 32-bit program is compiled at Windows XP's level (the win32 preset, 0x0501), so that a
# direct use of a function XP lacks fails the build.
set(LUMIVISTA_WINNT 0x0601 CACHE STRING "Windows API level the code is compiled against (_WIN32_WINNT)")
function(lumivista_defaults target)
    target_compile_definitions(${target} PRIVATE UNICODE _UNICODE NOMINMAX _WIN32_WINNT=${LUMIVISTA_WINNT} WINVER=${LUMIVISTA_WINNT})
    if(MSVC)
        target_compile_options(${target} PRIVATE /W4 /utf-8 $<$<BOOL:${LUMIVISTA_WERROR}>:/WX>)
    else()
        target_compile_options(${target} PRIVATE -Wall -Wextra $<$<BOOL:${LUMIVISTA_WERROR}>:-Werror>)
        # Static runtimes: the executables need nothing beside them on a clean Windows.
        target_link_options(${target} PRIVATE -static -static-libgcc -static-libstdc++)
    endif()
endfunction()

# A Windows GUI or console program with a wide entry point, loadable on Windows XP.
function(lumivista_program target)
    lumivista_defaults(${target})
    target_link_libraries(${target} PRIVATE lumivista_xp_imports)
    if(NOT MSVC)
        target_link_options(${target} PRIVATE -municode)
    endif()
endfunction()

# Windows XP's loader refuses a file that imports a function XP lacks ("entry point not
# found"), whatever the headers declared. The 32-bit program and companion library are
# checked after each link against the functions of cmake/WindowsXpImports.txt. (The 64-bit
# program is built for 64-bit Windows Vista and later.)
if(MINGW AND CMAKE_SIZEOF_VOID_P EQUAL 4 AND CMAKE_OBJDUMP)
    set(xp_imports_default ON)
else()
    set(xp_imports_default OFF)
endif()
option(LUMIVISTA_CHECK_XP_IMPORTS "Check that the 32-bit program imports only what Windows XP has"
       ${xp_imports_default})
function(lumivista_check_xp_imports target)
    if(LUMIVISTA_CHECK_XP_IMPORTS)
        add_custom_command(
            TARGET ${target} POST_BUILD
            COMMAND ${CMAKE_COMMAND} -DOBJDUMP=${CMAKE_OBJDUMP} -DLIST=${CMAKE_SOURCE_DIR}/cmake/WindowsXpImports.txt
                    -DFILE=$<TARGET_FILE:${target}> -P ${CMAKE_SOURCE_DIR}/cmake/CheckWindowsXpImports.cmake
            VERBATIM)
    endif()
endfunction()
