# The quiz's printed results, results workbook and participant workbook: their logic joins the
# quiz library, their runs the forms; the tests cover both and the programs end to end.

target_sources(tallix_quiz PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/../QuizPrintout.cpp ${CMAKE_CURRENT_LIST_DIR}/../QuizPrintout.h
  ${CMAKE_CURRENT_LIST_DIR}/../QuizResultsWorkbook.cpp ${CMAKE_CURRENT_LIST_DIR}/../QuizResultsWorkbook.h)
target_link_libraries(tallix_quiz PUBLIC tallix_workbook)

target_sources(tallix_quizforms PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/../forms/QuizOutputs.h
  ${CMAKE_CURRENT_LIST_DIR}/../forms/SavedFileOpener.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../forms/PrintQuizResults.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../forms/ExportQuizResults.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../forms/ParticipantList.cpp)
# The participant workbook is the controller's own model of it.
target_link_libraries(tallix_quizforms PUBLIC tallix_controller Qt6::PrintSupport)

tallix_test(quiz_outputs_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/../tests/QuizOutputsTest.cpp
  LIBS tallix_quiz)
tallix_test(quiz_outputs_forms_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/../forms/tests/QuizOutputsFormsTest.cpp
  LIBS tallix_quizforms
  PROGRAMS deskbroker)
tallix_test(quiz_outputs_process_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/../forms/tests/QuizOutputsProcessTest.cpp
  LIBS tallix_quizforms tallix_dde
  PROGRAMS Quiz padhost slidehost deskbroker)
