# The wizard, the slide builder and the chart layout.
tallix_test(zazude_wizard_tests
  SOURCES tests/ChartGridTest.cpp
  LIBS tallix_zazude)

tallix_test(zazude_wizard_form_tests
  SOURCES forms/tests/WizardTestSupport.h forms/tests/WizardStepsTest.cpp forms/tests/WizardSlideTest.cpp
  LIBS tallix_zazudeforms
  PROGRAMS slidehost deskbroker)

tallix_test(zazude_wizard_process_tests
  SOURCES forms/tests/WizardTestSupport.h forms/tests/WizardProcessTest.cpp forms/tests/ReshowSuite.h
  LIBS tallix_zazudeforms
  PROGRAMS Zazude slidehost padhost deskbroker)
