# data/help.cmake: the help document the title bar's Help button opens, beside the program.
set(help_document_out ${ZANTI_BIN_DIR}/Guide.html)
add_custom_command(OUTPUT ${help_document_out}
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_SOURCE_DIR}/help/Guide.html ${help_document_out}
  DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/help/Guide.html
  COMMENT "Laying the help document beside the program")
add_custom_target(help_document ALL DEPENDS ${help_document_out})
