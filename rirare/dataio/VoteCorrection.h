#pragma once

#include "rirare/store/RirareProcess.h"

#include <QList>
#include <QString>

#include <optional>

// Correcting stored answers: the answer range of an assessment, the keys the presenter types,
// the postal text codes and the postal import file.
namespace tallix::rirare {

// The answers an assessment takes: from the process's lowest value over its voting points.
struct ResponseRange
{
    qint16 lowest = 1;
    qint16 highest = 1;
    // "Range: 1 - 5"
    QString label() const;
};
ResponseRange responseRange(const RirareProcess &process, int assessment);


// A typed live answer: "-" none (-1), a digit its value, "x" or "X" 10, anything else 0.
qint16 liveKeyValue(QChar key);
// A typed postal answer: as a live one, but any other character has no value (too high).
std::optional<qint16> postalKeyValue(QChar key);

// An answer as the response boxes show it: "-" for none, else the number.
QString responseText(qint16 value);

// The code of an answer in a postal text: "X" abstain, "-" none, "A" 10, the digit for 0 to 9;
// a value without a code of its own stands as none.
QChar postalCode(qint16 value);
// The answer of a code ("x" and "a" read as the first-character rule reads them: 0).
qint16 postalCodeValue(QChar code);
// The code form (one code per vote) and the list form (each code followed by ";").
QString postalCodeText(const QList<qint16> &values);
QString postalListText(const QList<qint16> &values);
// The answers of a postal text in either form.
QList<qint16> postalValues(const QString &text);

// What a key typed into a postal row becomes: the text put into the row (empty: the key is
// dropped) and the message to show first (empty: none).
struct PostalKey
{
    QString insert;
    QString message;
};
PostalKey checkPostalKey(QChar key, const ResponseRange &range);

// A postal import file read for the rows of the assessments: line n for assessment n (at most
// nine). Each line is a postal text in code or list form (in the list form each entry by its
// first character, nothing after the last ";"); "." is passed over, "x" is 10 as typed. A vote
// out of the assessment's range, or a character that is no vote, refuses the file with the
// line's number; a path that is no regular file is refused saying what it is. A refused file
// changes no row.
struct PostalImport
{
    QStringList rows;  // the code form of each line read
    QString error;  // why the file was refused
    bool ok() const { return error.isEmpty(); }
};
inline constexpr qint64 kMaxPostalImportBytes = 256 * 1024;
// ranges: the range of each row (a line beyond them is checked against the last).
PostalImport readPostalImport(const QString &path, const QList<ResponseRange> &ranges);

}  // namespace tallix::rirare
