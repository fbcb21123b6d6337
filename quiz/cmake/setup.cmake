# The quiz set-up dialog and the quiz wizard (SETUP and WIZARD modes).

tallix_test(quiz_setup_tests
  SOURCES tests/QuizVoteListTest.cpp
  LIBS tallix_quiz)
tallix_test(quiz_setup_forms_tests
  SOURCES forms/tests/QuizSetupFormTest.cpp
  LIBS tallix_quizforms)
tallix_test(quiz_setup_process_tests
  SOURCES forms/tests/QuizSuite.h forms/tests/QuizSetupProcessTest.cpp
  LIBS tallix_quizforms tallix_dde
  PROGRAMS Quiz padhost slidehost deskbroker)
