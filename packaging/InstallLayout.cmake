# Where the programs and the game's data are installed, under the install prefix:
#   default                  bin/tonk, share/tonk            (cmake --install to any prefix)
#   -DTONK_GAMES_LAYOUT=ON   games/tonk, share/games/tonk    (as Debian installs a game; the packages)
# The program finds its data through TONK_DATA_FROM_BIN: the data folder relative to its own folder.
include(GNUInstallDirs)
if(TONK_GAMES_LAYOUT)
    set(TONK_INSTALL_GAMEDIR games)
    set(TONK_INSTALL_GAMEDATADIR ${CMAKE_INSTALL_DATADIR}/games/tonk)
else()
    set(TONK_INSTALL_GAMEDIR ${CMAKE_INSTALL_BINDIR})
    set(TONK_INSTALL_GAMEDATADIR ${CMAKE_INSTALL_DATADIR}/tonk)
endif()
file(RELATIVE_PATH TONK_DATA_FROM_BIN /prefix/${TONK_INSTALL_GAMEDIR} /prefix/${TONK_INSTALL_GAMEDATADIR})
