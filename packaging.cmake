# The Debian package (tools/dev package): cpack -G DEB in the build folder
# gives lumivane_VERSION_ARCH.deb of everything the install rules install.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lumivane)
set(CPACK_PACKAGE_VENDOR "Lumivane")
set(CPACK_PACKAGE_CONTACT "Lumivane developers <lumivane@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "editor for monochrome LED matrix signs")
# One text: a list of lines would reach the control file with ";" in it.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Lumivane draws 1-bit screens for LED matrix signs, arranges them into\n"
    "animations for the sign's 30 program positions, writes text with bitmap\n"
    "fonts, and compiles the project into the sign's memory image, saved as a\n"
    "display file (*.gdf) or written to the sign through its programming cable.\n"
    "lumivane-cli does the same jobs in scripts.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
# The libraries the programs link come from dpkg-shlibdeps; the toolkit's
# platform plugins (the window system, or offscreen for scripts) are loaded
# at run time, so no link names them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
include(CPack)
