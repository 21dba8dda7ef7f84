# SPDX-License-Identifier: GPL-3.0-or-later
# Read by cpack before it packages: without dpkg-shlibdeps (and file, which it needs), CPack would
# only warn and make a package with no Depends at all, which installs anywhere and cannot start.
find_program(_marvo_shlibdeps dpkg-shlibdeps)
find_program(_marvo_file file)
set(_marvo_missing)
if(NOT _marvo_shlibdeps)
    list(APPEND _marvo_missing dpkg-dev)
endif()
if(NOT _marvo_file)
    list(APPEND _marvo_missing file)
endif()
if(_marvo_missing)
    list(JOIN _marvo_missing " " _marvo_missing)
    message(FATAL_ERROR
        "The Debian package's dependencies are found by dpkg-shlibdeps, with file: install the "
        "Debian packages ${_marvo_missing} (as root: apt-get install ${_marvo_missing}, or "
        "scripts/install-deps.sh scripts/packages-install.txt), then run cpack again.")
endif()
