# The quick reshow: the chooser, its slide and its definition.
tallix_test(zazude_peekchart_tests
  SOURCES forms/tests/PeekChartLinesTest.cpp
  LIBS tallix_zazude)

tallix_test(zazude_peekchart_form_tests
  SOURCES forms/tests/PeekChartFormTest.cpp
  LIBS tallix_zazudeforms
  PROGRAMS slidehost)

tallix_test(zazude_peekchart_process_tests
  SOURCES forms/tests/PeekChartProcessTest.cpp
  LIBS tallix_zazudeforms
  PROGRAMS Zazude vote padhost slidehost deskbroker)
