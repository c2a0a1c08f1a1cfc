# platform/win: the tests feed SDL's own events to the translation of the SDL backend.
target_link_libraries(zplatform_win_test PRIVATE PkgConfig::WIN_SDL2)
