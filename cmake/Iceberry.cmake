# Shared build settings and the helpers every folder uses.

add_library(iceberry_options INTERFACE)
target_compile_options(iceberry_options INTERFACE -Wall -Wextra -Wpedantic
  # g++ 12 reports false -Wrestrict hits inside std::string concatenation (GCC bug 105329).
  $<$<CXX_COMPILER_ID:GNU>:-Wno-restrict>)
if(ICEBERRY_WERROR)
  target_compile_options(iceberry_options INTERFACE -Werror)
endif()
target_include_directories(iceberry_options INTERFACE ${PROJECT_SOURCE_DIR}/src)

# iceberry_library(NAME DIR dir DEPS ...): a static library of every .cpp under src/<dir>.
# A folder without sources yet becomes an interface library, so it can be linked all the same.
function(iceberry_library name)
  cmake_parse_arguments(ARG "" "DIR" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${ARG_DIR}/*.cpp)
  if(sources)
    add_library(${name} STATIC ${sources})
    target_link_libraries(${name} PUBLIC iceberry_options ${ARG_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE iceberry_options ${ARG_DEPS})
  endif()
endfunction()

# iceberry_tests(NAME DIR dir LIBS ...): one GoogleTest program of every .cpp under tests/<dir>.
function(iceberry_tests name)
  cmake_parse_arguments(ARG "" "DIR" "LIBS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${ARG_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources} ${PROJECT_SOURCE_DIR}/tests/support/TestMain.cpp)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} iceberry_test_support GTest::gtest GTest::gmock)
  # The test programs give themselves a temporary home and dummy SDL drivers (tests/support/TestMain.cpp).
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST)
endfunction()
