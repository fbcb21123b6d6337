# The display: the driver, the chart window.
list(APPEND ZAZUDE_FORMS_SOURCES forms/ZazudeDisplay.cpp)
