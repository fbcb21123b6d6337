/*
 * Runs the revote of one list item on one assessment inside a frameless window laid over the show.
 * The constructor only starts a short timer; its handler covers the wider windows, paints the
 * background and calls redoVote, which stays in its loop until the voting ends. Keys and clicks
 * answer the chart meanwhile, and the status file tells the loop whether to vote again.
 * RevoteAndWait wraps one such window in a nested wait, and RevoteAssessments repeats that over a
 * range of assessments.
 */
#include "rirare/specialvotes/forms/xyVoteRevote.h"

#include "common/Csv.h"
#include "common/Files.h"
#include "common/VoteStatus.h"
#include "platform/system/Wait.h"
#include "rirare/results/forms/GraphWaits.h"
#include "rirare/results/VoteArea.h"
#include "rirare/specialvotes/SifterRules.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLabel>
#include <QPainter>
#include <QTimer>

namespace tallix::rirare {

namespace {

// The design size (11100 x 7275 twips).
constexpr int kRevoteWidth = 740;
// At 15 twips to the pixel, 11100 / 15 = 740 and 7275 / 15 = 485.
constexpr int kRevoteHeight = 485;

QLabel *hiddenLabel(QWidget *window, const QString &name, const QString &text)
{
    auto *l = new QLabel(text, window);
    l->setObjectName(name);
    l->hide();
    return l;
}

}  // namespace

xyVoteRevote::xyVoteRevote(Workshop &workshop, RevoteHost &host, int shownAssessment, bool running, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
    , m_workshop(workshop)
    , m_process(workshop.process)
    , m_host(host)
    , m_assessment(shownAssessment)
    , m_running(running)
    , m_screen(this)
    , m_status(m_host.installFolder())
{
    setObjectName(QStringLiteral("xyVoteRevote"));
    setGeometry(0, 0, kRevoteWidth, kRevoteHeight);
    m_title = hiddenLabel(this, QStringLiteral("xyVoteTitle"), QString());
    m_average = hiddenLabel(this, QStringLiteral("labelAverageScore"), QStringLiteral("averageScore"));
    QFont averageFont(QStringLiteral("Arial"));
    averageFont.setPointSize(12);
    averageFont.setBold(true);
    m_average->setFont(averageFont);
    m_chart = hiddenLabel(this, QStringLiteral("img_chart"), QString());
    m_chart->installEventFilter(this);
    m_debug = hiddenLabel(this, QStringLiteral("Label_debug"), QStringLiteral("DebugBox"));
    QPalette debugPalette = m_debug->palette();
    debugPalette.setColor(QPalette::WindowText, colourOf(8421631));
    m_debug->setPalette(debugPalette);
    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("Timer1"));
    m_timer->setInterval(10);
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, &xyVoteRevote::Timer1_Timer);
    m_host.placeOverShow(this);
    // The timer fires only once events are processed, so the caller has time to connect to
    // unloaded and show the window before the revote begins.
    m_timer->start();
}

xyVoteRevote::~xyVoteRevote() = default;

void xyVoteRevote::Timer1_Timer()
{
    m_timer->stop();
    // Without the flag nothing runs and unloaded is not emitted from here, so a caller that waits
    // for the signal must pass true.
    if (!m_running)
        return;
    if (m_host.mode().toUpper() == QLatin1String("TEST"))
        m_debug->show();
    // Nothing of a graph spread wider than the show stays beside the voting screen.
    m_beyond.cover(this, m_host.windowsBehind());
    setBackground();
    // Lets the background be painted now, since redoVote does not return until the revote is over.
    QCoreApplication::processEvents();
    redoVote();
}

void xyVoteRevote::setBackground()
{
    m_background = specialVoteBackground(m_process, size(), m_host);
    update();
}

void xyVoteRevote::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    QPainter p(this);
    if (!m_background.isNull())
        p.drawImage(rect(), m_background);
}

void xyVoteRevote::redoVote()
{
    m_revoting = true;
    // Shared ending of every path. The signal goes last because RevoteAndWait ends its wait on it.
    // Paths that fail before the settings file is ready pass an empty path, so nothing is deleted.
    const auto finish = [this](const QString &settingsPath) {
        if (!settingsPath.isEmpty() && QFileInfo::exists(settingsPath))
            QFile::remove(settingsPath);
        m_revoting = false;
        close();
        m_beyond.uncover();
        emit unloaded();
    };
    const int a = m_assessment;
    const qsizetype i = itemOfListEntry(m_process, m_host.selectedListEntry());
    // A list entry that names no item revotes nothing.
    if (i < 0 || a < 1 || a > 9) {
        finish({});
        return;
    }
    m_item = i;
    // The screen and its layout take the assessment from zero, while currentAssessment further
    // down keeps it from one: shown assessment 3 gives "2" here and 3 there.
    m_screen.txt_AssNum->setText(QString::number(a - 1));
    m_screen.txt_RiskNum->setText(QString::number(i));
    m_process.run.currentItem = qint16(i);
    QSize area = m_host.areaTwips();
    if (area.isEmpty())
        area = QSize(int(pixelsToTwips(width(), this)), int(pixelsToTwips(height(), this, true)));
    LayoutVotingScreen(m_process, i, a - 1, m_screen, area);
    m_status.remove();

    // The option count is the number of criteria labels, so LayoutVotingScreen must have run
    // first.
    const int n = int(m_screen.lbl_Criteria.size());
    const QString settingsPath = revoteSettingsPath(m_process, i, a);
    const QString error = m_host.makeSettingsFile(n, settingsPath);
    if (!error.isEmpty()) {
        m_host.message(error);
        finish({});
        return;
    }
    m_process.run.currentAssessment = qint16(a);
    m_process.optionCount = qint16(n);
    // Taken before the settings are loaded and restored right after, so that the file does not
    // replace what it holds; onFinish is carried across the load in the same way. The second
    // restore, after the loop, undoes placeVoteArea.
    const SavedVoteArea saved(m_process);
    const qint16 onFinish = m_process.onFinish;
    m_host.loadVoteSettings(settingsPath);
    m_process.onFinish = onFinish;
    saved.restore();
    // The process's own vote area, in twips of the voting area.
    placeVoteArea(m_process, ReferenceSize{double(area.width()), double(area.height())});
    m_process.resultLabelMode = m_process.percentOrNumber;
    const bool chartWanted = m_process.showBarGraph == 1;
    m_process.resultChartMode = chartWanted ? 0 : 3;

    // Each round counts a vote before taking it. A failed wait or any first line other than the
    // quoted revote word ends the loop. The word is removed before the next round, or it would be
    // read again as that round's answer. Two revote words followed by another word leave m_votes
    // at 3.
    for (;;) {
        ++m_votes;
        m_host.collectVotes(*this, chartWanted);
        if (!m_status.wait())
            break;
        if (m_status.firstLine() != quoteCsvVerbatim(result_word::Revote))
            break;
        m_status.remove();
    }
    saved.restore();
    finish(settingsPath);
}

void xyVoteRevote::answerChart(QChar key)
{
    answerResultChart(m_chart, key, m_host);
}

void xyVoteRevote::keyPressEvent(QKeyEvent *event)
{
    // Alt must be the only one of the three modifiers held: Ctrl+Alt+D does not toggle the
    // average.
    if ((event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == Qt::AltModifier) {
        if (event->key() == Qt::Key_D) {
            m_average->setVisible(!m_average->isVisible());
            return;
        }
        if (event->key() == Qt::Key_L && m_chart->isVisible()) {
            m_host.openItemEditor(m_item);
            return;
        }
    }
    // Keys that produce no text, such as the arrows, pass on to the base class.
    if (m_chart->isVisible() && !event->text().isEmpty()) {
        answerChart(event->text().at(0));
        return;
    }
    QWidget::keyPressEvent(event);
}

void xyVoteRevote::mousePressEvent(QMouseEvent *event)
{
    answerChart(QLatin1Char(' '));
    QWidget::mousePressEvent(event);
}

bool xyVoteRevote::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_chart && event->type() == QEvent::MouseButtonPress) {
        answerChart(QLatin1Char(' '));
        // Consumed here, so that the same click does not also reach mousePressEvent and answer the
        // chart twice.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

int RevoteAndWait(Workshop &workshop, RevoteHost &host, int shownAssessment)
{
    xyVoteRevote window(workshop, host, shownAssessment, true);
    NestedWait wait(kPresenterWindowMs);
    QObject::connect(&window, &xyVoteRevote::unloaded, &wait, &NestedWait::finish);
    const QMetaObject::Connection quitting
        = QObject::connect(qApp, &QCoreApplication::aboutToQuit, &wait, &NestedWait::finish);
    window.show();
    // At the bound the window unloads as its close box unloads it; its votes are stored already.
    if (!wait.run())
        window.close();
    QObject::disconnect(quitting);
    return window.voteCount();
}

QList<int> RevoteAssessments(Workshop &workshop, RevoteHost &host, int first, int last)
{
    QList<int> revoted;
    // The range is clamped to the nine assessments: first 0 and last 12 run 1 to 9. Inactive ones
    // are skipped and do not appear in the result.
    for (int a = std::max(1, first); a <= std::min(9, last); ++a) {
        if (!workshop.process.assessments[size_t(a - 1)].active)
            continue;
        host.clearQuitAll();
        RevoteAndWait(workshop, host, a);
        // Noted before the quit check, so the assessment during which quitting was chosen is still
        // returned.
        revoted << a;
        if (host.quitAllRequested())
            break;
    }
    return revoted;
}

void xyVoteRevote::closeEvent(QCloseEvent *event)
{
    // Closing the window while redoVote waits for the status file must release that wait, or the
    // loop would go on behind a closed window.
    m_status.cancel();
    QWidget::closeEvent(event);
}

}  // namespace tallix::rirare
