#pragma once

#include "common/Files.h"
#include "tallyout/TallyoutState.h"

#include <QString>
#include <QStringList>

namespace tallix::tallyout {

// The insert options kept as defaults in the section [INSERT RESULTS] of tlx.ini, one line each:
// "INSERT HIDDEN, #TRUE#", "EXPAND SEQUENCE, #FALSE#", "EXPAND RATING, #TRUE#". The section is
// found without regard to case and each value by its key, wherever its line stands.
inline const QString kInsertResultsSection = QStringLiteral("INSERT RESULTS");
inline const QString kInsertHiddenKey = QStringLiteral("INSERT HIDDEN");
inline const QString kExpandSequenceKey = QStringLiteral("EXPAND SEQUENCE");
inline const QString kExpandRatingKey = QStringLiteral("EXPAND RATING");

// tlx.ini of the folder (found without regard to case; the usual spelling when there is none).
QString InsertOptionsFile(const QString &folder);

struct InsertOptionsRead
{
    InsertOptions options;  // an option without a readable line stays off
    QStringList unreadable;  // the lines of the section whose value is not a Boolean
    QString error;  // the file exists but could not be read
};
InsertOptionsRead ReadInsertOptions(const QString &iniPath);

// Sets the three lines in the section (added at the end of the file when missing), leaving
// every other line as it was; written through a temporary file.
FileResult SaveInsertOptions(const QString &iniPath, const InsertOptions &options);

}  // namespace tallix::tallyout
