# Build helpers shared by every folder of the project.

find_program(VD_CCACHE ccache)
if(VD_CCACHE)
  set(CMAKE_C_COMPILER_LAUNCHER "${VD_CCACHE}")
  set(CMAKE_CXX_COMPILER_LAUNCHER "${VD_CCACHE}")
endif()

add_compile_options(-Wall -Wextra)

# lld links the programs and libraries several times faster than the default linker.
include(CheckLinkerFlag)
check_linker_flag(CXX "-fuse-ld=lld" VD_HAVE_LLD)
if(VD_HAVE_LLD)
  add_link_options(-fuse-ld=lld)
endif()

# GCC 12 reports -Wrestrict on std::string's own copies when optimising (GCC bug 105329), a
# false alarm that would hide real warnings in the release build.
# The modules export functions under undecorated names that return class objects (CString), as
# their callers expect; clang (the fuzz build) warns of every such declaration. The drawing
# store's allocators free with the size they allocated (sized deallocation, standard since
# C++14), which clang before version 19 declares only when asked.
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  add_compile_options(-Wno-return-type-c-linkage -fsized-deallocation)
endif()
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  add_compile_options(-Wno-restrict)
endif()

# Unity builds: each target compiles its sources in batches, one translation unit per batch, so
# the headers every file includes (the host's, the standard library's, GoogleTest's) are read
# and compiled once per batch instead of once per file. For cold builds (CI, release); local
# edit-compile cycles are faster without (the debug preset).
set(VD_UNITY_BATCH_SIZE 16 CACHE STRING "Source files per batch of a unity build (0: one batch per target)")
# Test programs take larger batches: their files all include GoogleTest and the same host
# headers and instantiate the same templates, which every batch parses and compiles again
# (about a quarter of a test program's sanitizer build at 16 files a batch). A batch of 32
# test files takes about 1 GB to compile under the sanitizers.
set(VD_TEST_UNITY_BATCH_SIZE 32 CACHE STRING "Source files per batch of a test program's unity build (0: one batch per program)")
if(VD_UNITY_BUILD)
  set(CMAKE_UNITY_BUILD ON)
  set(CMAKE_UNITY_BUILD_BATCH_SIZE ${VD_UNITY_BATCH_SIZE})
  # GCC warns of a class with a base in an anonymous namespace when the class is not in the
  # main file, against definitions repeated across translation units; in a batch every source
  # file is an included file, and it is compiled once.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-subobject-linkage)
  endif()
endif()

# The optimisation of the test programs' own translation units, when set (the ci-release preset
# sets -O0): mostly expanded test macros, they cost most of an optimised build, while the faults
# that only optimised code shows lie in the code under test, in the libraries and modules, which
# keeps the build type's level.
set(VD_TEST_OPTIMIZE "" CACHE STRING "Optimisation flag of the test programs' own code in optimised builds (empty: the build type's)")

# vd_unity_apart(FILE...)
# Source files of the calling folder that a unity build compiles on their own, because they
# define file-local names that other files of their target define too. Test files need no
# entry: each keeps its cases and helpers in a namespace named after the file.
function(vd_unity_apart)
  set_source_files_properties(${ARGN} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()

if(VD_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

# Shared libraries resolve every symbol when linked (LINKER:--no-undefined), as DLLs do; clang
# links its sanitizer runtimes into the program alone, so in the fuzz build the libraries
# leave the sanitizers' symbols to the program that loads them.
if(VD_BUILD_FUZZ)
  set(VD_NO_UNDEFINED "")
else()
  set(VD_NO_UNDEFINED "LINKER:--no-undefined")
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
# One GoogleTest program from every source file of the calling folder, registered with CTest as
# one test: the program runs all its cases in one process (starting a process that loads the
# sanitizer runtime and the host's libraries costs more than most cases), and CTest shows its
# output when a case fails, the failing cases named by GoogleTest. Run one case with
# `bin/NAME --gtest_filter=Suite.Case`.
function(vd_add_test_suite name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}/tests/support")
  # Tests that draw windows or views save PNGs of them under test-pictures/ (TestPicture.h).
  target_compile_definitions(${name} PRIVATE VD_TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/tests/data"
                                             VD_TEST_PICTURE_DIR="${CMAKE_BINARY_DIR}/test-pictures")
  set_target_properties(${name} PROPERTIES UNITY_BUILD_BATCH_SIZE ${VD_TEST_UNITY_BATCH_SIZE})
  if(VD_TEST_OPTIMIZE AND NOT CMAKE_BUILD_TYPE STREQUAL "Debug")
    target_compile_options(${name} PRIVATE ${VD_TEST_OPTIMIZE})
  endif()
  add_test(NAME ${name} COMMAND ${name})
  # Qt runs offscreen in every test. The whole output shows which case was running when a
  # program crashed.
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "VD_TEST_SUITE=${name};QT_QPA_PLATFORM=offscreen")
endfunction()

# vd_host_libraries(OUT_VAR)
# The host's component libraries defined so far, bottom first: what a module or the host
# program links against.
function(vd_host_libraries out_var)
  set(libraries)
  foreach(component win mfc rx ge gi db ed ui gs)
    if(TARGET vdhost_${component})
      list(APPEND libraries vdhost_${component})
    endif()
  endforeach()
  set(${out_var} ${libraries} PARENT_SCOPE)
endfunction()

# vd_add_module(NAME ARX|DBX [DEPS dep...] [OUTPUT_DIR dir])
# A module of the system: a shared library built from every source file of the calling
# folder, whose file name is exactly NAME.arx or NAME.dbx and is also its SONAME, so modules
# link against each other and the host loads them by that one name. Hidden visibility: a
# module exports only what its export macro marks; VD_EXPORT_<NAME> (upper case) is defined
# while it is built. RUNPATH $ORIGIN lets it find the modules it links against beside it.
# Modules go into the build's bin/ folder, where vdhost looks for them, unless OUTPUT_DIR
# names another folder.
function(vd_add_module name kind)
  cmake_parse_arguments(ARG "" "OUTPUT_DIR" "DEPS" ${ARGN})
  if(kind STREQUAL "ARX")
    set(suffix ".arx")
  elseif(kind STREQUAL "DBX")
    set(suffix ".dbx")
  else()
    message(FATAL_ERROR "vd_add_module(${name}): the kind must be ARX or DBX, not '${kind}'")
  endif()
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  file(GLOB headers CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.h")
  if(NOT sources)
    message(FATAL_ERROR "vd_add_module(${name}): no source file in ${CMAKE_CURRENT_SOURCE_DIR}")
  endif()
  add_library(${name} SHARED ${sources} ${headers})
  string(MAKE_C_IDENTIFIER "${name}" export_name)
  string(TOUPPER "VD_EXPORT_${export_name}" export_macro)
  set_target_properties(${name} PROPERTIES
    PREFIX ""
    SUFFIX "${suffix}"
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON
    BUILD_RPATH "$ORIGIN"
    INSTALL_RPATH "$ORIGIN")
  if(ARG_OUTPUT_DIR)
    set_target_properties(${name} PROPERTIES LIBRARY_OUTPUT_DIRECTORY "${ARG_OUTPUT_DIR}")
  else()
    # A module of the bin/ folder is one the host program loads: the demo target builds it.
    set_property(GLOBAL APPEND PROPERTY VD_HOST_MODULES ${name})
  endif()
  # The SONAME is the file name (CMake gives a library without VERSION its file name as
  # SONAME); RUNPATH rather than RPATH, and every symbol resolved when the module is linked,
  # as a DLL's imports are. Every module it names as a dependency stays a needed library even
  # when no symbol of it is used yet (the toolchain links --as-needed by default): a module's
  # dependencies are loaded with it, as a DLL's imports are, and so register their names before
  # the module looks them up.
  target_link_options(${name} PRIVATE "LINKER:--enable-new-dtags" "LINKER:--no-as-needed" ${VD_NO_UNDEFINED})
  # GCC marks some inline statics as process-wide unique symbols, and the loader then never
  # unmaps the library: an unloaded module would keep its globals for the next load. Without
  # them a module holds its own copies, as a DLL does, and leaves the process when unloaded.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${name} PRIVATE -fno-gnu-unique)
  endif()
  target_compile_definitions(${name} PRIVATE ${export_macro})
  target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}/host")
  vd_host_libraries(host_libraries)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${host_libraries})
endfunction()
