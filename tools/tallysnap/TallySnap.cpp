/*
 * Copies a presentation's results file to a name the user picks, with questions and notices going
 * through prompt(). Run first checks that the source opens, then repeats the save dialog until it
 * has a name it may write to, and only then touches the target. ProposedSnapName supplies the
 * dialog's default name, and sameFile keeps the source from becoming its own target. Early returns
 * on a cancel set nothing, because a fresh SnapResult already says Cancelled.
 */
#include "tools/tallysnap/TallySnap.h"

#include "common/Files.h"
#include "common/Prompt.h"
#include "tools/PresentationPlace.h"

#include <QFileInfo>

namespace tallix::tallysnap {

namespace {

const QString kResultsFile = QStringLiteral("votes.rec");

// Two existing files are compared by canonical path, so a symbolic link or a ".." in the chosen
// name still matches. The canonical path of a missing file is empty, which would make two missing
// files look equal, so the absolute paths decide there.
bool sameFile(const QString &a, const QString &b)
{
    const QFileInfo fa(a);
    const QFileInfo fb(b);
    if (fa.exists() && fb.exists())
        return fa.canonicalFilePath() == fb.canonicalFilePath();
    return fa.absoluteFilePath() == fb.absoluteFilePath();
}

}  // namespace

// Each arg() fills the lowest-numbered marker left, so the calls must stay in marker order. Dashes
// part the time because Windows file names cannot hold a colon.
QString ProposedSnapName(const QDateTime &moment)
{
    const QDate d = moment.date();
    const QTime t = moment.time();
    return QStringLiteral("%1-%2-%3 %4-%5-%6 votes.rec")
        .arg(d.year(), 4, 10, QLatin1Char('0'))
        .arg(d.month(), 2, 10, QLatin1Char('0'))
        .arg(d.day())
        .arg(t.hour())
        .arg(t.minute(), 2, 10, QLatin1Char('0'))
        .arg(t.second(), 2, 10, QLatin1Char('0'));
}

SnapResult TallySnap::Run(const QString &presentationFolder)
{
    SnapResult result;
    // The file tested here is the file copied.
    const QString source = findFileNoCase(presentationFolder, kResultsFile);
    if (!tools::fileOpensForInput(source)) {
        prompt().msgBox(QStringLiteral("Cannot find ") + source, Msg::OkOnly | Msg::Exclamation,
            QStringLiteral("File does not exist"));
        result.outcome = SnapOutcome::NoResults;
        return result;
    }

    QString chosen;
    for (;;) {
        FileDialogOptions options;
        options.title = QStringLiteral("Save votes.rec as...");
        options.filter = QStringLiteral("Voting results (*.rec)|*.rec");
        options.folder = presentationFolder;
        options.fileName = ProposedSnapName(now());
        std::optional<QString> answer = prompt().saveFileName(options);
        // A missing answer means the dialog was cancelled, while an answer that is present but
        // empty is a blank name. Only the blank name is asked again here.
        while (answer && answer->isEmpty()) {
            prompt().msgBox(QStringLiteral("You can not have a blank filename"), Msg::OkOnly,
                QStringLiteral("Invalid Filename"));
            options.fileName = ProposedSnapName(now());
            answer = prompt().saveFileName(options);
        }
        if (!answer)
            return result;
        chosen = *answer;
        if (!tools::fileOpensForInput(chosen))
            break;
        const MsgResult replace = prompt().msgBox(QStringLiteral("The file ") + chosen
                + QStringLiteral(" already exists.\r\n\r\nDo you want to overwrite the existing file?"),
            Msg::YesNoCancel | Msg::Question, QStringLiteral("Confirm file Replace"));
        // Cancel ends the run and Yes accepts the name; No does neither, so the loop opens the
        // dialog again with a newly timed proposal.
        if (replace == MsgResult::Cancel)
            return result;
        if (replace == MsgResult::Yes)
            break;
    }

    result.target = chosen;
    // This must stay ahead of the write. Choosing the source itself and answering Yes to the
    // replace question gets as far as this line.
    if (sameFile(chosen, source)) {
        prompt().msgBox(QStringLiteral("The results file cannot be saved over itself: ") + source,
            Msg::OkOnly | Msg::Exclamation, QStringLiteral("tallix Save Votes"));
        result.outcome = SnapOutcome::OntoSource;
        return result;
    }
    QString readError;
    // The source is read in full before the target is written, so a failed read leaves the target
    // as it was. Its error is wrapped in a FileResult so that one branch reports both kinds of
    // failure.
    const std::optional<QByteArray> bytes = readWholeBytes(source, &readError);
    const FileResult written = bytes ? writeWholeBytes(chosen, *bytes) : FileResult::failure(readError);
    if (!written) {
        prompt().msgBox(QStringLiteral("The voting results could not be saved as ") + chosen
                + QStringLiteral("\r\n\r\n") + written.error,
            Msg::OkOnly | Msg::Critical, QStringLiteral("tallix Save Votes"));
        result.outcome = SnapOutcome::CopyFailed;
        result.error = written.error;
        return result;
    }
    prompt().msgBox(QStringLiteral("Current voting results saved as ") + chosen, Msg::OkOnly | Msg::Information,
        QStringLiteral("tallix Save Votes"));
    result.outcome = SnapOutcome::Saved;
    return result;
}

}  // namespace tallix::tallysnap
