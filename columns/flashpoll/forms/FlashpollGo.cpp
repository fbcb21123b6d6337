// "&Go": the quick question's slide at the end of the presentation, its vote run in the show,
// the slide hidden and the show back where it was.
#include "columns/ColumnsState.h"
#include "columns/FileNames.h"
#include "columns/flashpoll/QuickQuestion.h"
#include "columns/flashpoll/forms/FlashpollForm.h"
#include "columns/flashpoll/forms/VoteWatch.h"
#include "columns/forms/ColumnsWindows.h"
#include "columns/forms/SaveVoteFile.h"
#include "common/Files.h"
#include "common/Prompt.h"
#include "formats/GroupFile.h"
#include "platform/ppt/PptApplication.h"
#include "platform/ppt/SlideTools.h"
#include "platform/system/Wait.h"

#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QLineEdit>
#include <QRadioButton>
#include <QTextEdit>

#include <limits>

namespace tallix::columns::flashpoll {

namespace {

// Layout number for Slides().Add; go() counts on it to give a title and, as the second shape, the
// box for the answers.
constexpr int kTitleAndText = 2;
constexpr double kSmallestSize = 5;

// A failed step while the slide is built.
struct BuildFailed
{
    QString message;
};

// Failures are read from lastError(), so a build step is followed by this check. It turns an error
// into BuildFailed, which the single catch in go() answers by deleting the slide. An error without
// a description gets the general text for its code.
void check(const ppt::Object &o, const QString &step)
{
    const ppt::PptError e = o.lastError();
    if (!e.ok())
        throw BuildFailed{step + S(": ") + QString::number(e.code) + S(", ")
            + (e.description.isEmpty() ? ppt::describeError(e.code) : e.description)};
}

// Left and top are fractions of the given window size: a LeftFactor of 0.1 with a width of 960
// puts the shape at 96. Font sizes and margins are not scaled.
void applyFormats(const ppt::Shape &title, const ppt::Shape &body, const formats::FlashpollFormat &t,
    const formats::FlashpollFormat &b, double windowWidth, double windowHeight)
{
    const ppt::TextRange tt = title.TextFrame().TextRange();
    const ppt::TextRange bt = body.TextFrame().TextRange();
    tt.Font().setSize(qRound(t.FontSize));
    bt.Font().setSize(qRound(b.FontSize));
    tt.Font().setName(t.FontName);
    bt.Font().setName(b.FontName);
    title.setLeft(t.LeftFactor * windowWidth);
    body.setLeft(b.LeftFactor * windowWidth);
    title.setTop(t.TopFactor * windowHeight);
    body.setTop(b.TopFactor * windowHeight);
    title.TextFrame().setMarginLeft(qRound(t.MarginLeft));
    body.TextFrame().setMarginLeft(qRound(b.MarginLeft));
    title.TextFrame().setMarginTop(t.MarginTop);
    body.TextFrame().setMarginTop(b.MarginTop);
    tt.ParagraphFormat().setAlignment(t.Alignment);
    bt.ParagraphFormat().setAlignment(b.Alignment);
    check(body, S("The formats of the template"));
}

// The answers' bottom stays within 95 % of the slide.
void keepAboveBottom(const ppt::Shape &body, double slideHeight)
{
    // Only the height gives way, the top stays. On a slide 540 high the limit is 513, so a box at
    // 150 with height 400 is cut to 363.
    if (body.Top() + body.Height() > 0.95 * slideHeight)
        body.setHeight(0.95 * slideHeight - body.Top());
}

}  // namespace

// The result can be dropped because go() closes the form on each of its ways out.
void FlashpollForm::cmd_finished_Click()
{
    go();
}

// Builds the slide and its vote files inside one try block, then runs the show, waits for the vote
// and puts the show back. False means the question never got as far as the vote; true covers every
// outcome of the wait, a dead or timed-out vote included.
bool FlashpollForm::go()
{
    formats::VoteDefinition &def = m_state.VoteDefinition;
    m_links.enablePowerPointWindows(true);
    // Hidden, not closed yet: the answer boxes, the question and the options are still read below.
    hide();
    const ppt::Application app = m_links.attach();
    if (!app.isAttached() || app.Presentations().Count() < 1) {
        close();
        return false;
    }
    const ppt::Presentation presentation = app.ActivePresentation();

    QStringList answers;
    for (const QLineEdit *box : m_answerBoxes)
        answers << box->text();
    // An index, not a count: the loops run up to and including it, and SaveVoteFile gets last + 1.
    const int last = LastAnswer(answers);
    for (int k = 0; k <= last; ++k) {
        // Answer k carries the number k + m_startFromChoice, so with a start of 1 the third box (k
        // = 2) is checked against 3. This comes before the longest answer and the body text are
        // worked out, so both use the changed text.
        const QString stripped = StripOwnNumber(answers.at(k), k + m_startFromChoice);
        if (stripped != answers.at(k)) {
            m_answerBoxes[size_t(k)]->setText(stripped);
            answers[k] = stripped;
        }
    }
    const QString longest = LongestAnswer(answers, last);
    const QString body = QuickBodyText(answers, last, m_startFromChoice);

    const QString folder = presentation.Path();
    // UniqueVoteFileName is given the current folder further down, so this makes it look beside
    // the presentation.
    if (!folder.isEmpty())
        QDir::setCurrent(folder);
    const ppt::SlideShowWindow show = presentation.SlideShowWindow();
    // Taken before the show is moved; -1 records that no show was running, and the end of go()
    // then exits the show instead of going back.
    const int returnSlide = show.isValid() ? show.View().Slide().SlideIndex() : -1;

    // Declared outside the try block because the catch deletes it and the code after the vote
    // hides it. It stays invalid if adding fails.
    ppt::Slide slide;
    QString voteFile;
    try {
        // Slides count from 1, so a presentation of 12 gets number 13. Adding at the end keeps the
        // other indexes, and with them returnSlide, unchanged.
        const int index = presentation.Slides().Count() + 1;
        slide = presentation.Slides().Add(index, kTitleAndText);
        check(presentation, S("The slide could not be added"));
        m_builtSlideIndex = index;
        const ppt::Shape title = slide.Shapes().Title();
        title.TextFrame().TextRange().setText(m_question->toPlainText().replace(QLatin1Char('\n'), S("\r\n")));
        check(title, S("The question could not be put on the slide"));
        const ppt::Shape answersShape = slide.Shapes().Item(2);
        const ppt::TextRange answersText = answersShape.TextFrame().TextRange();
        answersText.setText(body);
        answersText.ParagraphFormat().Bullet().setVisible(false);
        check(answersShape, S("The answers could not be put on the slide"));

        const double slideWidth = presentation.PageSetup().SlideWidth();
        const double slideHeight = presentation.PageSetup().SlideHeight();
        if (m_titleFormat.givesFormats()) {
            const ppt::DocumentWindow window = presentation.Windows(1);
            applyFormats(title, answersShape, m_titleFormat, m_bodyFormat, window.Width(), window.Height());
        } else {
            // Without template formats the answers take 70 % of the room to the right of their
            // left edge: on a slide 720 wide with the edge at 36, 684 * 0.7 = 478.8.
            answersShape.setWidth((slideWidth - answersShape.Left()) * 0.7);
            // Scales with the screen: a height of 1024 gives 374, one of 768 gives 280.5.
            answersShape.setHeight(m_links.screenHeight() * 374.0 / 1024.0);
            keepAboveBottom(answersShape, slideHeight);
            check(answersShape, S("The answers could not be placed"));
        }
        for (const ppt::Shape &shape : {title, answersShape}) {
            double size = shape.TextFrame().TextRange().Font().Size();
            ppt::ShrinkTextToFit(shape, size, kSmallestSize, ppt::FitTest::Height);
        }
        // 1 makes the shape follow its text, which can change the height again, so the bottom
        // limit is applied a second time.
        answersShape.TextFrame().setAutoSize(1);
        keepAboveBottom(answersShape, slideHeight);

        // The chart beside the answers, as wide as the longest answer leaves room for.
        double ratio = 0;
        if (!longest.isEmpty()) {
            forms::PowerPointWindows &windows = PowerPointWindowList();
            windows.FindPowerPointWindows();
            QFont measured(answersText.Font().Name());
            measured.setPointSizeF(qMax(1.0, answersText.Font().Size()));
            // The minimum of 1 avoids a division by zero when there is no show window. An answer
            // 480 pixels long in a show 1920 wide gives a ratio of 0.25; without any answer text
            // the ratio stays 0.
            const double showWidth = qMax(1, windows.slideShowRect().width());
            ratio = QFontMetrics(measured).horizontalAdvance(longest) / showWidth;
        }
        const formats::ChartBox box = QuickChartBox(
            answersShape.Left(), answersShape.Top(), answersShape.Height(), slideWidth, slideHeight, ratio);
        check(answersShape, S("The answers could not be measured"));

        QString name = QuestionFileName(S("FP-") + m_question->toPlainText());
        voteFile = UniqueVoteFileName(name, QDir::currentPath()) + S(".tlx");
        // The name goes unquoted into the trigger's command line, so it is tested here, before a
        // group file or vote file is written.
        if (!IsCleanRunName(voteFile))
            throw BuildFailed{S("The vote file name %1 cannot start a vote from a slide.").arg(voteFile)};

        // One group file for each answer that has a group name, holding the vote file and the
        // answer's number; answers with an empty name are passed over.
        if (isChecked(S("chkGroups"))) {
            const QStringList names = QuickGroupNames(answers, last);
            for (int k = 0; k <= last; ++k) {
                if (names.at(k).isEmpty())
                    continue;
                const QString path = formats::GroupFilePath(folder, names.at(k));
                QFile::remove(path);
                const FileResult written = formats::WriteGroupFile(
                    path, formats::KeypadGroup{voteFile, qint16(k + m_startFromChoice), true});
                if (!written)
                    throw BuildFailed{S("The keypad group %1 could not be written: %2").arg(names.at(k), written.error)};
            }
        }

        if (!m_templateStyleSheet.isEmpty()) {
            const QString target = joinPath(folder, voteFile);
            // QFile::copy does not overwrite, so an existing target has to go first.
            QFile::remove(target);
            if (!QFile::copy(m_templateStyleSheet, target))
                throw BuildFailed{S("The style sheet %1 could not be copied.").arg(m_templateStyleSheet)};
        } else {
            // def refers to the shared state, so these settings remain in m_state after the form
            // has closed. With a template's style sheet this branch is skipped and the sheet is
            // used as it is.
            def.OnFinish = 0;
            const bool column = isChecked(S("opt_graph"), 1);
            def.ShowOptionLabels = column;
            // qMax turns a negative index into 0, the first choice.
            def.VoteType = QuickChartKind(column, qMax(0, selectedIndex(S("opt_type"), 4)));
            def.MarksStyle = qint16(qMax(0, selectedIndex(S("opt_display"), 3)));
            def.ChartColours = def.AnswerColours;
            def.Historic.Legend.FontColour = def.GraphFontColour;
            def.ChartWidth = box.Width;
            def.ChartHeight = box.Height;
            def.ChartLeft = box.Left;
            def.ChartTop = box.Top;
            SaveVoteOptions options;
            options.preparedTarget = joinPath(folder, voteFile);
            if (SaveVoteFile(m_state, qint16(last + 1), false, options).isEmpty())
                throw BuildFailed{S("The vote definition %1 was not written.").arg(voteFile)};
        }
        m_voteFileName = voteFile;

        // A marker left by an earlier vote would make the watch report Finished at once, so it is
        // removed before the new vote can start.
        const QString terminated = findFileNoCase(m_state.InstallFolder, S("voteterminated.txt"));
        if (fileExists(terminated))
            QFile::remove(terminated);

        // The command is put together without a separator, so InstallFolder has to end with one.
        // The trigger comes last, when the vote file it names is already in place.
        const ppt::PptError trigger = ppt::AddTriggerShape(presentation, slide, S("vote"),
            m_state.InstallFolder + S("vote.exe ") + voteFile + S(",Display"));
        if (!trigger.ok())
            throw BuildFailed{S("The vote could not be attached to the slide: ") + trigger.description};
    } catch (const BuildFailed &failed) {
        // Nothing half made stays behind.
        if (slide.isValid())
            slide.Delete();
        m_builtSlideIndex = 0;
        prompt().msgBox(failed.message, Msg::OkOnly | Msg::Critical, S("Flashpoll"));
        close();
        return false;
    }

    // The show on the new slide; the vote starts from its trigger.
    if (!presentation.SlideShowWindow().isValid()) {
        presentation.SlideShowSettings().Run();
        // The window need not be there when Run() returns, so it is awaited for up to showWaitMs,
        // 10 seconds by default.
        if (!waitUntil([&] { return presentation.SlideShowWindow().isValid(); }, m_links.showWaitMs, 50)) {
            prompt().msgBox(S("The slide show did not start, so the quick question cannot be asked."),
                Msg::OkOnly | Msg::Exclamation,
                S("Flashpoll"));
            close();
            return false;
        }
    }
    // Watched from before the vote can start: the vote, the show and the presentation program
    // tell their ends.
    VoteWatch watch(m_state.InstallFolder, app);
    // Asked for again because the show may have been started only just now, after the first look.
    const ppt::SlideShowWindow window = presentation.SlideShowWindow();
    window.View().GotoSlide(m_builtSlideIndex);
    window.Activate();
    // Holds go() here while events are still handled; the default of -1 sets no limit.
    const VoteWatch::Outcome outcome = watch.wait(m_links.voteWaitMs);

    // Hidden rather than deleted, so the question stays in the presentation but is passed over
    // when the show runs on.
    slide.SlideShowTransition().setHidden(true);
    const ppt::SlideShowWindow after = presentation.SlideShowWindow();
    if (after.isValid()) {
        // A show that go() started is ended; one that stood on slide 7 goes back to slide 7. If
        // the show has ended meanwhile, neither is done.
        if (returnSlide == -1) {
            after.View().Exit();
        } else {
            after.View().GotoSlide(returnSlide);
            after.Activate();
        }
    }
    writeWholeFile(joinPath(m_state.InstallFolder, S("flashpollterminated.txt")), QString());
    // Only a vote that died or ran out of time removes the active marker here and tells the
    // presenter; Finished and ShowEnded pass without a message.
    if (outcome == VoteWatch::Outcome::VoteGone || outcome == VoteWatch::Outcome::TimedOut) {
        QFile::remove(markerPath(S("flashpollactive.txt")));
        prompt().msgBox(outcome == VoteWatch::Outcome::VoteGone
                ? S("The vote ended without finishing, so the quick question has been closed.")
                : S("The vote did not finish in time, so the quick question has been closed."),
            Msg::OkOnly | Msg::Exclamation,
            S("Flashpoll"));
    }
    close();
    return true;
}

}  // namespace tallix::columns::flashpoll
