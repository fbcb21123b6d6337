# The quiz set-up dialog and the quiz wizard (SETUP and WIZARD modes).

target_sources(tallix_quiz PRIVATE QuizVoteList.cpp QuizVoteList.h)
target_sources(tallix_quizforms PRIVATE
  forms/QuizForm.cpp forms/QuizForm.h
  forms/QuizWizard.cpp forms/QuizWizard.h
  forms/QuizSetupSteps.cpp forms/QuizSetupSteps.h
  forms/QuizLayoutEditor.cpp forms/QuizLayoutEditor.h)
target_link_libraries(tallix_quizforms PUBLIC tallix_formats tallix_setupforms)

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
