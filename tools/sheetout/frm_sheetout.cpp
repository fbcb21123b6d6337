/*
 * Leads the user from a file dialog to a saved workbook, with a small waiting window in between.
 * Run repeats the dialog until a choice is exported, fails or is cancelled, and hands the bytes it
 * has read to exportTo. That method shows the window, builds and saves the workbook, then passes
 * its path to openWorkbook when one is set. The build runs on the calling thread, so the window's
 * timer ticks only because the build's callback processes events now and then.
 */
#include "tools/sheetout/frm_sheetout.h"

#include "common/Files.h"
#include "common/Prompt.h"
#include "formats/VotesRec.h"
#include "platform/system/Paths.h"
#include "platform/workbook/Workbook.h"
#include "tools/PresentationPlace.h"
#include "tools/sheetout/SheetExport.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>

namespace tallix::sheetout {

namespace {

const QString kWaitText = QStringLiteral(" Building Excel Workbook - Please Wait");
const QString kCaption = QStringLiteral("Please Wait");

}  // namespace

// CustomizeWindowHint leaves out the default title bar buttons, so the window offers no close
// button during the build. The size is fixed last, from the label's minimum width, so the growing
// text never resizes the window.
frm_sheetout::frm_sheetout(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::WindowTitleHint | Qt::CustomizeWindowHint)
    , m_label1(new QLabel(kWaitText, this))
    , m_timer1(new QTimer(this))
{
    setObjectName(QStringLiteral("frm_sheetout"));
    setWindowTitle(kCaption);
    m_label1->setObjectName(QStringLiteral("Label1"));
    m_label1->setFrameStyle(QFrame::Box | QFrame::Plain);
    m_label1->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QFont font = m_label1->font();
    font.setPointSize(18);
    m_label1->setFont(font);
    // Room for the dots that count up behind the text.
    m_label1->setMinimumWidth(m_label1->fontMetrics().horizontalAdvance(kWaitText + QStringLiteral("......")) + 16);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(m_label1);
    m_timer1->setObjectName(QStringLiteral("Timer1"));
    m_timer1->setInterval(150);
    connect(m_timer1, &QTimer::timeout, this, &frm_sheetout::Timer1_Timer);
    adjustSize();
    setFixedSize(sizeHint());
}

void frm_sheetout::Timer1_Timer()
{
    // The label alone decides for both texts. Ticks one to five each add a dot, the sixth finds
    // five and resets label and caption, so at 150 ms a tick a cycle takes 900 ms.
    if (m_label1->text().endsWith(QLatin1String("....."))) {
        m_label1->setText(kWaitText);
        setWindowTitle(kCaption);
    } else {
        m_label1->setText(m_label1->text() + QLatin1Char('.'));
        setWindowTitle(windowTitle() + QLatin1Char('.'));
    }
}

Sheetout::Sheetout()
    : m_window(std::make_unique<frm_sheetout>())
{ }

Sheetout::~Sheetout() = default;

SheetoutResult Sheetout::Run(const QString &startFolder)
{
    tools::CentreFormOnPowerPoint(m_window.get());
    for (;;) {
        FileDialogOptions options;
        options.title = QStringLiteral("Select a results file to export and click save");
        options.filter = QStringLiteral("Voting results (*.rec)|*.rec");
        options.folder = startFolder;
        std::optional<QString> chosen = prompt().openFileName(options);
        // An empty name asks again; only a missing value counts as cancelling.
        while (chosen && chosen->isEmpty())
            chosen = prompt().openFileName(options);
        if (!chosen)
            return {};
        const QString resultsPath = *chosen;
        // Upper-casing makes the match blind to case, so Response.rec is refused as well, and the
        // dialog comes back.
        if (fileNameOf(slashPath(resultsPath)).toUpper() == QLatin1String("RESPONSE.REC")) {
            prompt().msgBox(QStringLiteral("The response file contains the speed at which the keypads responded and "
                                           "not actual voting data.\r\n\r\nPlease choose a valid voting record file."),
                Msg::OkOnly | Msg::Information, QStringLiteral("Export to Excel"));
            continue;
        }
        const QString workbookPath = WorkbookPathFor(resultsPath);
        // The results are read, and found to be results, before an old workbook is given up.
        const SheetoutResult failed{SheetoutOutcome::Failed, resultsPath, workbookPath};
        formats::ResultsFileBytes bytes = formats::ReadResultsFile(resultsPath);
        if (!bytes.ok) {
            prompt().msgBox(QStringLiteral("The results file could not be read: ") + bytes.error,
                Msg::OkOnly | Msg::Critical, QStringLiteral("Export to Excel"));
            return failed;
        }
        // A file of another kind is not exported as if it held votes.
        if (!HoldsResults(bytes.bytes)) {
            prompt().msgBox(resultsPath
                    + QStringLiteral(" holds no voting results: no line of it is a vote's record.\r\n\r\n"
                                     "No workbook was made."),
                Msg::OkOnly | Msg::Exclamation, QStringLiteral("Export to Excel"));
            return failed;
        }
        if (tools::fileOpensForInput(workbookPath) || QFileInfo::exists(workbookPath)) {
            const MsgResult replace = prompt().msgBox(workbookPath
                    + QStringLiteral("\r\n\r\nThis file already exists.\r\n\r\nReplace existing file?"),
                Msg::YesNo | Msg::Exclamation, QStringLiteral("Confrim File Replace"));
            // Any answer but Yes goes back to the dialog, and the next choice is read and checked
            // from the start.
            if (replace != MsgResult::Yes)
                continue;
            // Removing the old workbook before the build means that one held by another program
            // ends the run before the long work starts.
            if (!QFile::remove(workbookPath)) {
                prompt().msgBox(QStringLiteral("The file, ") + workbookPath
                        + QStringLiteral(", is being used by another application."),
                    Msg::OkOnly | Msg::Information, QStringLiteral("Cannot Create Output File"));
                return {SheetoutOutcome::InUse, resultsPath, workbookPath};
            }
        }
        // exportTo gets only a view, so bytes has to stay alive until it returns.
        return exportTo(bytes.bytes, resultsPath, workbookPath);
    }
}

SheetoutResult Sheetout::exportTo(QByteArrayView results, const QString &resultsPath, const QString &workbookPath)
{
    m_window->Timer1()->start();
    m_window->show();
    // Processing events during the build could also deliver clicks and keys; a disabled window
    // ignores them.
    m_window->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    int lines = 0;
    // The callback counts lines read and keypad rows together. With 10 lines and 40 rows it is
    // called 50 times and processes events three times, at 16, 32 and 48.
    auto book = BuildResultsWorkbook(
        results,
        [&lines] {
            // The waiting line goes on while long files are read.
            if (++lines % 16 == 0)
                QCoreApplication::processEvents();
        },
        workbook::RowKeeping::WrittenOut);
    // The result is kept so that cursor, timer and window are put back before any message box
    // appears.
    const bool saved = book->SaveAs(workbookPath);
    QApplication::restoreOverrideCursor();
    m_window->Timer1()->stop();
    m_window->hide();
    if (!saved) {
        if (book->LastErrorKind() == workbook::WorkbookError::PermissionDenied)
            prompt().msgBox(QStringLiteral("The file, ") + workbookPath
                    + QStringLiteral(", is being used by another application."),
                Msg::OkOnly | Msg::Information, QStringLiteral("Cannot Create Output File"));
        else
            prompt().msgBox(QStringLiteral("The workbook could not be saved: ") + book->LastError(),
                Msg::OkOnly | Msg::Critical, QStringLiteral("Export to Excel"));
        // Both kinds of save failure return InUse; only the message tells them apart.
        return {SheetoutOutcome::InUse, resultsPath, workbookPath};
    }
    // An unset openWorkbook is skipped without a message, since calling an empty std::function
    // throws. A workbook that no program opened still counts as Saved.
    if (openWorkbook && !openWorkbook(workbookPath))
        prompt().msgBox(QStringLiteral("The workbook was saved as ") + QDir::toNativeSeparators(workbookPath)
                + QStringLiteral("\r\n\r\nNo spreadsheet program is set to open it, so it was not opened."),
            Msg::OkOnly | Msg::Information, QStringLiteral("Export to Excel"));
    return {SheetoutOutcome::Saved, resultsPath, workbookPath};
}

}  // namespace tallix::sheetout
