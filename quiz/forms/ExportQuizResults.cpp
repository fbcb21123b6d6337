/*
 * Exports the presentation's quiz results to an .xls workbook. The slides are scanned for quiz
 * shapes, votes.rec is looked for and a file name is asked for; then the rounds and participant
 * names go into the first sheet of a new workbook. A local run object owns the progress window and
 * the wait cursor, so each return takes both down. The returns end the quiz with EndQuizOnSlide
 * first, except the one taken when the quiz is already ending.
 */
#include "common/ErrorReport.h"
#include "common/Files.h"
#include "common/Prompt.h"
#include "platform/ppt/PptApplication.h"
#include "platform/workbook/Workbook.h"
#include "quiz/QuizResultsWorkbook.h"
#include "quiz/forms/Quiz.h"
#include "quiz/forms/QuizOutputs.h"
#include "quiz/forms/frmLoading.h"

#include <QApplication>
#include <QDateTime>
#include <QPointer>
#include <QTimer>

namespace tallix::quiz {

namespace {

const QString kProgramTitle = QStringLiteral("Quiz");

// Error number given to the report of a workbook that could not be saved.
constexpr qint32 kWorkbookSaveError = 1004;

struct RoundsFound
{
    QList<QuizRound> rounds;
    int skipped = 0;  // quiz shapes whose run text names no file of the presentation folder
};

// Every shape named "quiz" (any case), slide by slide, in shape order.
RoundsFound findRounds()
{
    RoundsFound found;
    const ppt::Application app = ppt::Application::attach();
    // Without an attached PowerPoint the list stays empty, which the caller reports as a
    // presentation with no quiz slides.
    if (!app.isAttached())
        return found;
    for (const ppt::Slide &slide : app.ActivePresentation().Slides().all()) {
        for (const ppt::Shape &shape : slide.Shapes().all()) {
            // Events are handled once per shape, so that the progress window can go on animating
            // during a long scan.
            QCoreApplication::processEvents();
            if (shape.Name().toUpper() != QLatin1String("QUIZ"))
                continue;
            // A shape without a usable file is counted and the scan goes on: three quiz shapes,
            // one of them unusable, give two rounds and skipped = 1.
            const std::optional<QString> file = QuizFileOfRunText(shape.ActionSettings(1).Run());
            if (file)
                found.rounds.append(QuizRound{*file});
            else
                ++found.skipped;
        }
    }
    return found;
}

// The end of every road of the export: the progress window and the hourglass go.
class ExportRun
{
public:
    explicit ExportRun(Quiz &quiz)
        : m_quiz(quiz)
    { }
    ~ExportRun()
    {
        // Qt keeps override cursors on a stack, so each restore must match one set. The flag is
        // false when hourglass() was not reached or closeProgress() has already restored.
        if (m_hourglass)
            QApplication::restoreOverrideCursor();
        delete m_progress.data();
    }

    void showProgress()
    {
        // The callback uses m_quiz, so the Quiz must outlive the window. The QPointer turns null
        // if the window is deleted elsewhere, and the later delete then does nothing.
        m_progress = new frmLoading([this](bool enable) { m_quiz.ShowPowerPointWindows(enable); });
        m_quiz.PositionFormOverPowerPoint(m_progress, false);
        m_progress->show();
        m_progress->tmr_Animate()->start();
    }
    void hourglass()
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        m_hourglass = true;
    }
    void closeProgress()
    {
        // Runs before the saved workbook is opened and the success message shown. Clearing the
        // flag below keeps the destructor from popping the cursor a second time.
        delete m_progress.data();
        if (m_hourglass)
            QApplication::restoreOverrideCursor();
        m_hourglass = false;
    }

private:
    Quiz &m_quiz;
    QPointer<frmLoading> m_progress;
    bool m_hourglass = false;
};

void reportFailure(const QString &step, const QString &description)
{
    clsError report;
    report.StoreErrInfo(ErrInfo{kWorkbookSaveError, description, QString(), 0});
    report.StoreAppInfo(QStringLiteral("Quiz"), QStringLiteral("exportQuizResults"), step, QString(), false);
    report.Show();
}

}  // namespace

void exportQuizResults(Quiz &quiz)
{
    const QString folder = quiz.state().PresentationFolder;
    ExportRun run(quiz);
    run.showProgress();

    const RoundsFound found = findRounds();
    if (found.skipped > 0)
        prompt().msgBox(QStringLiteral("%1 quiz shape(s) were left out: their quiz file is not a file of the "
                                       "presentation's folder.")
                            .arg(found.skipped),
            Msg::OkOnly | Msg::Exclamation,
            kProgramTitle);
    if (found.rounds.isEmpty()) {
        prompt().msgBox(QStringLiteral("There are no quiz slides in this presentation.\r\nPlease export results "
                                       "using \r\ntallix/Voting Results/Show Results Table"),
            Msg::OkOnly | Msg::Information,
            kProgramTitle);
        quiz.EndQuizOnSlide();
        return;
    }
    if (!fileExists(findFileNoCase(folder, QStringLiteral("votes.rec")))) {
        prompt().msgBox(QStringLiteral("Could not find ") + folder + QStringLiteral("/votes.rec"), Msg::OkOnly, kProgramTitle);
        quiz.EndQuizOnSlide();
        return;
    }

    FileDialogOptions save;
    save.title = QStringLiteral("Please choose a name for the results file");
    save.folder = folder;
    save.fileName = DefaultQuizResultsFileName(folder, QDateTime::currentDateTime());
    save.filter = QStringLiteral("XLS files (*.xls)|*.xls");
    const std::optional<QString> chosen = prompt().saveFileName(save);
    if (!chosen || chosen->isEmpty()) {
        quiz.EndQuizOnSlide();
        return;
    }
    if (fileExists(*chosen)
        && prompt().msgBox(*chosen + QStringLiteral(" already exists.\r\n\r\nDo you want to overwrite it?"),
               Msg::YesNo | Msg::Question,
               QStringLiteral("Confirm File Replace"))
            == MsgResult::No) {
        quiz.EndQuizOnSlide();
        return;
    }

    run.hourglass();
    const std::unique_ptr<workbook::Workbook> book = workbook::Workbook::Add();
    quiz.GetNamesFromController();
    // The quiz can end while the names are waited for; it must not be ended again here.
    if (quiz.ending())
        return;
    WriteQuizResultsSheet(*book->Worksheets(1), folder, found.rounds, quiz.state().Names,
        [] { QCoreApplication::processEvents(); });
    // A read-only workbook stays as it is, whoever runs the export.
    const bool readOnly = isReadOnly(*chosen);
    // The read-only test comes first, so SaveAs is not called for such a file, and the message is
    // then built from the file name instead of LastError.
    if (readOnly || !book->SaveAs(*chosen)) {
        reportFailure(QStringLiteral("save"), readOnly ? *chosen + QStringLiteral(" is read only") : book->LastError());
        quiz.EndQuizOnSlide();
        return;
    }
    run.closeProgress();
    openSavedWorkbook(QStringLiteral("The results workbook"), *chosen, kProgramTitle);
    prompt().msgBox(QStringLiteral("Individual Quiz results successfully exported to ") + *chosen,
        Msg::OkOnly | Msg::Information,
        QStringLiteral("tallix Individaul Quiz Export"));
    quiz.EndQuizOnSlide();
}

}  // namespace tallix::quiz
