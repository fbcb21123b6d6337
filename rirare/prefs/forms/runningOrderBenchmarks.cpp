// The Preferences window's external data: a benchmark per item and assessment.
#include "rirare/prefs/forms/runningOrderFrm.h"

#include "common/Prompt.h"
#include "common/Val.h"
#include "rirare/prefs/forms/PreferencesHost.h"
#include "rirare/results/VoteLoading.h"
#include "rirare/store/MtxCodec.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <optional>
#include <utility>

namespace tallix::rirare {

namespace {


// The cell of the two lists' selections, or nullopt while either has none.
std::optional<std::pair<int, int>> benchmarkCell(const PreferenceTabs &t, const RirareProcess &process)
{
    // Qt reports row -1 when a list has no selection, which the range check below turns into
    // nullopt.
    const int item = t.List5->currentRow();
    const int assessment = t.List6->currentRow();
    if (item < 0 || item >= process.items.size() || assessment < 0 || assessment >= 9)
        return std::nullopt;
    return std::pair{item, assessment};
}

}  // namespace

// The handlers also run when code changes a row or the text, not just on user input. Several of
// them rely on this: they set a corrected value and leave the rest to the nested call.
void runningOrderFrm::connectBenchmarks()
{
    PreferenceTabs &t = m_tabs;
    connect(t.List5, &QListWidget::currentRowChanged, this, [this] { benchmarkItemChosen(); });
    connect(t.List6, &QListWidget::currentRowChanged, this, [this] { benchmarkAssessmentChosen(); });
    connect(t.Text5, &QLineEdit::textChanged, this, [this] { benchmarkTyped(); });
    connect(t.Command31, &QPushButton::clicked, this, &runningOrderFrm::resetBenchmarks);
}

void runningOrderFrm::benchmarkItemChosen()
{
    const auto cell = benchmarkCell(m_tabs, m_process);
    if (!cell)
        return;
    showBenchmark(*cell);
    showOptions();
    m_tabs.Text5->setFocus();
    m_tabs.Text5->selectAll();
}

void runningOrderFrm::benchmarkAssessmentChosen()
{
    const int assessment = m_tabs.List6->currentRow();
    // Balance votes take no benchmark, so the choice is undone after the message.
    if (assessment >= 0 && assessment < 9 && m_process.screens[size_t(assessment)].voteKind == VoteKind::Balance) {
        {
            // The inner block ends the lift as soon as the message closes, before the row change
            // below sets off this handler again.
            const TopMostLift lift(this);
            prompt().msgBox(QStringLiteral("External data cannot be added for a PCA exercise"),
                Msg::OkOnly | Msg::Exclamation, kMatrixTitle);
        }
        // Runs this method a second time with row -1; that call finds no cell and returns without
        // a further message.
        m_tabs.List6->setCurrentRow(-1);
        return;
    }
    const auto cell = benchmarkCell(m_tabs, m_process);
    if (!cell)
        return;
    showOptions();
    // benchmarkTyped() uses this count as its upper limit, so it has to be set before
    // showBenchmark() puts the value through that check.
    m_process.optionCount = qint16(m_process.scaleTexts[size_t(cell->second)].size());
    showBenchmark(*cell);
    m_tabs.Text5->setFocus();
    m_tabs.Text5->selectAll();
}

void runningOrderFrm::showBenchmark(std::pair<int, int> cell)
{
    // The value is checked against the limit also when its text is already showing.
    const QString value = singleText(m_process.items[cell.first].benchmarkValues[size_t(cell.second)]);
    // QLineEdit sends textChanged only when the text differs, so an equal text needs the direct
    // call. In the other branch setText() leads to benchmarkTyped() by itself.
    if (m_tabs.Text5->text() == value)
        benchmarkTyped();
    else
        m_tabs.Text5->setText(value);
}

void runningOrderFrm::showOptions()
{
    const auto cell = benchmarkCell(m_tabs, m_process);
    if (!cell || !m_host.loadVote)
        return;
    // Rows count from 0 but voteName() is given the assessment counted from 1: row 2 asks for
    // assessment 3. A negative result leaves the limit and the title as they were.
    const int options = m_host.loadVote(voteName(m_process, cell->first, cell->second + 1));
    if (options < 0)
        return;
    m_process.optionCount = qint16(options);
    m_tabs.Frame44->setTitle(QStringLiteral("Data: range 1-") + QString::number(options));
}

// Checks the text on each change and stores it for the selected cell. A correction goes back
// through setText(), whose nested call does the storing, so the outer call must return at once.
// With no cell selected the text is left alone.
void runningOrderFrm::benchmarkTyped()
{
    const auto cell = benchmarkCell(m_tabs, m_process);
    if (!cell)
        return;
    QLineEdit *box = m_tabs.Text5;
    // Typing "2,5" sets "2.5"; the nested call stores 2.5 before the cursor is put at the end.
    if (box->text().contains(QLatin1Char(','))) {
        // A decimal comma: the corrected text runs these steps again.
        box->setText(QString(box->text()).replace(QLatin1Char(','), QLatin1Char('.')));
        box->setCursorPosition(int(box->text().size()));
        return;
    }
    box->setCursorPosition(int(box->text().size()));
    const double value = val(box->text());
    const qint16 limit = m_process.optionCount;
    // With a limit of 5, typing 7 shows the message and sets "5". The nested call then stores 5,
    // as a value equal to the limit passes, and 7 itself is not stored.
    if (value > limit) {
        {
            const TopMostLift lift(this);
            prompt().msgBox(QStringLiteral("Maximum value for this data is ") + QString::number(limit),
                Msg::OkOnly | Msg::Information, kMatrixTitle);
        }
        box->setText(QString::number(limit));
        return;
    }
    m_process.items[cell->first].benchmarkValues[size_t(cell->second)] = float(value);
}

void runningOrderFrm::resetBenchmarks()
{
    // Declared outside the block so that the answer outlives the lift.
    MsgResult answer;
    {
        const TopMostLift lift(this);
        answer = prompt().msgBox(QStringLiteral("This will reset all benchmarks to 0. Do you want to proceed?"),
            Msg::YesNo | Msg::Information, kMatrixTitle);
    }
    if (answer != MsgResult::Yes)
        return;
    // Only the shown cell is reached through the box; the loop clears the values of all items,
    // whether or not a cell is selected.
    m_tabs.Text5->setText(QStringLiteral("0"));
    for (RiskItem &item : m_process.items)
        item.benchmarkValues.fill(0);
}

}  // namespace tallix::rirare
