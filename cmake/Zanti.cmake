# Zanti.cmake: helpers shared by every folder's CMakeLists.txt.
include(GoogleTest)

# zanti_discover_tests(<target>): registers a test program's tests with CTest. The programs set
# their own environment (platform/base/testing/TestEnvironment.cpp), so any way of starting
# them gives the same.
# Suites named *Peer are the other process of a two-process test: the driver starts them, so
# CTest never runs them on their own (they would only skip). COST <n> marks a program of long
# tests, which CTest then starts first, also on a fresh build that has no times recorded yet.
function(zanti_discover_tests target)
  cmake_parse_arguments(ZD "" "COST" "" ${ARGN})
  set(properties "")
  if(ZD_COST)
    set(properties PROPERTIES COST ${ZD_COST})
  endif()
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 TEST_FILTER "-*Peer.*" ${properties})
endfunction()

# zanti_tests(<target> LIBS <libs...>): one test program from the *_test.cpp files of the
# calling folder (and of its testing/ folder for shared fakes), discovered by CTest. EXCLUDE
# <regex> leaves out the test files that another program of the folder runs and the fakes that a
# library of the folder holds.
function(zanti_tests target)
  cmake_parse_arguments(ZT "" "EXCLUDE" "LIBS;SOURCES" ${ARGN})
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  if(ZT_EXCLUDE)
    list(FILTER tests EXCLUDE REGEX "${ZT_EXCLUDE}")
  endif()
  file(GLOB fakes CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/testing/*.cpp)
  if(ZT_EXCLUDE)
    list(FILTER fakes EXCLUDE REGEX "${ZT_EXCLUDE}")
  endif()
  if(NOT tests)
    return()
  endif()
  add_executable(${target} ${tests} ${fakes} ${ZT_SOURCES})
  target_link_libraries(${target} PRIVATE ${ZT_LIBS} ztesting GTest::gtest GTest::gmock GTest::gtest_main Threads::Threads)
  # Test data is found from the source folder, whatever paths the build gave the compiler.
  target_compile_definitions(${target} PRIVATE ZANTI_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  zanti_discover_tests(${target})
endfunction()

# zanti_sources(<var>): the non-test .cpp files of the calling folder.
function(zanti_sources var)
  file(GLOB all CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(FILTER all EXCLUDE REGEX "_test\\.cpp$")
  set(${var} ${all} PARENT_SCOPE)
endfunction()

# zanti_bench(<target> SOURCES ... LIBS ...): a Google Benchmark program, never run by CTest.
function(zanti_bench target)
  cmake_parse_arguments(ZB "" "" "LIBS;SOURCES" ${ARGN})
  if(NOT benchmark_FOUND)
    return()
  endif()
  add_executable(${target} ${ZB_SOURCES})
  target_link_libraries(${target} PRIVATE ${ZB_LIBS} benchmark::benchmark Threads::Threads)
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
endfunction()

# zanti_export_map(<target> <map>): the shared library exports only what the linker version
# script <map> lets through; zanti_check_exports holds the library to it.
function(zanti_export_map target map)
  target_link_options(${target} PRIVATE "LINKER:--version-script=${map}")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${map})
  set_property(TARGET ${target} PROPERTY ZANTI_EXPORT_MAP ${map})
endfunction()

# zanti_check_exports(<target> [EXACT]): a test that the shipped library exports its public
# names only: no test hook (no ...ForTesting name), no anonymous-namespace names, no detail
# helpers but those its map lets through; a library without a map exports plain C entry points
# only. EXACT (the stand-ins for other makers' libraries): it exports the names its map lists and
# nothing else.
function(zanti_check_exports target)
  cmake_parse_arguments(ZC "EXACT" "" "" ${ARGN})
  get_target_property(map ${target} ZANTI_EXPORT_MAP)
  if(NOT map)
    set(map "")
  endif()
  if(ZC_EXACT AND NOT map)
    message(FATAL_ERROR "zanti_check_exports(${target} EXACT) needs the library's export map (zanti_export_map)")
  endif()
  set(exact OFF)
  if(ZC_EXACT)
    set(exact ON)
  endif()
  add_test(NAME exports.${target}
    COMMAND ${CMAKE_COMMAND} -DNM=${CMAKE_NM} -DLIBRARY=$<TARGET_FILE:${target}> -DMAP=${map}
            -DEXACT=${exact} -DNO_HOOKS=ON -P ${PROJECT_SOURCE_DIR}/cmake/CheckExports.cmake)
endfunction()

# zanti_check_hooks(<target> [KNOWN <file>]): a test that a shipped program or static library
# defines no test hook (no ...ForTesting name) among all its names, exported or not: what it
# holds reaches every program that links it. KNOWN: the hooks it still holds, one a line, until
# they move to */testing; no other may join them.
function(zanti_check_hooks target)
  cmake_parse_arguments(ZH "" "KNOWN" "" ${ARGN})
  set(known "")
  if(ZH_KNOWN)
    set(known -DKNOWN=${ZH_KNOWN})
  endif()
  add_test(NAME hooks.${target}
    COMMAND ${CMAKE_COMMAND} -DNM=${CMAKE_NM} -DLIBRARY=$<TARGET_FILE:${target}> -DHOOKS_ONLY=ON ${known}
            -P ${PROJECT_SOURCE_DIR}/cmake/CheckExports.cmake)
endfunction()

# zanti_check_source_hooks(<name> ROOT <folder> FOLDERS <folders...> [KNOWN <file>]): a test that
# no shipped source of the folders below ROOT names a test hook, also one no program defines (an
# inline member, a comment). KNOWN: zanti_check_hooks's list; a hook it names may stay.
function(zanti_check_source_hooks name)
  cmake_parse_arguments(ZS "" "ROOT;KNOWN" "FOLDERS" ${ARGN})
  list(JOIN ZS_FOLDERS "|" folders)
  set(known "")
  if(ZS_KNOWN)
    set(known -DKNOWN=${ZS_KNOWN})
  endif()
  add_test(NAME ${name}
    COMMAND ${CMAKE_COMMAND} -DROOT=${ZS_ROOT} -DFOLDERS=${folders} ${known}
            -P ${PROJECT_SOURCE_DIR}/cmake/CheckSourceHooks.cmake)
endfunction()

# zanti_page_library(<library>): records a page library (the framework or a family) for the
# shell to link and for the check that no page library links the shell.
function(zanti_page_library library)
  set_property(GLOBAL APPEND PROPERTY ZANTI_PAGE_LIBRARIES ${library})
  set_property(TARGET ${library} PROPERTY ZANTI_PAGE_SOURCE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
endfunction()

# zanti_page_family(<library> [EXCLUDE <regex>]): a folder of pages as one static library that
# the shell links (its maker is one line of app/shell/PageFactory.cpp), with its tests under the
# page harness on the real frame (the skin drawn beside the programs); EXCLUDE leaves out the
# test files another program of the folder runs.
function(zanti_page_family library)
  cmake_parse_arguments(ZP "" "EXCLUDE" "" ${ARGN})
  zanti_sources(sources)
  add_library(${library} STATIC ${sources})
  target_link_libraries(${library} PUBLIC zpages)
  zanti_page_library(${library})
  set_property(GLOBAL APPEND PROPERTY ZANTI_PAGE_FAMILIES ${library})
  set(exclude "")
  if(ZP_EXCLUDE)
    set(exclude EXCLUDE "${ZP_EXCLUDE}")
  endif()
  zanti_tests(${library}_test LIBS ${library} zpages zpages_mock_host zshell zplatform_win_testing zplatform_gdi_testing
    zplatform_registry_testing zoutside_testing
    ${exclude}
    SOURCES ${PROJECT_SOURCE_DIR}/app/config/testing/FakeConfigHost.cpp
            ${PROJECT_SOURCE_DIR}/app/skin/testing/SkinFixture.cpp
            ${PROJECT_SOURCE_DIR}/app/shell/testing/FrameFixture.cpp
            ${PROJECT_SOURCE_DIR}/ui/pages/framework/testing/PageHarness.cpp
            ${PROJECT_SOURCE_DIR}/ui/pages/framework/testing/PageEngine.cpp
            ${PROJECT_SOURCE_DIR}/ui/pages/framework/testing/TestPage.cpp)
  if(TARGET ${library}_test)
    target_compile_definitions(${library}_test PRIVATE ZANTI_BIN_DIR="${ZANTI_BIN_DIR}")
    # Pages over the simulated engine identify their cards through the card library.
    add_dependencies(${library}_test default_skin boardtag)
  endif()
endfunction()

# zanti_fuzz_target(<target> [UNDEFINED]): a libFuzzer target of fuzz/, in fuzz-bin. With
# ZANTI_FUZZ (clang) it links libFuzzer, under AddressSanitizer (and UndefinedBehaviorSanitizer
# with UNDEFINED), to fuzz for time; in the sanitizer build (ZANTI_FUZZ_REPLAY), whose flags
# carry both sanitizers, it links fuzz/ReplayMain.cpp, which runs each seed once.
function(zanti_fuzz_target target)
  cmake_parse_arguments(ZF "UNDEFINED" "" "" ${ARGN})
  if(ZANTI_FUZZ)
    set(sanitizers fuzzer,address)
    if(ZF_UNDEFINED)
      string(APPEND sanitizers ",undefined")
    endif()
    target_compile_options(${target} PRIVATE -fsanitize=${sanitizers})
    target_link_options(${target} PRIVATE -fsanitize=${sanitizers})
  else()
    target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/fuzz/ReplayMain.cpp)
  endif()
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz-bin)
  add_dependencies(fuzz_targets ${target})
endfunction()
