# What `cmake --install` puts where a Debian desktop finds it, and the Debian package of it (`make deb`):
# the program as the command "orvanel", its menu entry, the study file type, the icon in the hicolor
# theme, the AppStream metainfo, the manual page and the help text.
include(GNUInstallDirs)
# installing (and packaging) needs the program, not every test: `make deb` builds what it installs
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

set(res ${PROJECT_SOURCE_DIR}/resources)
set(docdir ${CMAKE_INSTALL_DATADIR}/doc/orvanel)
install(TARGETS ProjectOrvanel RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${res}/desktop/orvanel.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${res}/desktop/orvanel-etude.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
        RENAME orvanel.xml)
install(FILES ${res}/desktop/orvanel.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo
        RENAME fr.orvanel.Orvanel.metainfo.xml)
install(FILES ${res}/icons/orvanel.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size 16 22 24 32 48 64 128 256)
  install(FILES ${res}/icons/orvanel-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME orvanel.png)
endforeach()
install(FILES ${res}/aide.txt DESTINATION ${docdir})

# The manual page and the changelog carry the version; compressed as Debian wants them (no time stamp,
# so that two builds give the same bytes).
find_program(ORVANEL_GZIP gzip REQUIRED)
set(pkg ${CMAKE_BINARY_DIR}/package)
configure_file(${res}/package/orvanel.1.in ${pkg}/orvanel.1 @ONLY)
configure_file(${res}/package/changelog.in ${pkg}/changelog @ONLY)
add_custom_command(OUTPUT ${pkg}/orvanel.1.gz ${pkg}/changelog.gz
  COMMAND ${ORVANEL_GZIP} -9nf -k orvanel.1 changelog
  DEPENDS ${pkg}/orvanel.1 ${pkg}/changelog
  WORKING_DIRECTORY ${pkg}
  COMMENT "Compressing the manual page and the changelog")
add_custom_target(orvanel_package_docs ALL DEPENDS ${pkg}/orvanel.1.gz ${pkg}/changelog.gz)
install(FILES ${pkg}/orvanel.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${pkg}/changelog.gz ${res}/package/copyright DESTINATION ${docdir})

# The Debian package: dependencies from the libraries the program links (dpkg-shlibdeps), the program
# stripped, everything owned by root.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME orvanel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "ORVANEL developers <orvanel@example.org>")
# the PDF and the printed pages need a font; Qt's own texts (dialog buttons) come in French with its
# translations
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-dejavu-core, qt6-translations-l10n")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "répartition transversale des charges sur un tablier de pont")
# the extended description, under the summary; an empty line is a paragraph break
set(CPACK_PACKAGE_DESCRIPTION "ORVANEL calcule les coefficients de répartition transversale K, mu, tau et
epsilon d'un tablier de pont par la méthode de Guyon-Massonnet-Barès, et
autour d'eux les lignes d'influence imprimées, la décomposition des charges
longitudinales en série de Fourier, les coefficients sous essieux, les
rigidités d'un tablier à poutres, la dalle équivalente d'une dalle biaise
et les poutres de rive raidies.

Les études s'enregistrent dans des fichiers .orv ; la commande orvanel les
vérifie ou en écrit les tableaux dans un classeur .xls sans fenêtre.")
include(CPack)
