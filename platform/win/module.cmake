# platform/win: the window layer shows its screen with SDL2.
pkg_check_modules(WIN_SDL2 REQUIRED IMPORTED_TARGET sdl2 x11)
target_link_libraries(zplatform PRIVATE PkgConfig::WIN_SDL2)
