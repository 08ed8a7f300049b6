# Installation and the Debian packages.
#
# `cmake --install BUILD [--prefix DIR]` lays the programs, the data, the desktop entry, the
# software-centre entry, the icons and the manual pages out as a Linux desktop expects (the layout
# is packaging/InstallLayout.cmake's). `cpack` in a build configured with -DTONK_GAMES_LAYOUT=ON
# -DTONK_SOURCE_DATA=OFF makes three Debian packages from one run (scripts/package does it all):
#   tonk                the game (/usr/games/tonk), its desktop entry, metainfo, icons, manual page
#   tonk-data           the game's data files (/usr/share/games/tonk), the same on every architecture
#   tonk-record-server  the player-record server, its systemd unit and manual page
# Each install() names its component, which is the package it goes to.

set(TONK_APP_ID io.github.tonk.Tonk)
set(tonk_gen ${CMAKE_BINARY_DIR}/packaging)

install(TARGETS tonk RUNTIME DESTINATION ${TONK_INSTALL_GAMEDIR} COMPONENT game)
install(TARGETS tonk-record-server RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT server)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/ DESTINATION ${TONK_INSTALL_GAMEDATADIR} COMPONENT data)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/linux/${TONK_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications
        COMPONENT game)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/linux/${TONK_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo
        COMPONENT game)
if(EXISTS ${CMAKE_SOURCE_DIR}/packaging/linux/tonk-record-server.service)
    install(FILES ${CMAKE_SOURCE_DIR}/packaging/linux/tonk-record-server.service
            DESTINATION lib/systemd/system COMPONENT server)
endif()

# The icon is drawn by the program's own art, at the sizes desktops look for.
set(tonk_generated)
foreach(size 32 48 64 128 256 512)
    set(icon ${CMAKE_BINARY_DIR}/icons/${size}x${size}/tonk.png)
    add_custom_command(OUTPUT ${icon}
                       COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons/${size}x${size}
                       COMMAND tonk --write-icon ${icon} --icon-size ${size}
                       DEPENDS tonk VERBATIM)
    list(APPEND tonk_generated ${icon})
    install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps COMPONENT game)
endforeach()

# Manual pages and the Debian changelog, compressed as Debian wants them: gzip -9, no name or time.
function(tonk_gzip source output)
    add_custom_command(OUTPUT ${output}
                       COMMAND ${CMAKE_COMMAND} -E make_directory ${tonk_gen}
                       COMMAND gzip -9nc ${source} > ${output}
                       DEPENDS ${source} VERBATIM)
    set(tonk_generated ${tonk_generated} ${output} PARENT_SCOPE)
endfunction()
tonk_gzip(${CMAKE_SOURCE_DIR}/packaging/linux/tonk.6 ${tonk_gen}/tonk.6.gz)
install(FILES ${tonk_gen}/tonk.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6 COMPONENT game)
if(EXISTS ${CMAKE_SOURCE_DIR}/packaging/linux/tonk-record-server.1)
    tonk_gzip(${CMAKE_SOURCE_DIR}/packaging/linux/tonk-record-server.1 ${tonk_gen}/tonk-record-server.1.gz)
    install(FILES ${tonk_gen}/tonk-record-server.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT server)
endif()
tonk_gzip(${CMAKE_SOURCE_DIR}/packaging/debian/changelog ${tonk_gen}/changelog.Debian.gz)
add_custom_target(tonk_packaging_files ALL DEPENDS ${tonk_generated})

# Every package carries the copyright file and the changelog in its documentation folder.
foreach(component_package game:tonk data:tonk-data server:tonk-record-server)
    string(REPLACE ":" ";" pair ${component_package})
    list(GET pair 0 component)
    list(GET pair 1 package)
    install(FILES ${CMAKE_SOURCE_DIR}/packaging/debian/copyright ${tonk_gen}/changelog.Debian.gz
            DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${package} COMPONENT ${component})
endforeach()

# ---- The Debian packages ----
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tonk)
set(CPACK_PACKAGE_VENDOR "Tonk developers")
set(CPACK_PACKAGE_CONTACT "Tonk developers <tonk@example.org>")
# Each package's description below starts with its own synopsis line. CPack puts a set summary in
# front of every description unless the summary is its own default text, so it is given that.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${CMAKE_PROJECT_NAME} built using CMake")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL game data server)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${PROJECT_HOMEPAGE_URL})
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(tonk_deb_version "${PROJECT_VERSION}-${CPACK_DEBIAN_PACKAGE_RELEASE}")

# The game: its libraries' packages are found from the program itself; the fonts it draws with, its
# data, the helper programs it starts (the browser opener, a notification sender), libcurl, which
# it loads at the first web request rather than links (7.85 for the protocol lists it sets), and
# libfontconfig, which it loads only to find its font files, are named here.
set(CPACK_DEBIAN_GAME_PACKAGE_NAME tonk)
set(CPACK_DEBIAN_GAME_PACKAGE_SECTION games)
set(CPACK_DEBIAN_GAME_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_GAME_PACKAGE_DEPENDS
    "tonk-data (= ${tonk_deb_version}), libcurl4 (>= 7.85.0), libfontconfig1, fontconfig, fonts-noto-core, fonts-noto-ui-core, fonts-dejavu-core")
set(CPACK_DEBIAN_GAME_PACKAGE_RECOMMENDS "xdg-utils, libnotify-bin | libglib2.0-bin")
set(CPACK_COMPONENT_GAME_DESCRIPTION "fast rummy-style card game against computer players
Tonk is a fast rummy-style card game for one player against one or two
computer opponents, with a single pack of 52 cards and five cards a hand.
Draw, lay runs and sets as spreads, hit the spreads on the table, and empty
your hand or knock with the lowest points to win the pot.
.
Around the table sits a small casual-game world: coins, a theme shop of card
faces, backs, backgrounds and tables, a prize wheel, a magic chest, daily
quests and achievements. It is played with the mouse, by touch or from the
keyboard alone, in English, Hindi or Gujarati, and sends nothing off the
machine unless told to.")

set(CPACK_DEBIAN_DATA_PACKAGE_NAME tonk-data)
set(CPACK_DEBIAN_DATA_PACKAGE_SECTION games)
set(CPACK_DEBIAN_DATA_PACKAGE_ARCHITECTURE all)
set(CPACK_COMPONENT_DATA_DESCRIPTION "fast rummy-style card game against computer players (data)
Tonk is a fast rummy-style card game for one player against one or two
computer opponents.
.
This package holds the game's data files, the same on every architecture:
the string table in English, Hindi and Gujarati, the theme lists, the
prizes of the wheel, the quests and achievements, and the service settings.")

set(CPACK_DEBIAN_SERVER_PACKAGE_NAME tonk-record-server)
set(CPACK_DEBIAN_SERVER_PACKAGE_SECTION net)
set(CPACK_DEBIAN_SERVER_PACKAGE_SHLIBDEPS ON)
set(CPACK_COMPONENT_SERVER_DESCRIPTION "player-record server for the Tonk card game
A small HTTP server that keeps the players' records of the Tonk card game
(a name, an id and an e-mail address per game), answering the game's add,
fetch and update requests as JSON. It keeps the records in an SQLite file
by default, or in a PostgreSQL database that several servers share, and
comes with a systemd unit that runs it as an unprivileged service.")
include(CPack)
