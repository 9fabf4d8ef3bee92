# A library made of every .cpp below the named folders; folders add files without touching CMake.
# With no sources yet it is an interface library, so dependants link it all the same.
function(hall_glob_library name)
  cmake_parse_arguments(ARG "" "" "DIRS;EXCLUDE;LIBS" ${ARGN})
  set(sources "")
  foreach(dir ${ARG_DIRS})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  foreach(dir ${ARG_EXCLUDE})
    list(FILTER sources EXCLUDE REGEX "^${CMAKE_SOURCE_DIR}/${dir}/")
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_LIBS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_LIBS})
  endif()
endfunction()

# One test program per folder of tests; each test case is its own CTest test.
function(hall_test_folder name dir)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} test_support GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/tests)
  # Clips are decoded by the video module the engine loads from the build's lib folder.
  if(TARGET hall_video)
    add_dependencies(${name} hall_video)
  endif()
  # The leak checker's record of dynamic thread-local blocks goes wrong with the ones Mesa's
  # driver takes (a garbage block, then a crash of the checker after the tests passed, depending
  # on how long the command line is); leaks are still found without that record.
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "ASAN_OPTIONS=detect_leaks=1:intercept_tls_get_addr=0")
endfunction()

# A program per layer library that takes in every object of the library and links only what the
# library itself names: a call into a layer above it leaves a symbol undefined and fails the build.
function(hall_layer_link_checks)
  foreach(lib ${ARGN})
    get_target_property(type ${lib} TYPE)
    if(type STREQUAL "STATIC_LIBRARY")
      add_executable(link_check_${lib} ${CMAKE_SOURCE_DIR}/cmake/LinkCheckMain.cpp)
      target_link_libraries(link_check_${lib} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${lib}>")
      set_target_properties(link_check_${lib} PROPERTIES RUNTIME_OUTPUT_DIRECTORY
        ${CMAKE_BINARY_DIR}/link_check)
    endif()
  endforeach()
endfunction()
