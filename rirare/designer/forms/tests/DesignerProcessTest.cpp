// The designer through the running programs: rirare set up over the show opens it from the item
// list's assessment menu; what it designs reaches the process file, the layout file beside the
// picture and the assessment templates, and from there the show's votes and the process wizard.
#include "common/Csv.h"
#include "rirare/designer/forms/tests/DesignerProcessFixture.h"
#include "rirare/setup/forms/tests/WizardMirror.h"
#include "rirare/store/forms/InstalledFonts.h"
#include "rirare/voterun/tests/RirareSuite.h"
#include "rirare/voterun/tests/RunFixtures.h"
#include "rirare/voterun/tests/ShowRunSetup.h"
#include "testing/SendKeysText.h"
#include "vote/tests/SuiteProcesses.h"

#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <gtest/gtest.h>

namespace tallix::rirare {
namespace {

using testing::DesignerProcess;
using testing::RirareSuite;
using testing::activate;
using testing::linesOf;
using testing::sendWhenTaken;
using testing::shownWindow;
using testing::windowTitles;
using tallix::testing::literalKeys;

TEST_F(DesignerProcess, AScalePointInsertedInTheDesignerIsSavedWithTheProcess)
{
    ASSERT_TRUE(r.startEditing());
    ASSERT_TRUE(RirareSuite::startShow());
    ASSERT_TRUE(startWithList(QStringLiteral("risks.mtx,Setup")));
    ASSERT_TRUE(openFirstAssessment());

    // Insert adds a point below the selected first one; Escape closes and hands back the list.
    ASSERT_TRUE(sendWhenTaken(designer->handle, QStringLiteral("{INSERT}")));
    ASSERT_TRUE(closeDesigner());

    // The list is active again: File > Save from its menu bar writes the process file.
    RirareProcess saved;
    ASSERT_TRUE(saveFromList(saved, [](const RirareProcess &p) { return p.scaleTexts[0].size() == 4; }))
        << saved.scaleTexts[0].join(u'|').toStdString();
    EXPECT_EQ(saved.scaleTexts[0],
        (QStringList{QStringLiteral("Low"), QStringLiteral("Enter scale value here"), QStringLiteral("Medium"),
            QStringLiteral("High")}));
    EXPECT_EQ(saved.screens[0].pointCount, 4);
    EXPECT_EQ(saved.items.size(), 3);
    EXPECT_EQ(saved.listTitle, QStringLiteral("Plant risks"));
    EXPECT_TRUE(closeList());
}

// Assessment 1 unused, assessment 2 a balance vote of two rows over face.jpeg, assessment 3 a
// scale until a template makes it a balance too; no graph between or after the votes.
RirareProcess balanceDesignProcess(const QString &folder)
{
    RirareProcess p = testing::twoAssessmentProcess(folder);
    p.assessments[0].active = false;
    for (int a = 1; a < 3; ++a) {
        p.assessments[size_t(a)].active = true;
        p.assessments[size_t(a)].votingPosition = qint16(a - 1);
    }
    p.assessmentNames[1] = QStringLiteral("Impact");
    p.scaleTexts[1] = {QStringLiteral("Low"), QStringLiteral("Medium"), QStringLiteral("From 3. to 5")};
    p.assessmentNames[2] = QStringLiteral("Exposure");
    p.scaleTexts[2] = {QStringLiteral("Rare"), QStringLiteral("Possible"), QStringLiteral("Likely")};
    AssessmentScreen &balance = p.screens[1];
    balance.voteKind = VoteKind::Balance;
    balance.pointCount = 3;
    balance.imagePath = QStringLiteral("face.jpeg");
    balance.balanceTable = {1, 3, 1, 4, 6, 2, 7, 9, 3};
    balance.balanceRows = 2;
    balance.balancePrompt = QStringLiteral("Which matters more, this or that?");
    balance.titleFont = {QStringLiteral("DejaVu Sans"), 28, true, false, false, false, 255};
    balance.scaleFont = {QStringLiteral("Liberation Serif"), 22, false, true, false, false, 65280};
    p.screens[2].voteKind = VoteKind::Scale;
    p.screens[2].pointCount = 3;
    p.showAveragesAfter.fill(0);
    p.showRirareAfter.fill(0);
    p.showAveragesAtEnd = 0;
    return p;
}

// One pair's vote on the two rows 1-3 and 4-6 ("fakevotes=1,n,v": keypads 1 to n answer v):
// the three keypads' 7, a key of the third row, goes in with keypad 1's 3 (again until the vote
// takes it), and no batch takes a 7 while the one that takes the 3 comes; then all answer 6
// once, which closes the vote. False when the vote could not be given or a 7 was taken.
bool votePairRefusingTheThirdRow(vote::testing::ControllerLink &link)
{
    link.texts.clear();
    const QString first = QStringLiteral("[1;3]");
    const bool taken = waitUntil(
        [&] {
            if (link.batchApplied(first))
                return true;
            link.link.linkExecute(QStringLiteral("fakevotes=1,3,7"));
            link.link.linkExecute(QStringLiteral("fakevotes=1,1,3"));
            return waitUntil([&] { return link.batchApplied(first); }, 500, 20);
        },
        30000,
        10);
    const bool refused = std::none_of(
        link.texts.cbegin(), link.texts.cend(), [](const QString &t) { return t.contains(QLatin1String(";7]")); });
    EXPECT_TRUE(taken) << link.texts.join(u'|').toStdString() << ": " << windowTitles();
    EXPECT_TRUE(refused) << link.texts.join(u'|').toStdString();
    return taken && refused && link.pressInOpenVote(QStringLiteral("fakevotes=1,3,6"), QStringLiteral("[3;6]"));
}

TEST_F(DesignerProcess, LayoutAndTemplateFilesCarryTheDesignIntoTheShowAndTheWizard)
{
    ASSERT_TRUE(testing::prepareShowRun({2, 3, 4}));
    ASSERT_TRUE(r.startEditing());
    {
        RirareProcess p = balanceDesignProcess(r.file(QString()));
        ASSERT_TRUE(saveProcessFile(p, p.processPath, ReferenceSize()).ok);
        QImage face(64, 48, QImage::Format_RGB32);
        face.fill(Qt::white);
        ASSERT_TRUE(face.save(r.file(QStringLiteral("face.jpeg")), "JPEG"));
    }
    ASSERT_TRUE(RirareSuite::startShow());
    ASSERT_TRUE(startWithList(QStringLiteral("risks.mtx,Setup"), true));
    ASSERT_TRUE(openFirstAssessment());
    ASSERT_TRUE(switchAssessment(2));

    // "Save Layout" (Alt+S) writes face.jtly beside face.jpeg and says where.
    ASSERT_TRUE(designerKeys(QStringLiteral("%s")));
    ASSERT_TRUE(answer(QStringLiteral("Save Layout"), QStringLiteral("{ENTER}")));
    const QStringList layout = linesOf(r.file(QStringLiteral("face.jtly")));
    ASSERT_EQ(layout.size(), 9) << layout.join(u'|').toStdString();
    EXPECT_EQ(layout[6], QStringLiteral("\"1\",\"3\",\"1\",\"4\",\"6\",\"2\",\"7\",\"9\",\"3\""));
    EXPECT_EQ(layout[7], QStringLiteral("2,50"));

    // File > Template > Save as: a bare name lands in the install's assessment templates.
    ASSERT_TRUE(designerKeys(QStringLiteral("%f")));
    ASSERT_TRUE(sendWhenTaken(designer->handle, QStringLiteral("t")));
    ASSERT_TRUE(sendWhenTaken(designer->handle, QStringLiteral("s")));
    ASSERT_TRUE(answer(QStringLiteral("Save Template"), literalKeys(QStringLiteral("impact.xyt")) + QStringLiteral("{ENTER}")));
    const QString templatePath = testing::installed(QStringLiteral("rirare.d/templates/assessments/impact.xyt"));
    ASSERT_TRUE(waitUntil([&] { return linesOf(templatePath).size() == 24; }, 30000, 50)) << linesOf(templatePath).join(u'|').toStdString();
    const QStringList lines = linesOf(templatePath);
    EXPECT_EQ(lines.mid(0, 5), (QStringList{"Impact", "3", "Low", "Medium", "From 3. to 5"}));
    // A font the machine lacks was read from the process file as Arial.
    const auto fontName = [](const char *name) {
        return isFontInstalled(QLatin1String(name)) ? QLatin1String(name) : QLatin1String("Arial");
    };
    EXPECT_EQ(lines[5], QStringLiteral("\"%1\",28,#TRUE#,#FALSE#,#FALSE#,#FALSE#,255").arg(fontName("DejaVu Sans")));
    EXPECT_EQ(lines[6], QStringLiteral("\"%1\",22,#FALSE#,#TRUE#,#FALSE#,#FALSE#,65280").arg(fontName("Liberation Serif")));
    const QStringList settings = splitCsvFields(lines[20]);
    ASSERT_EQ(settings.size(), 44) << lines[20].toStdString();
    EXPECT_EQ(settings[2], QStringLiteral("face.jpeg"));
    EXPECT_EQ(settings[3], QStringLiteral("3"));
    EXPECT_EQ(settings.mid(31, 10), (QStringList{"1", "3", "1", "4", "6", "2", "7", "9", "3", "2"}));
    EXPECT_EQ(settings[41], QStringLiteral("Which matters more, this or that?"));
    EXPECT_EQ(settings[42], QStringLiteral("50"));
    for (int i = 21; i < 24; ++i)
        EXPECT_EQ(lines[i].count(u','), 2) << lines[i].toStdString();

    // Loaded into assessment 3 without its texts: the design comes, the scale texts stay; a
    // balance assessment takes its prompt as its name.
    ASSERT_TRUE(switchAssessment(3));
    const auto loadTemplate = [&](const QString &texts) {
        return designerKeys(QStringLiteral("%f")) && sendWhenTaken(designer->handle, QStringLiteral("t"))
            && sendWhenTaken(designer->handle, QStringLiteral("l"))
            && answer(QStringLiteral("Load Template"), literalKeys(QStringLiteral("impact.xyt")) + QStringLiteral("{ENTER}"))
            && answer(QStringLiteral("tallix matrix"), texts) && designerReady(QStringLiteral("Assessment 3"));
    };
    ASSERT_TRUE(loadTemplate(QStringLiteral("n")));
    ASSERT_TRUE(closeDesigner());
    RirareProcess saved;
    ASSERT_TRUE(saveFromList(saved, [](const RirareProcess &p) { return p.screens[2].voteKind == VoteKind::Balance; }));
    EXPECT_EQ(saved.assessmentNames[2], QStringLiteral("Which matters more, this or that?"));
    EXPECT_EQ(saved.scaleTexts[2], (QStringList{"Rare", "Possible", "Likely"}));
    EXPECT_EQ(saved.screens[2].imagePath, QStringLiteral("face.jpeg"));
    EXPECT_EQ(saved.screens[2].balanceRows, 2);
    EXPECT_EQ(saved.screens[2].balancePrompt, QStringLiteral("Which matters more, this or that?"));

    // With its texts: the scale comes too.
    ASSERT_TRUE(openFirstAssessment());
    ASSERT_TRUE(switchAssessment(3));
    ASSERT_TRUE(loadTemplate(QStringLiteral("y")));
    ASSERT_TRUE(closeDesigner());
    ASSERT_TRUE(saveFromList(saved, [](const RirareProcess &p) { return p.scaleTexts[2].size() == 3 && p.scaleTexts[2][0] == QLatin1String("Low"); }));
    EXPECT_EQ(saved.scaleTexts[2], (QStringList{"Low", "Medium", "From 3. to 5"}));
    EXPECT_EQ(saved.screens[2].balanceTable, saved.screens[1].balanceTable);
    ASSERT_TRUE(closeList());

    // The saved design stands where the layout file puts it: both as fractions of the window
    // over the show (lines of height, left, top, width; the record keeps no text's height).
    const ReferenceSize reference;
    const auto expectAt = [&](const QString &line, const ScreenRect &stored) {
        const QStringList f = line.split(u',');
        ASSERT_EQ(f.size(), 4) << line.toStdString();
        EXPECT_NEAR(f[1].toDouble(), stored.left / reference.width, 0.002) << line.toStdString();
        EXPECT_NEAR(f[2].toDouble(), stored.top / reference.height, 0.002) << line.toStdString();
        EXPECT_NEAR(f[3].toDouble(), stored.width / reference.width, 0.002) << line.toStdString();
    };
    expectAt(layout[3], saved.screens[1].promptRect);
    expectAt(layout[4], saved.screens[1].balanceItemRects[0]);
    expectAt(layout[5], saved.screens[1].balanceItemRects[1]);

    // The show's votes: the controller takes only the keys of the two rows, and each pair's line
    // holds the four answers of the rows. A pair shown the other way round stores the key of the
    // other column (4 for 6).
    vote::testing::ControllerLink link;
    ASSERT_TRUE(link.open());
    ASSERT_TRUE(r.startRirare(QStringLiteral("risks.mtx,Display")));
    const QString votes = r.file(QStringLiteral("votes.rec"));
    for (int v = 0; v < 6; ++v) {
        ASSERT_TRUE(votePairRefusingTheThirdRow(link))
            << "vote " << v << " after " << testing::voteNames(votes).join(u'|').toStdString();
        ASSERT_TRUE(waitUntil([&] { return testing::voteNames(votes).size() > v; }, 30000, 50)) << "vote " << v;
    }
    ASSERT_TRUE(r.rirare.state() == QProcess::NotRunning || r.rirare.waitForFinished(60000));
    EXPECT_EQ(testing::voteNames(votes),
        (QStringList{"PCA000P001C1", "PCA000P002C1", "PCA001P002C1", "PCA000P001C2", "PCA000P002C2", "PCA001P002C2"}));
    for (const QString &line : linesOf(votes)) {
        EXPECT_EQ(line.section(u',', 1, 1), QStringLiteral("4")) << line.toStdString();
        const QString entries = line.section(u',', 3, 3);
        EXPECT_TRUE(entries == QLatin1String("\"6;6;6;\"") || entries == QLatin1String("\"4;4;4;\"")) << line.toStdString();
    }

    // The process wizard's "Load Assessment" takes the template's texts and fonts into its first
    // assessment (a font this machine lacks is told and taken as Arial); its "Save Assessment"
    // writes them out again.
    qputenv("TALLIX_PROMPTS", "windows");
    r.rirare.setWorkingDirectory(r.suite.talk.path());
    r.rirare.start(tallix::testing::programPath(QStringLiteral("rirare")), {QStringLiteral("WIZARD,WIZARD")});
    qunsetenv("TALLIX_PROMPTS");
    ASSERT_TRUE(r.rirare.waitForStarted(10000));
    std::optional<desk::WindowInfo> wizard;
    ASSERT_TRUE(waitUntil(
        [&] {
            wizard = shownWindow(QStringLiteral("tallixWizard"));
            return wizard && wizard->pid == r.rirare.processId();
        },
        60000, 50));
    testing::WizardMirror m(wizard->handle);
    Wizard &w = m.form();
    ASSERT_EQ(w.SSTab1->currentIndex(), 1);
    ASSERT_TRUE(m.typeInto(w.txt_listtitle, QStringLiteral("Plant risks")));
    ASSERT_TRUE(m.typeInto(w.txt_listitems, QStringLiteral("Pump failure{ENTER}Fire in store")));
    ASSERT_TRUE(m.click(w.cmd_next));
    ASSERT_EQ(w.SSTab1->currentIndex(), 2);
    const auto clickProgram = [&](QWidget *button) {
        return desk::clickWindow(wizard->handle, button->mapTo(&w, button->rect().center()));
    };
    ASSERT_TRUE(clickProgram(w.loadAssessmentButton));
    ASSERT_TRUE(answer(QStringLiteral("Open"), literalKeys(QStringLiteral("impact.xyt")) + QStringLiteral("{ENTER}")));
    int missing = 0;
    for (const QString &font : {lines[5], lines[6]})
        missing += isFontInstalled(splitCsvFields(font).value(0)) ? 0 : 1;
    ASSERT_TRUE(answerEach(QStringLiteral("tallix matrix"), missing, QStringLiteral("{ENTER}")));
    ASSERT_TRUE(clickProgram(w.saveAssessmentButton));
    ASSERT_TRUE(answer(QStringLiteral("Save As"), literalKeys(QStringLiteral("wizard.xyt")) + QStringLiteral("{ENTER}")));
    const QString wizardTemplate = testing::installed(QStringLiteral("rirare.d/templates/assessments/wizard.xyt"));
    ASSERT_TRUE(waitUntil([&] { return linesOf(wizardTemplate).size() == 2 * 3 + 17; }, 30000, 50))
        << linesOf(wizardTemplate).join(u'|').toStdString();
    EXPECT_EQ(linesOf(wizardTemplate).mid(0, 7), lines.mid(0, 7));
}

}  // namespace
}  // namespace tallix::rirare
