# platform/gdi/module.cmake: drawing over Cairo and Pango (fontconfig picks the faces).
pkg_check_modules(GDI_CAIRO REQUIRED IMPORTED_TARGET cairo pangocairo fontconfig)
target_link_libraries(zplatform PRIVATE PkgConfig::GDI_CAIRO)
