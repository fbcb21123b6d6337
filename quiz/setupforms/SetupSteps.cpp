/*
 * Takes a set-up form's entries to the slide: it asks for a file name, writes the file through the
 * form's own function, runs the add-in macro that attaches it, and opens the layout editor over
 * the slide show. No state is kept here between calls: RunMacro and SelectedSlideIndex attach to
 * the running presentation program anew each time, while the wizard helpers are handed an
 * application. The one link between two helpers is the button's tool tip, which CheckFinished
 * writes and TellNotReady reads.
 */
#include "quiz/setupforms/SetupSteps.h"

#include "common/Files.h"
#include "common/Prompt.h"
#include "common/forms/common_save.h"
#include "formats/ZazudeFile.h"
#include "platform/ppt/PptApplication.h"
#include "quiz/leaderboard/BoardShow.h"
#include "quiz/leaderboard/FrmTChartSetup.h"

#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <memory>

namespace tallix::setupforms {

// A program that cannot be attached to is reported as kErrNotRunning, so callers test one kind of
// result whether the macro failed or was never started.
ppt::PptError RunMacro(const QString &macro, const QVariantList &arguments)
{
    const ppt::Application app = ppt::Application::attach();
    if (!app.isAttached())
        return ppt::PptError{ppt::kErrNotRunning, ppt::describeError(ppt::kErrNotRunning)};
    app.Run(macro, arguments);
    return app.lastError();
}

void ShowPptError(const QString &module, const ppt::PptError &error, const QString &title)
{
    // An error may carry only its number; the text is then looked up from the code.
    const QString description = error.description.isEmpty() ? ppt::describeError(error.code) : error.description;
    prompt().msgBox(QStringLiteral("Module: %1\r\n\r\nError: %2\r\n%3").arg(module).arg(error.code).arg(description),
        Msg::OkOnly | Msg::Exclamation,
        title);
}

int SelectedSlideIndex()
{
    const ppt::Application app = ppt::Application::attach();
    if (!app.isAttached())
        return 0;
    const int index = app.ActiveWindow().Selection().SlideRange().SlideIndex();
    // The chain of calls above is not checked step by step. An error left by it makes the index
    // meaningless, so it becomes 0, the same answer as for a program that is not running.
    return app.lastError() ? 0 : index;
}

void MoveVote(QListWidget *from, QListWidget *to, int row)
{
    if (row < 0 || row >= from->count())
        return;
    // takeItem hands the item over to the caller, so it must be deleted here, after its text is
    // copied. Only the text moves: other data or formatting on the item is lost.
    QListWidgetItem *item = from->takeItem(row);
    const QString name = item->text();
    delete item;
    to->addItem(name);
}

SetupSaveResult SaveSetupAndAttach(const SetupSave &save)
{
    QString proposed = save.proposed;
    // Each refused name or declined replacement goes round again; the ways out are a cancelled
    // window, a failure, or a finished save.
    for (;;) {
        forms::SaveNameRequest request;
        request.folder = save.folder;
        request.pattern = QLatin1Char('*') + save.extension;
        request.proposedPath = proposed;
        QString name = forms::AskSaveName(save.caller, request).name;
        if (name.isEmpty())
            return {SetupSaved::Cancelled, QString()};
        // The name ends up in a run text of the slide: no comma, no control character.
        if (const std::optional<formats::FileMessage> refused = formats::CheckFileNameChars(name)) {
            prompt().msgBox(refused->text, refused->style, refused->title);
            proposed = save.proposed;
            continue;
        }
        // The characters above keep it a bare name; "." and ".." are refused too.
        if (!isBareFileName(name)) {
            prompt().msgBox(QStringLiteral("Please type a file name without a folder."),
                Msg::OkOnly | Msg::Information,
                save.title);
            proposed = save.proposed;
            continue;
        }
        // The ending is compared without regard to case: with ".quz", "Round1" becomes
        // "Round1.quz" while "Round1.QUZ" stays as typed.
        if (!name.toLower().endsWith(save.extension.toLower()))
            name += save.extension;
        const QString path = findFileNoCase(save.folder, name);
        // The user's own file is recognised by name in any case. An empty ownName must not count
        // as a match, so it is tested first.
        const bool own = !save.ownName.isEmpty() && name.compare(save.ownName, Qt::CaseInsensitive) == 0;
        if (!own && fileExists(path)
            && prompt().msgBox(QStringLiteral("Replace the existing file ") + path,
                   Msg::YesNo | Msg::Question,
                   QStringLiteral("Confirm file replace"))
                != MsgResult::Yes) {
            proposed = save.proposeDeclined ? name : save.proposed;
            continue;
        }
        // beforeWrite and afterWrite may be left empty and are then skipped. write is called
        // without such a test, so the caller must set it.
        if (save.beforeWrite && !save.beforeWrite())
            return {SetupSaved::Failed, QString()};
        // Written whole beside the old file and renamed over it: the old file stays until the
        // new one is complete.
        if (const std::optional<QString> failed = save.write(path)) {
            prompt().msgBox(*failed, Msg::OkOnly | Msg::Exclamation, save.title);
            return {SetupSaved::Failed, QString()};
        }
        // The name is taken from the path that was written, not from the typed text, so the macro
        // and the result refer to that very file.
        const QString fileName = fileNameOf(path);
        if (save.afterWrite)
            save.afterWrite();
        // A macro error is shown, but the outcome is still Saved because the file is already on
        // disk.
        if (const ppt::PptError e = RunMacro(save.attachMacro, {fileName}))
            ShowPptError(QStringLiteral("SaveQuizSetup"), e);
        return {SetupSaved::Saved, fileName};
    }
}

QWidget *MakeShowNotice(const QString &title)
{
    auto *notice = new QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    notice->setObjectName(QStringLiteral("frmShowNotice"));
    notice->setWindowTitle(title);
    auto *label = new QLabel(QStringLiteral("Starting the slide show for the display layout..."), notice);
    label->setObjectName(QStringLiteral("lbl_Notice"));
    label->setAlignment(Qt::AlignCenter);
    // The style names the window's object, so the label inside does not get a border of its own.
    notice->setStyleSheet(QStringLiteral("#frmShowNotice { background: #FFFFE1; border: 1px solid #404040; }"));
    auto *layout = new QVBoxLayout(notice);
    layout->setContentsMargins(24, 16, 24, 16);
    layout->addWidget(label);
    // The size must be settled here: OpenSetupLayoutEditor uses the notice's rectangle to centre
    // it before it is shown.
    notice->adjustSize();
    return notice;
}

// The row list keeps its length, so the caller sizes it beforehand; an empty list takes no
// positions. In the layout, column 0 is the label and column 1 the score. Every pointer in fields
// is written through and must be set.
void TakeBoardLook(const leaderboard::BoardLayout &layout, const BoardLookFields &fields)
{
    QList<quiz::RowTextPositions> &rows = *fields.rows;
    for (qsizetype row = 0; row < rows.size(); ++row) {
        const leaderboard::TextPosition label = layout.position(0, int(row));
        const leaderboard::TextPosition score = layout.position(1, int(row));
        rows[row] = quiz::RowTextPositions{{label.x, label.y}, {score.x, score.y}};
    }
    *fields.fontName = layout.boardFontName;
    *fields.fontBold = layout.boardFontBold;
    *fields.fontItalic = layout.boardFontItalic;
    *fields.fontSize = qint16(layout.boardFontSize);
    *fields.fontUnderline = layout.boardFontUnderline;
    *fields.fontStrikethrough = layout.boardFontStrikethrough;
    *fields.textColour = leaderboard::toOleColour(layout.boardTextColour);
    *fields.area = quiz::DisplayArea{
        layout.displayArea.width, layout.displayArea.height, layout.displayArea.left, layout.displayArea.top};
}

bool OpenSetupLayoutEditor(LayoutEditorRun run)
{
    leaderboard::BoardHooks hooks;
    hooks.layoutSaved = run.layoutSaved;
    // A copy, since run.closed is called from here when the editor does not open.
    hooks.showOpener = run.closed;
    leaderboard::BoardRun board;
    board.rows = run.rows;
    board.chartFade = run.chartFade;

    std::unique_ptr<QWidget> notice(MakeShowNotice(run.title));
    // Subtracting the notice's own centre turns the screen's centre into a top left corner. On an
    // available area of 1920 by 1040 at the origin, a notice of 300 by 60 goes to 959 - 149 = 810
    // and 519 - 29 = 490.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        notice->move(screen->availableGeometry().center() - notice->rect().center());
    notice->show();
    leaderboard::FrmTChartSetup *editor
        = leaderboard::OpenLayoutEditor(*run.caller, run.layout, std::move(hooks), run.slideIndex, board);
    // Removed before either outcome: the notice stays on top and would otherwise lie over the
    // editor or the message.
    notice.reset();
    if (editor)
        return true;
    // A show that comes up late is ended with the edit.
    RunMacro(QStringLiteral("EndShowEdit"));
    prompt().msgBox(QStringLiteral("The slide show did not start, so the display cannot be set."),
        Msg::OkOnly | Msg::Information,
        run.title);
    if (run.closed)
        run.closed();
    return false;
}

void CheckFinished(QPushButton *go, bool displaySet, bool hasVotes)
{
    QString tip;
    if (!displaySet)
        tip = QStringLiteral("You need to set the display layout");
    if (!hasVotes)
        tip += QStringLiteral(", You need to add some votes to the quiz");
    // With only the votes missing, the text starts with the separator, which is cut off. With both
    // missing it reads "You need to set the display layout, You need to add some votes to the
    // quiz".
    if (tip.startsWith(QLatin1Char(',')))
        tip = tip.mid(2);
    go->setToolTip(tip);
    if (tip.isEmpty()) {
        go->setStyleSheet(QStringLiteral("background-color: rgb(0, 255, 0); border: 1px solid black;"));
        go->setText(QStringLiteral("&Save && Go"));
    } else {
        go->setStyleSheet(QStringLiteral("background-color: rgb(255, 0, 0); border: 1px solid black;"));
        go->setText(QStringLiteral("Not Ready - click for more information"));
    }
    // Enabled in the red state too, since a press is how the user gets to the reasons.
    go->setEnabled(true);
}

bool TellNotReady(const QPushButton *go)
{
    QString text = go->toolTip();
    if (text.isEmpty())
        return false;
    // The separator from CheckFinished becomes a line break, so a reason must not itself contain a
    // comma and a space.
    text.replace(QLatin1String(", "), QLatin1String("\r\n"));
    prompt().msgBox(text, Msg::OkOnly | Msg::Information, QStringLiteral("tallixwizard"));
    return true;
}

void EndSlideShows(const ppt::Application &app)
{
    const ppt::SlideShowWindows shows = app.SlideShowWindows();
    // Counts down because a show that exits drops out of the collection; counting up would then
    // pass over some of them.
    for (int i = shows.Count(); i >= 1; --i)
        shows.Item(i).View().Exit();
}

std::optional<ppt::Slide> InsertResultsSlide(const ppt::Application &app)
{
    constexpr int kTitleOnlyLayout = 11;
    constexpr int kSlideView = 1;
    const ppt::DocumentWindow window = app.ActiveWindow();
    const int viewType = window.ViewType();
    window.setViewType(kSlideView);
    // One past the current slide: with slide 4 in view, the new one becomes slide 5.
    const int index = window.View().Slide().SlideIndex() + 1;
    if (window.lastError() || app.lastError())
        return std::nullopt;
    const ppt::Slide added = app.ActivePresentation().Slides().Add(index, kTitleOnlyLayout);
    // Put back before the new slide is tested, so a refused insertion does not leave the user in
    // the other view.
    window.setViewType(viewType);
    if (!added.isValid())
        return std::nullopt;
    return added;
}

bool SetSlideTitle(const ppt::Slide &slide, const QString &title)
{
    // A layout without a title gives no valid shape; the result is then false and no text is set.
    const ppt::Shape shape = slide.Shapes().Title();
    return shape.isValid() && shape.TextFrame().TextRange().setText(title);
}

}  // namespace tallix::setupforms
