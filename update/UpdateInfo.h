#pragma once

#include "update/UpdateState.h"

#include <QByteArray>
#include <QString>

namespace tallix::update {

// Checks the update information of the AutoUpdate folder against its signature with the
// publisher's key and against the last accepted release (an older release is a replay). Accepted,
// it is kept as the accepted release and its text returned; otherwise both files are deleted and
// nothing of the text is read.
struct VerifiedInfo
{
    bool ok = false;
    QByteArray text;
    QString error;
};
VerifiedInfo verifyUpdateInfo(const UpdaterState &state);

struct ParseOutcome
{
    bool verified = false;
    QString error;  // why the update information was refused (also when verified)
    bool coreUpdate = false;  // a full installation is needed: the update stops
    int entriesPassedOver = 0;  // file lines past the most that are taken (kMaxEntries)
};

// Verifies, then reads the update information into the entries and notes (notes new to the log
// are logged), and deletes it. A text whose first line does not say "Request OK" is refused.
ParseOutcome ParseUpdateInfo(UpdaterState &state);
// The reading alone, for a verified text.
ParseOutcome parseVerifiedText(UpdaterState &state, const QByteArray &text);

// A version read as a leading number: digits with at most one decimal point ("3.06.2" is 3.06).
double leadingNumber(const QString &text);

}  // namespace tallix::update
