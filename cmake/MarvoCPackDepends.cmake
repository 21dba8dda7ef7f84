# SPDX-License-Identifier: GPL-3.0-or-later
# Run by cpack once the package is made: a package whose control file has no Depends would install
# where its libraries are missing, so it is removed and cpack fails.
foreach(_marvo_deb IN LISTS CPACK_PACKAGE_FILES)
    execute_process(COMMAND dpkg-deb --field "${_marvo_deb}" Depends
        OUTPUT_VARIABLE _marvo_depends OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE _marvo_status)
    if(NOT _marvo_status EQUAL 0 OR NOT _marvo_depends MATCHES "libqt6core6")
        file(REMOVE "${_marvo_deb}")
        message(FATAL_ERROR "${_marvo_deb} was made without its dependencies (Depends: "
            "'${_marvo_depends}'): it has been removed.")
    endif()
    message(STATUS "Depends: ${_marvo_depends}")
endforeach()
