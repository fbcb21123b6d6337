# The wizard, the slide builder and the chart layout.
list(APPEND ZAZUDE_FORMS_SOURCES forms/Wizard.cpp)
