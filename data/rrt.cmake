# data/rrt.cmake: the rating-region table file laid beside the program (RRT.dat), made from the
# built-in air's tables in the engine's layout; the program copies it once into the user's folder.
add_executable(rrt_file ${CMAKE_CURRENT_SOURCE_DIR}/tools/rrt_file.cpp)
target_link_libraries(rrt_file PRIVATE zoutside)
set_target_properties(rrt_file PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)
add_custom_command(
  OUTPUT ${ZANTI_BIN_DIR}/RRT.dat
  COMMAND rrt_file ${CMAKE_CURRENT_SOURCE_DIR}/air/default.json ${ZANTI_BIN_DIR}/RRT.dat
  DEPENDS rrt_file ${CMAKE_CURRENT_SOURCE_DIR}/air/default.json
  COMMENT "Writing the rating-region tables"
  VERBATIM)
add_custom_target(rrt_data ALL DEPENDS ${ZANTI_BIN_DIR}/RRT.dat)
