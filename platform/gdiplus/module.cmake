# platform/gdiplus/module.cmake: image codecs (gdk-pixbuf, libtiff, giflib) and Cairo drawing.
pkg_check_modules(GDIPLUS_CODECS REQUIRED IMPORTED_TARGET gdk-pixbuf-2.0 libtiff-4 cairo)
find_library(GIF_LIBRARY gif REQUIRED)
target_link_libraries(zplatform PRIVATE PkgConfig::GDIPLUS_CODECS ${GIF_LIBRARY})
# Its tests use gdi's golden images and address-space limit.
set(module_test_libs zplatform_gdi_testing)
