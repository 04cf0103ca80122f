# The Debian package "nivra", made by CPack's DEB generator from the install rules: stripped,
# its Depends found by dpkg-shlibdeps. `cpack --config <build>/CPackConfig.cmake` builds it.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME nivra)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
# The build number that the program's version text ends in ("1.0.0-89").
set(CPACK_DEBIAN_PACKAGE_RELEASE 89)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Nivra Knowledgebase: a viewer for notes kept as text")
set(CPACK_PACKAGE_DESCRIPTION
  "Nivra shows documents written in its light markup, Markdown and plain text, each rendered in a window of its own, and follows the links between them.")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${NIVRA_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION text)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
include(CPack)
