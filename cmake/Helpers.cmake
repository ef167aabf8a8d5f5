# cf_library(NAME DIR [DEPS ...]): one library per source folder, its files found by glob so
# that adding a file needs no edit here.
function(cf_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE cf_warnings ${ARG_PRIVATE_DEPS})
endfunction()

# cf_test(NAME [DEPS ...]): one GoogleTest program from the .cpp files of the current folder.
function(cf_test name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gmock GTest::gtest_main cf_test_paths
                                        cf_warnings)
  # A cross-built test lists its cases when the tests run (under the emulator), not at build time.
  set(mode)
  if(CMAKE_CROSSCOMPILING)
    set(mode DISCOVERY_MODE PRE_TEST)
  endif()
  # One value per property: a list in a property value would be split on its way through.
  gtest_discover_tests(${name} ${mode} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=offscreen"
                       ENVIRONMENT_MODIFICATION "SDL_AUDIODRIVER=set:dummy")
endfunction()
