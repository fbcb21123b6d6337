# The wizard, the slide builder and the chart layout.
list(APPEND ZAZUDE_SOURCES ChartGrid.cpp ChartGrid.h)
list(APPEND ZAZUDE_FORMS_SOURCES forms/Wizard.cpp forms/Wizard.h forms/SlideBuilder.cpp forms/SlideBuilder.h
  forms/TemplateDisplay.cpp forms/TemplateDisplay.h)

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
