# Compiler settings every target of the project shares.
function(lumivista_defaults target)
    target_compile_definitions(${target} PRIVATE UNICODE _UNICODE NOMINMAX _WIN32_WINNT=0x0601 WINVER=0x0601)
    if(MSVC)
        target_compile_options(${target} PRIVATE /W4 /utf-8 $<$<BOOL:${LUMIVISTA_WERROR}>:/WX>)
    else()
        target_compile_options(${target} PRIVATE -Wall -Wextra $<$<BOOL:${LUMIVISTA_WERROR}>:-Werror>)
        # Static runtimes: the executables need nothing beside them on a clean Windows.
        target_link_options(${target} PRIVATE -static -static-libgcc -static-libstdc++)
    endif()
endfunction()

# A Windows GUI or console program with a wide entry point.
function(lumivista_program target)
    lumivista_defaults(${target})
    if(NOT MSVC)
        target_link_options(${target} PRIVATE -municode)
    endif()
endfunction()
