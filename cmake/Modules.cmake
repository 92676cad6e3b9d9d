# Helpers that keep the per-folder CMake files short: a library or program is the .cpp files of its folders.

# qv_sources(OUT dir...) collects the .cpp files directly inside each folder (not below it).
function(qv_sources out)
  set(files)
  foreach(dir ${ARGN})
    file(GLOB found CONFIGURE_DEPENDS ${dir}/*.cpp)
    list(APPEND files ${found})
  endforeach()
  set(${out} ${files} PARENT_SCOPE)
endfunction()

# qv_test(NAME dir LIBS...) makes one GoogleTest program of a test folder and registers its cases with ctest.
function(qv_test name dir)
  qv_sources(srcs ${dir})
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE ${ARGN} qv_test_support GTest::gmock GTest::gtest)
  target_compile_definitions(${name} PRIVATE QV_SOURCE_DIR="${PROJECT_SOURCE_DIR}" QV_BINARY_DIR="${PROJECT_BINARY_DIR}")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
endfunction()

# qv_bench(NAME file LIBS...) makes one Google Benchmark program.
function(qv_bench name file)
  add_executable(${name} ${file})
  target_link_libraries(${name} PRIVATE ${ARGN} benchmark::benchmark)
  target_compile_definitions(${name} PRIVATE QV_SOURCE_DIR="${PROJECT_SOURCE_DIR}" QV_BINARY_DIR="${PROJECT_BINARY_DIR}")
endfunction()
