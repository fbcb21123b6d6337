# The quiz's printed results, results workbook and participant workbook: their logic joins the
# quiz library, their runs the forms; the tests cover both and the programs end to end.

tallix_test(quiz_outputs_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/../tests/QuizOutputsTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/../forms/tests/QuizOutputsFormsTest.cpp
  LIBS tallix_quizforms
  PROGRAMS deskbroker)
tallix_test(quiz_outputs_process_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/../forms/tests/QuizOutputsProcessTest.cpp
  LIBS tallix_quizforms tallix_dde
  PROGRAMS Quiz padhost slidehost deskbroker)
