# Unity.cmake: ZANTI_UNITY compiles each target's sources in batches, one compiler run over
# several sources, so the headers they share are parsed and their templates made once a batch
# instead of once a source: well under half the compile time of a whole build. scripts/test's
# builds use it (gcc's, the clang sanitizer build, the race detector's); a developer's default
# build and the folder clang-tidy reads its commands from compile each source alone, so every
# source still builds by itself.
option(ZANTI_UNITY "Compile each target's sources in batches (cmake/Unity.cmake)" OFF)
if(ZANTI_UNITY)
  set(CMAKE_UNITY_BUILD ON)
  set(CMAKE_UNITY_BUILD_BATCH_SIZE 8)
  # Each source of a batch is a header to gcc, which then warns of every test fixture in an
  # anonymous namespace that a test's class derives from.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-Wno-subobject-linkage>)
  endif()
endif()

# zanti_unity_alone(): the sources listed in cmake/unity-alone.txt compile by themselves even in
# a unity build: names of their own (in anonymous namespaces, or macros they define) clash with
# a neighbour's in one batch. Called once, after every folder has made its targets.
function(zanti_unity_alone)
  if(NOT ZANTI_UNITY)
    return()
  endif()
  set(list_file ${PROJECT_SOURCE_DIR}/cmake/unity-alone.txt)
  set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${list_file})
  file(STRINGS ${list_file} alone REGEX "^[^#]")
  zanti_targets_below(${PROJECT_SOURCE_DIR} targets)
  foreach(target IN LISTS targets)
    get_target_property(sources ${target} SOURCES)
    get_target_property(source_dir ${target} SOURCE_DIR)
    if(NOT sources)
      continue()
    endif()
    foreach(source IN LISTS sources)
      if(source MATCHES "^\\$<")
        continue()
      endif()
      cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${source_dir} NORMALIZE OUTPUT_VARIABLE absolute)
      cmake_path(RELATIVE_PATH absolute BASE_DIRECTORY ${PROJECT_SOURCE_DIR} OUTPUT_VARIABLE relative)
      if(relative IN_LIST alone)
        set_source_files_properties(${absolute} TARGET_DIRECTORY ${target}
          PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
      endif()
    endforeach()
  endforeach()
endfunction()
