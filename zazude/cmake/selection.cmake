# The vote selection family and the definition dialog; the selection rules in the logic.
list(APPEND ZAZUDE_SOURCES VoteSelectionRules.cpp VoteSelectionRules.h)
list(APPEND ZAZUDE_FORMS_SOURCES forms/VoteSelection.cpp forms/VoteSelection.h forms/VoteSetup.cpp forms/VoteSetup.h
  forms/ReshowSave.cpp forms/ReshowSave.h)
tallix_test(zazude_selection_tests
  SOURCES forms/tests/SelectionFamilyTest.cpp forms/tests/SelectionSetupTest.cpp
  LIBS tallix_zazudeforms)
tallix_test(zazude_selection_process_tests
  SOURCES forms/tests/SelectionProcessTest.cpp
  LIBS tallix_zazudeforms tallix_dde
  PROGRAMS Zazude slidehost padhost deskbroker)
