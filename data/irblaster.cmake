# data/irblaster.cmake: the IR blaster's profiles, beside the program in irblaster/.
file(GLOB irblaster_profiles CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/irblaster/*.irp)
set(irblaster_out)
foreach(profile IN LISTS irblaster_profiles)
  get_filename_component(name ${profile} NAME)
  add_custom_command(OUTPUT ${ZANTI_BIN_DIR}/irblaster/${name}
    COMMAND ${CMAKE_COMMAND} -E copy ${profile} ${ZANTI_BIN_DIR}/irblaster/${name}
    DEPENDS ${profile} COMMENT "Laying the IR profile ${name} beside the program")
  list(APPEND irblaster_out ${ZANTI_BIN_DIR}/irblaster/${name})
endforeach()
add_custom_target(irblaster_profiles ALL DEPENDS ${irblaster_out})
