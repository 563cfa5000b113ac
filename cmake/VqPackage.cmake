# The Debian package, built by CPack from the install rules: `cpack -G DEB` in the build
# tree, or scripts/package.sh. It holds the linux install layout under /usr, the machine
# settings file under /etc as its one configuration file, and depends on what
# dpkg-shlibdeps finds the binaries linked with.
set(VQ_PACKAGE_MAINTAINER "VQSeries Scribon developers <vqscribon@example.org>" CACHE STRING
    "Maintainer field of the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vqscribon)
set(CPACK_PACKAGE_VENDOR "VQSeries Scribon developers")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_CONTACT "${VQ_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "configuration program for VQSeries text operator panels")
# Lines of at most 79 characters: the control file keeps them as they are.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "VQSeries Scribon writes the numbered messages with live PLC values, the local"
  "menu, LEDs, keys, annunciator, passwords and set points of the VQSeries text"
  "operator panels that sit beside a PLC, alone or up to five behind a"
  "multiplexer. PLC addresses are checked by plug-in driver modules for IDEC"
  "Computer Link, Think & Do Modbus RTU and Control Techniques Unidrive (ANSI)."
  "Over a serial port it writes a project into a panel, reads it back, verifies"
  "or clears it, identifies a device and replaces its firmware."
  ""
  "The package holds the windowed program vqscribon, the command-line program"
  "vqscribon-cli and the panel simulator vqscribon-sim; a built-in simulated"
  "panel lets everything be tried without hardware.")
# Where the install rules see the prefix /usr, the settings file goes to /etc.
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${VQ_REPOSITORY_URL}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded by Qt at run time, so no binary names it: the window system's platform plugins.
if(TARGET vqscribon)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
endif()
# The desktop database, the MIME database, the icon cache and the manual page index are
# brought up to date by the triggers of the packages that own them: the package brings
# no maintainer scripts but the ldconfig call CPack adds for libraries under /usr/lib.
set(vq_conffiles "${CMAKE_BINARY_DIR}/packaging/debian/conffiles")
file(WRITE "${vq_conffiles}" "/etc/vqscribon/settings.ini\n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA "${vq_conffiles}")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
