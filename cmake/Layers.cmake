# The layers the build keeps: a library outside a forms/ folder builds on Qt Core alone, so that
# logic never reaches a window or a painting type. tallix_check_layers() fails the configuration
# when one links Qt Gui or Widgets, directly or through what it links, unless
# cmake/gui-libraries.txt names it with its reason.

# The targets a target links, directly or through the libraries it links.
function(tallix_linked_closure target out)
  set(seen "")
  set(next ${target})
  while(next)
    list(POP_FRONT next current)
    set(links "")
    if(current STREQUAL target)
      get_target_property(direct ${current} LINK_LIBRARIES)
      if(direct)
        list(APPEND links ${direct})
      endif()
    endif()
    get_target_property(interface ${current} INTERFACE_LINK_LIBRARIES)
    if(interface)
      list(APPEND links ${interface})
    endif()
    foreach(link IN LISTS links)
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" link "${link}")
      if(NOT TARGET "${link}" OR link IN_LIST seen)
        continue()
      endif()
      get_target_property(aliased ${link} ALIASED_TARGET)
      if(aliased)
        set(link ${aliased})
      endif()
      if(NOT link IN_LIST seen)
        list(APPEND seen ${link})
        list(APPEND next ${link})
      endif()
    endforeach()
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

# The libraries outside forms/ folders, less those cmake/gui-libraries.txt names, each checked
# twice: its links may not reach Qt Gui or Widgets, and its sources may not name their headers by
# module (<QtWidgets/QWidget>), which the core base's include folders would otherwise let through.
function(tallix_check_layers)
  if(NOT TALLIX_GUI_LIBRARIES_FILE)
    set(TALLIX_GUI_LIBRARIES_FILE ${PROJECT_SOURCE_DIR}/cmake/gui-libraries.txt)
  endif()
  file(STRINGS ${TALLIX_GUI_LIBRARIES_FILE} entries REGEX "^[a-z]")
  set(allowed "")
  foreach(entry IN LISTS entries)
    string(REGEX MATCH "^[^ ]+" name "${entry}")
    list(APPEND allowed ${name})
  endforeach()
  get_property(libraries GLOBAL PROPERTY TALLIX_LIBRARIES)
  set(faults "")
  foreach(library IN LISTS libraries)
    get_target_property(dir ${library} SOURCE_DIR)
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${dir})
    if("/${folder}/" MATCHES "/forms/")
      continue()
    endif()
    if(library IN_LIST allowed)
      if(folder MATCHES "^rirare/")
        list(APPEND faults "${library} (${folder}/): rirare's logic has no window layer")
      endif()
      continue()
    endif()
    tallix_linked_closure(${library} linked)
    foreach(qt Qt6::Gui Qt6::Widgets)
      if(qt IN_LIST linked)
        # The first library it links that brings it, to say where to look.
        set(through "")
        get_target_property(direct ${library} LINK_LIBRARIES)
        foreach(link IN LISTS direct)
          if(TARGET "${link}" AND NOT through)
            tallix_linked_closure(${link} below)
            if(link STREQUAL qt)
              set(through " ")
            elseif(qt IN_LIST below)
              set(through " through ${link}")
            endif()
          endif()
        endforeach()
        string(STRIP "${library} (${folder}/) links ${qt}${through}" fault)
        list(APPEND faults "${fault}")
        break()
      endif()
    endforeach()
    get_target_property(sources ${library} SOURCES)
    foreach(source IN LISTS sources)
      if(NOT IS_ABSOLUTE ${source})
        set(source ${dir}/${source})
      endif()
      if(EXISTS ${source})
        file(STRINGS ${source} found REGEX "^[ \t]*#[ \t]*include[ \t]*<Qt(Gui|Widgets|PrintSupport|Multimedia)/")
        if(found)
          file(RELATIVE_PATH shown ${PROJECT_SOURCE_DIR} ${source})
          list(APPEND faults "${shown} includes a window or painting header: ${found}")
        endif()
      endif()
    endforeach()
  endforeach()
  if(faults)
    list(JOIN faults "\n  " text)
    message(FATAL_ERROR "Libraries outside a forms/ folder build on Qt Core alone (cmake/Layers.cmake):\n  ${text}\n"
      "Move the windows or pictures into the folder's forms/, or name the library with its reason in "
      "${TALLIX_GUI_LIBRARIES_FILE}.")
  endif()
endfunction()

# The tests of it: a library of a logic folder whose source includes a widget or a QtGui header
# fails to compile (each probe is built only by its test), and the check refuses the faults a
# small project (cmake/LayerCheckProbe.cmake) makes, case by case.
function(tallix_layer_probes)
  if(NOT TALLIX_BUILD_TESTS)
    return()
  endif()
  set(probe ${CMAKE_BINARY_DIR}/layer-check-probe)
  # case | options (a comma between two) | what the configuration says
  set(cases
    "logic_through_forms|-DPROBE_LOGIC_LINKS=tallix_probe_panelforms|tallix_probe_logic .logic/. links Qt6::Gui through tallix_probe_panelforms"
    "unnamed_gui|-DPROBE_LOGIC_LINKS=tallix_probe_shown|tallix_probe_shown .shown/. links Qt6::Gui"
    "logic_through_named|-DPROBE_LOGIC_LINKS=tallix_probe_shown,-DPROBE_NAMED=tallix_probe_shown|tallix_probe_logic .logic/. links Qt6::Gui through tallix_probe_shown"
    "named_alone|-DPROBE_NAMED=tallix_probe_shown|Generating done"
    "rirare_named|-DPROBE_NAMED=tallix_probe_rirare,-DPROBE_RIRARE_LINKS=Qt6::Widgets|rirare's logic has no window layer"
    "module_include|-DPROBE_LOGIC_INCLUDES_WIDGET=ON|widget.cpp includes a window or painting header")
  foreach(entry IN LISTS cases)
    string(REPLACE "|" ";" fields "${entry}")
    list(GET fields 0 name)
    list(GET fields 1 options)
    list(GET fields 2 expected)
    string(REPLACE "," ";" options "${options}")
    # Each case its own source folder: the probe writes its folders' CMakeLists.txt there, and
    # cases run side by side.
    configure_file(${PROJECT_SOURCE_DIR}/cmake/LayerCheckProbe.cmake ${probe}/${name}/CMakeLists.txt COPYONLY)
    add_test(NAME layers_check_${name}
      COMMAND ${CMAKE_COMMAND} -S ${probe}/${name} -B ${probe}-${name} -G ${CMAKE_GENERATOR}
        -DTALLIX_CMAKE_DIR=${PROJECT_SOURCE_DIR}/cmake ${options})
    set_tests_properties(layers_check_${name} PROPERTIES PASS_REGULAR_EXPRESSION "${expected}")
  endforeach()
  foreach(header QWidget QColor QImage)
    set(source ${CMAKE_BINARY_DIR}/layer-probes/${header}InLogic.cpp)
    file(WRITE ${source} "#include <${header}>\n")
    set(probe tallix_${header}_in_logic_testing)
    add_library(${probe} STATIC EXCLUDE_FROM_ALL ${source})
    target_link_libraries(${probe} PRIVATE tallix_core_base)
    set_target_properties(${probe} PROPERTIES AUTOMOC OFF UNITY_BUILD OFF)
    add_test(NAME layers_${header}_include_fails_in_logic
      COMMAND ${CMAKE_COMMAND} --build ${CMAKE_BINARY_DIR} --target ${probe})
    # The missing header in GCC's words or clang's. One build in the folder at a time: two would share
    # ninja's logs.
    set_tests_properties(layers_${header}_include_fails_in_logic PROPERTIES
      PASS_REGULAR_EXPRESSION "${header}(: No such file|' file not found)" RESOURCE_LOCK tallix_build_folder)
  endforeach()
endfunction()
