# The quick reshow: the chooser, its slide and its definition.
list(APPEND ZAZUDE_SOURCES PeekChart.cpp PeekChart.h)

tallix_test(zazude_peekchart_tests
  SOURCES forms/tests/PeekChartLinesTest.cpp
  LIBS tallix_zazude)
