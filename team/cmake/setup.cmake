# The team quiz set-up dialog and wizard (SETUP and WIZARD modes), the team editing both carry
# and the hand-over to the layout editor.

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
