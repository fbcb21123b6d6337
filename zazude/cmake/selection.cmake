# The vote selection family and the definition dialog.
list(APPEND ZAZUDE_FORMS_SOURCES forms/VoteSetup.cpp)
