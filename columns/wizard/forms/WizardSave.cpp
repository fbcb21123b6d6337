// "&Save and Continue": the question saved as a vote, its slide built and handed to the add-in.
#include "columns/ColumnsState.h"
#include "columns/FileNames.h"
#include "columns/KeypadGroups.h"
#include "columns/forms/SaveVoteFile.h"
#include "columns/wizard/SequenceHandOver.h"
#include "columns/wizard/WizardRules.h"
#include "columns/wizard/forms/Wizard.h"
#include "columns/wizard/forms/WizardSection.h"
#include "common/Files.h"
#include "common/Prompt.h"
#include "common/Val.h"
#include "common/forms/Clipboard.h"
#include "formats/GroupFile.h"
#include "platform/ppt/PptApplication.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>

#include <algorithm>
#include <cstdio>

namespace tallix::columns::wizard {

namespace {

// The failure of an automation step, as it is reported.
struct StepFailed
{
    ppt::PptError error;
};

// Calls on the automation objects don't throw; they leave their error on the object, and this
// turns it into a StepFailed. It must run straight after the step it guards. Only code called
// beneath SaveFromImport may use it, since that is where StepFailed is caught.
void check(const ppt::Object &o)
{
    const ppt::PptError e = o.lastError();
    if (!e.ok())
        throw StepFailed{e};
}

// Rounds before it clamps, so text outside the 16-bit range ends at the nearest limit instead of
// wrapping: "40000" gives 32767. Halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4.
qint16 wholeValue(const QString &text)
{
    return qint16(std::clamp<qint64>(roundHalfEven(val(text)), -32768, 32767));
}

}  // namespace

// Gathers from the wizard's fields and the vote definition what the slide builder needs, so the
// builder itself never touches the controls. Line ends in the question become CR LF here.
SlideRequest Wizard::slideRequest() const
{
    const formats::VoteDefinition &def = m_state.VoteDefinition;
    SlideRequest r;
    r.question = m_question->toPlainText().replace(QLatin1Char('\n'), S("\r\n"));
    r.answerTexts = m_answerTexts;
    r.enteredAnswerCount = m_enteredAnswerCount;
    r.lastAnswerIndex = m_lastAnswerIndex;
    r.rateSplitIndex = m_rateSplitIndex;
    r.chartKind = def.VoteType;
    r.keypadDisplay = def.KeypadDisplay;
    r.startFrom = def.StartFrom;
    r.slideLayout = def.LayoutTemplate;
    r.titleFormat = m_titleFormat;
    r.bodyFormat = m_bodyFormat;
    r.importMode = m_state.ImportMode;
    // Either launch setting turns conversion on, in any letter case.
    r.convertMode = m_state.LaunchMode.toUpper() == QLatin1String("CONVERTSLIDE")
        || m_state.LaunchOption.toUpper() == QLatin1String("CONVERTSLIDE");
    r.screenHeightPixels = m_links.screenHeight();
    return r;
}

// An application that isn't attached but reports no error still yields kErrNotRunning, so an ok
// result always means the builder ran. The builder fills m_builtSlide, whose index saveAndContinue
// needs to show the slide.
ppt::PptError Wizard::BuildSlide()
{
    const ppt::Application app = m_links.attach();
    if (!app.isAttached())
        return app.lastError().ok() ? ppt::PptError{ppt::kErrNotRunning, ppt::describeError(ppt::kErrNotRunning)}
                                    : app.lastError();
    return wizard::BuildSlide(app, slideRequest(), m_builtSlide);
}

void Wizard::cmd_finished_Click()
{
    SaveFromImport();
}

// Returns true only when the whole save went through. A failed automation step is shown here with
// its code and gives false; nothing done before that step is rolled back, so a vote file already
// written stays on disk.
bool Wizard::SaveFromImport()
{
    try {
        return saveAndContinue();
    } catch (const StepFailed &failed) {
        prompt().msgBox(S("%1: %2").arg(failed.error.code).arg(failed.error.description.isEmpty()
                                                                      ? ppt::describeError(failed.error.code)
                                                                      : failed.error.description),
            Msg::OkOnly | Msg::Critical,
            S("Error"));
    }
    return false;
}

// Writes one file for each ticked answer row that has text, naming the vote file and the key that
// puts a keypad in the group. A file that can't be written doesn't stop the save: its name is
// collected and all refused names are shown in one message at the end.
void Wizard::writeGroupFiles(const QString &voteFileName)
{
    const qint16 startFrom = qint16(m_startFromChoice);
    QStringList refused;
    for (int i = 0; i <= m_lastAnswerIndex && i < kAnswerBoxes; ++i) {
        if (!isChecked(S("chk_group"), i))
            continue;
        // No answer in the box (a gap that "All On" ticked too): no keypad gives it.
        if (m_answerBoxes[size_t(i)]->text().trimmed().isEmpty())
            continue;
        const QString name = text(S("txt_group"), i);
        const std::optional<QString> path = SafeGroupFilePath(m_presentationDir, name);
        if (!path) {
            refused << QStringLiteral("\"%1\"").arg(name);
            continue;
        }
        // The file of that name in whatever spelling is replaced.
        const QString existing = findFileNoCase(m_presentationDir, fileNameOf(*path));
        if (fileExists(existing))
            QFile::remove(existing);
        // The key is the row plus the first key: row 2 is key 3 when numbering starts at 1, and
        // key 2 when it starts at 0.
        const FileResult written
            = formats::WriteGroupFile(*path, formats::KeypadGroup{voteFileName, qint16(i + startFrom), true});
        if (!written)
            refused << QStringLiteral("\"%1\"").arg(name);
    }
    if (!refused.isEmpty())
        prompt().msgBox(S("These keypad groups could not be written:\r\n\r\n") + refused.join(S("\r\n")),
            Msg::OkOnly | Msg::Exclamation,
            QString());
}

// The order matters: checks that can send the user back come first, then the definition is filled
// from the controls, the vote file is written, the group files that refer to it, the slide, and
// last the add-in's attaching. Definition fields set before an early return keep their new values.
bool Wizard::saveAndContinue()
{
    formats::VoteDefinition &def = m_state.VoteDefinition;
    const ppt::Application app = m_links.attach();
    check(app);
    const QString folder = app.ActivePresentation().Path();
    check(app);
    // The vote's name is later made unique against the current folder, so this decides where it is
    // looked up. A presentation never saved has no path, and the current folder then stays as it
    // is.
    if (!folder.isEmpty())
        QDir::setCurrent(folder);

    def.Options.UsePowerPointColours = isChecked(S("chk_PPTColourScheme"));

    // Not ready: the reasons, one a line.
    if (!m_finished->toolTip().isEmpty()) {
        prompt().msgBox(ReasonsMessage(m_finished->toolTip()), Msg::OkOnly | Msg::Information, S("tallixwizard"));
        return false;
    }

    int answerCount = 0;
    if (def.VoteType == formats::vote_type::Rate) {
        // The scale's top value is the count when it starts at 1; starting at 0 adds one more
        // answer. A top of 5 gives 5 or 6.
        answerCount = wholeValue(text(S("lbl_ratehigh"))) + (def.StartFrom == 0 ? 1 : 0);
    } else {
        // Searches from the last box down, so gaps count: with only boxes 0 and 2 filled the count
        // is 3.
        for (int i = kAnswerBoxes - 1; i >= 0; --i) {
            if (!m_answerBoxes[size_t(i)]->text().trimmed().isEmpty()) {
                answerCount = i + 1;
                break;
            }
        }
        if (answerCount == 0) {
            Check_Finished();
            return false;
        }
    }
    def.AnswerCount = qint16(answerCount);

    // The results display first, before anything is written.
    const bool textDisplayMissing = def.VoteType == formats::vote_type::Text
        && (def.TextPositions.isEmpty() || def.TextPositions.first().isEmpty());
    // A height of -1 in the first rate box marks a display that hasn't been placed yet.
    const bool rateDisplayMissing
        = def.VoteType == formats::vote_type::Rate && (def.RateBoxes.isEmpty() || def.RateBoxes.first().Height == -1);
    if (textDisplayMissing || rateDisplayMissing) {
        prompt().msgBox(S("Please set the results display before saving"), Msg::OkOnly | Msg::Exclamation, QString());
        return false;
    }
    if (def.VoteKind == 1 && val(text(S("countDownTextBox"))) < 1) {
        prompt().msgBox(S("Please enter a value for the countdown time"), Msg::OkOnly | Msg::Exclamation, QString());
        return false;
    }
    if (def.VoteKind == 2 && val(text(S("chainpollIterationsText"))) < 1) {
        prompt().msgBox(
            S("Must have at least one iteration for a sequence vote"), Msg::OkOnly | Msg::Exclamation, QString());
        return false;
    }

    // A name free in the folder, from the question for a new vote.
    QString name = m_state.VoteFilePath.trimmed().isEmpty() ? QuestionFileName(m_question->toPlainText())
                                                            : m_state.VoteFilePath;
    // From here on the state holds the name, so another try after a failed step starts from it and
    // not from the question.
    m_state.VoteFilePath = UniqueVoteFileName(name, QDir::currentPath());

    // Emptied first because the keys are appended below; a second save would otherwise list them
    // twice.
    def.CorrectAnswers.clear();
    if (m_answers->isTabEnabled(kQuizTab)) {
        // Key numbers, also where the boxes are lettered (alpha display).
        for (int i = 0; i < 10; ++i) {
            if (!isChecked(S("chk_CorrectAnswers"), i))
                continue;
            const int key = i + def.StartFrom;
            // Key 10 is written as "x" so that each key takes one character: rows 1 and 9 ticked,
            // starting at 1, give "2x".
            def.CorrectAnswers += key == 10 ? S("x") : QString::number(key);
        }
    }
    // Each row's score as its box shows it, under the key the row has now (the start-from
    // choice may have changed since it was typed).
    for (int i = 0; i < kAnswerBoxes; ++i) {
        const QString score = text(S("txtWeightedScore"), i);
        const int key = i + def.StartFrom;
        // Text that is neither a number nor "-" leaves the stored score alone, and rows whose key
        // lies outside the score table are skipped.
        if (key >= 0 && key < int(def.WeightedScores.size()) && (score == QLatin1String("-") || isNumeric(score)))
            def.WeightedScores[size_t(key)] = val(score);
    }
    // Without the control the definition keeps the value it had.
    if (find<QWidget>(S("countDownTextBox")))
        def.CountdownSeconds = wholeValue(text(S("countDownTextBox")));
    def.TrapMouse = 1;
    if (find<QWidget>(S("textGrowSpeed")))
        def.GrowSpeed = wholeValue(text(S("textGrowSpeed")));
    def.ChartColours = def.AnswerColours;
    def.GraphFontName = m_userFont.name;
    def.GraphFontSize = m_userFont.size;
    def.GraphFontBold = m_userFont.bold;
    def.GraphFontItalic = m_userFont.italic;
    def.GraphFontUnderline = m_userFont.underline;
    def.GraphFontStrikethru = m_userFont.strikethrough;
    def.GraphFontColour = m_userFont.colour;
    def.Historic.Legend.FontColour = m_userFont.colour;
    // The vote keeps the colour the tick shows.
    if (find<QWidget>(S("theTick")))
        def.TickColour = foreColour(S("theTick"));

    // Must come before SaveVoteFile, or the sections' values would miss the file. Coming after the
    // wizard's own assignments, a section can still override them.
    for (const auto &section : m_sections)
        section->saving();

    SaveVoteOptions options;
    options.importing = m_state.ImportMode;
    const QString saved = SaveVoteFile(m_state, qint16(answerCount), true, options);
    if (saved.isEmpty()) {
        // The import keeps the wizard hidden.
        if (!m_state.ImportMode)
            show();
        return false;
    }
    const QString voteFileName = fileNameOf(saved);
    // The vote's file name goes into the trigger's program line: only a clean one.
    if (!IsCleanRunName(voteFileName)) {
        prompt().msgBox(S("The vote file name %1 cannot start a vote from a slide: it may not hold a comma or a "
                          "control character.")
                            .arg(voteFileName),
            Msg::OkOnly | Msg::Exclamation,
            QString());
        return false;
    }
    // Waits until the vote's final file name is known, because each group file records it.
    writeGroupFiles(voteFileName);

    // The presentation was closed meanwhile: closing the wizard ends Columns.
    if (app.Presentations().Count() < 1) {
        close();
        return false;
    }

    const ppt::PptError built = BuildSlide();
    if (!built.ok())
        throw StepFailed{built};

    const QString terminated = findFileNoCase(m_state.InstallFolder, S("voteterminated.txt"));
    if (fileExists(terminated))
        QFile::remove(terminated);

    // The next wizard goes on with the chain from here.
    if (def.VoteKind == 2 && isChecked(S("chkChainpollPrevious"))) {
        QStringList boxes;
        for (const QLineEdit *box : m_answerBoxes)
            boxes << box->text();
        const QString line = SequenceHandOverLine(voteFileName, m_question->toPlainText(), HandOverAnswers(boxes));
        forms::setClipboardText(line);
        // The same line goes to the clipboard and to the file. Failing to write the file is only
        // logged, and the save goes on.
        const FileResult kept = WriteSequenceHandOverFile(m_state.InstallFolder, line);
        if (!kept)
            std::fprintf(stderr, "Columns: sequence hand-over not kept: %s\n", qPrintable(kept.error));
    } else {
        // Without this, a line kept from an earlier vote would still be there for the next wizard
        // to continue.
        RemoveSequenceHandOverFile(m_state.InstallFolder);
    }

    const ppt::SlideShowWindows shows = app.SlideShowWindows();
    // A running show is ended before the editing window is moved to the new slide.
    if (shows.Count() > 0) {
        shows.Item(1).View().Exit();
        check(shows);
    }
    const ppt::DocumentWindow window = app.ActiveWindow();
    window.View().GotoSlide(m_builtSlide.index);
    check(window);

    // If the add-in's call fails, check throws and voteAttached is not reached, so sections must
    // cope with an attaching that never completes.
    for (const auto &section : m_sections)
        section->voteAttaching();
    app.Run(S("AddVoteToSlide"), {voteFileName});
    check(app);
    for (const auto &section : m_sections)
        section->voteAttached();

    // Outside import the presentation is saved and the wizard closes. During import it stays open
    // and the presentation is not saved here.
    if (!m_state.ImportMode) {
        app.ActivePresentation().Save();
        check(app);
        close();
        return true;
    }
    // Cleared so that the next imported question gets a file name from its own text.
    m_state.VoteFilePath.clear();
    return true;
}

}  // namespace tallix::columns::wizard
