# Helpers every folder uses for its targets.

set(VORN_PCH_HEADERS
  <QString> <QStringList> <QVariant> <QDate> <QDateTime> <QHash> <QMap> <QList>
  <memory> <string> <vector> <functional> <optional>)

set(VORN_WARNINGS -Wall -Wextra -Wno-unused-parameter)

# One precompiled header for every library and one for every test binary: a header of its own
# per target was compiled again for each and took over 100 MB of disk each. The two hosts are
# compiled with the options of the targets that reuse them (-fPIC for libraries, -fPIE for tests).
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/pch/PchBiblioteca.cpp CONTENT "// precompiled header host\n")
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/pch/PchTeste.cpp CONTENT "int main() { return 0; }\n")
add_library(VornPchBiblioteca OBJECT ${CMAKE_BINARY_DIR}/pch/PchBiblioteca.cpp)
target_compile_options(VornPchBiblioteca PRIVATE ${VORN_WARNINGS})
target_link_libraries(VornPchBiblioteca PRIVATE Qt6::Core)
target_precompile_headers(VornPchBiblioteca PRIVATE ${VORN_PCH_HEADERS})
add_executable(VornPchTeste ${CMAKE_BINARY_DIR}/pch/PchTeste.cpp)
target_compile_options(VornPchTeste PRIVATE ${VORN_WARNINGS})
target_link_libraries(VornPchTeste PRIVATE Qt6::Core GTest::gtest)
target_precompile_headers(VornPchTeste PRIVATE ${VORN_PCH_HEADERS} <gtest/gtest.h>)

# The environment of every test case, passed as arguments (a CTest environment list would be
# split apart by test discovery); the test mains set each --vorn-env=NAME=VALUE before starting.
set(VORN_TEST_ENV_ARGS --vorn-env=QT_QPA_PLATFORM=offscreen --vorn-env=VORN_PLUGIN_DIR=${VORN_PLUGIN_DIR})

# vorn_library(NAME [SHARED|STATIC|MODULE] SOURCES ... [LIBS ...])
function(vorn_library name)
  cmake_parse_arguments(A "SHARED;STATIC;MODULE;NOPCH" "" "SOURCES;LIBS;PUBLIC_LIBS" ${ARGN})
  set(kind SHARED)
  if(A_STATIC)
    set(kind STATIC)
  elseif(A_MODULE)
    set(kind MODULE)
  endif()
  add_library(${name} ${kind} ${A_SOURCES})
  target_compile_options(${name} PRIVATE ${VORN_WARNINGS})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC Qt6::Core ${A_PUBLIC_LIBS} PRIVATE ${A_LIBS})
  if(A_MODULE)
    set_target_properties(${name} PROPERTIES PREFIX "" LIBRARY_OUTPUT_DIRECTORY ${VORN_PLUGIN_DIR})
  endif()
  if(NOT A_NOPCH)
    target_precompile_headers(${name} REUSE_FROM VornPchBiblioteca)
  endif()
endfunction()

# vorn_plugin(NAME SOURCES ... [LIBS ...]): a plug-in the host loads from the plug-in folder.
function(vorn_plugin name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  vorn_library(${name} MODULE SOURCES ${A_SOURCES} LIBS ${A_LIBS})
endfunction()

# vorn_test(NAME LABEL unit|gui SOURCES ... [LIBS ...] [ENV NAME=VALUE ...]): one GoogleTest binary,
# every case a CTest test; ENV values are set for its runs over the common ones.
function(vorn_test name)
  cmake_parse_arguments(A "" "LABEL" "SOURCES;LIBS;ENV" ${ARGN})
  if(NOT A_LABEL)
    set(A_LABEL unit)
  endif()
  add_executable(${name} ${A_SOURCES})
  target_compile_options(${name} PRIVATE ${VORN_WARNINGS})
  if(A_LABEL STREQUAL "gui")
    target_link_libraries(${name} PRIVATE VornTestMainGui ${A_LIBS})
  else()
    target_link_libraries(${name} PRIVATE VornTestMain ${A_LIBS})
  endif()
  target_precompile_headers(${name} REUSE_FROM VornPchTeste)
  set(ambiente ${VORN_TEST_ENV_ARGS})
  foreach(valor IN LISTS A_ENV)
    list(APPEND ambiente "--vorn-env=${valor}")
  endforeach()
  gtest_discover_tests(${name}
    TEST_PREFIX "${name}."
    EXTRA_ARGS ${ambiente}
    PROPERTIES LABELS ${A_LABEL}
    DISCOVERY_TIMEOUT 60)
endfunction()

# vorn_db_test(NAME SOURCES ... [LIBS ...]): a database test binary run twice,
# on SQLite (label unit) and on the throwaway PostgreSQL server (label pg).
function(vorn_db_test name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_compile_options(${name} PRIVATE ${VORN_WARNINGS})
  target_link_libraries(${name} PRIVATE VornTestMain ${A_LIBS})
  target_precompile_headers(${name} REUSE_FROM VornPchTeste)
  gtest_discover_tests(${name}
    TEST_PREFIX "${name}.sqlite."
    EXTRA_ARGS ${VORN_TEST_ENV_ARGS} --vorn-env=VORN_TEST_ENGINE=sqlite
    PROPERTIES LABELS unit
    DISCOVERY_TIMEOUT 60)
  gtest_discover_tests(${name}
    TEST_PREFIX "${name}.pg."
    EXTRA_ARGS ${VORN_TEST_ENV_ARGS} --vorn-env=VORN_TEST_ENGINE=pg
    PROPERTIES LABELS pg
    DISCOVERY_TIMEOUT 60)
endfunction()

# vorn_bench(NAME SOURCES ... [LIBS ...]): a benchmark program, run by `make bench` only.
function(vorn_bench name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE ${A_LIBS})
  if(TARGET benchmark::benchmark)
    target_link_libraries(${name} PRIVATE benchmark::benchmark)
  endif()
  add_test(NAME bench.${name} COMMAND ${name})
  set_tests_properties(bench.${name} PROPERTIES LABELS bench)
endfunction()

# vorn_fuzz(NAME SOURCES ... [LIBS ...] [OPCOES ...]): a fuzz target over a parser of outside
# text, whose LLVMFuzzerTestOneInput takes one input. In the fuzz tree (VORN_FUZZ) it links
# libFuzzer and `make fuzz` runs it over fuzz/NAME with the libFuzzer OPCOES (kept beside it in
# fuzz_NAME.opcoes); in the normal tree it links fuzz/Reproduzir.cpp instead, and the unit test
# fuzz.NAME runs every input kept in fuzz/NAME (seeds and every crash found).
function(vorn_fuzz name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS;OPCOES" ${ARGN})
  add_executable(fuzz_${name} ${A_SOURCES})
  target_compile_options(fuzz_${name} PRIVATE ${VORN_WARNINGS})
  target_include_directories(fuzz_${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(fuzz_${name} PRIVATE Qt6::Core ${A_LIBS})
  if(VORN_FUZZ)
    target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
    add_dependencies(vorn_fuzz_alvos fuzz_${name})
    list(JOIN A_OPCOES " " opcoes)
    file(CONFIGURE OUTPUT ${VORN_BIN_DIR}/fuzz_${name}.opcoes CONTENT "${opcoes}\n")
  else()
    target_link_libraries(fuzz_${name} PRIVATE VornFuzzReproduzir)
    add_test(NAME fuzz.${name} COMMAND fuzz_${name} ${CMAKE_SOURCE_DIR}/fuzz/${name})
    set_tests_properties(fuzz.${name} PROPERTIES LABELS unit ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  endif()
endfunction()
