/*
 * Drives the vote box window and the scrolling caption window without a user, and checks where the
 * box opens, what position it stores and that the calling window comes back. The base fixture
 * supplies the show rectangle, the caller and the record of calls, and openVcast loads a box
 * against them. Positions are stored as fractions of the show, whose corner is at (100, 80) and
 * whose size is 800 by 600, so expected pixels and fractions convert through those four numbers.
 */
#include "columns/forms/tests/LayoutFixture.h"

#include "columns/forms/layout/VoteBoxForms.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QSet>
#include <QTemporaryDir>

using namespace tallix;
using namespace tallix::columns;
using namespace tallix::columns::testing;

namespace {

class VoteBoxTest : public LayoutFixture
{
protected:
    VoteBoxTest() { state.InstallFolder = m_install.path() + QLatin1Char('/'); }
    void writeDefault(const QByteArray &line)
    {
        // The file closes when f goes out of scope, so its text is on disk before a box is opened.
        QFile f(QDir(m_install.path()).filePath(QStringLiteral("vbox.txt")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(line);
    }
    std::unique_ptr<vcast> openVcast()
    {
        auto box = std::make_unique<vcast>(state, &caller);
        picForm pictures;
        box->setPicture(pictures.img_VotesCast());
        box->Form_Load();
        return box;
    }

private:
    QTemporaryDir m_install;
};

TEST_F(VoteBoxTest, UnplacedVoteWithoutDefaultOpensBottomCentreAndStoresThatPlace)
{
    caller.hide();
    auto box = openVcast();
    const QRect f = box->frameGeometry();
    EXPECT_NEAR(f.center().x(), 500, 2);
    // QRect::bottom() is one less than top plus height, hence the + 1. The expected edge is 680 -
    // 30 = 650.
    EXPECT_NEAR(f.bottom() + 1, 680 - 0.05 * 600, 2);
    EXPECT_FALSE(box->Image2()->isHidden());
    box->close();
    EXPECT_NEAR(def().VoteBoxLeft, (f.left() - 100) / 800.0, 1e-6);
    EXPECT_NEAR(def().VoteBoxTop, (f.top() - 80) / 600.0, 1e-6);
    EXPECT_EQ(calls, QStringList{"EndShowEdit"});
    EXPECT_FALSE(caller.isHidden());
}

TEST_F(VoteBoxTest, DefaultFileGivesTheFirstPlace)
{
    writeDefault("0.1,0.2\r\n");
    auto box = openVcast();
    // 100 + 0.1 * 800 = 180 across and 80 + 0.2 * 600 = 200 down.
    EXPECT_EQ(box->frameGeometry().left(), 180);
    EXPECT_EQ(box->frameGeometry().top(), 200);
}

TEST_F(VoteBoxTest, DraggingKeepsThePointUnderTheMouseAndARightPressCloses)
{
    def().VoteBoxLeft = 0.5f;
    def().VoteBoxTop = 0.5f;
    auto box = openVcast();
    box->show();
    QLabel *image = box->Image1();
    const QPoint start = box->pos();
    QMouseEvent press(QEvent::MouseButtonPress,
        QPointF(10, 10),
        image->mapToGlobal(QPointF(10, 10)),
        Qt::LeftButton,
        Qt::LeftButton,
        Qt::NoModifier);
    QCoreApplication::sendEvent(image, &press);
    // The pointer goes from (10, 10) to (30, 15), so the window must move by (20, 5). A move event
    // has no button of its own; the held one is in the buttons argument.
    QMouseEvent drag(QEvent::MouseMove,
        QPointF(30, 15),
        image->mapToGlobal(QPointF(30, 15)),
        Qt::NoButton,
        Qt::LeftButton,
        Qt::NoModifier);
    QCoreApplication::sendEvent(image, &drag);
    EXPECT_EQ(box->pos(), start + QPoint(20, 5));
    QMouseEvent right(QEvent::MouseButtonPress,
        QPointF(3, 3),
        image->mapToGlobal(QPointF(3, 3)),
        Qt::RightButton,
        Qt::RightButton,
        Qt::NoModifier);
    QCoreApplication::sendEvent(image, &right);
    EXPECT_FALSE(box->isVisible());
    EXPECT_NEAR(def().VoteBoxLeft, (box->frameGeometry().left() - 100) / 800.0, 1e-6);
}

TEST_F(VoteBoxTest, ClosingWithoutTheShowKeepsThePosition)
{
    def().VoteBoxLeft = 0.3f;
    def().VoteBoxTop = 0.4f;
    auto box = openVcast();
    // An empty show rectangle has no size to divide by, so the old fractions must stay exactly as
    // they were.
    show = QRect();
    box->close();
    EXPECT_EQ(def().VoteBoxLeft, 0.3f);
    EXPECT_EQ(def().VoteBoxTop, 0.4f);
    EXPECT_FALSE(caller.isHidden());
}

TEST_F(VoteBoxTest, MakeCaptionScrollsThroughSixtyFourStates)
{
    make box(state, &caller);
    box.Form_Load();
    ASSERT_EQ(box.captionText().size(), 63);
    QSet<QString> seen;
    QList<QString> order;
    for (int i = 0; i < 64; ++i) {
        box.Timer1_Timer();
        const QString caption = box.windowTitle();
        seen.insert(caption);
        order << caption;
        EXPECT_TRUE(caption.size() == 50 || caption.size() == 51) << caption.toStdString();
    }
    EXPECT_EQ(seen.size(), 64);
    // The cycle is 64 ticks long, so tick 65 must repeat the first caption.
    box.Timer1_Timer();
    EXPECT_EQ(box.windowTitle(), order.first());
    EXPECT_EQ(order[20].size(), 51);
    box.close();
    EXPECT_FALSE(caller.isHidden());
}

}  // namespace
