# platform/win: the window layer shows its screen with SDL2, and presents through MIT-SHM (Xext)
# on SDL's X11 window when the server allows.
pkg_check_modules(WIN_SDL2 REQUIRED IMPORTED_TARGET sdl2 x11 xext)
target_link_libraries(zplatform PRIVATE PkgConfig::WIN_SDL2)
