// Pictures of the graph page's preview and of the windows over the show, for a person to look at
// (under the build folder, pictures/wizard-graph), with checks of their structure.
#include "columns/NewVote.h"
#include "columns/forms/layout/FrmTChart.h"
#include "columns/forms/layout/ShowLink.h"
#include "columns/forms/layout/VoteBoxForms.h"
#include "columns/wizard/forms/GraphOptions.h"
#include "columns/wizard/forms/PreviewStyling.h"
#include "columns/wizard/forms/tests/WizardFixture.h"
#include "formats/VoteBoxFile.h"
#include "platform/chart/TChart.h"
#include "platform/desk/Desk.h"
#include "platform/system/Wait.h"
#include "testing/Pictures.h"
#include "testing/ScopedPrompt.h"

#include <QAction>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSet>

using namespace tallix;
using namespace tallix::columns;
using namespace tallix::columns::wizard;
using tallix::columns::wizard::testing::WizardFixture;

namespace {

using ::tallix::testing::shareNear;

// The share of pixels of a clear colour (not white, grey or black).
double colouredShare(const QImage &image)
{
    const QImage img = image.convertToFormat(QImage::Format_RGB32);
    qint64 coloured = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QRgb c = img.pixel(x, y);
            const int hi = qMax(qRed(c), qMax(qGreen(c), qBlue(c)));
            const int lo = qMin(qRed(c), qMin(qGreen(c), qBlue(c)));
            coloured += hi - lo > 60 ? 1 : 0;
        }
    return img.isNull() ? 0 : double(coloured) / (qint64(img.width()) * img.height());
}

// How the bars' shade runs down the picture: the covariance of red with the row over the pixels
// of blue bars shaded towards white (text, background and white left out). Negative when the
// bars are lighter at their top.
double shadeByRow(const QImage &image)
{
    const QImage img = image.convertToFormat(QImage::Format_RGB32);
    double n = 0, sy = 0, sr = 0, syr = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QRgb c = img.pixel(x, y);
            if (qBlue(c) < 100 || qRed(c) > 240)
                continue;
            n += 1;
            sy += y;
            sr += qRed(c);
            syr += double(y) * qRed(c);
        }
    return n > 0 ? syr / n - (sy / n) * (sr / n) : 0;
}

class GraphPictures : public WizardFixture
{
protected:
    GraphOptions &graph() { return *GraphOptions::of(*wizard); }
    formats::VoteDefinition &def() { return state.VoteDefinition; }
    // The wizard as the program opens it: the new vote's start values first.
    Wizard &openNew()
    {
        SetNewVoteDefaults(state.VoteDefinition);
        return open();
    }
    void answers(int count)
    {
        enterQuestion(QStringLiteral("Which way?"));
        for (int i = 0; i < count; ++i)
            enterAnswer(i, QStringLiteral("Way %1").arg(i + 1));
        wizard->Check_Finished();
    }
    // The preview drawn anew (new sample counts) for the vote as it stands.
    QImage draw(const QString &name)
    {
        // Shown, so that the preview has its size on the page.
        wizard->show();
        wizard->SSTab_Master()->setCurrentIndex(kGraphingPage);
        wizard->SSTab_graphing()->setCurrentIndex(kGraphSettingsTab);
        wizard->SSTab_graphing()->setCurrentIndex(kDisplaySettingsTab);
        return save(name);
    }
    QImage save(const QString &name)
    {
        QCoreApplication::processEvents();
        const QImage picture = graph().TChart(0).Export().Picture();
        picture.save(::tallix::testing::pictureFolder(QStringLiteral("wizard-graph")) + QLatin1Char('/')
            + name + QStringLiteral(".png"));
        return picture;
    }
};

TEST_F(GraphPictures, ThePreviewOfEveryChartKind)
{
    openNew();
    answers(4);
    for (int k : {0, 1, 2, 3, 4, 5, 6, 9, 10, 11, 12, 13, 14}) {
        def().VoteType = qint16(k);
        graph().setWizardGraphButtons();
        const QImage picture = draw(QStringLiteral("preview-kind-%1").arg(k, 2, 10, QLatin1Char('0')));
        ASSERT_FALSE(picture.isNull()) << k;
        EXPECT_GE(picture.width(), 200) << k;
        // Something is drawn beside the background; a chart shows its answers' colours too (a
        // text vote's samples are only text).
        EXPECT_LT(shareNear(picture, picture.pixelColor(1, 1), 8), 0.995) << k;
        if (k != 6) {
            EXPECT_GT(colouredShare(picture), 0.01) << k;
        }
    }
}

TEST_F(GraphPictures, TheEightGradientDirections)
{
    openNew();
    answers(3);
    def().VoteType = 2;  // column, 2D
    graph().setWizardGraphButtons();
    def().Options.GradientOn = true;
    def().Options.GradientColour = 0xFFFFFF;
    def().ChartColours.fill(0x800000);  // dark blue bars: the white end of the gradient shows
    wizard->find<QAction>(QStringLiteral("mnu_ShowGradient"))->setChecked(true);
    draw(QStringLiteral("gradient-base"));
    QSet<QByteArray> distinct;
    QList<QImage> pictures;
    for (int d = 0; d < 8; ++d) {
        wizard->find<QAction>(QStringLiteral("mnu_GradientDirection"), d)->trigger();
        const QImage picture = save(QStringLiteral("gradient-%1").arg(d));
        ASSERT_FALSE(picture.isNull());
        pictures << picture;
        distinct.insert(
            QByteArray(reinterpret_cast<const char *>(picture.constBits()), int(picture.sizeInBytes())));
    }
    // The directions draw differently: top to bottom lighter at the top, bottom to top lighter at
    // the bottom.
    EXPECT_GE(distinct.size(), 4);
    EXPECT_LT(shadeByRow(pictures[0]), 0);
    EXPECT_GT(shadeByRow(pictures[1]), 0);
}

TEST_F(GraphPictures, ShadowsAndOneColourForAll)
{
    openNew();
    answers(5);
    def().VoteType = 3;
    graph().setWizardGraphButtons();
    const QImage plain = draw(QStringLiteral("shadows-off"));
    wizard->find<QAction>(QStringLiteral("mnu_textshadow"))->trigger();
    const QImage shadowed = save(QStringLiteral("shadows-on"));
    EXPECT_NE(plain, shadowed);

    const QColor red(220, 20, 20);
    const double before = shareNear(shadowed, red);
    tallix::testing::ScopedPrompt prompt;
    prompt.answerColour(red);
    wizard->find<QAction>(QStringLiteral("mnu_MakeAllSameColour"))->trigger();
    const QImage same = save(QStringLiteral("one-colour-for-all"));
    EXPECT_GT(shareNear(same, red, 70), before + 0.03);
}

// The window over the show, drawn onto the show's picture where it stands.
QImage overShow(QWidget &window, const QString &name)
{
    const QImage show = ShowLink::GrabSlideShow();
    const QRect area = ShowLink::showRect();
    QImage picture = show.isNull()
        ? QImage(area.size().isEmpty() ? QSize(800, 600) : area.size(), QImage::Format_RGB32)
        : show.convertToFormat(QImage::Format_RGB32);
    QPainter p(&picture);
    p.drawImage(window.frameGeometry().topLeft() - area.topLeft(), window.grab().toImage());
    p.end();
    picture.save(::tallix::testing::pictureFolder(QStringLiteral("wizard-graph")) + QLatin1Char('/') + name
        + QStringLiteral(".png"));
    return picture;
}

TEST_F(GraphPictures, TheResultsLayoutEditorAndTheVotesCastBoxOverTheShow)
{
    // No default place of the box: it stands centred across the bottom.
    QFile::remove(formats::VoteBoxFilePath(state.InstallFolder));
    Wizard &w = openNew();
    answers(3);
    w.show();
    w.SSTab_Master()->setCurrentIndex(kGraphingPage);
    w.press(QStringLiteral("resultsDisplayButton"));
    QPointer<FrmTChart> editor = graph().layoutEditor();
    ASSERT_FALSE(editor.isNull());
    const QImage withEditor = overShow(*editor, QStringLiteral("results-layout-over-show"));
    EXPECT_FALSE(withEditor.isNull());
    // The editor stands at the first chart box of the layout.
    const QRect show = ShowLink::showRect();
    ASSERT_FALSE(show.isEmpty());
    EXPECT_NEAR(double(editor->frameGeometry().left() - show.left()) / show.width(), def().ChartLeft, 0.03);
    editor->close();
    ASSERT_TRUE(waitUntil([&] { return w.isVisible(); }, 10000, 20));
    ASSERT_TRUE(waitUntil(
        [] { return !desk::findWindowLike(QStringLiteral("*PowerPoint Slide Show -*")).has_value(); },
        10000,
        20));

    w.SSTab_Master()->setCurrentIndex(kOptionsPage);
    w.press(QStringLiteral("cmd_VotPos"));
    QPointer<VoteBoxBase> box = graph().voteBox();
    ASSERT_FALSE(box.isNull());
    const QImage withBox = overShow(*box, QStringLiteral("votes-cast-over-show"));
    EXPECT_FALSE(withBox.isNull());
    // Centred across the bottom of the show at first.
    const QRect placed = box->frameGeometry();
    EXPECT_NEAR(placed.center().x(), show.center().x(), show.width() / 20 + 2);
    EXPECT_GT(placed.top(), show.top() + show.height() / 2);
    box->close();
    ASSERT_TRUE(waitUntil([&] { return w.isVisible(); }, 10000, 20));
}

}  // namespace
