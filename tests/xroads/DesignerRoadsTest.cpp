// The risk workshop's screen designer on a real X server, at 1280x800 and 1920x1080, with and
// without a window manager: slidehost's tallix menu "Matrix Setup..." brings rirare's item list
// over the show, its assessment menu opens the designer; XTest keys and clicks drive it, and the
// checks are made on captures of the whole screen.

#include "common/Files.h"
#include "platform/desk/Desk.h"
#include "platform/ppt/PptApplication.h"
#include "platform/system/Folders.h"
#include "platform/system/Wait.h"
#include "rirare/store/MtxCodec.h"
#include "rirare/store/RirareProcess.h"
#include "rirare/store/TemplateFolders.h"
#include "rirare/voterun/RirareFiles.h"
#include "rirare/voterun/VoteSettings.h"
#include "rirare/voterun/tests/RirareSuite.h"
#include "testing/BitmapFont.h"
#include "testing/Repeat.h"
#include "testing/TestEnv.h"
#include "tests/xroads/XRoad.h"
#include "vote/tests/SimulatedReceiver.h"
#include "vote/tests/SuiteProcesses.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QMenuBar>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

namespace tallix::xroads::designer {
namespace {

using rirare::testing::installed;
using vote::testing::SuiteProcesses;

const QString kListTitle = QStringLiteral("^tallix matrix: risks$");
const QString kDesignerTitle = QStringLiteral("^Assessment 1$");
const QRgb kVotesCastPanel = qRgb(0x20, 0x30, 0x50);

// risks.mtx: three items voted on the first assessment, the votes going on without the list,
// graphs or averages between them.
bool writeDesignProcess(const QString &folder)
{
    rirare::RirareProcess p;
    if (!rirare::testing::writeRiskProcess(folder)
        || rirare::loadProcessFile(p, folder + QStringLiteral("/risks.mtx"), {}) != rirare::LoadResult::Loaded)
        return false;
    p.resultsFolder = folder + QLatin1Char('/');
    p.processPath = p.resultsFolder + QStringLiteral("risks.mtx");
    for (rirare::RiskItem &item : p.items)
        item.voteOnAssessment.fill(true);
    p.showListBeforePolling = 0;
    p.showBarGraph = 0;
    p.showAveragesAtEnd = 0;
    p.showRirareAfter.fill(0);
    p.showAveragesAfter.fill(0);
    return rirare::saveProcessFile(p, p.processPath, rirare::ReferenceSize()).ok;
}

// The rectangle of the pixels of that colour inside area of the picture.
QRect areaOf(const QImage &picture, const QRect &area, QRgb colour)
{
    QRect found;
    const QRect r = area & picture.rect();
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if ((picture.pixel(x, y) & 0xffffff) == (colour & 0xffffff))
                found |= QRect(x, y, 1, 1);
    return found;
}

// The server of a road: with or without a window manager, and its screen's size.
struct Screen
{
    bool windowManager;
    QSize size;
};

std::string nameOf(const Screen &s)
{
    return std::string(s.windowManager ? "Openbox" : "NoWindowManager") + "At" + std::to_string(s.size.width()) + "x"
        + std::to_string(s.size.height());
}

void PrintTo(const Screen &s, std::ostream *os)
{
    *os << nameOf(s);
}

class DesignerRoad : public ::testing::TestWithParam<Screen>
{
protected:
    void SetUp() override
    {
        for (const char *tool : {"Xvfb", "xdotool", "openbox"}) {
            if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
                GTEST_SKIP() << tool << " is not installed (./run test installs it)";
        }
        m_size = GetParam().size;
        ASSERT_TRUE(m_x.start(GetParam().windowManager, m_size)) << m_x.error().toStdString();
    }
    void TearDown() override
    {
        if (m_suite.slidehost.state() != QProcess::NotRunning) {
            m_suite.slidehost.kill();
            m_suite.slidehost.waitForFinished(5000);
        }
    }

    QRect screenRect() const { return QRect(QPoint(0, 0), m_size); }
    void save(const QImage &picture, const QString &what) const
    {
        picture.save(roadPictures() + QLatin1Char('/') + what + QStringLiteral(".png"));
    }

    // slidehost's editing window over the whole screen, the risk process put on its first slide,
    // the controller; then "Matrix Setup..." from its tallix menu with the keys: rirare's list
    // over the show.
    void startFromMatrixSetup()
    {
        m_suite.afterCopy = writeDesignProcess;
        ASSERT_TRUE(m_suite.talk.isValid() && tallix::testing::copySampleFolder(m_suite.sample, m_suite.talk.path())
            && m_suite.afterCopy(m_suite.talk.path()) && desk::join());
        m_suite.slidehost.start(tallix::testing::programPath(QStringLiteral("slidehost")),
            {m_suite.talk.path() + QStringLiteral("/demo.ppt"), QStringLiteral("--geometry"),
                QStringLiteral("0,0,%1,%2").arg(m_size.width()).arg(m_size.height())});
        ASSERT_TRUE(m_suite.slidehost.waitForStarted(10000));
        ASSERT_TRUE(m_suite.startController());
        ppt::Application::attach().Run(QStringLiteral("AddVoteToSlide"), {QStringLiteral("risks.mtx")});
        const std::optional<quint32> editor = m_x.waitForWindow(QStringLiteral("^Microsoft PowerPoint - "));
        ASSERT_TRUE(editor.has_value()) << "no editing window";
        m_editor = *editor;
        // X once the menu stands open after Alt+T, again until the program has started: a second
        // start on a slow machine would race the first.
        const auto started = [] {
            const QList<desk::WindowInfo> all = desk::windows();
            return std::any_of(all.cbegin(), all.cend(), [](const desk::WindowInfo &w) { return w.program == QLatin1String("rirare"); });
        };
        const bool listed = waitUntil(
            [&] {
                if (m_x.findWindow(kListTitle))
                    return true;
                if (!started()) {
                    m_x.focus(m_editor);
                    menuKeys(m_x, QStringLiteral("slidehost"), {QStringLiteral("alt+t"), QStringLiteral("x")}, 10000);
                }
                return m_x.waitForWindow(kListTitle, 30000).has_value();
            },
            90000,
            10);
        if (!listed)
            save(m_x.capture(), QStringLiteral("no-list"));
        ASSERT_TRUE(listed) << "Matrix Setup brought no item list";
        m_list = *m_x.findWindow(kListTitle);
    }

    // The list's "&Assessments" menu, its first entry: the designer on assessment 1.
    void openDesigner()
    {
        const bool opened = waitUntil(
            [&] {
                if (m_x.findWindow(kDesignerTitle))
                    return true;
                m_x.focus(m_list);
                m_x.keys({QStringLiteral("alt+a")});
                QRect place;
                if (!newWindowOf(QStringLiteral("rirare"), {}, place, 40, 5000))
                    return false;
                m_x.keys({QStringLiteral("Down"), QStringLiteral("Return")});
                return m_x.waitForWindow(kDesignerTitle, 15000).has_value();
            },
            60000,
            10);
        if (!opened)
            save(m_x.capture(), QStringLiteral("no-designer"));
        ASSERT_TRUE(opened) << "the list's assessment menu opened no designer";
        m_designer = *m_x.findWindow(kDesignerTitle);
        const quint32 first = m_designer;
        // Laid out once its cover is gone and it stands still over the show. The window first
        // found may be gone by then, another of the title in its place.
        QImage picture;
        const bool laidOut = waitUntil(
            [&] {
                picture = m_x.settledCapture(3000);
                if (const std::optional<quint32> now = m_x.findWindow(kDesignerTitle))
                    m_designer = *now;
                return !m_x.findWindow(QStringLiteral("^blank form$")) && looksDrawn(picture, m_x.geometry(m_designer));
            },
            30000,
            100);
        if (!laidOut)
            save(picture, QStringLiteral("designer-not-laid-out"));
        ASSERT_TRUE(laidOut) << "the designer stands at " << m_x.geometry(m_designer).x() << ","
                             << m_x.geometry(m_designer).y() << " " << m_x.geometry(m_designer).width() << "x"
                             << m_x.geometry(m_designer).height()
                             << (m_x.findWindow(QStringLiteral("^blank form$")) ? " under its cover" : "")
                             << " (window " << m_designer << ", first found " << first << ")";
        m_designed = picture;
    }

    // A pop-up or dialog of rirare besides the list and the designer.
    std::optional<quint32> newWindowOf(const QString &program, const QList<quint32> &before, QRect &place,
        int minHeight, int timeoutMs) const
    {
        return xroads::newWindowOf(m_x, program, before + QList<quint32>{m_designer, m_list}, place, minHeight, timeoutMs);
    }

    // The box or dialog of that title stands in front of the designer: on the screen, where it
    // is, the capture shows it and not the designer under it. Then the keys answer it.
    void expectInFront(const QString &titleRegex, const QString &what, const QStringList &answer)
    {
        SCOPED_TRACE(what.toStdString());
        const std::optional<quint32> box = m_x.waitForWindow(titleRegex, 30000);
        if (!box)
            save(m_x.capture(), QStringLiteral("no-") + what);
        ASSERT_TRUE(box.has_value()) << "no " << what.toStdString();
        QRect place;
        QImage picture;
        const bool inFront = waitUntil(
            [&] {
                picture = m_x.capture();
                place = m_x.geometry(*box) & screenRect();
                return !place.isEmpty() && looksDrawn(picture, place) && xroads::changedShare(m_designed, picture, place, QRect()) > 0.3;
            },
            20000,
            50);
        save(picture, what);
        EXPECT_TRUE(inFront) << what.toStdString() << " stands under the designer at " << place.x() << "," << place.y();
        ASSERT_TRUE(m_x.focus(*box));
        ASSERT_TRUE(m_x.keys(answer));
        EXPECT_TRUE(waitUntil([&] { return !m_x.findWindow(titleRegex).has_value(); }, 20000, 50)) << what.toStdString();
    }

    bool windowShown(quint32 window) const { return windowsOf(m_x, QStringLiteral("rirare")).contains(window); }

    // The keyboard to the designer as it stands now: made top-most again after a box, it is a new
    // X window, and the one looked up a moment before may be gone.
    bool focusDesigner()
    {
        return waitUntil(
            [&] {
                if (const std::optional<quint32> now = m_x.findWindow(m_designerTitle))
                    m_designer = *now;
                return m_x.focus(m_designer);
            },
            30000,
            100);
    }

    // Keys to the designer, the screen as it stands before them kept for the checks after.
    void designerKeys(const QStringList &keys)
    {
        m_designed = m_x.settledCapture(3000);
        ASSERT_TRUE(focusDesigner());
        ASSERT_TRUE(m_x.keys(keys));
    }
    // Keys to the designer that open the window of that title, again while it has not come: the
    // designer can take the first while its window is not yet active again after a dialog, when
    // it does not see the key's mnemonic.
    void designerKeysUntil(const QStringList &keys, const QString &titleRegex)
    {
        m_designed = m_x.settledCapture(3000);
        const bool opened = tallix::testing::repeatUntil(
            [&] {
                if (!m_x.findWindow(titleRegex) && focusDesigner())
                    m_x.keys(keys);
            },
            [&] { return m_x.findWindow(titleRegex).has_value(); },
            60000,
            10000);
        ASSERT_TRUE(opened) << keys.join(QLatin1Char(' ')).toStdString() << " opened no "
                            << titleRegex.toStdString();
    }
    // The same through the designer's menus: each key but the last opens one.
    void designerMenuKeys(const QStringList &keys)
    {
        m_designed = m_x.settledCapture(3000);
        ASSERT_TRUE(focusDesigner());
        ASSERT_TRUE(menuKeys(m_x, QStringLiteral("rirare"), keys)) << "a menu on the way to " << keys.join(QLatin1Char(' ')).toStdString()
                                                                  << " did not open";
    }

    XDisplay m_x;
    QSize m_size;
    SuiteProcesses m_suite;
    quint32 m_editor = 0;
    quint32 m_list = 0;
    quint32 m_designer = 0;
    QString m_designerTitle = kDesignerTitle;  // the title of the assessment it shows
    QImage m_designed;  // the screen with the designer laid out
};

// Every box and dialog the designer opens comes up in front of it, also right after another
// closed: the picture dialog after the advice, the overwrite question of Template > Save as,
// the activation question from its own menu, both questions of Template > Load and the box
// after the spell check.
TEST_P(DesignerRoad, ItsBoxesAndDialogsStandInFrontOfIt)
{
    ASSERT_NO_FATAL_FAILURE(startFromMatrixSetup());
    ASSERT_NO_FATAL_FAILURE(openDesigner());
    save(m_designed, QStringLiteral("designer"));

    // On a scalar screen Alt+I, the key of "Assessment &Image" and "&Insert", only takes the
    // keyboard to the first; Tab goes on by "&Clear Image" to the vote-type list, where Down
    // chooses "Balance/PCA": without a picture the advice comes, then the picture dialog.
    ASSERT_NO_FATAL_FAILURE(designerKeys({QStringLiteral("alt+i"), QStringLiteral("Tab"), QStringLiteral("Tab"),
        QStringLiteral("Down")}));
    ASSERT_NO_FATAL_FAILURE(expectInFront(QStringLiteral("^rirare information$"), QStringLiteral("advice"), {QStringLiteral("Return")}));
    ASSERT_NO_FATAL_FAILURE(expectInFront(QStringLiteral("^Open$"), QStringLiteral("balance-picture-dialog"), {QStringLiteral("Escape")}));

    // "Assessment &Image" (a balance screen has no "&Insert" to share its key).
    ASSERT_NO_FATAL_FAILURE(designerKeysUntil({QStringLiteral("alt+i")}, QStringLiteral("^Open$")));
    ASSERT_NO_FATAL_FAILURE(expectInFront(QStringLiteral("^Open$"), QStringLiteral("picture-dialog"), {QStringLiteral("Escape")}));

    // Template > Save as twice over the same name: the second asks first.
    for (int i = 0; i < 2; ++i) {
        ASSERT_NO_FATAL_FAILURE(designerMenuKeys({QStringLiteral("alt+f"), QStringLiteral("t"), QStringLiteral("s")}));
        ASSERT_NO_FATAL_FAILURE(expectInFront(QStringLiteral("^Save Template$"), QStringLiteral("template-save-%1").arg(i),
            {QStringLiteral("i"), QStringLiteral("m"), QStringLiteral("p"), QStringLiteral("period"), QStringLiteral("x"),
                QStringLiteral("y"), QStringLiteral("t"), QStringLiteral("Return")}));
        if (i == 0) {
            ASSERT_TRUE(waitUntil(
                [] { return QFile::exists(installed(rirare::kRirareTemplates + QStringLiteral("assessments/imp.xyt"))); },
                30000, 50));
        }
    }
    ASSERT_NO_FATAL_FAILURE(expectInFront(QStringLiteral("^tallix matrix$"), QStringLiteral("overwrite-question"), {QStringLiteral("n")}));

    // Assessment 2, inactive, from the designer's own menu: asked, and left inactive.
    ASSERT_NO_FATAL_FAILURE(designerMenuKeys({QStringLiteral("shift+F10"), QStringLiteral("2")}));
    ASSERT_NO_FATAL_FAILURE(expectInFront(QStringLiteral("^Assessment Enable$"), QStringLiteral("activation-question"), {QStringLiteral("n")}));
    const std::optional<quint32> second = m_x.waitForWindow(QStringLiteral("^Assessment 2$"), 30000);
    ASSERT_TRUE(second.has_value());
    m_designer = *second;
    m_designerTitle = QStringLiteral("^Assessment 2$");

    // Template > Load into it: the file, the text question, the activation question.
    ASSERT_NO_FATAL_FAILURE(designerMenuKeys({QStringLiteral("alt+f"), QStringLiteral("t"), QStringLiteral("l")}));
    ASSERT_NO_FATAL_FAILURE(expectInFront(QStringLiteral("^Load Template$"), QStringLiteral("template-load"),
        {QStringLiteral("i"), QStringLiteral("m"), QStringLiteral("p"), QStringLiteral("period"), QStringLiteral("x"),
            QStringLiteral("y"), QStringLiteral("t"), QStringLiteral("Return")}));
    ASSERT_NO_FATAL_FAILURE(expectInFront(QStringLiteral("^tallix matrix$"), QStringLiteral("texts-question"), {QStringLiteral("n")}));
    ASSERT_NO_FATAL_FAILURE(expectInFront(QStringLiteral("^Assessment Enable$"), QStringLiteral("load-activation-question"), {QStringLiteral("n")}));

    // F7: the spell check ends with a box of its own.
    ASSERT_TRUE(waitUntil([&] { return m_x.findWindow(QStringLiteral("^Assessment 2$")).has_value(); }, 30000, 50));
    m_designer = *m_x.findWindow(QStringLiteral("^Assessment 2$"));
    // F7: the spell check runs in Full Screen (the designer untitled) and ends with a box, after
    // one about a dictionary this machine may lack; each comes up in front.
    ASSERT_NO_FATAL_FAILURE(designerKeys({QStringLiteral("F7")}));
    ASSERT_NO_FATAL_FAILURE(expectInFront(QStringLiteral("^tallix matrix$"), QStringLiteral("spell-check-box"), {QStringLiteral("Return")}));
    int boxes = 1;
    const bool back = waitUntil(
        [&] {
            if (boxes < 3 && m_x.findWindow(QStringLiteral("^tallix matrix$"))) {
                ++boxes;
                expectInFront(QStringLiteral("^tallix matrix$"), QStringLiteral("spell-check-box-%1").arg(boxes),
                    {QStringLiteral("Return")});
            }
            return m_x.findWindow(QStringLiteral("^Assessment 2$")) && !m_x.findWindow(QStringLiteral("^tallix matrix$"));
        },
        30000,
        50);
    EXPECT_TRUE(back) << "the designer did not come back after the spell check";
}

// The votes-cast sample dragged to the bottom right and the process saved: the vote started by V
// on the slide shows its box where the sample stood, at the sample's size.
TEST_P(DesignerRoad, TheVotesCastSampleIsWhereTheVoteShowsItsBox)
{
    ASSERT_TRUE(vote::testing::writeSimulatedReceiver(3));
    ASSERT_TRUE(QDir().mkpath(installed(rirare::kRirareFolder)));
    ASSERT_TRUE(writeWholeFile(installed(rirare::kRirareFolder + QStringLiteral("rirare3.mtx")),
        rirare::VoteSettingsTemplateText(3))
                    .ok);
    QFile::remove(installed(rirare::kActiveKeypads));
    ASSERT_NO_FATAL_FAILURE(startFromMatrixSetup());
    ASSERT_NO_FATAL_FAILURE(openDesigner());
    const QRect sample = areaOf(m_designed, screenRect(), kVotesCastPanel);
    ASSERT_FALSE(sample.isEmpty()) << "no votes-cast sample";

    // Bottom right, above the designer's buttons.
    const QRect over = m_x.geometry(m_designer);
    const QPoint target(over.right() - sample.width() - 40, over.bottom() - sample.height() - 70);
    ASSERT_TRUE(m_x.drag(sample.center(), target + (sample.center() - sample.topLeft())));
    QRect moved;
    QImage picture;
    ASSERT_TRUE(waitUntil(
        [&] {
            picture = m_x.settledCapture(3000);
            moved = areaOf(picture, screenRect(), kVotesCastPanel);
            return !moved.isEmpty() && moved != sample;
        },
        30000,
        100));
    save(picture, QStringLiteral("sample-moved"));
    EXPECT_NEAR(moved.left(), target.x(), 8);
    EXPECT_NEAR(moved.top(), target.y(), 8);

    // Escape closes the designer; the list's File > Save keeps the place.
    ASSERT_NO_FATAL_FAILURE(designerKeys({QStringLiteral("Escape")}));
    ASSERT_TRUE(waitUntil([&] { return !m_x.findWindow(kDesignerTitle).has_value(); }, 30000, 50));
    const QString processFile = m_suite.talk.path() + QStringLiteral("/risks.mtx");
    rirare::RirareProcess saved;
    const bool kept = waitUntil(
        [&] {
            m_x.focus(m_list);
            menuKeys(m_x, QStringLiteral("rirare"), {QStringLiteral("alt+f"), QStringLiteral("s")}, 10000);
            return waitUntil(
                [&] {
                    saved = rirare::RirareProcess();
                    return rirare::loadProcessFile(saved, processFile, {}) == rirare::LoadResult::Loaded
                        && saved.screens[0].voteWindowLeft > 0.5f;
                },
                5000,
                100);
        },
        60000,
        10);
    ASSERT_TRUE(kept) << "the saved process keeps the box at " << saved.screens[0].voteWindowLeft;
    // Closing the list ends the program; a question about saving is answered No (it is saved).
    desk::closeWindowsByTitle(QStringLiteral("tallix matrix: risks"));
    quint32 answered = 0;
    const bool closed = waitUntil(
        [&] {
            const std::optional<quint32> question = m_x.findWindow(QStringLiteral("^tallix matrix$"));
            if (question && *question != answered && m_x.focus(*question) && m_x.keys({QStringLiteral("n")}))
                answered = *question;
            return !m_x.findWindow(kListTitle).has_value();
        },
        30000,
        50);
    if (!closed)
        save(m_x.capture(), QStringLiteral("list-open"));
    ASSERT_TRUE(closed) << "the list stayed";

    // The show from the editing window (F5), V on its first slide: the process's vote.
    ASSERT_TRUE(waitUntil([&] { return !m_x.findWindow(kShowTitle).has_value(); }, 30000, 50));
    std::optional<quint32> box;
    const auto votesCast = [&] {
        for (const quint32 window : windowsOf(m_x, QStringLiteral("rirare"))) {
            if (m_x.title(window) == QLatin1String("Voting..."))
                box = window;
        }
        return box.has_value();
    };
    const bool voting = waitUntil(
        [&] {
            if (votesCast())
                return true;
            if (const std::optional<quint32> show = m_x.findWindow(kShowTitle)) {
                m_x.focus(*show);
                m_x.keys({QStringLiteral("v")});
            } else if (const std::optional<quint32> editor = m_x.findWindow(QStringLiteral("^Microsoft PowerPoint - "))) {
                // The editing window as it stands again after the show of the set-up: a click on
                // its slide takes the keyboard there, as a presenter's would.
                const QRect at = m_x.geometry(*editor);
                m_x.click(QPoint(at.x() + at.width() * 3 / 4, at.center().y()));
                m_x.focus(*editor);
                m_x.keys({QStringLiteral("F5")});
            }
            return waitUntil(votesCast, 10000, 100);
        },
        90000,
        10);
    if (!voting)
        save(m_x.capture(), QStringLiteral("no-vote"));
    ASSERT_TRUE(voting) << "V on the slide started no vote of the process";
    QRect real;
    ASSERT_TRUE(waitUntil(
        [&] {
            picture = m_x.settledCapture(3000);
            real = areaOf(picture, m_x.geometry(*box), kVotesCastPanel);
            return !real.isEmpty();
        },
        30000,
        100));
    save(picture, QStringLiteral("votes-cast"));
    EXPECT_NEAR(real.width(), moved.width(), 2);
    EXPECT_NEAR(real.height(), moved.height(), 2);
    EXPECT_NEAR(real.left(), moved.left(), 2);
    EXPECT_NEAR(real.top(), moved.top(), 2);
}

// The menu bar reads File, Edit, Notepad, Tools, View, Help: of its third to fifth titles, the
// first two open a menu of one entry and the fifth one of two. The scale menu's entries stand in
// their groups. Its font dialog takes no effect key and lists no bitmap font: the font of this
// run's own that cannot be scaled is not there to be chosen.
TEST_P(DesignerRoad, ItsMenusReadInOrderAndItsFontDialogListsNoBitmapFont)
{
    QTemporaryDir fonts;
    ASSERT_TRUE(fonts.isValid());
    ASSERT_TRUE(QDir().mkpath(fonts.filePath(QStringLiteral("fonts"))));
    ASSERT_TRUE(tallix::testing::writeBitmapFont(fonts.filePath(QStringLiteral("fonts/bitmap.bdf"))));
    ASSERT_TRUE(tallix::testing::writeFontConfig(fonts.filePath(QStringLiteral("fonts.conf")),
        fonts.filePath(QStringLiteral("fonts")), fonts.filePath(QStringLiteral("cache"))));
    qputenv("FONTCONFIG_FILE", fonts.filePath(QStringLiteral("fonts.conf")).toLocal8Bit());
    ASSERT_NO_FATAL_FAILURE(startFromMatrixSetup());
    qunsetenv("FONTCONFIG_FILE");
    ASSERT_NO_FATAL_FAILURE(openDesigner());
    const QRect over = m_x.geometry(m_designer);

    // The titles along the top of the designer.
    const QRect bar(over.x() + 2, over.y() + 3, qMin(over.width() - 4, 500), 14);
    // Read once the bar stands drawn: the designer may be laid out a moment before its bar.
    QList<QPair<int, int>> titles;
    waitUntil(
        [&] {
            titles = darkSpans(m_designed, bar, Qt::Horizontal, 7);
            if (titles.size() == 6)
                return true;
            m_designed = m_x.settledCapture(3000);
            return false;
        },
        30000,
        100);
    ASSERT_EQ(titles.size(), 6) << "the menu bar shows " << titles.size() << " titles";
    QList<int> heights;
    for (int t = 2; t <= 4; ++t) {
        ASSERT_TRUE(m_x.click(QPoint((titles[t].first + titles[t].second) / 2, bar.center().y())));
        QRect place;
        const std::optional<quint32> menu = newWindowOf(QStringLiteral("rirare"), {}, place, 10, 10000);
        if (!menu)
            save(m_x.capture(), QStringLiteral("no-menu-%1").arg(t));
        ASSERT_TRUE(menu.has_value()) << "title " << t << " opened no menu";
        save(m_x.settledCapture(3000), QStringLiteral("menu-%1").arg(t));
        heights.append(place.height());
        ASSERT_TRUE(m_x.keys({QStringLiteral("Escape")}));
        ASSERT_TRUE(waitUntil([&] { return !windowShown(*menu); }, 10000, 50));
    }
    EXPECT_EQ(heights[0], heights[1]) << "Notepad and Tools should each hold one entry";
    EXPECT_LT(heights[1], heights[2]) << "View should hold two entries";

    // Full Screen (F11): the texts down the left edge of the labels, the third is "1. Low".
    ASSERT_NO_FATAL_FAILURE(designerKeys({QStringLiteral("F11")}));
    // Laid out once it stands still with its texts: the item, the title and the three points.
    const int labelsLeft = over.x() + int(over.width() * 0.1);
    const QRect column(labelsLeft + 2, over.y(), 40, over.height() * 2 / 5);
    QImage full;
    QList<QPair<int, int>> rows;
    const bool laidOut = waitUntil(
        [&] {
            full = m_x.settledCapture(3000);
            rows = darkSpans(full, column, Qt::Vertical, 3);
            return xroads::changedShare(m_designed, full, over, QRect()) > 0.01
                && !m_x.findWindow(QStringLiteral("^blank form$")) && rows.size() >= 5;
        },
        30000,
        100);
    if (!laidOut)
        save(full, QStringLiteral("full-screen"));
    ASSERT_TRUE(laidOut) << "the screen shows " << rows.size() << " texts";
    const QPoint low(labelsLeft + 12, (rows[2].first + rows[2].second) / 2);
    ASSERT_TRUE(m_x.clickButton(low, 3));
    QRect menuPlace;
    const std::optional<quint32> menu = newWindowOf(QStringLiteral("rirare"), {}, menuPlace, 100, 10000);
    if (!menu)
        save(m_x.capture(), QStringLiteral("no-scale-menu"));
    ASSERT_TRUE(menu.has_value()) << "a right press on 1. Low opened no menu";
    // The pointer out of the way of the capture.
    m_x.xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(menuPlace.right() + 40),
        QString::number(menuPlace.bottom() + 40)});
    const QImage shownMenu = m_x.settledCapture(3000);
    save(shownMenu, QStringLiteral("scale-menu"));
    const QList<QPair<int, int>> entries
        = darkSpans(shownMenu, menuPlace.adjusted(4, 2, -4, -2), Qt::Vertical, 2);
    ASSERT_EQ(entries.size(), 12) << "the scale menu shows " << entries.size() << " entries";
    // The separators: lines across the menu, rows almost wholly of another colour than the
    // menu's own. The entries between two of them make a group.
    QHash<QRgb, int> counts;
    const QRect inner = menuPlace.adjusted(8, 2, -8, -2) & shownMenu.rect();
    for (int y = inner.top(); y <= inner.bottom(); ++y)
        for (int x = inner.left(); x <= inner.right(); ++x)
            ++counts[shownMenu.pixel(x, y)];
    QRgb background = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > counts.value(background))
            background = it.key();
    QList<int> separators;
    for (int y = inner.top(); y <= inner.bottom(); ++y) {
        int other = 0;
        for (int x = inner.left(); x <= inner.right(); ++x)
            other += shownMenu.pixel(x, y) != background ? 1 : 0;
        if (other * 10 >= inner.width() * 8 && (separators.isEmpty() || separators.last() < y - 1))
            separators.append(y);
    }
    QList<int> groups(separators.size() + 1, 0);
    for (const QPair<int, int> &entry : entries)
        ++groups[qsizetype(std::count_if(separators.cbegin(), separators.cend(), [&](int y) { return y < entry.first; }))];
    EXPECT_EQ(groups, (QList<int>{1, 2, 2, 2, 1, 2, 1, 1}));

    // Its second entry, "Font": the dialog over the designer.
    ASSERT_TRUE(m_x.click(QPoint(menuPlace.x() + 30, (entries[1].first + entries[1].second) / 2)));
    m_designed = full;
    const std::optional<quint32> dialog = m_x.waitForWindow(QStringLiteral("^Font$"), 30000);
    if (!dialog)
        save(m_x.capture(), QStringLiteral("no-font-dialog"));
    ASSERT_TRUE(dialog.has_value()) << "Font opened no font dialog";
    QRect place;
    QImage before;
    ASSERT_TRUE(waitUntil(
        [&] {
            before = m_x.settledCapture(3000);
            place = m_x.geometry(*dialog) & screenRect();
            return looksDrawn(before, place) && xroads::changedShare(full, before, place, QRect()) > 0.3;
        },
        20000,
        50))
        << "the font dialog stands under the designer";
    save(before, QStringLiteral("font-dialog"));
    // Alt+U would tick "Underline" and underline the sample: the dialog takes no such key.
    ASSERT_TRUE(m_x.focus(*dialog));
    ASSERT_TRUE(m_x.keys({QStringLiteral("alt+u")}));
    const QImage after = m_x.settledCapture(3000);
    int changed = 0;
    for (int y = place.top(); y <= place.bottom(); ++y)
        for (int x = place.left(); x <= place.right(); ++x)
            changed += before.pixel(x, y) != after.pixel(x, y) ? 1 : 0;
    EXPECT_LT(changed, 20) << "the dialog has an effects box: Alt+U changed " << changed << " pixels";
    // A click in the list of fonts, the name of the bitmap font typed there, then OK.
    ASSERT_TRUE(m_x.click(QPoint(place.x() + place.width() / 5, place.y() + place.height() * 3 / 10)));
    QStringList typed;
    for (const QChar c : tallix::testing::kBitmapFamily)
        typed << QString(c);
    typed << QStringLiteral("Return");
    ASSERT_TRUE(m_x.keys(typed));
    ASSERT_TRUE(waitUntil([&] { return !m_x.findWindow(QStringLiteral("^Font$")).has_value(); }, 20000, 50));

    // Back to Normal View, the designer closed, the process saved: no bitmap font in it.
    ASSERT_NO_FATAL_FAILURE(designerKeys({QStringLiteral("F11")}));
    ASSERT_NO_FATAL_FAILURE(designerKeys({QStringLiteral("Escape")}));
    ASSERT_TRUE(waitUntil([&] { return !m_x.findWindow(QStringLiteral("^Assessment 1$")).has_value(); }, 30000, 50));
    const QString processFile = m_suite.talk.path() + QStringLiteral("/risks.mtx");
    const QDateTime written = QFileInfo(processFile).lastModified();
    ASSERT_TRUE(waitUntil(
        [&] {
            m_x.focus(m_list);
            menuKeys(m_x, QStringLiteral("rirare"), {QStringLiteral("alt+f"), QStringLiteral("s")}, 10000);
            return waitUntil([&] { return QFileInfo(processFile).lastModified() != written; }, 5000, 100);
        },
        60000,
        10));
    const QString text = readWholeFile(processFile).text;
    EXPECT_FALSE(text.contains(tallix::testing::kBitmapFamily)) << "the bitmap font was offered and chosen";
}

INSTANTIATE_TEST_SUITE_P(Xvfb, DesignerRoad,
    ::testing::Values(Screen{false, QSize(1280, 800)}, Screen{false, QSize(1920, 1080)}, Screen{true, QSize(1280, 800)},
        Screen{true, QSize(1920, 1080)}),
    [](const auto &info) { return nameOf(info.param); });

}  // namespace
}  // namespace tallix::xroads::designer
