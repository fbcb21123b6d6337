# Stored results: the votes.rec readers, the keypad groups, the run lists and the chooser of
# earlier runs.
tallix_test(zazude_results_tests
  SOURCES tests/ResultsReaderTest.cpp tests/ResultsRunsTest.cpp
  LIBS tallix_zazude)
tallix_test(zazude_results_forms_tests
  SOURCES forms/tests/ResultsChooserTest.cpp
  LIBS tallix_zazudeforms)
tallix_bench(zazude_results_bench
  SOURCES ${PROJECT_SOURCE_DIR}/bench/zazude/ResultsBench.cpp
  LIBS tallix_zazude)
tallix_test(zazude_results_process_tests
  SOURCES forms/tests/ReshowSuite.h forms/tests/ResultsProcessTest.cpp
  LIBS tallix_zazudeforms tallix_ppt tallix_dde tallix_desk
  PROGRAMS slidehost padhost vote Zazude deskbroker)
