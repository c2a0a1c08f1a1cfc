# platform/registry/module.cmake: the registry hives are SQLite databases.
pkg_check_modules(SQLITE REQUIRED IMPORTED_TARGET sqlite3)
target_link_libraries(zplatform PRIVATE PkgConfig::SQLITE)
