# Pch.cmake: precompiled headers for the test programs (ZANTI_PCH). Every test source parses
# gtest and much of the standard library before its own first line; one header precompiled per
# build and reused by every test program saves most of that. The header holds only outside
# headers, which change with the system alone: a project header in it would rebuild every test
# on each change to it, and would hide a source's missing include.

# Both the precompiled header and its users: compiled the same way, or gcc and clang refuse the
# header (a program is built position independent as an executable, a library as a library).
set(ZANTI_PCH_HEADERS
  <gtest/gtest.h>
  <algorithm> <atomic> <chrono> <cstdio> <cstdlib> <cstring> <filesystem> <fstream> <functional>
  <map> <memory> <mutex> <set> <sstream> <string> <thread> <vector>)

# zanti_pch_launcher(<target>): ccache caches a compile that makes or reads a precompiled header
# only when sloppy about macros and time macros (it cannot see what the header defined) and about
# include files newer than the compile (the header is made just before its users); the build
# tells it so for these targets alone, keeping the rest of ccache's settings.
function(zanti_pch_launcher target)
  if(NOT ZANTI_PCH_SLOPPINESS)
    return()
  endif()
  set_property(TARGET ${target} PROPERTY CXX_COMPILER_LAUNCHER
    ${ZANTI_ENV} CCACHE_SLOPPINESS=${ZANTI_PCH_SLOPPINESS} ${CMAKE_CXX_COMPILER_LAUNCHER})
endfunction()

# The sloppiness a PCH compile needs, added to what ccache is set to; empty when ccache is not the
# launcher or already has it all.
function(zanti_pch_sloppiness var)
  set(${var} "" PARENT_SCOPE)
  list(GET CMAKE_CXX_COMPILER_LAUNCHER 0 launcher)
  get_filename_component(name "${launcher}" NAME)
  if(NOT name STREQUAL "ccache")
    return()
  endif()
  execute_process(COMMAND ${launcher} --get-config sloppiness OUTPUT_VARIABLE current
                  OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE rc ERROR_QUIET)
  if(NOT rc EQUAL 0)
    set(current "")
  endif()
  string(REGEX REPLACE "[ ,]+" ";" current "${current}")
  set(sloppiness ${current})
  list(APPEND sloppiness pch_defines time_macros include_file_mtime include_file_ctime)
  list(REMOVE_ITEM sloppiness "")
  list(REMOVE_DUPLICATES sloppiness)
  if(sloppiness STREQUAL current)
    return()
  endif()
  list(JOIN sloppiness "," sloppiness)
  set(${var} ${sloppiness} PARENT_SCOPE)
endfunction()

# zanti_pch_holder(<target> <type>): the target whose compile makes the header, of <type>
# (EXECUTABLE or OBJECT_LIBRARY).
function(zanti_pch_holder target type)
  if(type STREQUAL "EXECUTABLE")
    add_executable(${target} ${PROJECT_SOURCE_DIR}/cmake/pch/PchHost.cpp)
    set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/pch)
  else()
    add_library(${target} OBJECT ${PROJECT_SOURCE_DIR}/cmake/pch/PchHost.cpp)
  endif()
  target_link_libraries(${target} PRIVATE GTest::gtest)
  zanti_pch_make(${target})
endfunction()

# zanti_pch_make(<target>): the target makes the header itself.
function(zanti_pch_make target)
  list(TRANSFORM ZANTI_PCH_HEADERS REPLACE "(.+)" "$<$<COMPILE_LANGUAGE:CXX>:\\1>" OUTPUT_VARIABLE headers)
  target_precompile_headers(${target} PRIVATE ${headers})
  # A header clang stamps with its inputs' times would never match one ccache restored.
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    target_compile_options(${target} PRIVATE "SHELL:-Xclang -fno-pch-timestamp")
  endif()
  zanti_pch_launcher(${target})
endfunction()

# zanti_targets_below(<dir> <var>): every target made in <dir> and the folders below it.
function(zanti_targets_below dir var)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir IN LISTS subdirs)
    zanti_targets_below(${subdir} below)
    list(APPEND targets ${below})
  endforeach()
  set(${var} ${targets} PARENT_SCOPE)
endfunction()

# zanti_precompile_tests(): every program and library that links gtest or gmock itself reads the
# shared header; called once, after every folder has made its targets.
function(zanti_precompile_tests)
  if(NOT ZANTI_PCH)
    return()
  endif()
  find_program(ZANTI_ENV env REQUIRED)
  zanti_pch_sloppiness(ZANTI_PCH_SLOPPINESS)
  zanti_pch_holder(zanti_pch_programs EXECUTABLE)
  zanti_pch_holder(zanti_pch_libraries OBJECT_LIBRARY)
  zanti_targets_below(${PROJECT_SOURCE_DIR} targets)
  foreach(target IN LISTS targets)
    get_target_property(libraries ${target} LINK_LIBRARIES)
    if(NOT libraries MATCHES "GTest::")
      continue()
    endif()
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "EXECUTABLE")
      set(holder zanti_pch_programs)
    elseif(type MATCHES "^(STATIC|OBJECT)_LIBRARY$")
      set(holder zanti_pch_libraries)
    else()
      continue()
    endif()
    if(NOT target MATCHES "^zanti_pch_")
      # A system library's flags may define what the standard headers read (_REENTRANT), which
      # the shared header was made without: such a program makes its own.
      if(libraries MATCHES "PkgConfig::")
        zanti_pch_make(${target})
      else()
        target_precompile_headers(${target} REUSE_FROM ${holder})
        zanti_pch_launcher(${target})
      endif()
      # gcc before 13 keeps no #pragma GCC diagnostic in a precompiled header, so the warnings
      # the standard library turns off around its string copies come back, on code it inlines
      # into many tests. Only those warnings, only there: the libraries and clang keep them.
      if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
        target_compile_options(${target} PRIVATE -Wno-array-bounds -Wno-stringop-overflow -Wno-stringop-overread)
      endif()
    endif()
  endforeach()
endfunction()
