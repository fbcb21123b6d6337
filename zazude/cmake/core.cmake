# Start-up, the command line, the window services, the controller link, the end of a reshow.

tallix_test(zazude_core_tests
  SOURCES tests/CoreCommandLineTest.cpp
  LIBS tallix_zazude)
tallix_test(zazude_core_forms_tests
  SOURCES forms/tests/CoreWindowsTest.cpp forms/tests/CoreEndTest.cpp
  LIBS tallix_zazudeforms
  PROGRAMS deskbroker)
tallix_test(zazude_core_process_tests
  SOURCES forms/tests/CoreProcessTest.cpp
  LIBS tallix_zazudeforms
  PROGRAMS Zazude padhost slidehost deskbroker)

tallix_eyes_test(zazude_eyes_tests
  SOURCES forms/tests/ZazudeEyes.cpp
  LIBS tallix_zazudeforms)
