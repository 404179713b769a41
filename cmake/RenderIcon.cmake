# SPDX-License-Identifier: GPL-3.0-or-later
# The program's icon is drawn once, as a scalable picture; every bitmap of it is rendered from
# that picture at its own size, none scaled up from another.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
set(QUADRATO_ICON_SVG ${PROJECT_SOURCE_DIR}/data/icons/quadrato.svg)

# render_icon(VARIABLE SIZE...): the icon as a PNG of each size, made in the current build
# folder; VARIABLE lists the files, in the order of the sizes.
function(render_icon variable)
    set(pngs)
    foreach(size ${ARGN})
        set(png ${CMAKE_CURRENT_BINARY_DIR}/icon-${size}.png)
        add_custom_command(OUTPUT ${png}
            COMMAND ${RSVG_CONVERT} --width=${size} --height=${size} --output=${png} ${QUADRATO_ICON_SVG}
            DEPENDS ${QUADRATO_ICON_SVG})
        list(APPEND pngs ${png})
    endforeach()
    set(${variable} ${pngs} PARENT_SCOPE)
endfunction()
