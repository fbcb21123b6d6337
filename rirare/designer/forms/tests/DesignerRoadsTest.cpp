// The designer's roads through the running programs, reached as a facilitator does: slidehost's
// "Matrix Setup..." puts rirare's item list over the show, its assessment menu opens the designer.
// The designer's boxes and dialogs stand over it, its layout and template files keep what they
// hold, its picture dialog starts in the install's picture folder and its samples are the voting
// window's own.
#include "common/Csv.h"
#include "common/forms/ChooserPrompt.h"
#include "platform/system/Folders.h"
#include "rirare/designer/forms/Criteria_Master.h"
#include "rirare/designer/forms/tests/DesignerProcessFixture.h"
#include "rirare/designer/forms/tests/FakeDesignerHost.h"
#include "rirare/store/TemplateFolders.h"
#include "rirare/store/VoteData.h"
#include "rirare/voterun/tests/RunFixtures.h"
#include "rirare/voterun/tests/ShowRunSetup.h"
#include "testing/Pictures.h"
#include "testing/Repeat.h"
#include "testing/SendKeysText.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QMenuBar>
#include <gtest/gtest.h>

namespace tallix::rirare {
namespace {

using testing::activate;
using testing::installed;
using testing::linesOf;
using testing::RirareSuite;
using testing::sendWhenTaken;
using testing::shownWindow;
using testing::windowTitles;
using tallix::testing::literalKeys;

// A designer of this test process on the same process file and over the same place as the
// program's: it tells where the program's controls stand.
class DesignerTwin
{
public:
    DesignerTwin(const QString &processFile, const QRect &place, int assessment)
        : m_workshop{m_process, m_vote, {}}
    {
        loadProcessFile(m_process, processFile, {});
        auto host = std::make_shared<testing::FakeDesignerHost>();
        host->place = place;
        host->install = installFolder();
        m_window = std::make_unique<Criteria_Master>(m_workshop, m_state, host);
        m_window->AssessmentActivate(assessment);
        waitUntil([this] { return !m_window->startingUp() && !m_window->Timer2->isActive(); }, 30000, 20);
    }
    ~DesignerTwin()
    {
        if (promptOwner() == m_window.get())
            setPromptOwner(nullptr);
    }
    Criteria_Master &window() { return *m_window; }
    // The middle of the control in the window's own coordinates.
    QPoint centreOf(const QWidget *control) const { return control->mapTo(m_window.get(), control->rect().center()); }

private:
    RirareProcess m_process;
    VoteData m_vote;
    Workshop m_workshop;
    DesignerState m_state;
    std::unique_ptr<Criteria_Master> m_window;
};

// risks.mtx of three items as the road needs it, with the picture face.jpeg beside it.
bool writeRoadProcess(const QString &folder, const std::function<void(RirareProcess &)> &change)
{
    RirareProcess p;
    if (!testing::writeRiskProcess(folder) || loadProcessFile(p, folder + QStringLiteral("/risks.mtx"), {}) != LoadResult::Loaded)
        return false;
    p.resultsFolder = folder + QLatin1Char('/');
    p.processPath = p.resultsFolder + QStringLiteral("risks.mtx");
    change(p);
    QImage face(64, 48, QImage::Format_RGB32);
    face.fill(Qt::white);
    return saveProcessFile(p, p.processPath, ReferenceSize()).ok && face.save(folder + QStringLiteral("/face.jpeg"), "JPEG");
}

// The rectangle of the pixels of that colour in the picture (empty when there is none).
QRect areaOf(const QImage &picture, QRgb colour)
{
    QRect area;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if ((picture.pixel(x, y) & 0xffffff) == (colour & 0xffffff))
                area |= QRect(x, y, 1, 1);
    return area;
}

// Runs of dark pixels along the strip, left to right: where the words of a menu bar stand.
QList<QPair<int, int>> wordsAlong(const QImage &picture, const QRect &strip)
{
    QList<QPair<int, int>> words;
    for (int x = strip.left(); x <= strip.right(); ++x) {
        bool dark = false;
        for (int y = strip.top(); y <= strip.bottom() && !dark; ++y)
            dark = qGray(picture.pixel(x, y)) < 110;
        if (!dark)
            continue;
        if (!words.isEmpty() && x - words.last().second <= 6)
            words.last().second = x;
        else
            words.append({x, x});
    }
    return words;
}

class DesignerRoads : public testing::DesignerProcess
{
protected:
    // The road's process, then rirare's list over the show through "Matrix Setup...".
    bool startOn(const std::function<void(RirareProcess &)> &change)
    {
        r.suite.afterCopy = [change](const QString &folder) { return writeRoadProcess(folder, change); };
        return startFromMatrixSetup();
    }
    // A command's button is pressed a moment after its key, and its work switches views, which
    // waits on other programs: done once the designer stands titled again, without the cover, and
    // looks other than before.
    bool laidOutAgain(const QImage &before)
    {
        const bool done = waitUntil(
            [&] {
                const std::optional<desk::WindowInfo> cover = desk::findWindowExact(QStringLiteral("blank form"));
                return shownWindow(designer->title) && (!cover || !cover->visible)
                    && desk::grabWindow(designer->handle) != before;
            },
            30000,
            50);
        EXPECT_TRUE(done) << windowTitles();
        return done;
    }
    // "Save Layout" and its box answered. Alt+S again while no box has come: a loaded machine can
    // deliver the first before the designer is the active window again, and its mnemonic is lost.
    bool saveLayout()
    {
        const QString box = QStringLiteral("Save Layout");
        const bool opened = tallix::testing::repeatUntil(
            [&] {
                if (!shownWindow(box))
                    designerKeys(QStringLiteral("%s"));
            },
            [&] { return shownWindow(box).has_value(); }, 60000, 10000);
        EXPECT_TRUE(opened) << "Alt+S opened no box: " << windowTitles();
        return opened && answer(box, QStringLiteral("{ENTER}"));
    }

    // The window of that title once it is up: a window of the designer's program owned by
    // another of its windows (an unowned one would open under the designer, which stays on top).
    bool ownedBox(const QString &title)
    {
        std::optional<desk::WindowInfo> box;
        const bool shown = waitUntil([&] { return (box = shownWindow(title)).has_value(); }, 30000, 20);
        EXPECT_TRUE(shown) << title.toStdString() << ": " << windowTitles();
        if (!shown)
            return false;
        EXPECT_EQ(box->pid, designer->pid) << title.toStdString();
        EXPECT_TRUE(box->owned) << title.toStdString() << " has no owner: it opens under the designer";
        return box->owned && box->pid == designer->pid;
    }

    // The box of that title owned, then answered with the keys and gone.
    bool ownedAnswer(const QString &title, const QString &keys) { return ownedBox(title) && answer(title, keys); }

    // File > Template > Save as or Load.
    bool templateMenu(const QString &entry)
    {
        return designerKeys(QStringLiteral("%f")) && sendWhenTaken(designer->handle, QStringLiteral("t"))
            && sendWhenTaken(designer->handle, entry);
    }

    QString templatePath(const QString &name) const
    {
        return installed(kRirareTemplates + QStringLiteral("assessments/") + name);
    }
};

// Each box and dialog the designer opens right after another one closed (where no window is
// active) stands over the designer: the picture dialog after the advice, the same for a switch to
// a balance vote without a picture, both questions of Template > Load, the overwrite question of
// Template > Save as and the box after the spell check.
TEST_F(DesignerRoads, EveryBoxAndDialogOfTheDesignerStandsOverIt)
{
    ASSERT_TRUE(startFromMatrixSetup());
    ASSERT_TRUE(openFirstAssessment());

    // A click on the vote-type list opens it, Down and Enter choose "Balance/PCA": without a
    // picture the advice comes, then the picture dialog.
    {
        DesignerTwin twin(r.file(QStringLiteral("risks.mtx")), designer->rect, 1);
        ASSERT_EQ(twin.window().size(), designer->rect.size());
        ASSERT_TRUE(activate(designer->title));
        ASSERT_TRUE(desk::clickWindow(designer->handle, twin.centreOf(twin.window().Combo_VoteType)));
    }
    ASSERT_TRUE(sendWhenTaken(designer->handle, QStringLiteral("{DOWN}{ENTER}")));
    ASSERT_TRUE(ownedAnswer(QStringLiteral("rirare information"), QStringLiteral("{ENTER}")));
    ASSERT_TRUE(ownedAnswer(QStringLiteral("Open"), QStringLiteral("{ESC}")));

    // "Assessment &Image" (the advice was given once).
    ASSERT_TRUE(designerKeys(QStringLiteral("%i")));
    ASSERT_TRUE(ownedAnswer(QStringLiteral("Open"), QStringLiteral("{ESC}")));

    // Template > Save as, twice: the second time over the file, which asks first.
    ASSERT_TRUE(templateMenu(QStringLiteral("s")));
    ASSERT_TRUE(ownedAnswer(QStringLiteral("Save Template"), literalKeys(QStringLiteral("impact.xyt")) + QStringLiteral("{ENTER}")));
    ASSERT_TRUE(waitUntil([&] { return !linesOf(templatePath(QStringLiteral("impact.xyt"))).isEmpty(); }, 30000, 50));
    ASSERT_TRUE(templateMenu(QStringLiteral("s")));
    ASSERT_TRUE(ownedAnswer(QStringLiteral("Save Template"), literalKeys(QStringLiteral("impact.xyt")) + QStringLiteral("{ENTER}")));
    ASSERT_TRUE(ownedAnswer(QStringLiteral("tallix matrix"), QStringLiteral("n")));

    // Assessment 2, inactive: asked from the designer's menu, left inactive.
    ASSERT_TRUE(sendWhenTaken(designer->handle, QStringLiteral("+{F10}2")));
    ASSERT_TRUE(ownedAnswer(QStringLiteral("Assessment Enable"), QStringLiteral("n")));
    ASSERT_TRUE(designerReady(QStringLiteral("Assessment 2")));

    // Template > Load into it: the text question, then the activation question.
    ASSERT_TRUE(templateMenu(QStringLiteral("l")));
    ASSERT_TRUE(ownedAnswer(QStringLiteral("Load Template"), literalKeys(QStringLiteral("impact.xyt")) + QStringLiteral("{ENTER}")));
    ASSERT_TRUE(ownedAnswer(QStringLiteral("tallix matrix"), QStringLiteral("n")));
    ASSERT_TRUE(ownedAnswer(QStringLiteral("Assessment Enable"), QStringLiteral("n")));
    ASSERT_TRUE(designerReady(QStringLiteral("Assessment 2")));

    // F7: the spell check runs in Full Screen (the designer untitled) and ends with a box, after
    // one about a dictionary this machine may lack; each stands over the designer.
    ASSERT_TRUE(designerKeys(QStringLiteral("{F7}")));
    const QString box = QStringLiteral("tallix matrix");
    ASSERT_TRUE(ownedAnswer(box, QStringLiteral("{ENTER}")));
    int boxes = 1;
    const bool back = waitUntil(
        [&] {
            if (shownWindow(box) && boxes < 3) {
                ++boxes;
                EXPECT_TRUE(ownedAnswer(box, QStringLiteral("{ENTER}")));
            }
            const std::optional<desk::WindowInfo> cover = desk::findWindowExact(QStringLiteral("blank form"));
            return shownWindow(QStringLiteral("Assessment 2")) && (!cover || !cover->visible) && !shownWindow(box);
        },
        30000,
        20);
    ASSERT_TRUE(back) << windowTitles();
    EXPECT_TRUE(designerReady(QStringLiteral("Assessment 2")));
}

// The balance frame follows the record in every layout pass: a reset and a picture choice read
// the layout file beside the picture into the record, and Save Layout writes back what it read.
TEST_F(DesignerRoads, ResetLayoutAndAPictureChoiceKeepTheLayoutFile)
{
    ASSERT_TRUE(startOn([](RirareProcess &p) {
        AssessmentScreen &s = p.screens[0];
        s.voteKind = VoteKind::Balance;
        s.imagePath = QStringLiteral("face.jpeg");
        s.balanceTable = {1, 3, 1, 4, 6, 2, 7, 9, 3};
        s.balanceRows = 1;
    }));
    ASSERT_TRUE(openFirstAssessment());
    ASSERT_TRUE(saveLayout());
    const QString file = r.file(QStringLiteral("face.jtly"));
    QStringList lines = linesOf(file);
    ASSERT_EQ(lines.size(), 9) << lines.join(u'|').toStdString();

    // Two rows of other weights: Reset Layout reads them, Save Layout writes them again.
    const auto rewrite = [&](const QString &grid, const QString &rows) {
        lines[6] = grid;
        lines[7] = rows;
        return writeWholeFile(file, lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).ok;
    };
    ASSERT_TRUE(rewrite(QStringLiteral("\"1\",\"3\",\"2\",\"4\",\"6\",\"3\",\"7\",\"9\",\"1\""), QStringLiteral("2,50")));
    const QString written = readWholeFile(file).text;
    const QImage before = desk::grabWindow(designer->handle);
    ASSERT_TRUE(designerKeys(QStringLiteral("%o")));
    ASSERT_TRUE(laidOutAgain(before));
    ASSERT_TRUE(saveLayout());
    EXPECT_EQ(readWholeFile(file).text, written);

    // Three rows: the picture chosen again reads them.
    ASSERT_TRUE(rewrite(QStringLiteral("\"1\",\"3\",\"3\",\"4\",\"6\",\"2\",\"7\",\"9\",\"1\""), QStringLiteral("3,50")));
    const QString again = readWholeFile(file).text;
    const QImage shown = desk::grabWindow(designer->handle);
    ASSERT_TRUE(designerKeys(QStringLiteral("%i")));
    ASSERT_TRUE(answer(QStringLiteral("rirare information"), QStringLiteral("{ENTER}")));
    ASSERT_TRUE(answer(QStringLiteral("Open"), literalKeys(r.file(QStringLiteral("face.jpeg"))) + QStringLiteral("{ENTER}")));
    ASSERT_TRUE(laidOutAgain(shown));
    ASSERT_TRUE(saveLayout());
    EXPECT_EQ(readWholeFile(file).text, again);

    // The record holds it too: the process saved from the list has the three rows.
    ASSERT_TRUE(closeDesigner());
    RirareProcess saved;
    ASSERT_TRUE(saveFromList(saved, [](const RirareProcess &p) { return p.screens[0].balanceRows == 3; }));
    EXPECT_EQ(saved.screens[0].balanceTable, (std::array<qint16, 9>{1, 3, 3, 4, 6, 2, 7, 9, 1}));
    EXPECT_TRUE(closeList());
}

// A template's settings line ends in the process's ChartShadowOn, its chart font line in the
// chart font's own shadow; loading puts each back where it came from.
TEST_F(DesignerRoads, TheTemplateKeepsChartShadowOnApartFromTheChartFontShadow)
{
    ASSERT_TRUE(startOn([](RirareProcess &p) {
        p.chartShadowFlag = true;
        p.screens[0].chartShadow = false;
    }));
    ASSERT_TRUE(openFirstAssessment());
    ASSERT_TRUE(templateMenu(QStringLiteral("s")));
    ASSERT_TRUE(answer(QStringLiteral("Save Template"), literalKeys(QStringLiteral("impact.xyt")) + QStringLiteral("{ENTER}")));
    const QString path = templatePath(QStringLiteral("impact.xyt"));
    // Three points: the chart font on line N + 7, the settings on line N + 18.
    ASSERT_TRUE(waitUntil([&] { return linesOf(path).size() == 2 * 3 + 18; }, 30000, 50)) << linesOf(path).join(u'|').toStdString();
    const QStringList lines = linesOf(path);
    EXPECT_EQ(splitCsvFields(lines[9]).value(8), QStringLiteral("#FALSE#")) << lines[9].toStdString();
    const QStringList settings = splitCsvFields(lines[20]);
    ASSERT_EQ(settings.size(), 44) << lines[20].toStdString();
    EXPECT_EQ(settings[43], QStringLiteral("#TRUE#"));
    ASSERT_TRUE(closeDesigner());
    ASSERT_TRUE(closeList());

    // ChartShadowOn cleared and assessment 2's chart font with a shadow: the template loaded
    // into it sets the one and clears the other.
    RirareProcess p;
    ASSERT_EQ(loadProcessFile(p, r.file(QStringLiteral("risks.mtx")), {}), LoadResult::Loaded);
    p.resultsFolder = r.file(QString());
    p.processPath = r.file(QStringLiteral("risks.mtx"));
    p.chartShadowFlag = false;
    p.screens[1].chartShadow = true;
    p.assessments[1].active = true;
    ASSERT_TRUE(saveProcessFile(p, p.processPath, ReferenceSize()).ok);
    qputenv("TALLIX_PROMPTS", "windows");
    ppt::Application::attach().Run(QStringLiteral("RirareSetup"));
    qunsetenv("TALLIX_PROMPTS");
    ASSERT_TRUE(waitUntil([&] { return (list = testing::listWindow()).has_value() && list->visible; }, 60000, 50));
    ASSERT_TRUE(openFirstAssessment());
    ASSERT_TRUE(switchAssessment(2));
    ASSERT_TRUE(templateMenu(QStringLiteral("l")));
    ASSERT_TRUE(answer(QStringLiteral("Load Template"), literalKeys(QStringLiteral("impact.xyt")) + QStringLiteral("{ENTER}")));
    ASSERT_TRUE(answer(QStringLiteral("tallix matrix"), QStringLiteral("n")));
    ASSERT_TRUE(designerReady(QStringLiteral("Assessment 2")));
    ASSERT_TRUE(closeDesigner());
    RirareProcess saved;
    ASSERT_TRUE(saveFromList(saved, [](const RirareProcess &s) { return s.chartShadowFlag; }));
    EXPECT_FALSE(saved.screens[1].chartShadow);
    EXPECT_TRUE(closeList());
}

// In a fresh install the picture dialog starts in the scalar pictures' folder, made for it, with
// an empty name box: a bare name typed there is a picture of that folder.
TEST_F(DesignerRoads, ThePictureDialogStartsInTheInstallsPictureFolder)
{
    const QString folder = installed(kRirareTemplates + QStringLiteral("assessment backgrounds/FEELINGS SCALES"));
    ASSERT_FALSE(QDir(folder).exists());
    ASSERT_TRUE(startOn([](RirareProcess &) {}));
    ASSERT_TRUE(openFirstAssessment());
    // Alt+I reaches "Assessment &Image" first, of the two captions with that key: Space presses it.
    ASSERT_TRUE(designerKeys(QStringLiteral("%i")));
    ASSERT_TRUE(sendWhenTaken(designer->handle, QStringLiteral(" ")));
    ASSERT_TRUE(answer(QStringLiteral("rirare information"), QStringLiteral("{ENTER}")));
    ASSERT_TRUE(waitUntil([&] { return shownWindow(QStringLiteral("Open")).has_value(); }, 30000, 20));
    for (const char *kind : {"FEELINGS SCALES", "BALANCE SCALES"})
        EXPECT_TRUE(QDir(installed(kRirareTemplates + QStringLiteral("assessment backgrounds/") + QLatin1String(kind))).exists()) << kind;
    QImage scale(40, 30, QImage::Format_RGB32);
    scale.fill(Qt::darkGreen);
    ASSERT_TRUE(scale.save(folder + QStringLiteral("/scale.png")));
    ASSERT_TRUE(answer(QStringLiteral("Open"), QStringLiteral("scale.png{ENTER}")));
    ASSERT_TRUE(closeDesigner());
    RirareProcess saved;
    ASSERT_TRUE(saveFromList(saved, [](const RirareProcess &p) { return !p.screens[0].imagePath.isEmpty(); }));
    EXPECT_EQ(QFileInfo(saved.screens[0].imagePath).canonicalFilePath(), QFileInfo(folder + QStringLiteral("/scale.png")).canonicalFilePath())
        << saved.screens[0].imagePath.toStdString();
    EXPECT_TRUE(closeList());
}

// The votes-cast sample of the designer is the vote's own box: the same size at the same place
// over the show.
TEST_F(DesignerRoads, TheVotesCastSampleStandsWhereTheVoteShowsItsBox)
{
    ASSERT_TRUE(testing::prepareShowRun({3}));
    ASSERT_TRUE(startOn([](RirareProcess &p) {
        p.screens[0].graphType = 0;
        p.screens[0].voteWindowLeft = 0.6f;
        p.screens[0].voteWindowTop = 0.7f;
        p.showListBeforePolling = 0;
        p.showBarGraph = 0;
        p.showAveragesAtEnd = 0;
        p.showRirareAfter.fill(0);
        p.showAveragesAfter.fill(0);
        for (RiskItem &item : p.items)
            item.voteOnAssessment.fill(true);
    }));
    ASSERT_TRUE(openFirstAssessment());
    const QRgb panel = qRgb(0x20, 0x30, 0x50);
    const QImage screen = desk::grabWindow(designer->handle);
    ASSERT_FALSE(screen.isNull());
    const QRect sample = areaOf(screen, panel).translated(designer->rect.topLeft());
    ASSERT_FALSE(sample.isEmpty()) << "no votes-cast sample";
    ASSERT_TRUE(closeDesigner());
    ASSERT_TRUE(closeList());

    // The process run over the show: its first vote shows the box.
    ASSERT_TRUE(RirareSuite::startShow());
    ASSERT_TRUE(r.startRirare(QStringLiteral("risks.mtx,Display")));
    // The controller's task window shares the title: the box is rirare's.
    std::optional<desk::WindowInfo> box;
    const auto votesCast = [&] {
        for (const desk::WindowInfo &w : desk::windows())
            if (w.visible && w.title == QLatin1String("Voting...") && w.program == QLatin1String("rirare"))
                box = w;
        return box.has_value();
    };
    ASSERT_TRUE(waitUntil(votesCast, 60000, 50)) << windowTitles();
    QImage shown;
    ASSERT_TRUE(waitUntil([&] { return !areaOf(shown = desk::grabWindow(box->handle), panel).isEmpty(); }, 30000, 50));
    const QRect real = areaOf(shown, panel).translated(box->rect.topLeft());
    EXPECT_NEAR(real.width(), sample.width(), 2);
    EXPECT_NEAR(real.height(), sample.height(), 2);
    EXPECT_NEAR(real.left(), sample.left(), 2);
    EXPECT_NEAR(real.top(), sample.top(), 2);
    EXPECT_EQ(box->rect.size(), shown.size());
}

// The menu bar reads File, Edit, Notepad, Tools, View, Help: the words of its titles stand where
// those of a bar of the Part's titles stand.
TEST_F(DesignerRoads, TheMenuBarTitlesStandInTheirOrder)
{
    ASSERT_TRUE(startOn([](RirareProcess &) {}));
    ASSERT_TRUE(openFirstAssessment());

    QMenuBar expected;
    for (const char *title : {"&File", "&Edit", "Notepad", "Tools", "View", "Help"})
        expected.addMenu(QLatin1String(title));
    expected.setNativeMenuBar(false);
    expected.resize(designer->rect.width(), expected.sizeHint().height());
    const QImage bar = expected.grab().toImage();
    const QRect strip(0, 2, bar.width() - 1, bar.height() - 4);
    const QList<QPair<int, int>> want = wordsAlong(bar, strip);
    // The start-up lays the screen out in Full Screen, without the bar, a moment after the
    // designer is up: its picture once the bar is back.
    QImage screen;
    QList<QPair<int, int>> have;
    waitUntil(
        [&] {
            screen = desk::grabWindow(designer->handle);
            have = screen.isNull() ? QList<QPair<int, int>>() : wordsAlong(screen, strip);
            return have.size() == want.size();
        },
        30000,
        50);
    screen.copy(0, 0, screen.width(), bar.height())
        .save(tallix::testing::pictureFolder(QStringLiteral("rirare")) + QStringLiteral("/designer-menu-bar.png"));
    ASSERT_EQ(have.size(), want.size());
    for (qsizetype i = 0; i < want.size(); ++i) {
        EXPECT_NEAR(have[i].first, want[i].first, 2) << i;
        EXPECT_NEAR(have[i].second, want[i].second, 2) << i;
    }
    ASSERT_TRUE(closeDesigner());
    EXPECT_TRUE(closeList());
}

}  // namespace
}  // namespace tallix::rirare
