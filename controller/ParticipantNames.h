#pragma once

#include "controller/ControllerState.h"

#include <QDateTime>
#include <QString>
#include <QVector>

namespace tallix::controller {

// The participants of the presentation (keypad, name, weighting): read from the participant
// workbook or else the names file in the presentation's folder, and exported as a workbook.
// Also the active keypads file of the install folder.
class ParticipantNames
{
public:
    static const QString kWorkbookName;  // "tallix Participant list.xls"
    static const QString kNamesFileName;  // "names.txt"

    // Whether a table holds names: anything but the one blank record.
    static bool hasNames(const QVector<ParticipantName> &table);

    struct Load
    {
        // Lines of the names file skipped for a keypad number given twice ("4 - Ann" CR LF each).
        QString duplicates;
        // A workbook that could not be read; the table is then left empty.
        QString error;
    };
    // LoadParticipantNames: `path` names a workbook to read, "" for the presentation's own.
    // Nothing is read again while the source that was loaded last is unchanged.
    Load load(QVector<ParticipantName> &table, const QString &presentationFolder, const QString &path);

    // ExportParticipantList: "" for the presentation's own workbook, which `path` then holds.
    // False with the error when the workbook could not be written; nothing to write is no error.
    static bool exportList(const QVector<ParticipantName> &table, const QString &presentationFolder,
        QString &path, QString *error = nullptr);

    // The names-file text as a table; duplicates as for load().
    static QVector<ParticipantName> parseNamesFile(const QString &text, QString &duplicates);

    // The message shown for duplicate keypad numbers (title "Names Failed to Load").
    static QString duplicatesMessage(const QString &duplicates);

    // WriteActiveKeypads: the list as one line without a "," at either end and no line end.
    static bool writeActiveKeypads(const QString &installFolder, const QString &list);

    // The keypads handed out by the last distribution saved as the active keypads
    // (AllocatedKeypads.dat of the install folder, "3,4,12"). Whenever the controller writes its
    // configured keypads to the active-keypads file it keeps only these, unless none of them is
    // configured; a distribution saved without that option lifts the restriction.
    static const QString kAllocatedKeypadsName;
    static bool writeAllocatedKeypads(const QString &installFolder, const QString &list);
    static bool clearAllocatedKeypads(const QString &installFolder);
    // The configured list (",1,2,3," or "1,2,3") kept to the allocated keypads, in its own form.
    static QString restrictToAllocated(const QString &installFolder, const QString &configured);

private:
    bool readWorkbook(QVector<ParticipantName> &table, const QString &path, QString &error);

    QDateTime m_fileTime;  // NamesFileTime
};

}  // namespace tallix::controller
