# SPDX-License-Identifier: GPL-3.0-or-later
# CPack: a Debian package of what `cmake --install` puts in place, its dependencies found by
# dpkg-shlibdeps. Build it with the `package` presets: cpack --preset deb.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME marvolentix)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR Pelisk)
set(CPACK_PACKAGE_CONTACT "Marvolentix <paquets@marvolentix.example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "numbers in words, in any base and in prime factors")
# Lines under 80 characters: the control file keeps them as they are written here.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Marvolentix is a small number utility for French-speaking users. Its window\n"
    "shows a decimal number written out in words as an amount of money (French of\n"
    "France, Belgium or Switzerland, or English), converted between any two bases\n"
    "from 2 to 36, and broken into its prime factors; a second window lists the\n"
    "prime numbers up to a limit and keeps them in a file.\n"
    "\n"
    "The command-line tool marvolentix-cli gives the same conversions to scripts.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://marvolentix.example.org/)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# cpack stops before packaging when dpkg-shlibdeps cannot run, and removes a package made without
# its Depends.
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/MarvoCPackChecks.cmake)
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/MarvoCPackDepends.cmake)
# The copy buttons show U+29C9, which the default fonts lack.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS fonts-symbola)
set(CPACK_DEBIAN_PACKAGE_SUGGESTS bash-completion)
# Directories belong to root with the usual modes (lintian checks them).
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
