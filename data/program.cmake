# data/program.cmake: what the program reads beside itself at run time is built with it, so that
# building the program alone (as scripts/run does) gives a complete installation: the virtual
# air, the country data, the rating-region tables, the remote key map, the IR blaster profiles,
# the card-identification and satellite-data libraries, the transition effects, the help
# document and the tools the README names (the remote's key injector).
foreach(laid IN ITEMS air_data native_data rrt_data remote_keymap irblaster_profiles boardtag Orbitab Transivo
                      help_document zanti-remote-send)
  if(TARGET ${laid})
    add_dependencies(ZantiQuorvane ${laid})
  endif()
endforeach()
