# Installation: the programs to bin (stripped of their symbols and their
# .comment section for make install and make deb), their manual pages
# (compressed, as Debian ships them) to share/man/man1, the sample files to
# share/cadent/samples, the copyright and changelog to share/doc/cadent.
#   cmake --install build --prefix /usr/local --strip   (DESTDIR is honoured)
# `make install` installs stripped programs; `make deb` builds the Debian
# package from the same rules.
include(GNUInstallDirs)

# The install rules never build anything themselves: `make install` and
# `make deb` build just the programs and the compressed pages first.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

install(TARGETS cadent cadentlp seeker RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# Stripped programs (make install, make deb) lose the .comment section too,
# the compilers' names, as Debian strips its packages' programs.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    foreach(program cadent cadentlp seeker)
      set(path \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/\${program}\")
      execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment \"\${path}\"
        RESULT_VARIABLE failed)
      if(failed)
        message(FATAL_ERROR \"cannot remove the .comment section of \${path}\")
      endif()
    endforeach()
  endif()")

# gzip -9n: no name or time stamp in the compressed file, so the package is
# the same bytes whenever it is built.
find_program(CADENT_GZIP gzip REQUIRED)
file(GLOB CADENT_MAN_PAGES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/docs/man/*.1)
set(CADENT_COMPRESSED_DOCS)
function(cadent_compress source target)
  add_custom_command(OUTPUT ${target}
    COMMAND ${CADENT_GZIP} -9n -c ${source} > ${target}
    DEPENDS ${source} VERBATIM)
  set(CADENT_COMPRESSED_DOCS ${CADENT_COMPRESSED_DOCS} ${target} PARENT_SCOPE)
endfunction()
foreach(page ${CADENT_MAN_PAGES})
  get_filename_component(page_name ${page} NAME)
  cadent_compress(${page} ${CMAKE_BINARY_DIR}/man/${page_name}.gz)
endforeach()
cadent_compress(${CMAKE_SOURCE_DIR}/docs/debian/changelog ${CMAKE_BINARY_DIR}/doc/changelog.gz)
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/man ${CMAKE_BINARY_DIR}/doc)
add_custom_target(compressed_docs ALL DEPENDS ${CADENT_COMPRESSED_DOCS})
# What `make install` and `make deb` build before they install.
add_custom_target(installable DEPENDS cadent cadentlp seeker compressed_docs)

foreach(page ${CADENT_MAN_PAGES})
  get_filename_component(page_name ${page} NAME)
  install(FILES ${CMAKE_BINARY_DIR}/man/${page_name}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()
file(GLOB CADENT_SAMPLES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/samples/*)
install(FILES ${CADENT_SAMPLES} DESTINATION ${CMAKE_INSTALL_DATADIR}/cadent/samples)
install(FILES ${CMAKE_SOURCE_DIR}/docs/debian/copyright ${CMAKE_BINARY_DIR}/doc/changelog.gz
  DESTINATION ${CMAKE_INSTALL_DOCDIR})
# lintian's overrides, with their reasons: the package's alone (the
# component debian, which make install leaves out).
install(FILES ${CMAKE_SOURCE_DIR}/docs/debian/lintian-overrides
  DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME cadent
  COMPONENT debian EXCLUDE_FROM_ALL)

# ---------------------------------------------------------------------------
# The Debian package (`make deb`): its dependencies are worked out by
# dpkg-shlibdeps from the libraries the programs link.
set(CPACK_GENERATOR DEB)
# Everything make install installs, and the package's own files.
set(CPACK_INSTALL_CMAKE_PROJECTS
  "${CMAKE_BINARY_DIR};cadent;ALL;/" "${CMAKE_BINARY_DIR};cadent;debian;/")
set(CPACK_PACKAGE_NAME cadent)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_CONTACT "The CADENT developers <cadent@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "decode a +4 cipher and read it out in skip series")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "CADENT and CADENTLP take a ciphertext in a 21-letter alphabet, typed or
loaded from a cipher file, decode it with the +4 shift and read the
plaintext out in skip series 2 to 10, on the screen (cadent) or on the
screen and the printer (cadentlp), so that the user can hunt for hidden
words. seeker indexes every place where words stand in those series and
compares the finds with what chance would give.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION text)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Directories in the package as dpkg expects them (0755), whatever the umask.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)
