/*
 * Saves a list of parsed questions one by one through a single wizard and takes back what a failed
 * save wrote. RunImport resets the wizard, lays down the template or colours, then the default
 * chart type and font, then the question, and asks the wizard to save. Meanwhile HeldMessages
 * stands in as the prompt, and the texts it gathers become notes or failure reasons. A
 * QuestionUndo taken just before the save holds the folder and slides as they were. The steps
 * share the wizard's ColumnsState, so their order decides which value wins.
 */
#include "columns/import/forms/ImportRun.h"

#include "columns/ColumnsState.h"
#include "columns/forms/SetupLoader.h"
#include "columns/import/forms/ImportFiller.h"
#include "columns/wizard/forms/GraphOptions.h"
#include "columns/wizard/forms/Wizard.h"
#include "common/Files.h"
#include "common/Prompt.h"
#include "platform/ppt/PptApplication.h"

#include <QDir>
#include <QFile>

namespace tallix::columns::import {

namespace {

// Keeps what the wizard would ask or tell while one question is saved; every box gets its
// default answer, every dialog is cancelled. The process prompt comes back when it goes.
class HeldMessages : public Prompt
{
public:
    HeldMessages()
        : m_previous(&prompt())
    {
        // The previous prompt is read before this one takes its place. Nested holders would have
        // to end in reverse order, which block scope gives.
        setPrompt(this);
    }
    ~HeldMessages() override { setPrompt(m_previous); }
    // A copy would put the previous prompt back when it went, while the original was still in use.
    HeldMessages(const HeldMessages &) = delete;
    HeldMessages &operator=(const HeldMessages &) = delete;

    const QStringList &messages() const { return m_messages; }

    MsgResult msgBox(const QString &text, Msg style, const QString &) override
    {
        QString line = text;
        // Line breaks become spaces, so a message takes one line in the outcome lists.
        line.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
        m_messages << line.simplified();
        return msgDefault(style);
    }
    std::optional<QString> inputBox(const QString &text, const QString &, const QString &) override
    {
        m_messages << text.simplified();
        return std::nullopt;
    }
    std::optional<QString> openFileName(const FileDialogOptions &) override { return std::nullopt; }
    std::optional<QString> saveFileName(const FileDialogOptions &) override { return std::nullopt; }
    std::optional<QString> folder(const QString &, const QString &) override { return std::nullopt; }

private:
    Prompt *m_previous;
    QStringList m_messages;
};

QString questionName(int index, const ImportQuestion &q)
{
    QString text = q.question.text.simplified();
    // The result has at most 40 characters: a text of 41 keeps its first 37 and gains three dots.
    if (text.size() > 40)
        text = text.left(37) + QStringLiteral("...");
    // The text goes in last, so a "%1" inside a question is not taken for a place to fill.
    return QStringLiteral("Question %1 (%2)").arg(index + 1).arg(text);
}

}  // namespace

QuestionUndo::QuestionUndo(const QString &folder)
    : m_folder(folder)
{
    for (const QString &name : files()) {
        if (name.endsWith(QLatin1String(".grp"), Qt::CaseInsensitive)) {
            // Group files are kept with their bytes because undo writes them back; for vote files
            // the name is enough to tell new ones from old.
            QFile file(QDir(m_folder).filePath(name));
            m_groups.insert(name, file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray());
        } else {
            m_votes.insert(name);
        }
    }
    const ppt::Application app = ppt::Application::attach();
    // Without the presentation program only files are tracked, and m_currentSlide stays 0.
    if (!app.isAttached())
        return;
    const ppt::Slides slides = app.ActivePresentation().Slides();
    // Slides are counted from 1. Their IDs are kept because an index shifts when slides are added
    // or deleted.
    for (int i = 1; i <= slides.Count(); ++i)
        m_slides.insert(slides.Item(i).SlideID());
    m_currentSlide = app.ActiveWindow().View().Slide().SlideIndex();
}

QStringList QuestionUndo::files() const
{
    // Read from disk at each call, so undo sees what the save added. QDir's name filters ignore
    // case here, as do the tests for ".grp".
    return QDir(m_folder).entryList({QStringLiteral("*.tlx"), QStringLiteral("*.grp")}, QDir::Files);
}

void QuestionUndo::undo() const
{
    const ppt::Application app = ppt::Application::attach();
    if (app.isAttached()) {
        const ppt::Slides slides = app.ActivePresentation().Slides();
        // Backwards, because deleting slide 3 turns slide 4 into slide 3 and a forward loop would
        // pass over it.
        for (int i = slides.Count(); i >= 1; --i) {
            const ppt::Slide slide = slides.Item(i);
            if (!m_slides.contains(slide.SlideID()))
                slide.Delete();
        }
        // This is an index, so it is used after the new slides are gone and the old numbering is
        // back.
        if (m_currentSlide > 0)
            app.ActiveWindow().View().GotoSlide(m_currentSlide);
    }
    const QDir dir(m_folder);
    for (const QString &name : files()) {
        const bool group = name.endsWith(QLatin1String(".grp"), Qt::CaseInsensitive);
        QFile file(dir.filePath(name));
        if (group && m_groups.contains(name)) {
            if (file.open(QIODevice::ReadOnly) && file.readAll() == m_groups.value(name))
                continue;
            // An open QFile cannot be opened again, so the read handle goes before the file is
            // rewritten.
            file.close();
            if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
                file.write(m_groups.value(name));
        } else if (!(group ? m_groups.contains(name) : m_votes.contains(name))) {
            file.remove();
        }
    }
    // A group file the save replaced under another spelling comes back too.
    for (auto it = m_groups.cbegin(); it != m_groups.cend(); ++it) {
        // If "Team.grp" became "team.grp", the loop above removed the new spelling as an unknown
        // file; here "Team.grp" is written again from its kept bytes.
        QFile file(dir.filePath(it.key()));
        if (!file.exists() && file.open(QIODevice::WriteOnly))
            file.write(it.value());
    }
}

void ApplyImportDefaults(wizard::Wizard &wizard, int chartType, const ImportFont &font)
{
    SelectDefaultChartType(wizard, chartType);
    formats::VoteDefinition &def = wizard.state().VoteDefinition;
    def.GraphFontName = font.name;
    def.GraphFontColour = font.colour;
    def.GraphFontSize = font.size;
    def.GraphFontItalic = font.italic;
    def.GraphFontBold = font.bold;
    def.GraphFontUnderline = font.underline;
    def.GraphFontStrikethru = font.strikethrough;
    // Comes after the font fields are written, since it is given no font of its own.
    wizard.keepChartFont();
}

void LoadImportTemplate(wizard::Wizard &wizard, const QString &path)
{
    ColumnsState &state = wizard.state();
    // The loader below is given the state but not the wizard, so the wizard is made the current
    // setup form first.
    state.CurrentSetupForm = &wizard;
    setCurrentSetupForm(&wizard);
    LoadVoteFileIntoEditor(state, path, false);
    wizard.notifyOptionsApplied();
    if (wizard::GraphOptions *graph = wizard::GraphOptions::of(wizard)) {
        graph->setWizardGraphButtons();
        graph->setWizardGraphType();
    }
    wizard.setChecked(S("Option3"), state.VoteDefinition.VoteKind, true);
}

ImportOutcome RunImport(wizard::Wizard &wizard, const QList<ImportQuestion> &questions, const ImportSettings &settings)
{
    ColumnsState &state = wizard.state();
    ImportOutcome outcome;
    // Every file goes into the presentation's folder.
    const QString folder = wizard.presentationDir().isEmpty() ? state.PresentationFolder : wizard.presentationDir();
    QDir::setCurrent(folder);
    state.DialogFolder = folder;
    // The first question starts from this reset; the loop presses Cmd_Clear from the second one
    // on.
    wizard.press(S("Cmd_Clear"));
    wizard.setChecked(S("chk_PPTColourScheme"), -1, false);
    state.ImportMode = true;
    for (int i = 0; i < questions.size(); ++i) {
        const ImportQuestion &q = questions.at(i);
        // One holder per question, made before the reset, so its messages belong to this question
        // alone.
        const HeldMessages held;
        state.VoteFilePath.clear();
        if (i > 0)
            wizard.press(S("Cmd_Clear"));
        formats::VoteDefinition &def = state.VoteDefinition;
        if (!settings.templatePath.isEmpty()) {
            LoadImportTemplate(wizard, settings.templatePath);
        } else if (settings.colours) {
            def.ChartColours = *settings.colours;
            def.AnswerColours = *settings.colours;
        }
        // Follows the template, so the font and chart type of the settings replace those the
        // template brought.
        ApplyImportDefaults(wizard, settings.chartType, settings.font);
        FillWizard(wizard, q, FillFor::Import);
        wizard.Check_Finished();
        // Taken after the filling and right before the save, so the difference undo finds is what
        // the save did.
        const QuestionUndo undo(folder);
        const bool saved = wizard.SaveFromImport();
        wizard.hide();
        if (saved) {
            ++outcome.imported;
            for (const QString &message : held.messages())
                outcome.notes << questionName(i, q) + QStringLiteral(": ") + message;
            continue;
        }
        undo.undo();
        QStringList reasons = held.messages();
        // A save can fail without a message; the failure entry still needs a reason.
        if (reasons.isEmpty())
            reasons << QStringLiteral("it could not be saved");
        outcome.failures << questionName(i, q) + QStringLiteral(": ") + reasons.join(QStringLiteral(" "));
    }
    return outcome;
}

}  // namespace tallix::columns::import
