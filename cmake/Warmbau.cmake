# Build helpers shared by every component.
#
# Layout: src/<folder>/<component>/CMakeLists.txt, tests/<folder>/<component>/CMakeLists.txt and
# bench/<folder>/<component>/CMakeLists.txt are found automatically; nobody edits a shared list.

set(WB_WARNINGS -Wall -Wextra -Wno-unused-parameter -Wno-missing-field-initializers)
# CI builds with warnings as errors, so that none comes back; a user's own build only warns.
option(WB_WERROR "Treat compiler warnings in our code as errors" OFF)
if(WB_WERROR)
  list(APPEND WB_WARNINGS -Werror)
endif()
set(WB_RESOURCE_BUILD_DIR ${CMAKE_BINARY_DIR}/bin/Resource)

function(wb_add_components root)
  file(GLOB _lists RELATIVE ${CMAKE_SOURCE_DIR}/${root} ${CMAKE_SOURCE_DIR}/${root}/*/*/CMakeLists.txt)
  list(SORT _lists)
  foreach(_l IN LISTS _lists)
    get_filename_component(_dir ${_l} DIRECTORY)
    set(_take TRUE)
    if(WB_ONLY)
      list(FIND WB_ONLY ${_dir} _i)
      if(_i EQUAL -1)
        set(_take FALSE)
      endif()
    endif()
    if(_take)
      add_subdirectory(${CMAKE_SOURCE_DIR}/${root}/${_dir} ${CMAKE_BINARY_DIR}/${root}/${_dir})
    endif()
  endforeach()
endfunction()

# The build tree runs in place: resources/ is copied next to the programs as "Resource".
function(wb_copy_resources)
  add_custom_target(wb_resources ALL
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/resources ${WB_RESOURCE_BUILD_DIR}
    COMMENT "Copying resources")
endfunction()

# Embeds the version record that other programs read from the file by path.
# wb_version_record(<target> <name> <major.minor.patch.build>)
function(wb_version_record target name version)
  string(REPLACE "." ";" _v "${version}")
  list(LENGTH _v _n)
  while(_n LESS 4)
    list(APPEND _v 0)
    list(LENGTH _v _n)
  endwhile()
  list(GET _v 0 WB_V1)
  list(GET _v 1 WB_V2)
  list(GET _v 2 WB_V3)
  list(GET _v 3 WB_V4)
  set(WB_VNAME "${name}")
  set(WB_VSTRING "${WB_V1}.${WB_V2}.${WB_V3}.${WB_V4}")
  string(MAKE_C_IDENTIFIER "${target}" WB_VID)
  set(_out ${CMAKE_CURRENT_BINARY_DIR}/${target}_version_record.cpp)
  configure_file(${CMAKE_SOURCE_DIR}/cmake/version_record.cpp.in ${_out} @ONLY)
  target_sources(${target} PRIVATE ${_out})
endfunction()

# wb_library(<name> SOURCES ... [DEPS ...] [PUBLIC_DEPS ...])
function(wb_library name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS;PUBLIC_DEPS" ${ARGN})
  add_library(${name} STATIC ${A_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_compile_options(${name} PRIVATE ${WB_WARNINGS})
  target_link_libraries(${name} PUBLIC ${A_PUBLIC_DEPS} PRIVATE ${A_DEPS})
endfunction()

# wb_program(<name> SOURCES ... DEPS ... VERSION x.y.z.w)
function(wb_program name)
  cmake_parse_arguments(A "" "VERSION" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_compile_options(${name} PRIVATE ${WB_WARNINGS})
  target_link_libraries(${name} PRIVATE ${A_DEPS})
  if(NOT A_VERSION)
    set(A_VERSION ${PROJECT_VERSION})
  endif()
  wb_version_record(${name} ${name} ${A_VERSION})
  add_dependencies(${name} wb_resources)
  install(TARGETS ${name} RUNTIME DESTINATION bin)
endfunction()

# wb_test(<name> SOURCES ... DEPS ... [RESOURCE_LOCK <lock>]): a GoogleTest program; each case runs
# offscreen, with HOME and the XDG folders inside the build tree so tests never touch the user's
# files. Cases of programs that name the same lock (e.g. "webengine") never run at the same time.
function(wb_test name)
  cmake_parse_arguments(A "" "RESOURCE_LOCK" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_compile_options(${name} PRIVATE ${WB_WARNINGS})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${A_DEPS} GTest::gtest GTest::gmock wb_test_support)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests/bin)
  target_compile_definitions(${name} PRIVATE
    WB_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/data"
    WB_BIN_DIR="${CMAKE_BINARY_DIR}/bin")
  add_dependencies(${name} wb_resources)
  set(_home ${CMAKE_BINARY_DIR}/tests/home/${name})
  set(_lock)
  if(A_RESOURCE_LOCK)
    set(_lock RESOURCE_LOCK ${A_RESOURCE_LOCK})
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES TIMEOUT 300 ${_lock})
  # The environment is a list, which the discovered tests' PROPERTIES would split into pairs (only
  # its first entry arrived). It is set once the cases are known, from the list the discovery
  # leaves in <name>_TESTS; this file is read after the discovery's own.
  set(_env "QT_QPA_PLATFORM=offscreen;HOME=${_home};XDG_CONFIG_HOME=${_home}/.config;XDG_DATA_HOME=${_home}/.local/share;XDG_CACHE_HOME=${_home}/.cache;XDG_RUNTIME_DIR=${_home}/run;WARMBAU_RESOURCE_DIR=${WB_RESOURCE_BUILD_DIR}")
  set(_env_file ${CMAKE_CURRENT_BINARY_DIR}/${name}_environment.cmake)
  file(WRITE ${_env_file}
    "file(MAKE_DIRECTORY [==[${_home}/run]==])\n"
    "file(CHMOD [==[${_home}/run]==] PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)\n"
    "if(${name}_TESTS)\n"
    "  set_tests_properties(\${${name}_TESTS} PROPERTIES ENVIRONMENT [==[${_env}]==])\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${_env_file})
endfunction()

# wb_fuzz(<name> SOURCES ... DEPS ... CORPUS <dir>): a fuzz target (LLVMFuzzerTestOneInput) built as
# a plain program that replays its corpus and bounded deterministic mutations of it, run by CTest.
# With WB_LIBFUZZER (clang; sanitizers in CMAKE_CXX_FLAGS; coverage is added to every library) it
# links libFuzzer's driver instead, for long runs outside CI.
option(WB_LIBFUZZER "Build the fuzz targets as libFuzzer programs (clang)" OFF)
if(WB_LIBFUZZER)
  # Coverage counters in every library, not only in the targets' own files: without them the
  # fuzzer runs blind through the readers it is meant to explore.
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
function(wb_fuzz name)
  cmake_parse_arguments(A "" "CORPUS" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_compile_options(${name} PRIVATE ${WB_WARNINGS})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests)
  if(WB_LIBFUZZER)
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    target_link_libraries(${name} PRIVATE ${A_DEPS})
  else()
    target_link_libraries(${name} PRIVATE ${A_DEPS} wb_fuzz_replay)
  endif()
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests/bin)
  add_test(NAME ${name} COMMAND ${name} ${A_CORPUS})
  set_tests_properties(${name} PROPERTIES TIMEOUT 300 ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

# wb_bench(<name> SOURCES ... DEPS ...): a Google Benchmark program (not part of the test suite);
# main() comes from tests/support/BenchMain.cpp (an offscreen QApplication) unless the sources define one.
function(wb_bench name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_compile_options(${name} PRIVATE ${WB_WARNINGS})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${A_DEPS} wb_bench_main benchmark::benchmark)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench/bin)
endfunction()
