#pragma once

#include <QDateTime>
#include <QString>

#include <functional>

namespace tallix::tallysnap {

// The name proposed for a copy: year, month as two digits, day, hour, minutes and seconds
// ("2008-03-7 9-05-03 votes.rec").
QString ProposedSnapName(const QDateTime &moment);

enum class SnapOutcome {
    Saved,
    NoResults,  // the presentation folder holds no readable votes.rec
    Cancelled,  // the dialog or the replace question was cancelled
    OntoSource,  // the chosen file is the results file itself: refused
    CopyFailed,
};

struct SnapResult
{
    SnapOutcome outcome = SnapOutcome::Cancelled;
    QString target;
    QString error;
};

// One run: the results file of the presentation folder (with "/" at the end) copied byte for
// byte to a file the user names, through a temporary file beside the target.
class TallySnap
{
public:
    std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };

    SnapResult Run(const QString &presentationFolder);
};

}  // namespace tallix::tallysnap
