# The team quiz set-up dialog and wizard (SETUP and WIZARD modes), the team editing both carry
# and the hand-over to the layout editor.

target_sources(tallix_teamforms PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/../forms/TeamForm.cpp ${CMAKE_CURRENT_LIST_DIR}/../forms/TeamForm.h
  ${CMAKE_CURRENT_LIST_DIR}/../forms/TeamWizard.cpp ${CMAKE_CURRENT_LIST_DIR}/../forms/TeamWizard.h
  ${CMAKE_CURRENT_LIST_DIR}/../forms/TeamEditor.cpp ${CMAKE_CURRENT_LIST_DIR}/../forms/TeamEditor.h
  ${CMAKE_CURRENT_LIST_DIR}/../forms/TeamLayoutEditor.cpp ${CMAKE_CURRENT_LIST_DIR}/../forms/TeamLayoutEditor.h)
target_link_libraries(tallix_teamforms PUBLIC tallix_setupforms)

tallix_test(team_editing_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/../tests/TeamEditingTest.cpp
  LIBS tallix_team)
tallix_test(team_setup_forms_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/../forms/tests/TeamSetupFormTest.cpp
  LIBS tallix_teamforms
  PROGRAMS deskbroker)
tallix_test(team_setup_process_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/../forms/tests/TeamSetupProcessTest.cpp
  LIBS tallix_teamforms tallix_dde
  PROGRAMS team padhost slidehost deskbroker)
