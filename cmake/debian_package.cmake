# The Debian package: `cpack -G DEB` in the build folder gives
# corvinel_<version>_<arch>.deb with the program folder in /usr/lib/corvinel,
# links to the programs in /usr/bin, the manual pages, the menu entry, the MIME
# type and the icons. The MIME and menu caches are refreshed by the triggers
# of shared-mime-info and desktop-file-utils, so the package needs no scripts.

include(GNUInstallDirs)

# Relative links, so the tree works wherever it is unpacked (dpkg -x).
set(CORVINEL_BIN_LINKS corvinel-build TZuJSHelpTranslator/zujshelp)
if(CORVINEL_GUI)
  list(APPEND CORVINEL_BIN_LINKS corvinel)
endif()
set(links_dir ${CMAKE_BINARY_DIR}/bin-links)
file(MAKE_DIRECTORY ${links_dir})
foreach(program IN LISTS CORVINEL_BIN_LINKS)
  get_filename_component(name ${program} NAME)
  file(RELATIVE_PATH target /prefix/bin /prefix/${CORVINEL_INSTALL_PROGRAM_DIR}/${program})
  file(CREATE_LINK ${target} ${links_dir}/${name} SYMBOLIC)
  install(FILES ${links_dir}/${name} DESTINATION ${CMAKE_INSTALL_BINDIR})
endforeach()

set(CPACK_PACKAGE_NAME corvinel)
set(CPACK_PACKAGE_VENDOR "Corvinel")
set(CPACK_PACKAGE_CONTACT "Corvinel developers <corvinel@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "help-authoring tool for HTML Help, JavaHelp and web help")
set(CPACK_PACKAGE_DESCRIPTION
    "Corvinel keeps a help project, a tree of headers and topics with HTML bodies,
titles, keywords and context IDs, and builds it into an HTML Help project
compiled to .chm, a JavaHelp set, a Help 2 collection or a JavaScript web
help. corvinel-build runs the same commands without a window, and zujshelp
turns any HTML Help Workshop project into a web help.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION doc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the programs link (Qt 6, libstdc++, libc) come from
# dpkg-shlibdeps; Qt loads its X11 and Wayland platform plugins at run time.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The source pane shows Noto Sans Mono CJK JP.
if(CORVINEL_GUI)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fp-utils, adwaita-icon-theme, fonts-noto-cjk")
else()
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fp-utils")
endif()
# fp-utils brings chmcmd for .chm; jar for JavaHelp comes with a JDK.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "default-jdk-headless | java-sdk-headless")

include(CPack)
