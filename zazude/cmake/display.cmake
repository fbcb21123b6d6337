# The display: the driver, its sources, the reshow chart window.
tallix_test(zazude_display_tests
  SOURCES forms/tests/DisplayWindowTest.cpp forms/tests/DisplayDriverTest.cpp
  LIBS tallix_zazudeforms)

tallix_test(zazude_display_pictures_tests
  SOURCES forms/tests/ReshowSuite.h forms/tests/DisplayPicturesTest.cpp
  LIBS tallix_zazudeforms tallix_dde
  PROGRAMS slidehost deskbroker)

tallix_test(zazude_display_process_tests
  SOURCES forms/tests/ReshowSuite.h forms/tests/DisplayProcessTest.cpp
  LIBS tallix_zazudeforms tallix_dde
  PROGRAMS slidehost padhost deskbroker Zazude vote)
