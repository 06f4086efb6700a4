# Read by cpack for each generator it runs. The Debian package is made only from a build for /usr,
# whose library folder GNUInstallDirs makes Debian's multiarch one: the private render module
# below it needs no ldconfig, which CPack's maintainer scripts would call for a module in a
# folder of /usr/lib itself.
if(CPACK_GENERATOR STREQUAL "DEB")
  if(NOT CPACK_PLOTAN_INSTALL_PREFIX STREQUAL "/usr" OR CPACK_PLOTAN_LIBDIR MATCHES "^lib(64)?$")
    message(FATAL_ERROR "The Debian package is made from a build for /usr with the multiarch "
      "library folder (cmake -DCMAKE_INSTALL_PREFIX=/usr); this build installs into "
      "${CPACK_PLOTAN_INSTALL_PREFIX}, libraries into ${CPACK_PLOTAN_LIBDIR}")
  endif()
endif()
