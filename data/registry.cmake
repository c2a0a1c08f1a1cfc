# data/registry.cmake: the machine hive of the build tree, written as an installer would: the
# registry text data/machine.reg with the programs' folder filled in, imported into machine.db
# beside the programs, which open it read-only.
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/machine.reg ${CMAKE_CURRENT_BINARY_DIR}/machine.reg @ONLY NEWLINE_STYLE CRLF)
add_custom_command(
  OUTPUT ${ZANTI_BIN_DIR}/machine.db
  COMMAND zanti-install-hive ${CMAKE_CURRENT_BINARY_DIR}/machine.reg ${ZANTI_BIN_DIR}/machine.db
  DEPENDS zanti-install-hive ${CMAKE_CURRENT_BINARY_DIR}/machine.reg
  COMMENT "Installing the machine hive"
  VERBATIM)
add_custom_target(machine_hive ALL DEPENDS ${ZANTI_BIN_DIR}/machine.db)
foreach(program IN ITEMS ZantiQuorvane ZantiIEPG)
  if(TARGET ${program})
    add_dependencies(${program} machine_hive)
  endif()
endforeach()
