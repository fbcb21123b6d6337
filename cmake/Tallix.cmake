# Build helpers: every target of the suite is made through one of these functions, so that all
# share one set of compile flags and so one precompiled header.

# Each target's sources are compiled a few at a time as one unit: the headers they share are read
# and their templates instantiated once per batch instead of once per file.
option(TALLIX_UNITY "Compile each target's sources in batches" ON)
if(TALLIX_UNITY)
  set(CMAKE_UNITY_BUILD ON)
  set(CMAKE_UNITY_BUILD_BATCH_SIZE 16)
endif()

# The fuzz build instruments everything with the fuzz targets' sanitizers.
if(TALLIX_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "TALLIX_FUZZ needs clang")
  endif()
  add_compile_options(-fsanitize=address,undefined,fuzzer-no-link -fno-sanitize-recover=undefined
    -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

# lld links the suite's many programs and tests in about a third of the default linker's time.
find_program(TALLIX_LLD ld.lld)
if(TALLIX_LLD)
  add_link_options(-fuse-ld=lld)
endif()

# Meta-object code is generated only for targets whose own sources declare Qt objects: the scan
# of the others costs a build step each for nothing. Where only sources declare them (they include
# their own meta-object code), the target's file of header meta-object code is empty and compiled
# without the precompiled header, whose loading costs each such file seconds for nothing.
function(tallix_moc_where_needed target)
  get_target_property(sources ${target} SOURCES)
  get_target_property(dir ${target} SOURCE_DIR)
  set(moc OFF)
  foreach(source IN LISTS sources)
    if(NOT IS_ABSOLUTE ${source})
      set(source ${dir}/${source})
    endif()
    get_filename_component(stem ${source} NAME_WLE)
    get_filename_component(folder ${source} DIRECTORY)
    foreach(file ${source} ${folder}/${stem}.h)
      if(EXISTS ${file})
        file(STRINGS ${file} found REGEX "Q_OBJECT|Q_GADGET|Q_NAMESPACE|\\.moc\"")
        if(found AND file MATCHES "\\.h$")
          return()
        elseif(found)
          set(moc ON)
        endif()
      endif()
    endforeach()
  endforeach()
  if(moc)
    get_target_property(bin ${target} BINARY_DIR)
    set_source_files_properties(${bin}/${target}_autogen/mocs_compilation.cpp
      TARGET_DIRECTORY ${target} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
  else()
    set_target_properties(${target} PROPERTIES AUTOMOC OFF)
  endif()
endfunction()

# Three bases, one a layer: the core (Qt Core only) for logic, the gui one (QtGui: painting,
# pictures, fonts) and the widgets one (windows). A library takes the core unless its folder is a
# forms/ folder or its declaration names its kind, so a window header in a logic folder does not
# compile.
add_library(tallix_core_base INTERFACE)
target_link_libraries(tallix_core_base INTERFACE Qt6::Core)
configure_file(${CMAKE_CURRENT_LIST_DIR}/Version.h.in ${PROJECT_BINARY_DIR}/generated/tallix/Version.h)
target_include_directories(tallix_core_base INTERFACE ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/generated)
# The suite's own code builds without a warning: one fails the build, so none creeps in.
option(TALLIX_WERROR "Turn warnings in the suite's own code into errors" ON)
target_compile_options(tallix_core_base INTERFACE -Wall -Wextra $<$<BOOL:${TALLIX_WERROR}>:-Werror>)
# GCC collects its garbage from a heap of 128 MiB on: a tenth of a test file's compile time. Half
# a GiB keeps nearly every file from collecting at all, for a little more memory.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  target_compile_options(tallix_core_base INTERFACE --param=ggc-min-heapsize=524288)
endif()
add_library(tallix_gui_base INTERFACE)
target_link_libraries(tallix_gui_base INTERFACE tallix_core_base Qt6::Gui)
add_library(tallix_base INTERFACE)
target_link_libraries(tallix_base INTERFACE tallix_gui_base Qt6::Widgets)

# The precompiled headers: the core one, which the gui base's libraries reuse too (its flags differ
# only by definitions it does not read), and one with the common widgets for windows.
add_library(tallix_pch STATIC ${CMAKE_CURRENT_LIST_DIR}/pch.cpp)
target_link_libraries(tallix_pch PUBLIC tallix_core_base)
target_precompile_headers(tallix_pch PRIVATE ${CMAKE_CURRENT_LIST_DIR}/pch.h)
add_library(tallix_pch_widgets STATIC ${CMAKE_CURRENT_LIST_DIR}/pch.cpp)
target_link_libraries(tallix_pch_widgets PUBLIC tallix_base)
target_precompile_headers(tallix_pch_widgets PRIVATE ${CMAKE_CURRENT_LIST_DIR}/pch_widgets.h)
set_target_properties(tallix_pch tallix_pch_widgets PROPERTIES AUTOMOC OFF)

if(TALLIX_BUILD_TESTS)
  add_library(tallix_pch_test STATIC ${CMAKE_CURRENT_LIST_DIR}/pch.cpp)
  # Qt6::Test defines a per-target QT_TESTCASE_BUILDDIR, which would keep the tests from sharing
  # one precompiled header; its include paths and library are taken without it.
  add_library(tallix_test_base INTERFACE)
  target_link_libraries(tallix_test_base INTERFACE tallix_base Qt6::Network Qt6::SerialPort $<LINK_ONLY:Qt6::Test>
    GTest::gtest GTest::gmock)
  target_include_directories(tallix_test_base INTERFACE
    $<TARGET_PROPERTY:Qt6::Test,INTERFACE_INCLUDE_DIRECTORIES>)
  target_compile_definitions(tallix_test_base INTERFACE QT_TESTLIB_LIB)
  target_link_libraries(tallix_pch_test PUBLIC tallix_test_base)
  # Test code is compiled without optimisation: it drives the optimised libraries, and its large
  # test bodies take several times longer to optimise than to run.
  target_compile_options(tallix_test_base INTERFACE -O0)
  target_precompile_headers(tallix_pch_test PRIVATE ${CMAKE_CURRENT_LIST_DIR}/pch_test.h)
  set_target_properties(tallix_pch_test PROPERTIES AUTOMOC OFF)
endif()

# tallix_library(name [GUI|WIDGETS] sources...): the static library of one folder, on the core
# base; GUI or WIDGETS names a library that paints or shows windows, which a forms/ folder's is.
function(tallix_library name)
  set(kind core)
  get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  if(folder STREQUAL "forms")
    set(kind widgets)
  endif()
  set(sources ${ARGN})
  list(GET sources 0 first)
  if(first MATCHES "^(GUI|WIDGETS)$")
    string(TOLOWER ${first} kind)
    list(POP_FRONT sources)
  endif()
  add_library(${name} STATIC ${sources})
  set_property(GLOBAL APPEND PROPERTY TALLIX_LIBRARIES ${name})
  tallix_moc_where_needed(${name})
  if(kind STREQUAL "core")
    target_link_libraries(${name} PUBLIC tallix_core_base)
    target_precompile_headers(${name} REUSE_FROM tallix_pch)
  elseif(kind STREQUAL "gui")
    target_link_libraries(${name} PUBLIC tallix_gui_base)
    target_precompile_headers(${name} REUSE_FROM tallix_pch)
  else()
    target_link_libraries(${name} PUBLIC tallix_base)
    target_precompile_headers(${name} REUSE_FROM tallix_pch_widgets)
  endif()
endfunction()

# tallix_program(name sources...): one program of the suite, built into the install folder.
function(tallix_program name)
  add_executable(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE tallix_base tallix_screen_prompt)
  tallix_moc_where_needed(${name})
  target_precompile_headers(${name} REUSE_FROM tallix_pch_widgets)
endfunction()

# Programs that are not the suite's are built outside the install folder (bin/), so that no
# command line of a presentation can name them: the demo in tools/, test helpers (stand-ins and
# peers) in helpers/, which the tests link into their own install folders (testing).
set(TALLIX_TOOL_DIR ${CMAKE_BINARY_DIR}/tools)
set(TALLIX_HELPER_DIR ${CMAKE_BINARY_DIR}/helpers)

# tallix_tool(name sources...): a program of the build that is not part of the suite.
function(tallix_tool name)
  tallix_program(${name} ${ARGN})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${TALLIX_TOOL_DIR})
endfunction()

# tallix_helper(name sources...): a program only tests start.
function(tallix_helper name)
  tallix_program(${name} ${ARGN})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${TALLIX_HELPER_DIR})
endfunction()

# tallix_test(name SOURCES ... LIBS ... [PROGRAMS ...] [COST seconds]): a GoogleTest executable;
# each case runs as its own CTest test with its own temporary install and runtime folders (see
# testing). PROGRAMS names the suite programs the test starts, so that they are built first.
# COST, the time a case takes, has ctest start the cases of a binary of long roads first.
function(tallix_test name)
  if(NOT TALLIX_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(T "" "COST" "SOURCES;LIBS;PROGRAMS" ${ARGN})
  tallix_test_executable(${name} "${T_SOURCES}" "${T_LIBS}" "${T_PROGRAMS}")
  if(NOT T_COST)
    set(T_COST 0)
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
    PROPERTIES TIMEOUT 600 COST ${T_COST} ENVIRONMENT QT_QPA_PLATFORM=offscreen)
endfunction()

# The executable of a test, linked with the test main and built after the programs it starts.
function(tallix_test_executable name sources libs programs)
  add_executable(${name} ${sources})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${TALLIX_TEST_BIN_DIR})
  target_link_libraries(${name} PRIVATE ${libs} tallix_testmain tallix_test_base tallix_screen_prompt)
  tallix_moc_where_needed(${name})
  target_precompile_headers(${name} REUSE_FROM tallix_pch_test)
  if(programs)
    add_dependencies(${name} ${programs})
  endif()
endfunction()

# tallix_bench(name SOURCES ... LIBS ...): a Google Benchmark program under bench/.
function(tallix_bench name)
  if(NOT TALLIX_BUILD_BENCH)
    return()
  endif()
  cmake_parse_arguments(B "" "" "SOURCES;LIBS;PROGRAMS" ${ARGN})
  add_executable(${name} ${B_SOURCES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/benchbin)
  target_link_libraries(${name} PRIVATE ${B_LIBS} tallix_benchmain tallix_base benchmark::benchmark
    tallix_screen_prompt)
  tallix_moc_where_needed(${name})
  target_precompile_headers(${name} REUSE_FROM tallix_pch_widgets)
  if(B_PROGRAMS)
    add_dependencies(${name} ${B_PROGRAMS})
  endif()
endfunction()

# The screens and font sets the presenter's-eyes check looks with: both screen sizes, with every
# installed font (the plain sans-serif font a common desktop has, Liberation Sans, as the default
# where it is installed) and with DejaVu alone.
set(TALLIX_EYES_DIR ${CMAKE_BINARY_DIR}/eyes)
foreach(size 1280x800 1920x1080)
  string(REPLACE "x" ";" wh ${size})
  list(GET wh 0 w)
  list(GET wh 1 h)
  file(WRITE ${TALLIX_EYES_DIR}/screen-${size}.json
    "{\"screens\":[{\"name\":\"eyes\",\"x\":0,\"y\":0,\"width\":${w},\"height\":${h},"
    "\"logicalDpi\":96,\"logicalBaseDpi\":96,\"dpr\":1}]}\n")
endforeach()
file(WRITE ${TALLIX_EYES_DIR}/common-fonts.conf
  "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>\n"
  "  <include ignore_missing=\"yes\">/etc/fonts/fonts.conf</include>\n"
  "  <match target=\"pattern\">\n"
  "    <test name=\"family\"><string>sans-serif</string></test>\n"
  "    <edit name=\"family\" mode=\"prepend_first\"><string>Liberation Sans</string></edit>\n"
  "  </match>\n</fontconfig>\n")
file(WRITE ${TALLIX_EYES_DIR}/dejavu-fonts.conf
  "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>\n"
  "  <dir>/usr/share/fonts/truetype/dejavu</dir>\n"
  "  <cachedir>${TALLIX_EYES_DIR}/fontcache</cachedir>\n"
  "  <include ignore_missing=\"yes\">/etc/fonts/conf.d</include>\n</fontconfig>\n")

# tallix_eyes_test(name SOURCES ... LIBS ... [PROGRAMS ...]): a program's catalogue of windows for
# the presenter's-eyes check (testing/PresenterEyes.h); each entry runs at 1280x800 and
# 1920x1080, with every installed font and with DejaVu alone.
function(tallix_eyes_test name)
  if(NOT TALLIX_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(T "" "" "SOURCES;LIBS;PROGRAMS" ${ARGN})
  tallix_test_executable(${name} "${T_SOURCES}" "${T_LIBS};tallix_eyes_testing_cases;tallix_eyes_testing"
    "${T_PROGRAMS}")
  # One variable names the variant (a test's ENVIRONMENT keeps only one); the eyes test case sets
  # the screen and fonts from it before the application starts.
  foreach(variant 1280x800 1280x800-dejavu 1920x1080 1920x1080-dejavu)
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 TEST_PREFIX "eyes-${variant}/"
      PROPERTIES TIMEOUT 180 ENVIRONMENT TALLIX_EYES_VARIANT=${variant})
  endforeach()
endfunction()

# tallix_add_folders(): adds every folder of the source tree that holds a CMakeLists.txt, parents
# before their subfolders; build folders inside the tree (they hold a CMakeCache.txt) are passed by.
function(tallix_add_folders)
  file(GLOB tops LIST_DIRECTORIES true RELATIVE ${PROJECT_SOURCE_DIR} CONFIGURE_DEPENDS
    ${PROJECT_SOURCE_DIR}/[a-z]*)
  set(lists "")
  foreach(top IN LISTS tops)
    set(path ${PROJECT_SOURCE_DIR}/${top})
    if(IS_DIRECTORY ${path} AND NOT EXISTS ${path}/CMakeCache.txt AND NOT path STREQUAL CMAKE_BINARY_DIR)
      file(GLOB_RECURSE found RELATIVE ${PROJECT_SOURCE_DIR} CONFIGURE_DEPENDS ${path}/CMakeLists.txt)
      list(APPEND lists ${found})
    endif()
  endforeach()
  list(SORT lists)
  foreach(list IN LISTS lists)
    get_filename_component(dir ${list} DIRECTORY)
    add_subdirectory(${dir})
  endforeach()
endfunction()

# tallix_unity_apart(): compiles the sources cmake/unity-apart.txt lists outside the unity batches.
function(tallix_unity_apart)
  if(NOT TALLIX_UNITY)
    return()
  endif()
  file(STRINGS ${PROJECT_SOURCE_DIR}/cmake/unity-apart.txt apart REGEX "^[^#]")
  list(TRANSFORM apart PREPEND ${PROJECT_SOURCE_DIR}/)
  set(dirs ${PROJECT_SOURCE_DIR})
  set(next ${PROJECT_SOURCE_DIR})
  while(next)
    list(POP_FRONT next dir)
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    list(APPEND dirs ${subdirs})
    list(APPEND next ${subdirs})
  endwhile()
  set_source_files_properties(${apart} DIRECTORY ${dirs} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()
