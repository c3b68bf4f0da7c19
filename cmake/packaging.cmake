# A Debian package of what the install rules put under the prefix:
#   cpack --config build/CPackConfig.cmake -G DEB
# Its dependencies are read from the libraries the binary links (dpkg-shlibdeps);
# the binary is stripped on the way into the package. The project states no
# home page, so the package names none.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME duomira)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Duomira authors")
set(CPACK_PACKAGE_CONTACT "The Duomira authors <maintainers@duomira.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "compare two pictures of the same scene by blinking them")
set(CPACK_PACKAGE_DESCRIPTION
  "Duomira shows two pictures, Windows bitmaps or JPEG files, exactly over
each other, pixel for pixel, and swaps them at a steady rate: whatever
differs between the two seems to jump, while everything they share stands
still.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The layouts name Arial and MS Sans Serif; fontconfig maps them onto these.
# On a Wayland session without Xwayland the program needs Qt's Wayland plugin.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation, fonts-dejavu-core, qt6-wayland")
include(CPack)
