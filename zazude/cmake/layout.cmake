# The layout windows: one chart per vote placed over the slide show, and the 3D view editor.
tallix_test(zazude_layout_tests
  SOURCES forms/tests/LayoutTestFixture.h forms/tests/LayoutWindowsTest.cpp
    forms/tests/Layout3DViewTest.cpp forms/tests/LayoutPictureTest.cpp
  LIBS tallix_zazudeforms)
tallix_test(zazude_layout_process_tests
  SOURCES forms/tests/LayoutProcessTest.cpp
  LIBS tallix_zazudeforms
  PROGRAMS Zazude slidehost padhost deskbroker)
tallix_bench(zazude_layout_bench
  SOURCES ${PROJECT_SOURCE_DIR}/bench/zazudelayout/LayoutTickBench.cpp
  LIBS tallix_zazudeforms)
