# Zanti.cmake: helpers shared by every folder's CMakeLists.txt.
include(GoogleTest)

# zanti_tests(<target> LIBS <libs...>): one test program from the *_test.cpp files of the
# calling folder (and of its testing/ folder for shared fakes), discovered by CTest.
function(zanti_tests target)
  cmake_parse_arguments(ZT "" "" "LIBS;SOURCES" ${ARGN})
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  file(GLOB fakes CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/testing/*.cpp)
  if(NOT tests)
    return()
  endif()
  add_executable(${target} ${tests} ${fakes} ${ZT_SOURCES})
  target_link_libraries(${target} PRIVATE ${ZT_LIBS} ztesting GTest::gtest GTest::gmock GTest::gtest_main Threads::Threads)
  gtest_discover_tests(${target}
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "ZANTI_SCREEN=headless;ZANTI_TESTING=1")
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
