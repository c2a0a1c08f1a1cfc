# data/air.cmake: lays the virtual air beside the program (air/default.json), which the engine
# receives unless ZANTI_ENGINE_AIR names another.
set(air_src ${CMAKE_CURRENT_SOURCE_DIR}/air/default.json)
set(air_out ${ZANTI_BIN_DIR}/air/default.json)
add_custom_command(OUTPUT ${air_out} COMMAND ${CMAKE_COMMAND} -E make_directory ${ZANTI_BIN_DIR}/air
  COMMAND ${CMAKE_COMMAND} -E copy ${air_src} ${air_out} DEPENDS ${air_src} VERBATIM)
add_custom_target(air_data ALL DEPENDS ${air_out})
