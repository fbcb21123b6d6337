// The wizard's scales as the store holds them (the points typed, nothing behind), the readiness
// a point box gives when it is left, and the slide background of the display tab.
#include "common/Files.h"
#include "rirare/setup/forms/SetupForms.h"
#include "rirare/setup/forms/Wizard.h"
#include "rirare/setup/forms/tests/SetupFixture.h"
#include "rirare/store/MtxCodec.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

using namespace tallix;
using namespace tallix::rirare;

namespace wizardscales {

// The program takes the slide's picture, which is written unless grabWrites is false.
struct WizardScales
    : tallix::rirare::testing::SetupFixture
    , WizardProgram
{
    int grabs = 0;
    bool grabWrites = true;

    std::optional<bool> grabSlideBackground(RirareProcess &) override
    {
        ++grabs;
        if (grabWrites)
            return writeWholeBytes(slidePicture(), pngBytes()).ok;
        return false;
    }

    std::unique_ptr<Wizard> open()
    {
        WizardContext c;
        c.installFolder = install();
        c.newProcess = context;
        c.program = this;
        auto w = std::make_unique<Wizard>(process, c);
        w->show();
        return w;
    }
    QString slidePicture() const { return install() + QStringLiteral("tmpbg.bmp"); }
    static QByteArray pngBytes()
    {
        QImage image(8, 6, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return bytes;
    }
    static QStringList boxes(const Wizard &w, int tab)
    {
        QStringList texts;
        for (int p = 0; p < 10; ++p)
            texts << w.txt_answer[size_t(10 * tab + p)]->text();
        while (!texts.isEmpty() && texts.last().isEmpty())
            texts.removeLast();
        return texts;
    }
    void TearDown() override { QFile::remove(slidePicture()); }
};

}  // namespace wizardscales

using wizardscales::WizardScales;

// Whatever a tab was filled from, leaving it stores exactly its points, and filling it again
// shows exactly those.
TEST_F(WizardScales, ATabShowsAndStoresExactlyItsPoints)
{
    const QStringList three{QStringLiteral("Rare"), QStringLiteral("Possible"), QStringLiteral("Likely")};
    const struct
    {
        const char *what;
        QStringList stored;
    } cases[] = {
        {"new process", {kDefaultFirstPoint}},
        {"three points", three},
        {"ten points", {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        initNewProcess(process, context);
        process.assessmentNames[0] = QStringLiteral("Likelihood");
        process.scaleTexts[0] = c.stored;
        process.screens[0].pointCount = qint16(c.stored.size());
        auto w = open();
        w->SSTab1->setCurrentIndex(2);
        EXPECT_EQ(boxes(*w, 0), c.stored) << "every point shown, none short";
        if (c.stored.size() < 2)
            continue;  // one point cannot be left (a check of its own)
        // Away and back: the tab is stored and filled again.
        w->SSTab_Assessments->setCurrentIndex(1);
        w->SSTab_Assessments->setCurrentIndex(0);
        EXPECT_EQ(process.scaleTexts[0], c.stored);
        EXPECT_EQ(boxes(*w, 0), c.stored);
        EXPECT_EQ(process.screens[0].pointCount, c.stored.size());
    }
}

TEST_F(WizardScales, AProcessTemplateOfThreePointsSavesThemAll)
{
    RirareProcess t = process;
    t.assessmentNames[0] = QStringLiteral("Likelihood");
    t.scaleTexts[0] = {QStringLiteral("Rare"), QStringLiteral("Possible"), QStringLiteral("Likely")};
    const QString dir = install() + QStringLiteral("rirare.d/templates/processes");
    ASSERT_TRUE(QDir().mkpath(dir));
    ASSERT_TRUE(saveProcessFile(t, dir + QStringLiteral("/Base3.mtt"), ReferenceSize()).ok);
    auto w = open();
    w->lst_templates->setCurrentRow(0);
    w->lst_templates_Click();
    for (int page : {2, 3, 1, 2, 3})
        w->SSTab1->setCurrentIndex(page);
    EXPECT_EQ(process.scaleTexts[0], t.scaleTexts[0]);
    QDir(dir).removeRecursively();
}

// Typing the points of the only assessment and leaving the last box readies the finish.
TEST_F(WizardScales, LeavingAPointBoxReadiesTheFinish)
{
    auto w = open();
    w->SSTab1->setCurrentIndex(2);
    w->txt_assessment[0]->setText(QStringLiteral("Likelihood"));
    w->txt_answer[0]->setText(QStringLiteral("Rare"));
    w->txt_answer[1]->setText(QStringLiteral("Likely"));
    EXPECT_FALSE(w->cmd_finished->toolTip().isEmpty()) << "not checked while typing";
    w->activateWindow();
    w->txt_answer[1]->setFocus();
    QApplication::processEvents();
    w->txt_answer[2]->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(w->cmd_finished->toolTip().isEmpty());
    EXPECT_EQ(w->cmd_finished->text(), QStringLiteral("&Save && Go"));
}

// The slide background of a new process is taken once, when the display tab is first shown; no
// slide to take leaves the colours, and only a chosen picture that is gone is reported.
TEST_F(WizardScales, TheDisplayTabTakesTheSlideOnce)
{
    for (const bool writes : {true, false}) {
        SCOPED_TRACE(writes);
        QFile::remove(slidePicture());
        initNewProcess(process, context);
        process.backgroundPicturePath = slidePicture();
        grabs = 0;
        grabWrites = writes;
        auto w = open();
        w->SSTab1->setCurrentIndex(3);
        EXPECT_EQ(grabs, 0) << "not before the tab is shown";
        w->SSTab_Options->setCurrentIndex(2);
        w->SSTab_Options->setCurrentIndex(0);
        w->SSTab_Options->setCurrentIndex(2);
        EXPECT_EQ(grabs, 1);
        EXPECT_EQ(w->Img_bgnd->isVisibleTo(w.get()), writes);
        EXPECT_EQ(w->Picture1->isVisibleTo(w.get()), !writes);
    }

    // Taken from a show over the presentation, the wizard stays above it; a cancelled name at
    // the finish leaves it shown and above.
    {
        initNewProcess(process, context);
        process.backgroundPicturePath = slidePicture();
        grabWrites = true;
        auto w = open();
        w->SSTab1->setCurrentIndex(2);
        w->txt_assessment[0]->setText(QStringLiteral("Likelihood"));
        w->txt_answer[1]->setText(QStringLiteral("Likely"));
        w->SSTab1->setCurrentIndex(3);
        w->SSTab_Options->setCurrentIndex(2);
        EXPECT_TRUE(w->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        prompt.answerInput(std::nullopt, QStringLiteral("Please enter a filename for this process"));
        w->cmd_finished_Click();
        EXPECT_TRUE(w->isVisible());
        EXPECT_TRUE(w->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        EXPECT_FALSE(w->ended());
    }

    process.backgroundPicturePath = QStringLiteral("gone.jpg");
    grabs = 0;
    auto w = open();
    w->SSTab1->setCurrentIndex(3);
    prompt.answerMsgBox(MsgResult::Ok, QStringLiteral("Image file not found"));
    w->SSTab_Options->setCurrentIndex(2);
    EXPECT_EQ(grabs, 0);
}
