// The Preferences window's tab changes: the average-graph boxes, the pairing and scatter options
// that the ticked assessments allow, and the background preview of the "General" tab.
#include "rirare/prefs/forms/runningOrderFrm.h"

#include "common/Files.h"
#include "rirare/prefs/forms/PreferencesHost.h"
#include "rirare/prefs/forms/colourChooser.h"
#include "rirare/results/forms/Painting.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGuiApplication>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

namespace tallix::rirare {

namespace {

constexpr int kAverageTab = 1;
constexpr int kScatterTab = 2;
constexpr int kGeneralTab = 8;

// Passes the host's callbacks on to a colourChooser under the names its hooks use. The screen size
// is asked for at each call, and without a primary screen it is an empty QSize.
ColourChooserHooks colourChooserHooks(PreferencesHost &host)
{
    ColourChooserHooks hooks;
    hooks.installFolder = host.installFolder;
    hooks.repaintBackground = host.repaintBackground;
    hooks.clearBackgroundPicture = host.clearBackgroundPicture;
    hooks.repaintItemList = host.repaintItemListBackground;
    hooks.screenSize = [] {
        const QScreen *screen = QGuiApplication::primaryScreen();
        return screen ? screen->size() : QSize();
    };
    return hooks;
}

}  // namespace

// Creates the one-second timer that outerTabChanged starts and Timer1_Timer stops, so this must
// run before either. Both preview buttons share one click handler, since only one of them is shown
// at a time.
void runningOrderFrm::connectTabs()
{
    PreferenceTabs &t = m_tabs;
    m_timer = new QTimer(this);
    m_timer->setInterval(1000);
    connect(m_timer, &QTimer::timeout, this, &runningOrderFrm::Timer1_Timer);
    connect(t.SSTab1, &QTabWidget::currentChanged, this, &runningOrderFrm::outerTabChanged);
    connect(t.optionAveragePairing, &QButtonGroup::idClicked, this, &runningOrderFrm::averagePairingChosen);
    for (QToolButton *preview : {t.Picture1, t.Img_bgnd}) {
        connect(preview, &QToolButton::clicked, this, [this] {
            const TopMostLift lift(this);
            if (m_host.openColourChooser) {
                m_host.openColourChooser(this);
                return;
            }
            colourChooser chooser(m_process, colourChooserHooks(m_host), this);
            chooser.exec();
            // The preview shows the stored choice.
            m_timer->start();
            // Draws the new choice now instead of a second later. The timer is started first
            // because this call may stop it again: after a picture or a plain colour no further
            // tick is needed.
            Timer1_Timer();
        });
    }
}

void runningOrderFrm::averagePairingChosen(int option)
{
    // The options sit apart: one selected clears the others.
    for (QAbstractButton *b : m_tabs.optionAveragePairing->buttons())
        b->setChecked(m_tabs.optionAveragePairing->id(b) == option);
    m_process.averagePairs = qint16(option);
}

// The count is worked out afresh from the pending preferences at each call, so a caller sees the
// current state and not the one at opening.
int runningOrderFrm::countedAssessments() const
{
    return pairingRule(pendingPreferences(), m_process).counted;
}

// Brings the options of the tab being entered into line with choices made on other tabs. The steps
// run in order: average-graph boxes, then the pairing selection, then the scatter option, whose
// count should see the settled pairing, and last the preview timer.
void runningOrderFrm::outerTabChanged(int tab)
{
    PreferenceTabs &t = m_tabs;
    if (tab == kAverageTab) {
        const bool byList = selectedButton(t.runByOption) == 0;
        // Indexed by assessment, not by row, because the voting order can differ from the
        // assessment order: a ticked row 0 that holds assessment 4 sets ticked[4]. Rows whose
        // assessment lies outside 0 to 8 are passed over.
        std::array<bool, 9> ticked{};
        for (int r = 0; r < 9 && r < t.listVotingOrder->count(); ++r) {
            const int assessment = m_loaded.rows[size_t(r)].assessment;
            if (assessment >= 0 && assessment < 9)
                ticked[size_t(assessment)] = t.listVotingOrder->item(r)->checkState() == Qt::Checked;
        }
        // A box that is switched off also loses its tick, so a disabled box cannot keep an average
        // selected. Switching it on again does not bring the tick back.
        const auto allow = [](QCheckBox *box, bool on) {
            box->setEnabled(on);
            if (!on)
                box->setChecked(false);
        };
        for (int i = 0; i < 9; ++i)
            allow(t.runByShowAverages[size_t(i)], byList && ticked[size_t(i)]);
        // The tenth box belongs to no single assessment; it follows the multiplot setting instead
        // of a tick.
        allow(t.runByShowAverages[9], byList && m_process.multiplotSettings.enabled);
    }
    if (tab != 0) {
        // A selection the ticked assessments no longer allow falls to the highest one below it.
        for (int k = 3; k >= 1; --k) {
            // Going downwards lets one pass cross several disabled options: with 3 selected and
            // both 3 and 2 disabled, k = 3 selects 2 and k = 2 selects 1. Option 0 is the floor
            // and is accepted without a test.
            QAbstractButton *option = t.optionAveragePairing->button(k);
            if (option->isChecked() && !option->isEnabled()) {
                t.optionAveragePairing->button(k - 1)->setChecked(true);
                // setChecked does not emit idClicked, so the handler is called directly to clear
                // the other options and store the new pairing.
                averagePairingChosen(k - 1);
            }
        }
    }
    if (tab == kScatterTab) {
        // Three counted assessments leave only option 0; the fourth makes option 1 available.
        const bool multiPair = countedAssessments() > 3;
        t.runByShowScatterOption->button(1)->setEnabled(multiPair);
        if (!multiPair)
            t.runByShowScatterOption->button(0)->setChecked(true);
    }
    if (tab == kGeneralTab)
        m_timer->start();
}

// Refreshes the General tab's preview and decides whether the timer goes on. Leaving the tab does
// not stop the timer at once; the next tick sees the other tab and stops it.
void runningOrderFrm::Timer1_Timer()
{
    PreferenceTabs &t = m_tabs;
    if (t.SSTab1->currentIndex() != kGeneralTab) {
        m_timer->stop();
        return;
    }
    const QSize size = t.Picture1->iconSize();
    // A plain colour needs drawing once, so it stops the timer. A gradient leaves it running and
    // is drawn again at each tick while the tab stays open.
    const auto showColours = [&] {
        QPixmap pixmap(size);
        const QColor first(m_process.gradientFromRed, m_process.gradientFromGreen, m_process.gradientFromBlue);
        if (m_process.backgroundGradient != 0) {
            const QColor second(m_process.gradientToRed, m_process.gradientToGreen, m_process.gradientToBlue);
            QPainter painter(&pixmap);
            drawGradient(painter, pixmap.rect(), m_process.gradientDirection, first, second);
        } else {
            pixmap.fill(first);
            m_timer->stop();
        }
        t.Picture1->setIcon(QIcon(pixmap));
        t.Picture1->show();
        t.Img_bgnd->hide();
    };
    const QString &picture = m_process.backgroundPicturePath;
    if (picture.isEmpty()) {
        showColours();
        return;
    }
    const QString file = backgroundPictureFile(m_process);
    if (fileExists(file)) {
        const QImage image = readPicture(file);
        // scaled() with only a size ignores the aspect ratio, so the picture is stretched to fill
        // the icon.
        t.Img_bgnd->setIcon(QIcon(QPixmap::fromImage(image.scaled(size))));
        t.Picture1->hide();
        t.Img_bgnd->show();
        m_timer->stop();
        return;
    }
    // The named picture is gone: the name is dropped at once.
    m_process.backgroundPicturePath.clear();
    showColours();
}

}  // namespace tallix::rirare
