# platform/win: the window layer shows its screen with SDL2 and writes screenshots with libpng.
pkg_check_modules(WIN_SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(WIN_PNG REQUIRED IMPORTED_TARGET libpng)
target_link_libraries(zplatform PRIVATE PkgConfig::WIN_SDL2 PkgConfig::WIN_PNG)
