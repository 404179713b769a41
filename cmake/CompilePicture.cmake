# SPDX-License-Identifier: GPL-3.0-or-later
# A picture the program shows is drawn as an XPM image and compiled in as its pixels, read here
# as the project is configured: showing it then decodes nothing at start, where the toolkit's
# XPM reader took some 100 000 instructions a picture.

# compile_picture(XPM HEADER NAME): HEADER defines NAME, a TPicture of the XPM's pixels as
# QImage's 32-bit ARGB values, with an alpha of 0 where the XPM's colour is None and of 255
# elsewhere; opaque where no colour is None. One character a pixel, colours as #RRGGBB or None.
function(compile_picture xpm header name)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${xpm})
    file(STRINGS ${xpm} lines REGEX "^[ \t]*\"")
    list(TRANSFORM lines REPLACE "^[ \t]*\"([^\"]*)\".*$" "\\1")
    list(POP_FRONT lines values)
    separate_arguments(values)
    list(GET values 0 width)
    list(GET values 1 height)
    list(GET values 2 colours)
    list(GET values 3 per_pixel)
    if(NOT per_pixel EQUAL 1)
        message(FATAL_ERROR "${xpm}: ${per_pixel} characters a pixel, where one is read")
    endif()
    set(opaque true)
    set(keys)
    foreach(i RANGE 1 ${colours})
        list(POP_FRONT lines entry)
        if(entry MATCHES "^(.)[ \t]+c[ \t]+#([0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f])$")
            string(TOLOWER "0xff${CMAKE_MATCH_2}" value)
        elseif(entry MATCHES "^(.)[ \t]+c[ \t]+[Nn][Oo][Nn][Ee]$")
            set(value 0x00000000)
            set(opaque false)
        else()
            message(FATAL_ERROR "${xpm}: colour \"${entry}\" is neither #RRGGBB nor None")
        endif()
        string(HEX "${CMAKE_MATCH_1}" key)
        set(colour_${key} ${value})
    endforeach()
    list(LENGTH lines rows)
    if(NOT rows EQUAL height)
        message(FATAL_ERROR "${xpm}: ${rows} rows of pixels, where the header says ${height}")
    endif()
    set(pixels)
    foreach(row ${lines})
        string(LENGTH "${row}" length)
        if(NOT length EQUAL width)
            message(FATAL_ERROR "${xpm}: a row of ${length} pixels, where the header says ${width}")
        endif()
        string(HEX "${row}" row)
        string(REGEX MATCHALL ".." keys "${row}")
        set(line)
        foreach(key ${keys})
            if(NOT DEFINED colour_${key})
                message(FATAL_ERROR "${xpm}: a pixel of a colour it does not name")
            endif()
            string(APPEND line "${colour_${key}}, ")
        endforeach()
        string(STRIP "${line}" line)
        string(APPEND pixels "    ${line}\n")
    endforeach()
    file(RELATIVE_PATH source ${PROJECT_SOURCE_DIR} ${xpm})
    file(CONFIGURE OUTPUT ${header} @ONLY CONTENT
"// Made from ${source} by cmake/CompilePicture.cmake.
#pragma once

#include \"Graphics.h\"

namespace {

const unsigned int ${name}Pixels[] = {
${pixels}};

const TPicture ${name}{${width}, ${height}, ${opaque}, ${name}Pixels};

} // namespace
")
endfunction()
