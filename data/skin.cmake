# data/skin.cmake: the default English skin, drawn and written at build time by
# data/tools/skin/skingen.py from the compact sources beside it, into Res/Default beside the
# programs (the machine "res" key names that folder and its index Res.xml). The generator also
# leaves, for people to look at, a contact sheet of every picture and a sheet of every layout in
# the build folder.
# Debian's own interpreter, where python3-cairo lives (a user's interpreter may lack it).
find_program(ZANTI_SKIN_PYTHON NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH)
if(NOT ZANTI_SKIN_PYTHON)
  find_program(ZANTI_SKIN_PYTHON NAMES python3 REQUIRED)
endif()
execute_process(COMMAND ${ZANTI_SKIN_PYTHON} -c "import cairo" RESULT_VARIABLE skin_cairo_missing OUTPUT_QUIET ERROR_QUIET)
if(skin_cairo_missing)
  message(FATAL_ERROR "The skin generator needs python3-cairo for ${ZANTI_SKIN_PYTHON} (scripts/setup installs it)")
endif()

set(skin_src ${CMAKE_CURRENT_SOURCE_DIR}/tools/skin)
set(ZANTI_SKIN_DIR ${ZANTI_BIN_DIR}/Res/Default)
set(ZANTI_SKIN_SHEET ${CMAKE_BINARY_DIR}/skin-contact-sheet.png)
set(ZANTI_SKIN_LAYOUTS ${CMAKE_BINARY_DIR}/skin-layouts-16_9.png)
file(GLOB skin_sources CONFIGURE_DEPENDS ${skin_src}/*.py ${skin_src}/*.tsv ${skin_src}/*.txt)
set(skin_stamp ${CMAKE_CURRENT_BINARY_DIR}/default_skin.stamp)
add_custom_command(
  OUTPUT ${skin_stamp} ${ZANTI_SKIN_SHEET} ${ZANTI_SKIN_LAYOUTS}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${ZANTI_SKIN_DIR}
  COMMAND ${ZANTI_SKIN_PYTHON} -B ${skin_src}/skingen.py ${ZANTI_SKIN_DIR} --sheet ${ZANTI_SKIN_SHEET} --layouts ${ZANTI_SKIN_LAYOUTS}
  COMMAND ${CMAKE_COMMAND} -E touch ${skin_stamp}
  DEPENDS ${skin_sources}
  COMMENT "Drawing the default skin"
  VERBATIM)
add_custom_target(default_skin ALL DEPENDS ${skin_stamp})
foreach(target IN ITEMS ZantiQuorvane zskin_test ZantiControlGallery zcontrols_gallery_test)
  if(TARGET ${target})
    add_dependencies(${target} default_skin)
  endif()
endforeach()
# The generator's own checks (damaged sources, placement, picture files).
add_test(NAME skingen.Checks COMMAND ${ZANTI_SKIN_PYTHON} -B ${skin_src}/skingen_test.py)
