# How the game installs as a Linux application: the game and its service in
# bin/, the data folder in share/bingo/ (where an installed game looks for
# it), a desktop entry and an icon in their XDG places.
include(GNUInstallDirs)

install(TARGETS bingo bingo-service RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${BINGO_DATA_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/bingo)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/bingo.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${BINGO_DATA_DIR}/mobile/icon/icon_32.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/64x64/apps RENAME bingo.png)

# Installs into a prefix of its own and starts the installed game headless:
# it finds its data beside itself, not in the source tree.
add_test(NAME bingo_installed_starts
    COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR} -DPREFIX=${CMAKE_BINARY_DIR}/test-output/install
            -P ${CMAKE_SOURCE_DIR}/cmake/InstalledRun.cmake)
set_tests_properties(bingo_installed_starts PROPERTIES ENVIRONMENT "DISPLAY=;WAYLAND_DISPLAY=")
