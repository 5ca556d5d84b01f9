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

# quorna_fuzz(NAME SOURCE CORPUS_DIR [DICT FILE] [RSS_MB N] [DEPS ...]): a libFuzzer target (clang,
# QUORNA_FUZZ=ON), with two tests: the seed corpus replayed, and a fuzzing run from it of
# QUORNA_FUZZ_SECONDS (short in the test command; -DQUORNA_FUZZ_SECONDS=600 for a long run) under
# a memory limit (512 MB unless RSS_MB says otherwise), so input that makes the code take more
# memory than it may is a failure too.
set(QUORNA_FUZZ_SECONDS 15 CACHE STRING "Length of each fuzzing run of the test command, in seconds")
function(quorna_fuzz name source corpus)
  cmake_parse_arguments(ARG "" "DICT;RSS_MB" "DEPS" ${ARGN})
  if(NOT ARG_RSS_MB)
    set(ARG_RSS_MB 512)
  endif()
  set(dict_flag "")
  if(ARG_DICT)
    set(dict_flag "-dict=${ARG_DICT}")
  endif()
  add_executable(${name} ${source})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
  add_test(NAME ${name}.corpus COMMAND ${name} -runs=0 -rss_limit_mb=${ARG_RSS_MB} ${corpus})
  set(work ${CMAKE_CURRENT_BINARY_DIR}/${name}-work)
  add_test(NAME ${name}.run
    COMMAND sh -c "rm -rf '${work}' && mkdir -p '${work}' && exec \"$0\" -max_total_time=${QUORNA_FUZZ_SECONDS} -rss_limit_mb=${ARG_RSS_MB} -malloc_limit_mb=${ARG_RSS_MB} -timeout=5 ${dict_flag} '${work}' '${corpus}'"
            $<TARGET_FILE:${name}>)
  set_tests_properties(${name}.corpus ${name}.run PROPERTIES LABELS fuzz)
endfunction()
