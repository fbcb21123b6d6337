# The reshow definition file as the forms save and read it; the reshow sample's process fixture.
tallix_test(zazude_format_sample_tests
  SOURCES forms/tests/ReshowSuite.h forms/tests/FormatReshowSampleTest.cpp
  LIBS tallix_formats tallix_ppt tallix_dde tallix_desk
  PROGRAMS slidehost padhost deskbroker)
