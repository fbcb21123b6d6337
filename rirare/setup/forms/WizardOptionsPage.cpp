/*
 * Joins the voting, graphing and display tabs into one Options page and refreshes a tab when it
 * comes up. enterOptions puts the assessment texts on the controls and flips the tabs to force a
 * fill; the tab change reaches SSTab_Options_Click, which enables the per-assessment boxes and
 * calls the fill method of the tab on show. A change of run order clears the graphs that do not
 * fit it, and a click on a background preview opens the colour chooser.
 */
#include "rirare/setup/forms/WizardOptionsPage.h"

#include "rirare/prefs/forms/colourChooser.h"
#include "rirare/prefs/forms/runningOrderFrm.h"
#include "rirare/setup/forms/SetupForms.h"
#include "rirare/setup/forms/WizardPageHost.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QScreen>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace tallix::rirare {

WizardOptionsPage::WizardOptionsPage(WizardPageHost &host)
    : WizardVotingTab(host)
    , WizardGraphingTab(host)
    , WizardDisplayTab(host)
    , m_host(host)
    , m_process(host.process())
{
}

QWidget *WizardOptionsPage::buildOptionsPage()
{
    QWidget *const window = m_host.wizardWindow();
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    SSTab_Options = new QTabWidget(page);
    SSTab_Options->setObjectName(QStringLiteral("SSTab_Options"));
    SSTab_Options->addTab(buildVotingTab(), QStringLiteral("Voting / CoI"));
    SSTab_Options->addTab(buildGraphingTab(), QStringLiteral("Graphing"));
    SSTab_Options->addTab(buildDisplayTab(), QStringLiteral("Display"));
    layout->addWidget(SSTab_Options);
    // Connected after the tabs are added, since adding the first tab already emits currentChanged.
    // The previews wired below exist only once buildDisplayTab has run.
    QObject::connect(SSTab_Options, &QTabWidget::currentChanged, window, [this] { SSTab_Options_Click(); });
    QObject::connect(runByOption, &QButtonGroup::idToggled, window, [this](int id, bool on) {
        if (on)
            runByOption_Click(id);
    });
    for (QToolButton *preview : {Img_bgnd, Picture1})
        QObject::connect(preview, &QToolButton::clicked, window, [this] { Img_bgnd_Click(); });
    return page;
}

// Counts active flags wherever they sit: with assessments 1, 4 and 6 active the result is 3, not
// the number of the last one in use.
int WizardOptionsPage::usedAssessments() const
{
    int used = 0;
    for (int k = 0; k < 9; ++k)
        used += m_process.assessments[size_t(k)].active ? 1 : 0;
    return used;
}

void WizardOptionsPage::enterOptions(const std::array<QString, 9> &assessmentTexts)
{
    m_host.fillingPages = true;
    const QFontMetrics metrics(m_host.wizardWindow()->font());
    // Captions shorter than the boxes leave room for the tick.
    const int room = metrics.averageCharWidth() * 34;
    for (int k = 0; k < 9; ++k) {
        const QString &text = assessmentTexts[size_t(k)];
        if (text.isEmpty())
            continue;
        for (QComboBox *combo : ComboListCircleOf)
            combo->setItemText(k, m_process.assessmentNames[size_t(k)]);
        QString caption = text;
        while (!caption.isEmpty() && metrics.horizontalAdvance(caption) > room)
            caption.chop(1);
        runByShowAverages[size_t(k)]->setText(caption);
        runByShowAverages[size_t(k)]->setToolTip(text);
        // runByShowRirare has no box at 0. Index 9, the end of voting, is out of this loop's reach
        // and keeps its caption.
        if (k >= 1) {
            runByShowRirare[size_t(k)]->setText(caption);
            runByShowRirare[size_t(k)]->setToolTip(text);
        }
    }
    // Each option tab fills itself when it is shown.
    SSTab_Options->setCurrentIndex(1);
    // Setting the index already current emits nothing, so on a page left at tab 0 this line alone
    // would fill nothing. Going by way of 1 makes the change to 0 a real one.
    SSTab_Options->setCurrentIndex(0);
    m_host.fillingPages = false;
}

void WizardOptionsPage::SSTab_Options_Click()
{
    m_host.fillingPages = true;
    const int used = usedAssessments();
    for (int k = 0; k < 9; ++k) {
        const bool inUse = m_process.assessments[size_t(k)].active;
        const bool balance = inUse && m_process.screens[size_t(k)].voteKind == VoteKind::Balance;
        // A balance assessment always has its average graph at the end of the list.
        runByShowAverages[size_t(k)]->setEnabled(inUse && !balance);
        // The tick goes through the box's handler into showAveragesAfter, so it has to happen
        // before fillGraphing reads that field back.
        if (balance)
            runByShowAverages[size_t(k)]->setChecked(true);
        // The matrix after the second assessment is offered whether or not that one is used.
        if (k >= 2)
            runByShowRirare[size_t(k)]->setEnabled(inUse);
    }
    switch (SSTab_Options->currentIndex()) {
    case 0:
        fillVoting(used);
        break;
    case 1:
        // Anything but id 1, including -1 when no button is selected, counts as a run by item
        // list.
        fillGraphing(used, runByOption->checkedId() != 1);
        break;
    default:
        fillDisplay();
        break;
    }
    m_host.CheckButtonStatus();
    m_host.fillingPages = false;
}

void WizardOptionsPage::runByOption_Click(int index)
{
    m_process.runByAssessment = qint16(index == 1 ? 1 : 0);
    // Unticking runs the boxes' handlers, so these average graphs are cleared in the process too,
    // and not just on the page. The other branch does the same for the scatter graph.
    if (index == 1) {
        runByShowAveragesEnd->setChecked(false);
        for (QCheckBox *box : runByShowAverages)
            box->setChecked(false);
    } else {
        runByShowScatter->setChecked(false);
    }
    m_host.runOrderChanged();
}

void WizardOptionsPage::Img_bgnd_Click()
{
    // Declared first, so it is destroyed last, after the chooser and its host have gone.
    const TopMostLift lift(m_host.wizardWindow());
    // The wizard's preview follows the choice; the slide-background window is left alone.
    class WizardColourHost : public ColourChooserHost
    {
    public:
        WizardColourHost(WizardPageHost &host, QTabWidget *tabs)
            : m_host(host)
            , m_tabs(tabs)
        { }
        QString installFolder() const override { return m_host.context().installFolder; }
        bool wizardMode() const override { return true; }
        QSize screenSize() const override
        {
            const QScreen *screen = m_host.wizardWindow()->screen();
            return screen ? screen->size() : QSize();
        }
        void refreshPreview() override
        {
            // The previews sit on tab 2, where setting 2 again emits nothing; leaving for 1 and
            // coming back runs fillDisplay with the new settings.
            m_tabs->setCurrentIndex(1);
            m_tabs->setCurrentIndex(2);
        }
        void repaintBackground() override { }
        void clearBackgroundPicture() override { }
        void repaintItemList() override { }

    private:
        WizardPageHost &m_host;
        QTabWidget *m_tabs;
    } host(m_host, SSTab_Options);
    colourChooser chooser(m_process, host, m_host.wizardWindow());
    showOver(chooser, m_host.wizardWindow());
}


}  // namespace tallix::rirare
