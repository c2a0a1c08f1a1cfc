# platform/coreaudio/module.cmake: the PulseAudio back-end links libpulse when it is there.
pkg_check_modules(PULSE QUIET IMPORTED_TARGET libpulse)
if(PULSE_FOUND)
  target_link_libraries(zplatform PRIVATE PkgConfig::PULSE)
  target_compile_definitions(zplatform PRIVATE ZANTI_HAVE_PULSE=1)
endif()
