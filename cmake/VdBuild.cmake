# Build helpers shared by every folder of the project.

find_program(VD_CCACHE ccache)
if(VD_CCACHE)
  set(CMAKE_C_COMPILER_LAUNCHER "${VD_CCACHE}")
  set(CMAKE_CXX_COMPILER_LAUNCHER "${VD_CCACHE}")
endif()

add_compile_options(-Wall -Wextra)
# GCC 12 reports -Wrestrict on std::string's own copies when optimising (GCC bug 105329), a
# false alarm that would hide real warnings in the release build.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  add_compile_options(-Wno-restrict)
endif()

if(VD_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

# vd_add_host_library(NAME [DEPS dep...])
# A component of the host: a shared library built from every source file of the calling
# folder. Host components are the platform the modules run on, so they keep default
# symbol visibility; the modules themselves are built with hidden visibility.
function(vd_add_host_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  file(GLOB headers CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.h")
  add_library(${name} SHARED ${sources} ${headers})
  target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}/host")
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

# vd_add_test_suite(NAME [DEPS dep...])
# One GoogleTest program from every source file of the calling folder, registered with CTest.
function(vd_add_test_suite name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}/tests/support")
  target_compile_definitions(${name} PRIVATE VD_TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/tests/data")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "VD_TEST_SUITE=${name}")
endfunction()
