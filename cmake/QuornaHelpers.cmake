# quorna_library(NAME DIR [DEPS ...]): a static library of every .cpp under DIR.
function(quorna_library name dir)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

# quorna_test(NAME DIR [DEPS ...]): one GoogleTest binary of every .cpp under tests/DIR.
function(quorna_test name dir)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${dir}/*.cpp)
  if(NOT srcs)
    message(STATUS "tests/${dir} has no tests yet")
    return()
  endif()
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    QUORNA_SOURCE_DIR="${PROJECT_SOURCE_DIR}" QUORNA_BINARY_DIR="${PROJECT_BINARY_DIR}")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS ${dir})
endfunction()

# quorna_fuzz(NAME SOURCE CORPUS_DIR [DEPS ...]): a libFuzzer target (clang, QUORNA_FUZZ=ON), with
# two tests: the seed corpus replayed, and a short fuzzing run from it.
function(quorna_fuzz name source corpus)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  add_executable(${name} ${source})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
  add_test(NAME ${name}.corpus COMMAND ${name} -runs=0 ${corpus})
  set(work ${CMAKE_CURRENT_BINARY_DIR}/${name}-work)
  add_test(NAME ${name}.run
    COMMAND sh -c "rm -rf '${work}' && mkdir -p '${work}' && exec \"$0\" -max_total_time=15 -rss_limit_mb=1024 -timeout=5 '${work}' '${corpus}'"
            $<TARGET_FILE:${name}>)
  set_tests_properties(${name}.corpus ${name}.run PROPERTIES LABELS fuzz)
endfunction()
