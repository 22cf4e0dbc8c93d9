# `make deb`: the Debian package qrv86_<version>-<revision>_amd64.deb, installing under /usr,
# with what Debian asks of a package beside the programs: the copyright file, the changelog,
# the README, and lintian told why the form data keeps its 8-bit encoding.

set(QRV_DEBIAN_REVISION 1)
set(QRV_DEBIAN_VERSION "${PROJECT_VERSION}-${QRV_DEBIAN_REVISION}")

set(QRV_PACKAGE_MAINTAINER "" CACHE STRING
    "The package's maintainer, \"Full Name <address>\"; empty takes DEBFULLNAME and DEBEMAIL, \
else NAME and EMAIL, else git's user.name and user.email")

# Splits "Full Name <address>" into its two parts; a bare address leaves the name empty.
function(qrv_split_contact text name_var mail_var)
  string(STRIP "${text}" text)
  if(text MATCHES "^(.*[^ ]) *<([^<>]+)>$")
    set(${name_var} "${CMAKE_MATCH_1}" PARENT_SCOPE)
    set(${mail_var} "${CMAKE_MATCH_2}" PARENT_SCOPE)
  else()
    set(${name_var} "" PARENT_SCOPE)
    set(${mail_var} "${text}" PARENT_SCOPE)
  endif()
endfunction()

# The maintainer the way Debian's own tools find the person who builds: DEBFULLNAME and
# DEBEMAIL (which may hold the name too, as "Full Name <address>"), then NAME and EMAIL, then
# the identity git commits with in this checkout.
function(qrv_default_maintainer out_var)
  set(name "$ENV{DEBFULLNAME}")
  foreach(variable DEBEMAIL EMAIL)
    if(NOT "$ENV{${variable}}" STREQUAL "" AND "${mail}" STREQUAL "")
      qrv_split_contact("$ENV{${variable}}" given_name mail)
      if("${name}" STREQUAL "")
        set(name "${given_name}")
      endif()
    endif()
  endforeach()
  if("${name}" STREQUAL "")
    set(name "$ENV{NAME}")
  endif()
  find_program(QRV_GIT git)
  foreach(part name:user.name mail:user.email)
    string(REPLACE ":" ";" part "${part}")
    list(GET part 0 variable)
    list(GET part 1 key)
    if("${${variable}}" STREQUAL "" AND QRV_GIT)
      execute_process(COMMAND ${QRV_GIT} -C ${CMAKE_SOURCE_DIR} config ${key}
          OUTPUT_VARIABLE ${variable} OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    endif()
  endforeach()
  set(${out_var} "${name} <${mail}>" PARENT_SCOPE)
endfunction()

if(QRV_PACKAGE_MAINTAINER STREQUAL "")
  qrv_default_maintainer(QRV_PACKAGE_MAINTAINER_FIELD)
else()
  set(QRV_PACKAGE_MAINTAINER_FIELD "${QRV_PACKAGE_MAINTAINER}")
endif()
if(NOT QRV_PACKAGE_MAINTAINER_FIELD MATCHES "^[^<>]*[^<> ] <[^<>@ ]+@[^<>@ ]+>$")
  message(WARNING "The Debian package's maintainer \"${QRV_PACKAGE_MAINTAINER_FIELD}\" is not "
      "\"Full Name <address>\": set DEBFULLNAME and DEBEMAIL, or configure with "
      "-DQRV_PACKAGE_MAINTAINER=\"Full Name <address>\".")
endif()

# The documentation: the README with the pictures it shows, the copyright file, and the
# changelog compressed as Debian keeps it.
set(QRV_PACKAGING_OUT ${CMAKE_BINARY_DIR}/packaging)
configure_file(${CMAKE_CURRENT_LIST_DIR}/changelog.in ${QRV_PACKAGING_OUT}/changelog.Debian @ONLY)
add_custom_command(OUTPUT ${QRV_PACKAGING_OUT}/changelog.Debian.gz
    COMMAND gzip -9nc ${QRV_PACKAGING_OUT}/changelog.Debian
        > ${QRV_PACKAGING_OUT}/changelog.Debian.gz
    DEPENDS ${QRV_PACKAGING_OUT}/changelog.Debian
    COMMENT "Compressing the Debian changelog")
add_custom_target(debian_changelog ALL DEPENDS ${QRV_PACKAGING_OUT}/changelog.Debian.gz)
install(FILES README.md ${CMAKE_CURRENT_LIST_DIR}/copyright
    ${QRV_PACKAGING_OUT}/changelog.Debian.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(DIRECTORY docs/ DESTINATION ${CMAKE_INSTALL_DOCDIR}/docs FILES_MATCHING PATTERN "*.png"
        PATTERN "FIRST-RETURN.md")
install(FILES ${CMAKE_CURRENT_LIST_DIR}/lintian-overrides
    DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME qrv86)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME qrv86)
set(CPACK_PACKAGE_CONTACT "${QRV_PACKAGE_MAINTAINER_FIELD}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${QRV_PACKAGE_MAINTAINER_FIELD}")
set(CPACK_DEBIAN_PACKAGE_RELEASE ${QRV_DEBIAN_REVISION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "1986 US income-tax return preparer and 1987 withholding calculator")
set(CPACK_PACKAGE_DESCRIPTION "QRV86 prepares a 1986 Form 1040 with its supporting forms and
schedules on an 80 x 25 text terminal, and prints it to a printer, a text
file or a PDF. WAGE87 computes the federal income tax to withhold from
wages paid in 1987, the social security tax and the net pay.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
# The libraries the programs link (ncurses, libharu, the C++ runtime), with the versions
# dpkg-shlibdeps reads from them; the font draws letters beyond ASCII in a PDF, lp prints.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS fonts-dejavu-core)
set(CPACK_DEBIAN_PACKAGE_SUGGESTS cups-client)
include(CPack)
