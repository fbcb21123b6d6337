// The result chart window as a presenter meets it: the chart of a finished vote over the slide
// show, in the chart kinds a vote can have.

#include "charts/ChartState.h"
#include "charts/ChartWindow.h"
#include "charts/VoteChartBuilder.h"
#include "formats/VoteDefinition.h"
#include "testing/PresenterEyes.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QScreen>

using tallix::testing::eyes::Scene;
namespace charts = tallix::charts;
namespace formats = tallix::formats;

namespace {

// The show fills the screen; its picture is a plain slide with a title band.
QRect showRect()
{
    return QGuiApplication::primaryScreen()->geometry();
}

QImage slidePicture(const QSize &size)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(QColor(250, 250, 245));
    QPainter p(&picture);
    p.fillRect(QRect(0, 0, size.width(), size.height() / 6), QColor(30, 60, 120));
    return picture;
}

// A vote of four answers and a dozen keypads, charted as type over the middle of the show.
QWidget *openChart(Scene &scene, int type)
{
    auto *def = scene.make<formats::VoteDefinition>();
    def->AnswerCount = 4;
    def->VoteType = qint16(type);
    def->StartFrom = 1;
    def->GraphFontName = QStringLiteral("Arial");
    def->GraphFontSize = 16;
    def->GraphFontColour = 0;
    def->ChartColours = formats::DefaultPalette();
    def->ChartLeft = 0.15f;
    def->ChartTop = 0.2f;
    def->ChartWidth = 0.7f;
    def->ChartHeight = 0.65f;
    auto *run = scene.make<charts::ChartRunState>();
    run->Responses = {1, 2, 2, 3, 4, 4, 4, 1, 2, 4, 3, 4};
    run->LastKeypad = int(run->Responses.size());
    auto *window = scene.make<charts::ChartWindow>();
    window->setAnimationInterval(0);
    const QRect show = showRect();
    window->setGeometry(qRound(show.left() + show.width() * def->ChartLeft),
        qRound(show.top() + show.height() * def->ChartTop), qRound(show.width() * def->ChartWidth),
        qRound(show.height() * def->ChartHeight));
    window->setSlideShowPicture(slidePicture(show.size()), show);
    charts::VoteChartFlags flags;
    flags.fadeIn = false;
    charts::BuildVoteChart(charts::ChartData{*def, *run}, *window, flags);
    window->show();
    return window;
}

}  // namespace

TALLIX_EYES_WINDOW("charts", "result-column", tallix::charts::ChartWindow,
    [](Scene &scene) -> QWidget * { return openChart(scene, 2); });
TALLIX_EYES_WINDOW("charts", "result-bar", tallix::charts::ChartWindow,
    [](Scene &scene) -> QWidget * { return openChart(scene, 4); });
TALLIX_EYES_WINDOW("charts", "result-pie", tallix::charts::ChartWindow,
    [](Scene &scene) -> QWidget * { return openChart(scene, 0); });
TALLIX_EYES_WINDOW("charts", "result-donut", tallix::charts::ChartWindow,
    [](Scene &scene) -> QWidget * { return openChart(scene, 13); });
