# One static library per source folder; each folder's CMakeLists.txt calls gf_library.
set(GF_WARNINGS -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)

add_library(gf_options INTERFACE)
target_compile_options(gf_options INTERFACE $<$<COMPILE_LANGUAGE:CXX>:${GF_WARNINGS}>)
target_include_directories(gf_options INTERFACE ${PROJECT_SOURCE_DIR})
if(GF_FUZZ)
  # Every library instrumented for coverage and checked by ASan and UBSan; the fuzz programs
  # link libFuzzer's driver themselves (tests/fuzz).
  # (clang 14 cannot emit the "function" check for coroutine frames under coverage.)
  target_compile_options(gf_options INTERFACE -fsanitize=fuzzer-no-link,address,undefined
                         -fno-sanitize=function -fno-omit-frame-pointer
                         -fno-sanitize-recover=undefined)
  target_link_options(gf_options INTERFACE -fsanitize=address,undefined)
endif()
if(GF_SANITIZE)
  target_compile_options(gf_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(gf_options INTERFACE -fsanitize=address,undefined)
endif()

# gf_library(NAME [DEPS targets...]): every .cpp below the calling folder, but for sub-folders
# with a CMakeLists.txt of their own: those are libraries of their own.
function(gf_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB_RECURSE own_lists CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
  foreach(list_file IN LISTS own_lists)
    get_filename_component(own_dir ${list_file} DIRECTORY)
    list(FILTER sources EXCLUDE REGEX "^${own_dir}/")
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_link_libraries(${name} PUBLIC gf_options ${ARG_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE gf_options ${ARG_DEPS})
  endif()
  file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  string(REGEX REPLACE "/.*" "" layer "${rel}")
  set_property(GLOBAL APPEND PROPERTY GF_LAYER_${layer} ${name})
endfunction()

# gf_layer(NAME): after the subfolders, one target that links every library of the layer.
function(gf_layer name)
  get_property(parts GLOBAL PROPERTY GF_LAYER_${name})
  add_library(${name} INTERFACE)
  target_link_libraries(${name} INTERFACE gf_options ${parts})
endfunction()

# gf_test(NAME [TIMEOUT seconds] [DEPS targets...]): one GoogleTest executable from the folder's
# .cpp files.
# TIMEOUT: seconds a test may take (default 300); the bot's whole-level runs are pure CPU on a
# virtual clock, so a loaded machine stretches them well past what a quiet one takes.
function(gf_test name)
  cmake_parse_arguments(ARG "" "TIMEOUT" "DEPS" ${ARGN})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 300)
  endif()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()  # a folder whose tests are not written yet
  endif()
  add_executable(${name} ${sources})
  target_sources(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/common/test_main.cpp)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock)
  target_compile_definitions(${name} PRIVATE
    GF_TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/tests/data"
    GF_BUILD_DIR="${PROJECT_BINARY_DIR}"
    GF_CONTENT_DIR="${PROJECT_BINARY_DIR}/content/demo-out"
    GF_GAME_CONTENT_DIR="${PROJECT_BINARY_DIR}/content/out"
    GF_DEVICE_PROFILES_DIR="${PROJECT_SOURCE_DIR}/content/device")
  include(GoogleTest)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT ${ARG_TIMEOUT})
endfunction()

# gf_bench(NAME [DEPS targets...]): one Google Benchmark executable.
function(gf_bench name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main)
  target_compile_definitions(${name} PRIVATE GF_CONTENT_DIR="${PROJECT_BINARY_DIR}/content/demo-out"
                             GF_GAME_CONTENT_DIR="${PROJECT_BINARY_DIR}/content/out"
                             GF_DEVICE_PROFILES_DIR="${PROJECT_SOURCE_DIR}/content/device")
endfunction()

# Adds every immediate subfolder that has a CMakeLists.txt, so new folders need no edit here.
function(gf_add_subfolders)
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child IN LISTS children)
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${child} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()
