# The vote selection family and the definition dialog.
list(APPEND ZAZUDE_FORMS_SOURCES forms/VoteSelection.cpp forms/VoteSelection.h forms/VoteSetup.cpp)
