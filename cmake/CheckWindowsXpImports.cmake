# Fails when FILE imports a function that is not on LIST (cmake/WindowsXpImports.txt):
# Windows XP's loader refuses such a file. Run after each link of the 32-bit program and
# companion library (lumivista_check_xp_imports):
#   cmake -DOBJDUMP=... -DLIST=... -DFILE=... -P CheckWindowsXpImports.cmake
cmake_minimum_required(VERSION 3.25)

foreach(input OBJDUMP LIST FILE)
    if(NOT ${input})
        message(FATAL_ERROR "CheckWindowsXpImports: ${input} not given")
    endif()
endforeach()

file(STRINGS "${LIST}" list_lines REGEX "^[^#].* ")
set(known)
foreach(line IN LISTS list_lines)
    string(TOLOWER "${line}" line)
    list(APPEND known "${line}")
endforeach()

execute_process(COMMAND "${OBJDUMP}" -p "${FILE}" OUTPUT_VARIABLE dump RESULT_VARIABLE dumped)
if(NOT dumped EQUAL 0)
    message(FATAL_ERROR "CheckWindowsXpImports: ${OBJDUMP} -p ${FILE} failed")
endif()

# objdump lists each library ("\tDLL Name: KERNEL32.dll") and below it one line per
# import: "\t<address>\t <hint>  <name>". A line of that place without a name is an
# import by number, which no list can vouch for.
string(REPLACE ";" "," dump "${dump}")
string(REPLACE "\n" ";" dump_lines "${dump}")
set(library "")
set(missing)
set(imports 0)
foreach(line IN LISTS dump_lines)
    if(line MATCHES "^\tDLL Name: (.+)$")
        string(TOLOWER "${CMAKE_MATCH_1}" library)
    elseif(line STREQUAL "")
        set(library "")
    elseif(library AND line MATCHES "^\t[0-9a-fA-F]+\t")
        math(EXPR imports "${imports} + 1")
        if(line MATCHES "^\t[0-9a-fA-F]+\t +[0-9]+  ([^ ]+)$")
            set(entry "${library} ${CMAKE_MATCH_1}")
            string(TOLOWER "${entry}" lower)
            if(NOT lower IN_LIST known)
                list(APPEND missing "${entry}")
            endif()
        else()
            string(STRIP "${line}" line)
            list(APPEND missing "${library} (by number: ${line})")
        endif()
    endif()
endforeach()

if(imports EQUAL 0)
    message(FATAL_ERROR "CheckWindowsXpImports: no imports found in ${FILE}: has objdump's output changed?")
endif()
if(missing)
    list(JOIN missing "\n    " missing_text)
    message(FATAL_ERROR
        "${FILE} imports what is not on ${LIST}:\n    ${missing_text}\n"
        "Windows XP's loader refuses the file if XP lacks one of them. Look a newer function up at "
        "run time with a road for XP (base/SystemLibrary.h), or, when XP has it, add it to the list.")
endif()
