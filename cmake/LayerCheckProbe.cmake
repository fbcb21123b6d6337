# The project of the layer check's tests (cmake/Layers.cmake), copied into the build as its
# CMakeLists.txt: a logic library, a forms library, a library outside forms/ that may be named,
# and one of rirare's. The case's options say what each links, which one the list names and what
# the logic library includes.
cmake_minimum_required(VERSION 3.25)
project(tallix_layer_check_probe LANGUAGES CXX)
find_package(Qt6 REQUIRED COMPONENTS Core Gui Widgets)
include(${TALLIX_CMAKE_DIR}/Layers.cmake)

set(TALLIX_GUI_LIBRARIES_FILE ${CMAKE_BINARY_DIR}/gui-libraries.txt)
file(WRITE ${TALLIX_GUI_LIBRARIES_FILE} "# the case's list\n")
if(PROBE_NAMED)
  file(APPEND ${TALLIX_GUI_LIBRARIES_FILE} "${PROBE_NAMED}  named by the case\n")
endif()
file(WRITE ${CMAKE_BINARY_DIR}/plain.cpp "int probePlain() { return 0; }\n")
file(WRITE ${CMAKE_BINARY_DIR}/widget.cpp "#include <QtWidgets/QWidget>\n")

# probe_library(name [links...]): a library of the current folder, recorded as the suite's are.
function(probe_library name)
  set(source ${CMAKE_BINARY_DIR}/plain.cpp)
  if(name STREQUAL "tallix_probe_logic" AND PROBE_LOGIC_INCLUDES_WIDGET)
    set(source ${CMAKE_BINARY_DIR}/widget.cpp)
  endif()
  add_library(${name} STATIC ${source})
  target_link_libraries(${name} PUBLIC Qt6::Core ${ARGN})
  set_property(GLOBAL APPEND PROPERTY TALLIX_LIBRARIES ${name})
endfunction()

foreach(folder_library "panel/forms|tallix_probe_panelforms|Qt6::Widgets" "shown|tallix_probe_shown|Qt6::Gui"
    "logic|tallix_probe_logic|${PROBE_LOGIC_LINKS}" "rirare/logic|tallix_probe_rirare|${PROBE_RIRARE_LINKS}")
  string(REPLACE "|" ";" parts "${folder_library}")
  list(GET parts 0 folder)
  list(GET parts 1 library)
  list(GET parts 2 links)
  file(WRITE ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/CMakeLists.txt "probe_library(${library} ${links})\n")
  add_subdirectory(${folder})
endforeach()
tallix_check_layers()
