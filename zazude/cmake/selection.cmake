# The vote selection family and the definition dialog; the selection rules in the logic.
tallix_test(zazude_selection_tests
  SOURCES forms/tests/SelectionFamilyTest.cpp forms/tests/SelectionSetupTest.cpp
  LIBS tallix_zazudeforms)
tallix_test(zazude_selection_process_tests
  SOURCES forms/tests/SelectionProcessTest.cpp
  LIBS tallix_zazudeforms tallix_dde
  PROGRAMS Zazude slidehost padhost deskbroker)
