// A damaged process file on a real X server: "Matrix Setup..." chosen from slidehost's tallix menu
// with the mouse and keys, one message box over the screen, judged from captures of the whole
// screen, and the file's bytes as they were once the list is closed and its process saved.

#include "common/Files.h"
#include "platform/ppt/PptApplication.h"
#include "platform/system/Wait.h"
#include "rirare/store/MtxCodec.h"
#include "rirare/voterun/tests/RunFixtures.h"
#include "tests/xroads/XRoad.h"
#include "vote/tests/SuiteProcesses.h"

#include <QDir>

#include <gtest/gtest.h>

namespace tallix::xroads {
namespace {

using vote::testing::SuiteProcesses;

const QString kBoxTitle = QStringLiteral("^tallix matrix$");
const QString kUntitledList = QStringLiteral("^tallix matrix: $");

class ProcessFileRoad : public XRoad
{
protected:
    // The visible windows with the title.
    QList<quint32> shownWindows(const QString &titleRegex) const { return m_x.shownWindows(titleRegex); }

    // A window standing whole and drawn on the screen, its picture kept as what.
    void expectWhole(const QImage &picture, const QRect &place, const QString &what)
    {
        SCOPED_TRACE(what.toStdString());
        picture.save(roadPictures() + QLatin1Char('/') + what + QStringLiteral(".png"));
        EXPECT_TRUE(QRect(0, 0, 1920, 1080).contains(place)) << what.toStdString() << " stands off the screen at "
                                                             << place.x() << "," << place.y() << " " << place.width()
                                                             << "x" << place.height();
        EXPECT_TRUE(looksDrawn(picture, place)) << what.toStdString() << " is not drawn";
    }
};

// risks.mtx of three items whose count says 300, on the first slide: the menu entry shows one
// message box, whole; OK gives the untitled list; closing it, Yes to saving and the name offered
// save the process under that name, and risks.mtx keeps its bytes.
TEST_P(ProcessFileRoad, MatrixSetupOfADamagedFileShowsOneWholeMessage)
{
    SuiteProcesses suite;
    QByteArray damaged;
    suite.afterCopy = [&damaged](const QString &folder) {
        rirare::RirareProcess p = rirare::testing::twoAssessmentProcess(folder + QLatin1Char('/'));
        QStringList lines = rirare::processFileText(p, rirare::ReferenceSize()).split(QStringLiteral("\r\n"));
        if (lines.value(1) != QLatin1String("3"))
            return false;
        lines[1] = QStringLiteral("300");
        damaged = lines.join(QStringLiteral("\r\n")).toUtf8();
        return writeWholeBytes(p.processPath, damaged).ok;
    };
    ASSERT_TRUE(suite.talk.isValid() && tallix::testing::copySampleFolder(suite.sample, suite.talk.path())
        && suite.afterCopy(suite.talk.path()));
    ASSERT_TRUE(desk::join());
    suite.slidehost.start(tallix::testing::programPath(QStringLiteral("slidehost")),
        {suite.talk.path() + QStringLiteral("/demo.ppt")});
    const std::optional<quint32> main = m_x.waitForWindow(QStringLiteral("^Microsoft PowerPoint - "));
    ASSERT_TRUE(main.has_value());
    ASSERT_TRUE(suite.startController());
    ppt::Application::attach().Run(QStringLiteral("AddVoteToSlide"), {QStringLiteral("risks.mtx")});
    const QString path = suite.talk.path() + QStringLiteral("/risks.mtx");

    // The menu bar's last title is "tallix"; X in its menu is "Matrix Setup...".
    QRect window;
    QImage picture = drawnCapture(*main, window);
    ASSERT_TRUE(looksDrawn(picture, window)) << "the main window is not drawn";
    const QRect bar(window.x() + 2, window.y() + 4, qMin(window.width(), 500), 12);
    const QList<QPair<int, int>> titles = darkSpans(picture, bar, Qt::Horizontal, 7);
    ASSERT_GE(titles.size(), 3) << "no menu bar";
    const QList<quint32> shown = windowsOf(QStringLiteral("slidehost"));
    ASSERT_TRUE(m_x.click(QPoint((titles.last().first + titles.last().second) / 2, bar.center().y())));
    QRect menuPlace;
    const std::optional<quint32> menu = newWindowOf(QStringLiteral("slidehost"), shown, menuPlace, 100);
    ASSERT_TRUE(menu.has_value()) << "no tallix menu";
    ASSERT_TRUE(m_x.keys({QStringLiteral("x")}));

    // One message box, whole on the screen.
    const std::optional<quint32> box = m_x.waitForWindow(kBoxTitle, 60000);
    if (!box)
        m_x.capture().save(roadPictures() + QStringLiteral("/no-message.png"));
    ASSERT_TRUE(box.has_value()) << "no message";
    QRect boxPlace;
    picture = drawnCapture(*box, boxPlace);
    expectWhole(picture, boxPlace, QStringLiteral("damaged-message"));
    EXPECT_EQ(shownWindows(kBoxTitle).size(), 1);
    // Its text stands in lines inside it, the longest of them whole.
    const QRect inside = boxPlace.adjusted(8, 8, -8, -8);
    const QList<QPair<int, int>> lines = darkSpans(picture, inside, Qt::Vertical, 2);
    EXPECT_GE(lines.size(), 3) << "the message has no lines of text";
    for (const QPair<int, int> &line : lines) {
        const QRect row(boxPlace.x(), line.first, boxPlace.width(), line.second - line.first + 1);
        const QList<QPair<int, int>> ink = darkSpans(picture, row, Qt::Horizontal, 40);
        if (!ink.isEmpty()) {
            EXPECT_GT(ink.first().first, boxPlace.left() + 2) << "a line runs into the box's left edge";
            EXPECT_LT(ink.last().second, boxPlace.right() - 2) << "a line runs into the box's right edge";
        }
    }
    ASSERT_TRUE(m_x.focus(*box));
    ASSERT_TRUE(m_x.keys({QStringLiteral("Return")}));

    // The untitled list, and no second box.
    const std::optional<quint32> list = m_x.waitForWindow(kUntitledList, 60000);
    ASSERT_TRUE(list.has_value()) << "no untitled list";
    QRect listPlace;
    picture = drawnCapture(*list, listPlace);
    expectWhole(picture, listPlace, QStringLiteral("untitled-list"));
    EXPECT_TRUE(shownWindows(kBoxTitle).isEmpty()) << "a second message";

    // File > Close: Yes to saving, the name offered.
    ASSERT_TRUE(m_x.focus(*list));
    ASSERT_TRUE(m_x.keys({QStringLiteral("alt+f")}));
    ASSERT_TRUE(m_x.keys({QStringLiteral("c")}));
    const std::optional<quint32> question = m_x.waitForWindow(kBoxTitle, 30000);
    ASSERT_TRUE(question.has_value()) << "no question about saving";
    ASSERT_TRUE(m_x.focus(*question));
    ASSERT_TRUE(m_x.keys({QStringLiteral("Return")}));
    std::optional<quint32> name;
    EXPECT_TRUE(waitUntil(
        [&] {
            const QList<quint32> boxes = shownWindows(kBoxTitle);
            if (!boxes.isEmpty() && !boxes.contains(*question))
                name = boxes.last();
            return name.has_value();
        },
        30000, 50));
    ASSERT_TRUE(name.has_value()) << "no name asked for";
    ASSERT_TRUE(m_x.focus(*name));
    ASSERT_TRUE(m_x.keys({QStringLiteral("Return")}));
    EXPECT_TRUE(waitUntil([&] { return windowsOf(QStringLiteral("rirare")).isEmpty(); }, 60000, 50))
        << "rirare is still there";
    EXPECT_TRUE(waitUntil(
        [&] { return !QDir(suite.talk.path()).entryList({QStringLiteral("New-*.mtx")}, QDir::Files).isEmpty(); },
        30000, 50));
    EXPECT_EQ(readWholeBytes(path).value_or(QByteArray()), damaged);
}

INSTANTIATE_TEST_SUITE_P(Xvfb, ProcessFileRoad, ::testing::Values(false, true),
    [](const auto &info) { return info.param ? std::string("Openbox") : std::string("NoWindowManager"); });

}  // namespace
}  // namespace tallix::xroads
