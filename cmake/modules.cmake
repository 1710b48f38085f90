# A module is one folder of sources, its subfolders included (the scene families of game/scenes),
# built as one static library.
function(marrowfen_module name dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${dir}/*.cpp)
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARGN})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARGN})
  endif()
endfunction()

# tests/<area>/<module>/**.cpp becomes the executable test_<area>_<module>, linked to the
# library <area>_<module> (game modules also to the engine host, which their tests run in);
# tests/scenario/*.cpp links the whole game.
function(marrowfen_tests)
  file(GLOB dirs LIST_DIRECTORIES true CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/*/*)
  list(APPEND dirs ${PROJECT_SOURCE_DIR}/tests/scenario)
  # Test bodies are mostly template-heavy set-up (the test framework, JSON requests): optimising
  # them, and their debug information, cost more build time than they give back. What they test
  # is built as usual; sanitizer builds keep line tables for their stack traces.
  set(test_options -O0)
  if(NOT MARROWFEN_SANITIZE)
    list(APPEND test_options -g0)
  endif()
  # The test framework and the JSON library are in nearly every test file: parsed once for all the
  # test programs, which compile with the same options.
  file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/test_headers.cpp
       CONTENT "// The precompiled headers of the test programs are made with this file.\n")
  add_library(test_headers OBJECT ${PROJECT_BINARY_DIR}/test_headers.cpp)
  target_link_libraries(test_headers PRIVATE GTest::gtest GTest::gmock nlohmann_json::nlohmann_json)
  target_compile_options(test_headers PRIVATE ${test_options})
  target_precompile_headers(test_headers PRIVATE <gtest/gtest.h> <gmock/gmock.h>
                            <nlohmann/json.hpp> <string> <vector> <map> <memory> <functional>)
  foreach(dir ${dirs})
    if(NOT IS_DIRECTORY ${dir})
      continue()
    endif()
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp)
    if(NOT sources)
      continue()
    endif()
    file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR}/tests ${dir})
    string(REPLACE "/" "_" lib ${rel})
    set(target test_${lib})
    if(rel STREQUAL "scenario")
      set(lib game engine)
    elseif(rel MATCHES "^game/")
      list(APPEND lib engine_runtime)
    endif()
    add_executable(${target} ${sources})
    target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
    # OpenSSL for the loopback server of tests/support, which any test may use.
    target_link_libraries(${target} PRIVATE ${lib} GTest::gtest GTest::gmock GTest::gtest_main
                          OpenSSL::SSL OpenSSL::Crypto)
    target_precompile_headers(${target} REUSE_FROM test_headers)
    # A test that proves what a header leaves out must see only what it includes itself.
    foreach(source ${sources})
      if(source MATCHES "lean_headers_test\\.cpp$")
        set_source_files_properties(${source} PROPERTIES SKIP_PRECOMPILE_HEADERS ON
                                    SKIP_UNITY_BUILD_INCLUDE ON)
      endif()
    endforeach()
    target_compile_options(${target} PRIVATE ${test_options})
    target_compile_definitions(${target} PRIVATE
      MARROWFEN_SOURCE_DIR="${PROJECT_SOURCE_DIR}" MARROWFEN_BINARY_DIR="${PROJECT_BINARY_DIR}")
    # Tests that run shipped scenes read the art, sound and battle scenes made at build time.
    foreach(generator art sounds stages)
      if(TARGET ${generator})
        add_dependencies(${target} ${generator})
      endif()
    endforeach()
    # The games played through run longest (a battle in every area takes two minutes under the
    # sanitizers): started first, none of them is left to end a parallel run alone.
    set(cost 0)
    if(rel STREQUAL "scenario")
      set(cost 10)
    endif()
    gtest_discover_tests(${target} WORKING_DIRECTORY ${PROJECT_BINARY_DIR} DISCOVERY_TIMEOUT 60
                         PROPERTIES COST ${cost})
  endforeach()
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${PROJECT_SOURCE_DIR}/cmake/test_costs.cmake)
  # The program the preferences store's crash test kills at random: the game's record saved in a
  # loop by the game's own saver.
  add_executable(prefs_saver ${PROJECT_SOURCE_DIR}/tests/support/prefs_saver.cpp)
  target_link_libraries(prefs_saver PRIVATE game_data)
  add_dependencies(test_engine_platform prefs_saver)
endfunction()

# bench/<area>/<module>/*.cpp becomes bench_<area>_<module>, linked to the library <area>_<module>
# (game modules also to the engine host, which their benches run in).
function(marrowfen_benches)
  file(GLOB dirs LIST_DIRECTORIES true CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/bench/*/*)
  set(all_benches "")
  foreach(dir ${dirs})
    if(NOT IS_DIRECTORY ${dir})
      continue()
    endif()
    file(GLOB sources CONFIGURE_DEPENDS ${dir}/*.cpp)
    if(NOT sources)
      continue()
    endif()
    file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR}/bench ${dir})
    string(REPLACE "/" "_" lib ${rel})
    add_executable(bench_${lib} ${sources})
    set(links ${lib})
    if(rel MATCHES "^game/")
      # Game benchmarks may run the whole game (every type registered, the shipped assets).
      list(APPEND links engine_runtime game)
    endif()
    target_link_libraries(bench_${lib} PRIVATE ${links} benchmark::benchmark
                          benchmark::benchmark_main)
    target_compile_definitions(bench_${lib} PRIVATE MARROWFEN_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
                                                    MARROWFEN_BINARY_DIR="${PROJECT_BINARY_DIR}")
    if(rel MATCHES "^game/")
      # They load the battle scenes, pictures and clips made at build time.
      add_dependencies(bench_${lib} stages art sounds)
    endif()
    list(APPEND all_benches bench_${lib})
  endforeach()
  add_custom_target(benches DEPENDS ${all_benches})
endfunction()
