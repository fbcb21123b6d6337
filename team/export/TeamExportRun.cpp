/*
 * Carries a team quiz export from the open presentation to a saved .xls workbook. The slides are
 * walked for the names of round set-up files, votes.rec is looked for, and the presenter picks a
 * name and agrees to any overwrite. The rounds are read and scored only after that, so a cancelled
 * export does none of that work. A Busy object lives as long as the export, which takes the
 * loading window and the wait cursor away on each return.
 */
#include "team/export/TeamExportRun.h"

#include "common/ErrorReport.h"
#include "common/Files.h"
#include "common/Prompt.h"
#include "platform/ppt/PptApplication.h"
#include "platform/workbook/Workbook.h"
#include "quiz/forms/QuizOutputs.h"
#include "quiz/forms/frmLoading.h"
#include "team/export/TeamExport.h"

#include <QApplication>
#include <QFileInfo>

#include <memory>

namespace tallix::team {

namespace {

const QString kTitle = QStringLiteral("team");

// The loading window and the hourglass go with every road out of the export.
class Busy
{
public:
    explicit Busy(const TeamExportHost &host)
        : m_loading(std::make_unique<quiz::frmLoading>())
    {
        // The host's callback both places and shows the window, so show() is needed only when
        // there is no callback.
        if (host.positionOverPowerPoint)
            host.positionOverPowerPoint(m_loading.get());
        else
            m_loading->show();
        m_loading->tmr_Animate()->start();
    }
    ~Busy()
    {
        if (m_hourglass)
            QApplication::restoreOverrideCursor();
    }
    void hourglass()
    {
        // Qt stacks override cursors and the destructor pops just one, so call this at most once
        // per object.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        m_hourglass = true;
    }

private:
    std::unique_ptr<quiz::frmLoading> m_loading;
    bool m_hourglass = false;
};

void permissionDenied(const QString &path)
{
    prompt().msgBox(QStringLiteral("Cannot overwrite ") + path + QStringLiteral(".  It being used by another application."),
        Msg::OkOnly | Msg::Critical,
        QStringLiteral("Permission Denied"));
}

void reportFailure(const QString &step, qint32 number, const QString &description)
{
    clsError report;
    report.StoreErrInfo(ErrInfo{number, description, QString(), 0});
    report.StoreAppInfo(QStringLiteral("teamScores"), QStringLiteral("exportQuizResults"), step, QString(), true);
    report.Show();
}

// A file that may not be replaced: read-only, or in a folder that may not be written.
bool mayNotReplace(const QString &path)
{
    return isReadOnly(path) || !QFileInfo(folderOf(path)).isWritable();
}

}  // namespace

// Duplicates stay: two shapes that name the same file give two rounds. The order matters as well,
// because teams are matched by name starting from the last round in the list.
QStringList FindTeamRounds(const ppt::Presentation &presentation)
{
    QStringList rounds;
    for (const ppt::Slide &slide : presentation.Slides().all()) {
        for (const ppt::Shape &shape : slide.Shapes().all()) {
            // The walk runs on the thread that draws the loading window, so events are let through
            // for each shape to keep its animation moving.
            QCoreApplication::processEvents();
            if (shape.Name().toUpper() != QLatin1String("TEAM"))
                continue;
            const QString file = RoundFileOfAction(shape.ActionSettings(1).Run());
            if (!file.isEmpty())
                rounds.append(file);
        }
    }
    return rounds;
}

void exportQuizResults(const TeamExportHost &host)
{
    const QString folder = host.presentationFolder;
    Busy busy(host);
    const QStringList rounds = FindTeamRounds(ppt::Application::attach().ActivePresentation());
    if (rounds.isEmpty()) {
        prompt().msgBox(QStringLiteral("There are no quiz slides in this presentation.\r\nPlease export results "
                                       "using \r\ntallix/Voting Results/Show Results Table"),
            Msg::OkOnly | Msg::Information,
            kTitle);
        return;
    }
    // Checked before the save dialog, so nobody picks a name for an export that has no votes to
    // score.
    if (!fileExists(findFileNoCase(folder, QStringLiteral("votes.rec")))) {
        prompt().msgBox(QStringLiteral("Could not find ") + folder + QStringLiteral("/votes.rec"), Msg::OkOnly, kTitle);
        return;
    }

    FileDialogOptions save;
    save.title = QStringLiteral("Please choose a name for the results file");
    save.folder = folder;
    save.fileName = ProposedTeamWorkbookName(folder, host.now());
    save.filter = QStringLiteral("XLS files (*.xls)|*.xls");
    save.defaultExt = QStringLiteral("xls");
    const std::optional<QString> chosen = prompt().saveFileName(save);
    if (!chosen || chosen->trimmed().isEmpty())
        return;
    const QString path = *chosen;
    if (fileExists(path)) {
        if (prompt().msgBox(QStringLiteral("The file, ") + path
                    + QStringLiteral(", already exists\r\n\r\nDo you want to overwrite this file?"),
                Msg::YesNo | Msg::Question,
                QStringLiteral("Export results"))
            != MsgResult::Yes)
            return;
        // The old workbook stays until the new one is saved over it.
        if (mayNotReplace(path)) {
            // Reported before the rounds are read and scored, since the save could not succeed
            // anyway.
            permissionDenied(path);
            return;
        }
    }

    busy.hourglass();
    const std::unique_ptr<workbook::Workbook> book = BuildTeamResultsWorkbook(LoadExportRounds(folder, rounds));
    if (!book->SaveAs(path)) {
        // A refused save gives the same message as the check above; other failures go to the error
        // report with the workbook's own text.
        if (book->LastErrorKind() == workbook::WorkbookError::PermissionDenied)
            permissionDenied(path);
        else
            reportFailure(QStringLiteral("save"), 1004, book->LastError());
        return;
    }
    quiz::openSavedWorkbook(QStringLiteral("The results workbook"), path, kTitle);
}

}  // namespace tallix::team
