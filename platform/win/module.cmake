# platform/win: the window layer shows its screen with SDL2, and presents through MIT-SHM (Xext)
# on SDL's X11 window when the server allows.
pkg_check_modules(WIN_SDL2 REQUIRED IMPORTED_TARGET sdl2 x11 xext)
target_link_libraries(zplatform PRIVATE PkgConfig::WIN_SDL2)
# The desktop's power, session and screen-saver notices come over D-Bus (GIO).
pkg_check_modules(WIN_GIO REQUIRED IMPORTED_TARGET gio-2.0)
target_link_libraries(zplatform PRIVATE PkgConfig::WIN_GIO)
