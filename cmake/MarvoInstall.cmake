# SPDX-License-Identifier: GPL-3.0-or-later
# `cmake --install`: the two programs, the translations, the desktop entry, the icon, the
# AppStream metainfo, the manual pages, the bash completion and the package's documents.
# Paths follow GNUInstallDirs, so a distribution may move them with the usual CMAKE_INSTALL_*.

include(GNUInstallDirs)

set(MARVO_APP_ID fr.pelisk.Marvolentix)
set(_packaging ${PROJECT_SOURCE_DIR}/packaging)
set(_generated ${PROJECT_BINARY_DIR}/packaging)
# Debian and most distributions name the documents folder after the package, in lower case.
set(MARVO_INSTALL_DOCDIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/marvolentix)

install(TARGETS marvolentix-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(MARVO_GUI)
    install(TARGETS marvolentix RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    # The user guide is built into the window; its pages are also there for a browser.
    install(DIRECTORY ${MARVO_GUIDE_PAGES}/ DESTINATION ${MARVO_INSTALL_DOCDIR}/guide)
endif()

# Compiled translations: a target that builds .qm files appends them to MARVO_QM_FILES.
get_property(_qm_files GLOBAL PROPERTY MARVO_QM_FILES)
if(_qm_files)
    install(FILES ${_qm_files} DESTINATION ${CMAKE_INSTALL_DATADIR}/marvolentix/translations)
endif()

# Compressed with the name and time left out, so that two builds give the same bytes.
find_program(MARVO_GZIP gzip REQUIRED)
function(_marvo_gzip source output)
    add_custom_command(OUTPUT ${output}
        COMMAND ${MARVO_GZIP} -9 -n -c ${source} > ${output}
        DEPENDS ${source}
        COMMENT "Compressing ${source}"
        VERBATIM)
endfunction()

set(_compressed)
file(MAKE_DIRECTORY ${_generated}/man/en ${_generated}/man/fr)
# The pages are French, where Debian puts French pages, with an English page in man1: man shows
# the one of the reader's language.
foreach(page marvolentix marvolentix-cli)
    if(page STREQUAL "marvolentix" AND NOT MARVO_GUI)
        continue()
    endif()
    foreach(language en fr)
        if(language STREQUAL "fr")
            set(_source ${_packaging}/man/fr/${page}.1)
            set(_folder ${CMAKE_INSTALL_MANDIR}/fr/man1)
        else()
            set(_source ${_packaging}/man/${page}.1)
            set(_folder ${CMAKE_INSTALL_MANDIR}/man1)
        endif()
        _marvo_gzip(${_source} ${_generated}/man/${language}/${page}.1.gz)
        list(APPEND _compressed ${_generated}/man/${language}/${page}.1.gz)
        install(FILES ${_generated}/man/${language}/${page}.1.gz DESTINATION ${_folder})
    endforeach()
endforeach()
_marvo_gzip(${_packaging}/debian/changelog ${_generated}/changelog.gz)
list(APPEND _compressed ${_generated}/changelog.gz)
add_custom_target(marvo_compressed_docs ALL DEPENDS ${_compressed})
install(FILES ${_generated}/changelog.gz ${_packaging}/debian/copyright DESTINATION ${MARVO_INSTALL_DOCDIR})

install(FILES ${_packaging}/completion/marvolentix-cli
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)

if(NOT MARVO_GUI)
    return()
endif()

install(FILES ${_packaging}/${MARVO_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${_packaging}/${MARVO_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The icon: the SVG as drawn, and PNG renderings for the desktops that want bitmaps (the SVG
# is meant to be square: it is rendered at exactly 48, 128 and 256 pixels a side).
set(MARVO_ICON_SVG "${PROJECT_SOURCE_DIR}/src/app/ui/icons/Marvolentix.svg" CACHE FILEPATH "The program's icon, an SVG file; installed with PNG renderings when set")
set(_hicolor ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
if(NOT MARVO_ICON_SVG OR NOT EXISTS "${MARVO_ICON_SVG}")
    message(STATUS "Icon: MARVO_ICON_SVG ('${MARVO_ICON_SVG}') is not an existing file; no icon is installed")
    return()
endif()
install(FILES ${MARVO_ICON_SVG} DESTINATION ${_hicolor}/scalable/apps RENAME ${MARVO_APP_ID}.svg)
find_program(MARVO_RSVG_CONVERT rsvg-convert)
if(NOT MARVO_RSVG_CONVERT)
    message(STATUS "Icon: rsvg-convert (Debian package librsvg2-bin) not found; only the SVG is installed")
    return()
endif()
set(_pngs)
foreach(size 48 128 256)
    set(_png ${_generated}/icons/${size}x${size}/${MARVO_APP_ID}.png)
    add_custom_command(OUTPUT ${_png}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${_generated}/icons/${size}x${size}
        COMMAND ${MARVO_RSVG_CONVERT} --width ${size} --height ${size}
                --output ${_png} ${MARVO_ICON_SVG}
        DEPENDS ${MARVO_ICON_SVG}
        COMMENT "Rendering the icon at ${size} pixels"
        VERBATIM)
    list(APPEND _pngs ${_png})
    install(FILES ${_png} DESTINATION ${_hicolor}/${size}x${size}/apps)
endforeach()
add_custom_target(marvo_icons ALL DEPENDS ${_pngs})
