# Helpers shared by every program folder.

# Adds every direct sub-folder of DIR that holds a CMakeLists.txt, so that a
# new program folder needs no edit of a shared file.
function(suite_add_program_folders dir)
  file(GLOB children LIST_DIRECTORIES true CONFIGURE_DEPENDS
       "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*")
  list(SORT children)
  foreach(child IN LISTS children)
    if(IS_DIRECTORY "${child}" AND EXISTS "${child}/CMakeLists.txt")
      file(RELATIVE_PATH rel "${CMAKE_CURRENT_SOURCE_DIR}" "${child}")
      add_subdirectory("${child}" "${CMAKE_BINARY_DIR}/${rel}")
    endif()
  endforeach()
endfunction()

# suite_program(NAME name SOURCES a.cpp b.cpp [LIBS extra])
# Builds the library NAME_lib from SOURCES (the program's function and its
# pieces) and the executable NAME from the folder's main.cpp.
function(suite_program)
  cmake_parse_arguments(P "" "NAME" "SOURCES;LIBS" ${ARGN})
  add_library(${P_NAME}_lib STATIC ${P_SOURCES})
  target_include_directories(${P_NAME}_lib PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${P_NAME}_lib PUBLIC suite_common ${P_LIBS})
  add_executable(${P_NAME} main.cpp)
  target_link_libraries(${P_NAME} PRIVATE ${P_NAME}_lib)
endfunction()

# suite_test(NAME name SOURCES t.cpp [LIBS libs])
# A GoogleTest executable registered with CTest. SUITE_TEST_DIR names the
# folder of the test sources (for fixtures); SUITE_BIN_DIR the build root,
# where the program executables are.
# Nothing is built when testing is off (GoogleTest is then not looked for).
function(suite_test)
  if(NOT BUILD_TESTING)
    return()
  endif()
  cmake_parse_arguments(T "" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} suite_testing GTest::gtest_main)
  target_compile_definitions(${T_NAME} PRIVATE
    SUITE_TEST_DIR="${CMAKE_CURRENT_SOURCE_DIR}"
    SUITE_BIN_DIR="${CMAKE_BINARY_DIR}")
  gtest_discover_tests(${T_NAME} DISCOVERY_TIMEOUT 60 TEST_PREFIX "${T_NAME}."
    PROPERTIES ENVIRONMENT "ASAN_OPTIONS=detect_leaks=1")
endfunction()

# suite_fuzz(NAME fuzz_x SOURCES f.cpp LIBS libs): a libFuzzer target,
# built only with SUITE_FUZZ (clang); `cmake --build . --target fuzzers`
# builds them all. scripts/fuzz.sh runs every fuzz_* executable of a build
# with the seeds in fuzz_seeds/<target>/ (else fuzz_seeds/) of its source
# folder and the dictionary <target>.dict there, when present.
#
# In a fuzz build everything is compiled with the fuzzer's coverage
# instrumentation (-fsanitize=fuzzer-no-link), so that the fuzzer sees the
# edges of the code under test (the text layer, the viewer's core, the
# programs and their shared formats), not only those of the harnesses; the
# targets alone link the fuzzer's driver.
if(SUITE_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "SUITE_FUZZ needs clang (CXX=clang++)")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link)
  add_link_options(-fsanitize=fuzzer-no-link)
  # A Debug fuzz build is still optimised a little: unoptimised code under
  # the sanitizers and the coverage instrumentation runs several times
  # slower, and fuzzing is worth what it executes. -O1 keeps the reports'
  # stacks and lines exact enough to follow.
  add_compile_options("$<$<OR:$<CONFIG:Debug>,$<CONFIG:>>:-O1>")
  if(NOT TARGET fuzzers)
    add_custom_target(fuzzers)
  endif()
endif()
function(suite_fuzz)
  cmake_parse_arguments(F "" "NAME" "SOURCES;LIBS" ${ARGN})
  if(NOT SUITE_FUZZ)
    return()
  endif()
  add_executable(${F_NAME} ${F_SOURCES})
  target_compile_options(${F_NAME} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_options(${F_NAME} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_libraries(${F_NAME} PRIVATE ${F_LIBS})
  add_dependencies(fuzzers ${F_NAME})
endfunction()

# suite_program_fuzz(NAME prog [FILES ...]): the program's fuzz target
# fuzz_<prog>, built from fuzz_<prog>.cpp in the program's folder on the
# shared harness (common/fuzz/program_fuzz.h).
function(suite_program_fuzz)
  cmake_parse_arguments(F "" "NAME" "" ${ARGN})
  suite_fuzz(NAME fuzz_${F_NAME} SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_${F_NAME}.cpp
             LIBS ${F_NAME}_lib suite_program_fuzz)
endfunction()
