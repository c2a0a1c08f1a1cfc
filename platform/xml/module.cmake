# platform/xml/module.cmake: the DOM and XSLT substitute links libxml2 and libxslt (with EXSLT).
pkg_check_modules(ZXML REQUIRED IMPORTED_TARGET libxml-2.0 libxslt libexslt)
target_link_libraries(zplatform PRIVATE PkgConfig::ZXML)
