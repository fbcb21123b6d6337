/*
 * Lets the user pick earlier runs of a vote from a results file and loads those runs for the
 * preview. The left list shows the runs found in the source file, the right one those chosen.
 * Adding and removing change a row of the right list together with the entry of Historic.Sources
 * at the same index, and HistoricCount with them. Buttons, double clicks and keys all end in
 * addCurrentEntry, removeCurrentRow or renameCurrentRow, which act on the current item of a list,
 * so callers must set it first. The preview fetches its data through loadRun, handed over in
 * build.
 */
#include "columns/forms/HistoricSettings.h"

#include "charts/ChartState.h"
#include "columns/ColumnsState.h"
#include "columns/HistoricVotes.h"
#include "columns/forms/ControlEvents.h"
#include "columns/forms/SetupForm.h"
#include "columns/forms/SetupPreview.h"
#include "columns/forms/VoteSetup.h"
#include "columns/forms/VoteTypeSettings.h"
#include "common/Files.h"
#include "common/Prompt.h"

#include <QBoxLayout>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace tallix::columns {

namespace {

// The key codes lstHistoricMeetingNames_KeyDown takes; the event filter translates Qt's own key
// values into them.
constexpr int kDeleteKey = 46;
constexpr int kF2Key = 113;
const char *const kProgramTitle = "StyleSheet";

// Cuts at the last separator of either kind, so "data\old/votes.rec" gives "votes.rec". Without a
// separator the cut is -1 and the whole text is returned.
QString namePart(const QString &path)
{
    const qsizetype cut = qMax(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
    return path.mid(cut + 1);
}

// Returns the control it has named, so that one can be created, named and placed in a single
// expression.
template<class T> T *named(T *control, const QString &name)
{
    control->setObjectName(name);
    return control;
}

}  // namespace

void HistoricSettings::build()
{
    QWidget *page = setup().tabPage(6);
    auto *frame = named(new QGroupBox(S("Display with historic data from"), page), S("fraHistoricAvailable"));
    auto *grid = new QGridLayout(frame);

    grid->addWidget(named(new QLabel(S("Source File"), frame), S("lblSourceFileTitle")), 0, 0);
    auto *source = named(new QLabel(S("lblSourceFile"), frame), S("lblSourceFile"));
    source->setFrameShape(QFrame::Box);
    // A long path is cut at the frame's edge rather than widening the tab.
    source->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    source->setMinimumWidth(80);
    grid->addWidget(source, 0, 1, 1, 2);
    auto *browse = named(new QPushButton(S("&Browse"), frame), S("cmdBrowseSourceFile"));
    grid->addWidget(browse, 0, 3);
    onClick(browse, [this] { cmdBrowseSourceFile_Click(); });

    grid->addWidget(named(new QLabel(S("Available Meetings"), frame), S("lblMeetingDate")), 1, 0);
    auto *available = named(new QListWidget(frame), S("lstHistoricAvailable"));
    // Several runs can be selected at once; the ">" button adds each selected one.
    available->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grid->addWidget(available, 2, 0, 4, 1);
    onDoubleClick(available, [this] { lstHistoricAvailable_DblClick(); });

    const char *const moves[] = {">", "<", ">>", "<<"};
    for (int i = 0; i < 4; ++i) {
        auto *button = named(new QPushButton(S(moves[i]), frame), controlName(S("cmd_History"), i));
        button->setFixedWidth(40);
        // The four buttons fill grid rows 2 to 5, the same rows both lists span.
        grid->addWidget(button, 2 + i, 1);
        onClick(button, [this, i] { cmd_History_Click(i); });
    }

    grid->addWidget(
        named(new QLabel(S("Source File;  Date and Time;  Meeting Name"), frame), S("lblMeetingName")),
        1,
        2,
        1,
        2);
    auto *meetings = named(new QListWidget(frame), S("lstHistoricMeetingNames"));
    meetings->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->addWidget(meetings, 2, 2, 4, 2);
    onDoubleClick(meetings, [this] { lstHistoricMeetingNames_DblClick(); });
    meetings->installEventFilter(this);

    auto *stack = named(new QGroupBox(S("Stacking options"), frame), S("fraStack"));
    auto *stackLayout = new QHBoxLayout(stack);
    const char *const stackCaptions[] = {"Display side by side", "Display stacked"};
    for (int i = 0; i < 2; ++i) {
        auto *button = named(new QRadioButton(S(stackCaptions[i]), stack), controlName(S("optHistStack"), i));
        stackLayout->addWidget(button);
        onClick(button, [this, i] { optHistStack_Click(i); });
    }
    grid->addWidget(stack, 6, 0, 1, 4);

    setup().tabLayout(6)->addWidget(frame);

    // The loader captures this object, so the preview may call it only as long as this section
    // exists.
    setup().preview().setHistoricLoader(
        [this](const QString &voteFile,
            const QString &resultsFile,
            const QString &date,
            const QString &time,
            charts::ChartRunState &run) { return loadRun(voteFile, resultsFile, date, time, run); });
}

// Returning true keeps Delete and F2 from the list itself; other events go on to it as usual.
bool HistoricSettings::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && watched == form().control(S("lstHistoricMeetingNames"))) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Delete) {
            lstHistoricMeetingNames_KeyDown(kDeleteKey);
            return true;
        }
        if (key == Qt::Key_F2) {
            lstHistoricMeetingNames_KeyDown(kF2Key);
            return true;
        }
    }
    return false;
}

// Finds the results file of one run and loads it into run; false when it can't be used. An empty
// path means votes.rec in the presentation folder, a relative one is taken from that folder when
// it is known, and an absolute one is used as it is.
bool HistoricSettings::loadRun(const QString &voteFile, const QString &resultsFile, const QString &date,
    const QString &time, charts::ChartRunState &run)
{
    QString path = resultsFile;
    if (path.isEmpty())
        path = findFileNoCase(state().PresentationFolder, S("votes.rec"));
    else if (QFileInfo(path).isRelative() && !state().PresentationFolder.isEmpty())
        path = QDir(state().PresentationFolder).filePath(path);
    // Identifies the run by file, vote, date and time. The same text is the key for the
    // missing-file message and the start of the lookup key below.
    const QString source
        = path + QLatin1Char('\n') + voteFile + QLatin1Char('\n') + date + QLatin1Char('\n') + time;
    const QFileInfo info(path);
    if (!info.exists()) {
        // The preview may ask for the same run many times, so a missing file is reported once for
        // each run. When the file is found the mark is removed, and a later loss is reported
        // again.
        if (!m_reportedMissing.contains(source)) {
            m_reportedMissing.insert(source);
            prompt().msgBox(
                S("Could not find ") + QDir::toNativeSeparators(path), Msg::OkOnly, S(kProgramTitle));
        }
        return false;
    }
    m_reportedMissing.remove(source);
    // Only a results file of ordinary size is read, and never written.
    if (!info.isFile() || !IsResultsFileName(info.fileName()) || info.size() > kMaxHistoricFileBytes)
        return false;
    // The run chosen, never another run of the vote: looked up once per state of the file.
    const QString check = source + QLatin1Char('\n') + QString::number(info.size()) + QLatin1Char('\n')
        + info.lastModified().toString(Qt::ISODateWithMs);
    auto known = m_runFound.constFind(check);
    if (known == m_runFound.cend()) {
        // Rebuilds the text of a list entry from its parts: a 10-character date, " at " and an
        // 8-character time make 22 characters, the form addCurrentEntry takes apart.
        const QString wanted = date.trimmed() + S(" at ") + time.trimmed();
        bool found = false;
        for (const QString &entry : HistoricRunList(path, voteFile))
            found = found || entry.trimmed() == wanted;
        known = m_runFound.insert(check, found);
    }
    if (!known.value())
        return false;
    return setup().preview().resultsFiles().load(voteFile, path, date, time, run);
}

QString HistoricSettings::editedVoteName() const
{
    const QString shown = form().text(S("Text1"));
    return namePart(shown.isEmpty() ? state().VoteFilePath : shown);
}

// Fills both lists anew: the available runs from the source file on the label, the chosen ones
// from the vote. It reads the vote's sources and does not change them.
void HistoricSettings::ListHistoricMeetings(const QString &voteName)
{
    auto *available = form().find<QListWidget>(S("lstHistoricAvailable"));
    auto *meetings = form().find<QListWidget>(S("lstHistoricMeetingNames"));
    if (!available || !meetings)
        return;
    available->clear();
    meetings->clear();
    QString vote = voteName;
    // A name without the extension gets it, so "Budget" becomes "Budget.tlx"; "Budget.TLX" is
    // kept, as the test ignores case.
    if (!vote.toUpper().endsWith(QLatin1String("TLX")))
        vote += S(".tlx");
    const QString source = form().text(S("lblSourceFile"));
    if (IsResultsFileName(source) && fileExists(source))
        available->addItems(HistoricRunList(source, vote));
    const auto &historic = state().VoteDefinition.Historic;
    if (historic.Sources.isEmpty())
        return;
    // A stacking option other than 1 selects the first button, side by side.
    form().setChecked(S("optHistStack"), historic.StackingOption == 1 ? 1 : 0, true);
    meetings->addItems(HistoricMeetingRows(historic));
}

void HistoricSettings::cmdBrowseSourceFile_Click()
{
    // A file of the wrong type is reported and the dialog opens again. Only a cancel or a file
    // ending in "rec" leaves the loop, and a cancel keeps the label and lists as they were.
    for (;;) {
        FileDialogOptions options;
        options.fileName = form().text(S("lblSourceFile"));
        options.filter = S("tallix Record Files (*.rec)|*.rec");
        const std::optional<QString> chosen = prompt().openFileName(options);
        if (!chosen)
            return;
        if (!chosen->toUpper().endsWith(QLatin1String("REC"))) {
            prompt().msgBox(S("Invalid file type"), Msg::OkOnly, S("Historic data source file"));
            continue;
        }
        form().setText(S("lblSourceFile"), -1, *chosen);
        ListHistoricMeetings(editedVoteName());
        return;
    }
}

void HistoricSettings::lstHistoricAvailable_DblClick()
{
    addCurrentEntry();
}

// Appends the current available run to the chosen list and stores it as a source of the vote.
// Nothing happens without a current item.
void HistoricSettings::addCurrentEntry()
{
    auto *available = form().find<QListWidget>(S("lstHistoricAvailable"));
    auto *meetings = form().find<QListWidget>(S("lstHistoricMeetingNames"));
    if (!available || !meetings || !available->currentItem())
        return;
    QListWidgetItem *current = available->currentItem();
    const QString entry = current->text();
    const QString sourceFile = form().text(S("lblSourceFile"));
    meetings->addItem(namePart(sourceFile) + S("; ") + entry);
    const int n = meetings->count();

    auto &def = state().VoteDefinition;
    auto &historic = def.Historic;
    if (def.HistoricCount == 0)
        historic.LiveVotesColour = -1;
    def.HistoricCount = qint16(n);
    // Sized to the list's rows, so the new source has the index of the new row: the third row is
    // Sources[2]. A single source left blank by removeCurrentRow is reused for the first row.
    historic.Sources.resize(n);
    // The first meeting gives the legend its starting look, taken from the chart's font; later
    // ones leave the legend alone.
    if (n == 1) {
        historic.Legend.Alignment = 3;
        historic.Legend.FontName = def.GraphFontName;
        historic.Legend.Bold = def.GraphFontBold;
        historic.Legend.Italic = def.GraphFontItalic;
        historic.Legend.FontSize = def.GraphFontSize;
        historic.Legend.FontColour = def.GraphFontColour;
        historic.LiveVotesColour = -1;
    }
    formats::HistoricSource &added = historic.Sources[n - 1];
    added.Colour = -1;
    added.SourceFile = sourceFile;
    // The entry has the date in its first 10 characters and the time in its last 8. loadRun needs
    // both exactly as listed to find the run again.
    added.Date = entry.left(10);
    added.Time = entry.right(8);
    added.VoteName = editedVoteName();
    added.Label = entry;

    // Unselected once added, so that pressing ">" again does not add the same run twice.
    current->setSelected(false);
    refreshPreview(true);
}

void HistoricSettings::lstHistoricMeetingNames_DblClick()
{
    removeCurrentRow();
}

// Removes the current row only if it is selected as well, since a list can have a current row
// without a selection. The preview is refreshed in either case.
void HistoricSettings::removeCurrentRow()
{
    auto *meetings = form().find<QListWidget>(S("lstHistoricMeetingNames"));
    auto &def = state().VoteDefinition;
    auto &sources = def.Historic.Sources;
    const int r = meetings ? meetings->currentRow() : -1;
    if (r >= 0 && meetings->item(r)->isSelected()) {
        if (r < sources.size()) {
            // The last source is emptied, not removed, so the list of sources keeps one entry with
            // its colour. With more than one, removal moves the later sources up just as the rows
            // move up.
            if (sources.size() == 1) {
                formats::HistoricSource &only = sources[0];
                only.SourceFile.clear();
                only.VoteName.clear();
                only.Date.clear();
                only.Time.clear();
                only.Label.clear();
            } else {
                sources.removeAt(r);
            }
        }
        // takeItem gives the item to the caller, who has to delete it.
        delete meetings->takeItem(r);
        def.HistoricCount = qint16(qMax(0, def.HistoricCount - 1));
    }
    refreshPreview(true);
}

void HistoricSettings::lstHistoricMeetingNames_KeyDown(int keyCode)
{
    if (keyCode == kDeleteKey)
        removeCurrentRow();
    else if (keyCode == kF2Key)
        renameCurrentRow();
}

void HistoricSettings::renameCurrentRow()
{
    auto *meetings = form().find<QListWidget>(S("lstHistoricMeetingNames"));
    const int r = meetings ? meetings->currentRow() : -1;
    if (r < 0)
        return;
    QStringList parts = meetings->item(r)->text().split(QLatin1Char(';'));
    // A row just added has only two parts, file and run, so an empty third is put in before the
    // parts are read.
    while (parts.size() < 3)
        parts << QString();
    const QString p0 = parts.at(0).trimmed();
    const QString p1 = parts.at(1).trimmed();
    // Everything after the second semicolon is the name, so a name such as "Budget; part two"
    // stays whole in the question.
    const QString p2 = parts.mid(2).join(QLatin1Char(';')).trimmed();
    const QString question = p2.isEmpty()
        ? S("Please enter a name for this meeting")
        : S("Please enter a new name for the meeting: ") + QLatin1Char('"') + p2 + QLatin1Char('"');
    const std::optional<QString> answer = prompt().inputBox(question, S(kProgramTitle), QString());
    if (!answer || answer->isEmpty())
        return;
    meetings->item(r)->setText(p0 + S("; ") + p1 + S("; ") + *answer);
    auto &sources = state().VoteDefinition.Historic.Sources;
    // Only the label changes. File, date and time identify the run and must stay as they are for
    // it to be found.
    if (r < sources.size())
        sources[r].Label = *answer;
}

void HistoricSettings::cmd_History_Click(int index)
{
    auto *available = form().find<QListWidget>(S("lstHistoricAvailable"));
    auto *meetings = form().find<QListWidget>(S("lstHistoricMeetingNames"));
    if (!available || !meetings)
        return;
    switch (index) {
    case 0: {
        const int count = available->count();
        for (int i = 0; i < count; ++i) {
            if (available->item(i)->isSelected()) {
                // addCurrentEntry works on the current item, so each selected run is made current
                // first. NoUpdate leaves the selection alone; otherwise the runs still to come
                // would lose theirs.
                available->setCurrentRow(i, QItemSelectionModel::NoUpdate);
                addCurrentEntry();
            }
        }
        break;
    }
    case 1: {
        // Read before the removal, which can change the current row. Afterwards the row above is
        // chosen: removing row 2 selects row 1, and removing row 0 selects the new row 0.
        const int r = meetings->currentRow();
        removeCurrentRow();
        if (r > 0)
            meetings->setCurrentRow(r - 1);
        else if (meetings->count() > 0)
            meetings->setCurrentRow(0);
        break;
    }
    case 2:
        // Runs from the last entry to the first, so entries A, B, C are appended as C, B, A.
        for (int i = available->count() - 1; i >= 0; --i) {
            available->setCurrentRow(i, QItemSelectionModel::NoUpdate);
            addCurrentEntry();
        }
        break;
    case 3:
        // Going from the end keeps the lower row numbers valid. Here setCurrentRow must also
        // select the row, because removeCurrentRow skips one that is not selected.
        for (int i = meetings->count() - 1; i >= 0; --i) {
            meetings->setCurrentRow(i);
            removeCurrentRow();
        }
        break;
    default:
        break;
    }
}

void HistoricSettings::optHistStack_Click(int index)
{
    auto &def = state().VoteDefinition;
    // Stacked display sets GraphPlotting to 0 and disables its controls.
    if (index == 1) {
        def.GraphPlotting = 0;
        setup().voteTypeSettings().EnableGraphPlotting(false);
    }
    def.Historic.StackingOption = qint16(index);
    // While the window is hidden the option is only stored; no preview is drawn.
    if (setup().isVisible())
        refreshPreview(def.HistoricCount <= 0);
}

}  // namespace tallix::columns
