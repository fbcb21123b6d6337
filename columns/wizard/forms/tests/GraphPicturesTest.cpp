// Pictures of the graph page's preview and of the windows over the show, for a person to look at
// (under the build folder, pictures/wizard-graph), with checks of their structure.
#include "columns/forms/layout/FrmTChart.h"
#include "columns/forms/layout/ShowLink.h"
#include "columns/forms/layout/VoteBoxForms.h"
#include "columns/NewVote.h"
#include "columns/wizard/forms/GraphOptions.h"
#include "columns/wizard/forms/PreviewStyling.h"
#include "columns/wizard/forms/tests/WizardFixture.h"
#include "common/Wait.h"
#include "common/testing/ScopedPrompt.h"
#include "platform/chart/TChart.h"
#include "platform/desk/Desk.h"

#include <QAction>
#include <QImage>
#include <QPainter>
#include <QSet>

using namespace tallix;
using namespace tallix::columns;
using namespace tallix::columns::wizard;
using tallix::columns::wizard::testing::WizardFixture;

namespace {

constexpr int kWidth = 360;
constexpr int kHeight = 280;

QString pictureFolder()
{
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/pictures/wizard-graph");
    QDir().mkpath(dir);
    return dir;
}

// The share of a picture's pixels close to a colour.
double shareNear(const QImage &image, QColor colour, int margin = 60)
{
    const QImage img = image.convertToFormat(QImage::Format_RGB32);
    qint64 near = 0;
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
            const QColor c = img.pixelColor(x, y);
            if (qAbs(c.red() - colour.red()) < margin && qAbs(c.green() - colour.green()) < margin
                && qAbs(c.blue() - colour.blue()) < margin)
                ++near;
        }
    }
    return img.isNull() ? 0 : double(near) / (qint64(img.width()) * img.height());
}

// How many coarse colours (4 bits a channel) cover at least a hundredth of the picture.
int coarseColours(const QImage &image)
{
    const QImage img = image.convertToFormat(QImage::Format_RGB32);
    QHash<int, int> counts;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QRgb c = img.pixel(x, y);
            ++counts[(qRed(c) >> 4) << 8 | (qGreen(c) >> 4) << 4 | (qBlue(c) >> 4)];
        }
    int many = 0;
    for (int n : std::as_const(counts))
        many += n * 100 >= img.width() * img.height() ? 1 : 0;
    return many;
}

// The mean brightness of a band of rows (from, to as fractions of the height).
double bandBrightness(const QImage &image, double from, double to)
{
    const QImage img = image.convertToFormat(QImage::Format_RGB32);
    double sum = 0;
    qint64 n = 0;
    for (int y = int(from * img.height()); y < int(to * img.height()); ++y)
        for (int x = 0; x < img.width(); ++x, ++n)
            sum += qGray(img.pixel(x, y));
    return n ? sum / n : 0;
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
        wizard->SSTab_Master()->setCurrentIndex(kGraphingPage);
        wizard->SSTab_graphing()->setCurrentIndex(kGraphSettingsTab);
        wizard->SSTab_graphing()->setCurrentIndex(kDisplaySettingsTab);
        return save(name);
    }
    QImage save(const QString &name)
    {
        const QImage picture = graph().TChart(0).Export().Picture(kWidth, kHeight);
        picture.save(pictureFolder() + QLatin1Char('/') + name + QStringLiteral(".png"));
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
        // Something is drawn: several colours, and not all of it the background.
        EXPECT_GE(coarseColours(picture), 3) << k;
        EXPECT_LT(shareNear(picture, picture.pixelColor(1, 1), 8), 0.97) << k;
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
    // The directions draw differently, and top-to-bottom and bottom-to-top mirror each other.
    EXPECT_GE(distinct.size(), 4);
    const double topDown = bandBrightness(pictures[0], 0.35, 0.55) - bandBrightness(pictures[0], 0.7, 0.85);
    const double bottomUp = bandBrightness(pictures[1], 0.35, 0.55) - bandBrightness(pictures[1], 0.7, 0.85);
    EXPECT_NE(topDown > 0, bottomUp > 0);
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
    picture.save(pictureFolder() + QLatin1Char('/') + name + QStringLiteral(".png"));
    return picture;
}

TEST_F(GraphPictures, TheResultsLayoutEditorAndTheVotesCastBoxOverTheShow)
{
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
