#pragma once

#include <QString>
#include <QStringList>

namespace tallix {

// Field n (counted from 1) of a comma-separated line. Every comma separates, also one between
// quotes; a field whose first and last characters are both double quotes loses them (a field
// of one double quote alone gives the empty text). A line without any comma, an empty line,
// n below 1 and n beyond the last field give the empty text. The last field is the text
// behind the last comma ("a,b," gives "b" for 2 and "" for 3).
QString getCsvField(const QString &line, int n);

// The same, except that a line without a comma is one field (field 1 is the whole line), and a
// field is unquoted only when it has at least two characters.
QString getCsvFieldOrWhole(const QString &line, int n);

// Field n (counted from 1) of the line split at every comma, with every double quote removed;
// the empty text when the line has fewer fields or n is below 1.
QString getCsvFieldNoQuotes(const QString &line, int n);

// A field for a comma-separated line that others split at commas outside double quotes: a
// text holding a comma or a double quote is put in double quotes, each double quote inside
// written twice; any other text stands as it is.
QString quoteCsvField(const QString &text);

// A text in double quotes as it stands, a double quote inside kept: for files whose readers
// split at every comma and only strip the enclosing quotes.
QString quoteCsvVerbatim(const QString &text);

// A text in double quotes with each double quote inside turned into an apostrophe, so that no
// text ends its field early.
QString quoteCsvApostrophes(const QString &text);

// A line of such fields split again: the commas outside double quotes separate; a field that
// begins with a double quote runs to the double quote followed by a comma or the line's end, a
// doubled quote inside it being one quote, and loses its enclosing quotes. A line whose quoted
// field never closes is of the older kind that quoted nothing: it is split at every comma. An
// empty line gives one empty field.
QStringList splitCsvFields(const QString &line);

// A program's comma-separated argument text split into its fields, each trimmed of blanks.
// An empty text gives no fields; "a, b,,c" gives "a", "b", "", "c". With maxFields, the last
// field holds the rest of the text, commas and all. Each program gives the fields its meanings.
QStringList splitCommandLine(const QString &text, qsizetype maxFields = -1);

// The one argument text of a program from its process arguments (program name first): the
// arguments after the program joined by one blank, so that a text split by a shell into
// several arguments reads the same as one.
QString commandLineText(const QStringList &processArguments);

// A command line "program arguments": the program path and its argument text. The program
// ends at the first blank after ".exe" (any case) when the line holds ".exe ", otherwise at the
// first blank; a line without a blank is a program alone. The argument text is not trimmed.
struct ProgramLine
{
    QString program;
    QString arguments;
};
ProgramLine splitProgramLine(const QString &line);

}  // namespace tallix
