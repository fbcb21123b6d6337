/*
 * Lets the user show external benchmark values on the graphs and edit them by item and assessment.
 * Display settings travel through PendingPreferences in fill and read, while the benchmark values
 * are written directly into the process. The two lists select a cell, benchmarkCell validates it,
 * and showBenchmark puts its value in the box. The box's textChanged signal then leads to
 * benchmarkTyped, which normalises, limits and stores the value, whether it was typed or set by
 * code. connectBenchmarks must run before any handler, since it sets the pointers they
 * dereference.
 */
#include "rirare/prefs/forms/ExternalDataTab.h"

#include "common/Prompt.h"
#include "common/Val.h"
#include "rirare/prefs/forms/PreferenceTabParts.h"
#include "rirare/prefs/forms/PreferencesHost.h"
#include "rirare/prefs/forms/runningOrderFrm.h"
#include "rirare/results/VoteLoading.h"
#include "rirare/store/MtxCodec.h"

#include <optional>

namespace tallix::rirare {

using namespace prefparts;

namespace {

// The cell of the two lists' selections, or nullopt while either has none.
std::optional<std::pair<int, int>> benchmarkCell(const ExternalDataTab &t, const RirareProcess &process)
{
    // currentRow is -1 without a selection. The row is used directly as an index into
    // process.items, so the list must keep the order of the items; the upper bound covers a list
    // longer than the items.
    const int item = t.List5->currentRow();
    const int assessment = t.List6->currentRow();
    if (item < 0 || item >= process.items.size() || assessment < 0 || assessment >= 9)
        return std::nullopt;
    return std::pair{item, assessment};
}

}  // namespace

void ExternalDataTab::build(QTabWidget *tabs)
{
    QObject *owner = tabs;
    auto *grid = new QGridLayout;
    List5 = new QListWidget;
    List5->setAccessibleName(QStringLiteral("Items"));
    List6 = new QListWidget;
    List6->setAccessibleName(QStringLiteral("Assessments"));
    grid->addWidget(List5, 0, 0, 3, 1);
    grid->addWidget(List6, 0, 1, 3, 1);
    auto *data = new QHBoxLayout;
    Frame44 = frame(QStringLiteral("Data"), nullptr, data);
    QGroupBox *dataFrame = Frame44;
    grid->addWidget(dataFrame, 0, 2);
    Text5 = line(data, 4);
    Text5->setAlignment(Qt::AlignCenter);
    // The dash stands in until a cell is chosen. It is set before the text signal is connected, so
    // it is never taken for a value.
    Text5->setText(QStringLiteral("-"));
    Text5->setAccessibleName(QStringLiteral("Value"));
    Command31 = button(QStringLiteral("Reset"), data);
    auto *settings = new QVBoxLayout;
    auto *settingsFrame = frame(QStringLiteral("Settings"), nullptr, settings);
    grid->addWidget(settingsFrame, 1, 2);
    settings->addWidget(new QLabel(QStringLiteral("Show as")));
    checkBenchmark = options({QStringLiteral("Dot/line graph"), QStringLiteral("Horizontal line")}, settings, owner);
    auto *textRow = new QHBoxLayout;
    settings->addLayout(textRow);
    auto *textLabel = new QLabel(QStringLiteral("Text"));
    textRow->addWidget(textLabel);
    textBenchmark = line(textRow);
    textLabel->setBuddy(textBenchmark);
    frameBenchMarkTextColour = new ColourSwatch;
    frameBenchMarkTextColour->setAccessibleName(QStringLiteral("Text colour"));
    textRow->addWidget(frameBenchMarkTextColour);
    checkBenchMarkTextColourDefault = check(QStringLiteral("White b'ground"), settings);
    frameBenchMarkDotColour = swatch(QStringLiteral("Dots"), settings);
    frameBenchMarkLineColour = swatch(QStringLiteral("Lines"), settings);
    CheckDisplayBenchmarks = new QCheckBox(QStringLiteral("Enable Auto-Display of External Data"));
    grid->addWidget(CheckDisplayBenchmarks, 2, 2);
    page(tabs, QStringLiteral("External Data"), grid);
}

void ExternalDataTab::fill(const PendingPreferences &s)
{
    selectButton(checkBenchmark, s.benchmarkStyle);
    textBenchmark->setText(s.benchmarkText);
    frameBenchMarkTextColour->setColour(s.benchmarkTextColour);
    setChecked(checkBenchMarkTextColourDefault, s.benchmarkWhiteBackground);
    frameBenchMarkDotColour->setColour(s.benchmarkDotColour);
    frameBenchMarkLineColour->setColour(s.benchmarkLineColour);
    setChecked(CheckDisplayBenchmarks, s.autoDisplayBenchmarks);
    // Clearing drops the selections, so benchmarkCell gives nullopt and box edits store nothing
    // until both lists have a current row again.
    List5->clear();
    List5->addItems(s.itemIdentifiers);
    List6->clear();
    List6->addItems(s.assessmentNames);
}

void ExternalDataTab::read(PendingPreferences &s) const
{
    s.benchmarkStyle = selectedButton(checkBenchmark);
    s.benchmarkText = textBenchmark->text();
    s.benchmarkTextColour = frameBenchMarkTextColour->colour();
    s.benchmarkWhiteBackground = checkBenchMarkTextColourDefault->isChecked();
    s.benchmarkDotColour = frameBenchMarkDotColour->colour();
    s.benchmarkLineColour = frameBenchMarkLineColour->colour();
    s.autoDisplayBenchmarks = CheckDisplayBenchmarks->isChecked();
}

void ExternalDataTab::connectBenchmarks(RirareProcess &process, PreferencesHost &host, QWidget *window)
{
    // The handlers keep these addresses rather than copies, so process and host must outlive the
    // connections to window.
    m_process = &process;
    m_host = &host;
    m_window = window;
    QObject::connect(List5, &QListWidget::currentRowChanged, window, [this] { benchmarkItemChosen(); });
    QObject::connect(List6, &QListWidget::currentRowChanged, window, [this] { benchmarkAssessmentChosen(); });
    // textChanged, unlike textEdited, also fires for setText. showBenchmark and the corrections in
    // benchmarkTyped depend on that to have their text checked and stored.
    QObject::connect(Text5, &QLineEdit::textChanged, window, [this] { benchmarkTyped(); });
    QObject::connect(Command31, &QPushButton::clicked, window, [this] { resetBenchmarks(); });
}

void ExternalDataTab::benchmarkItemChosen()
{
    RirareProcess &process = *m_process;
    // Whichever list is used first finds no complete cell and stops here; the choice in the second
    // list then shows the value.
    const auto cell = benchmarkCell(*this, process);
    if (!cell)
        return;
    showBenchmark(*cell);
    showOptions();
    Text5->setFocus();
    Text5->selectAll();
}

void ExternalDataTab::benchmarkAssessmentChosen()
{
    RirareProcess &process = *m_process;
    const int assessment = List6->currentRow();
    // The range test comes first because assessment indexes screens. This check precedes
    // benchmarkCell, so the refusal appears even when no item is chosen.
    if (assessment >= 0 && assessment < 9 && process.screens[size_t(assessment)].voteKind == VoteKind::Balance) {
        {
            const TopMostLift lift(m_window);
            prompt().msgBox(QStringLiteral("External data cannot be added for a PCA exercise"),
                Msg::OkOnly | Msg::Exclamation, kMatrixTitle);
        }
        // This calls the handler again with assessment -1, which skips the test above, finds no
        // cell and returns, so the message does not repeat.
        List6->setCurrentRow(-1);
        return;
    }
    const auto cell = benchmarkCell(*this, process);
    if (!cell)
        return;
    showOptions();
    // This replaces the count showOptions took from the vote. It has to be set before
    // showBenchmark, because benchmarkTyped compares the shown value with process.optionCount.
    process.optionCount = qint16(process.scaleTexts[size_t(cell->second)].size());
    showBenchmark(*cell);
    Text5->setFocus();
    Text5->selectAll();
}

void ExternalDataTab::showBenchmark(std::pair<int, int> cell)
{
    RirareProcess &process = *m_process;
    // The value is checked against the limit also when its text is already showing.
    const QString value = singleText(process.items[cell.first].benchmarkValues[size_t(cell.second)]);
    // setText with unchanged text emits no textChanged. When two cells both hold 3, moving between
    // them would skip the check, hence the direct call.
    if (Text5->text() == value)
        benchmarkTyped();
    else
        Text5->setText(value);
}

void ExternalDataTab::showOptions()
{
    RirareProcess &process = *m_process;
    PreferencesHost &host = *m_host;
    const auto cell = benchmarkCell(*this, process);
    if (!cell)
        return;
    // Vote names count assessments from 1 while the cell counts from 0: list row 3 asks for
    // assessment 4.
    const int options = host.loadVote(voteName(process, cell->first, cell->second + 1));
    // A negative result leaves the previous limit and frame title in place.
    if (options < 0)
        return;
    process.optionCount = qint16(options);
    // A vote with 5 options gives the title "Data: range 1-5".
    Frame44->setTitle(QStringLiteral("Data: range 1-") + QString::number(options));
}

void ExternalDataTab::benchmarkTyped()
{
    RirareProcess &process = *m_process;
    const auto cell = benchmarkCell(*this, process);
    if (!cell)
        return;
    QLineEdit *box = Text5;
    if (box->text().contains(QLatin1Char(','))) {
        // A decimal comma: the corrected text runs these steps again.
        box->setText(QString(box->text()).replace(QLatin1Char(','), QLatin1Char('.')));
        box->setCursorPosition(int(box->text().size()));
        return;
    }
    box->setCursorPosition(int(box->text().size()));
    const double value = val(box->text());
    const qint16 limit = process.optionCount;
    // A value equal to the limit is accepted. With a limit of 5, typing 7 shows the message, then
    // the text becomes 5 and the nested run stores 5.
    if (value > limit) {
        {
            const TopMostLift lift(m_window);
            prompt().msgBox(QStringLiteral("Maximum value for this data is ") + QString::number(limit),
                Msg::OkOnly | Msg::Information, kMatrixTitle);
        }
        box->setText(QString::number(limit));
        return;
    }
    // The cell comes from the current selection, so displaying a value also writes it back to the
    // same cell, as a float.
    process.items[cell->first].benchmarkValues[size_t(cell->second)] = float(value);
}

void ExternalDataTab::resetBenchmarks()
{
    RirareProcess &process = *m_process;
    MsgResult answer;
    {
        const TopMostLift lift(m_window);
        answer = prompt().msgBox(QStringLiteral("This will reset all benchmarks to 0. Do you want to proceed?"),
            Msg::YesNo | Msg::Information, kMatrixTitle);
    }
    if (answer != MsgResult::Yes)
        return;
    // With a cell selected, this may run benchmarkTyped and store that one value. The loop comes
    // afterwards and has the last word on every item, selected or not.
    Text5->setText(QStringLiteral("0"));
    for (RiskItem &item : process.items)
        item.benchmarkValues.fill(0);
}

}  // namespace tallix::rirare
