# The Debian package: `cpack -G DEB` in a build folder configured with
# CMAKE_INSTALL_PREFIX=/usr (scripts/build-package.sh does it all).

set(CPACK_PACKAGE_NAME quovara)
set(CPACK_PACKAGE_VENDOR "The Quovara developers")
set(CPACK_PACKAGE_CONTACT "The Quovara developers <developers@quovara.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "calculator for planning compressed video encodes")
# Lines as they stand in the package's control file (at most 80 characters).
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "Quovara relates four quantities of a video encode: the running time, the disk"
  "space the encode is to fill, the sound bitrate and the video bitrate. Fill in"
  "three of them and it finds the fourth, in one small window. Kilo is 1024"
  "throughout, and all arithmetic runs in 80-bit extended precision, so results"
  "are the same on every machine."
  ""
  "The package also holds quovara-cli, which runs the same calculations from"
  "scripts.")
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries come from dpkg-shlibdeps; the window's font is found by file.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-wine)

set(QUOVARA_DOC_DIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/quovara)

# The package's copyright file, made from LICENSE so that the two always
# agree: LICENSE's "Copyright (c)" line gives the holder and years, the
# paragraphs after it the terms, written as Debian's format wants them (each
# line indented by one blank, an empty line as " .").
set(QUOVARA_LICENSE_FILE ${PROJECT_SOURCE_DIR}/LICENSE)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${QUOVARA_LICENSE_FILE})
file(READ ${QUOVARA_LICENSE_FILE} quovara_license)
if(NOT quovara_license MATCHES "\nCopyright \\(c\\) ([^\n]+)\n\n(.+[^\n])\n*$")
  message(FATAL_ERROR "LICENSE has no \"Copyright (c) ...\" line followed by the terms")
endif()
set(QUOVARA_COPYRIGHT "${CMAKE_MATCH_1}")
string(REPLACE "\n\n" "\n.\n" QUOVARA_LICENSE_TERMS "${CMAKE_MATCH_2}")
string(REPLACE "\n" "\n " QUOVARA_LICENSE_TERMS " ${QUOVARA_LICENSE_TERMS}")
configure_file(${CMAKE_CURRENT_LIST_DIR}/debian/copyright.in
               ${PROJECT_BINARY_DIR}/debian/copyright @ONLY)

# The package's changelog, as Debian keeps it: compressed, with no time stamp.
execute_process(COMMAND date --utc --rfc-email --date ${QUOVARA_RELEASE_DATE}
                OUTPUT_VARIABLE QUOVARA_CHANGELOG_DATE OUTPUT_STRIP_TRAILING_WHITESPACE
                COMMAND_ERROR_IS_FATAL ANY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/debian/changelog.in
               ${PROJECT_BINARY_DIR}/debian/changelog @ONLY)
add_custom_command(
  OUTPUT ${PROJECT_BINARY_DIR}/debian/changelog.gz
  COMMAND ${QUOVARA_GZIP} -9 -n -c ${PROJECT_BINARY_DIR}/debian/changelog
          > ${PROJECT_BINARY_DIR}/debian/changelog.gz
  DEPENDS ${PROJECT_BINARY_DIR}/debian/changelog
  COMMENT "Compressing the changelog")
add_custom_target(quovara_changelog ALL DEPENDS ${PROJECT_BINARY_DIR}/debian/changelog.gz)
install(FILES ${PROJECT_BINARY_DIR}/debian/copyright
              ${PROJECT_BINARY_DIR}/debian/changelog.gz
        DESTINATION ${QUOVARA_DOC_DIR})

include(CPack)
