# Start-up, the command line, the window services, the controller link, the end of a reshow.
list(APPEND ZAZUDE_FORMS_SOURCES forms/ZazudeModes.h)
