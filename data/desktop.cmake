# data/desktop.cmake: what the desktop sees of the installed programs: the main program's
# desktop entry, and the iEPG handler's style sheet in the "xsl" folder beside it.
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/ZantiQuorvane.desktop ${ZANTI_BIN_DIR}/ZantiQuorvane.desktop @ONLY)
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/xsl/Razir.izi ${ZANTI_BIN_DIR}/xsl/Razir.izi COPYONLY)
