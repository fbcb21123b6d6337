// Pictures of the rate items laid out for 5, 13 and 23 items, for a person to look at (under
// the build folder, pictures/wizard-rate), with checks of where the boxes stand.
#include "columns/wizard/forms/tests/WizardFixture.h"
#include "testing/Pictures.h"

#include <QImage>
#include <QLineEdit>

using namespace tallix;
using namespace tallix::columns;
using namespace tallix::columns::wizard;
using tallix::columns::wizard::testing::WizardFixture;

namespace {

bool near(QColor a, QColor b)
{
    return qAbs(a.red() - b.red()) < 40 && qAbs(a.green() - b.green()) < 40 && qAbs(a.blue() - b.blue()) < 40;
}

using RatePictures = WizardFixture;

TEST_F(RatePictures, OneOrTwoColumnsOfItems)
{
    Wizard &w = open();
    w.show();
    w.setChecked(QStringLiteral("chkRatingScale"), -1, true);
    QWidget *page = w.answersPage(kAnswersTab);
    const QColor base = w.find<QLineEdit>(QStringLiteral("txt_answer"), 0)->palette().color(QPalette::Base);
    for (const int items : {5, 13, 23}) {
        SCOPED_TRACE(items);
        w.setText(QStringLiteral("txtNumberRateItems"), -1, QString::number(items));
        for (int i = 0; i < items; ++i)
            w.setText(QStringLiteral("txt_answer"), i, QStringLiteral("Item %1").arg(QChar(u'A' + i)));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        const QImage picture = page->grab().toImage();
        ASSERT_FALSE(picture.isNull());
        picture.save(::tallix::testing::pictureFolder(QStringLiteral("wizard-rate"))
            + QStringLiteral("/rate-%1-items.png").arg(items));

        // Every item's box is drawn where it stands, in the box colour, away from its text.
        int left = 0;
        int right = 0;
        for (int i = 0; i < items; ++i) {
            auto *box = w.find<QLineEdit>(QStringLiteral("txt_answer"), i);
            ASSERT_NE(box, nullptr);
            ASSERT_FALSE(box->isHidden());
            const QPoint inside = box->geometry().topLeft() + QPoint(box->width() - 6, box->height() / 2);
            EXPECT_TRUE(near(picture.pixelColor(inside), base)) << i;
            (box->x() < page->width() / 3 ? left : right) += 1;
        }
        // One column for a few items; two for many, the first holding the larger half.
        EXPECT_EQ(left, items < 12 ? items : (items + 1) / 2);
        EXPECT_EQ(right, items - left);
    }
}

}  // namespace

namespace {

// The vote type frame with the count-down and the sequence options, the previous winners over
// it, the quick start pause and the rate options (pictures/wizard-rate as well).
TEST_F(RatePictures, VoteTypeAndRateOptions)
{
    Wizard &w = open();
    w.show();
    enterQuestion(QStringLiteral("Which?"));
    enterAnswer(0, QStringLiteral("One"));
    enterAnswer(1, QStringLiteral("Two"));
    const auto shoot = [](QWidget *page, const QString &name) {
        QCoreApplication::processEvents();
        const QImage picture = page->grab().toImage();
        picture.save(::tallix::testing::pictureFolder(QStringLiteral("wizard-rate")) + QLatin1Char('/') + name
            + QStringLiteral(".png"));
        return picture;
    };
    w.SSTab_Master()->setCurrentIndex(kVotingPage);
    w.setChecked(QStringLiteral("Option3"), 1, true);
    shoot(w.page(kVotingPage), QStringLiteral("count-down"));
    w.setChecked(QStringLiteral("Option3"), 2, true);
    w.setText(QStringLiteral("chainpollIterationsText"), -1, QStringLiteral("4"));
    w.setChecked(QStringLiteral("chkSeriesWeightings"), -1, true);
    shoot(w.page(kVotingPage), QStringLiteral("sequence"));
    w.setChecked(QStringLiteral("chkChainpollPrevious"), -1, true);
    shoot(w.page(kVotingPage), QStringLiteral("previous-winners"));
    w.press(QStringLiteral("cmd_ChainpollPrevious_Close"));
    // Each frame stands within the page.
    for (const char *name : {"Frame3", "frame_ChainpollPrevious", "fraOrbitkeyOptions"}) {
        auto *frame = w.find<QWidget>(QLatin1String(name));
        ASSERT_NE(frame, nullptr) << name;
        EXPECT_TRUE(w.page(kVotingPage)->rect().contains(frame->geometry())) << name;
    }
    EXPECT_FALSE(w.find<QWidget>(QStringLiteral("Frame3"))
                     ->geometry()
                     .intersects(w.find<QWidget>(QStringLiteral("fraOrbitkeyOptions"))->geometry()));
    w.SSTab_Master()->setCurrentIndex(kOptionsPage);
    shoot(w.page(kOptionsPage), QStringLiteral("quick-start-pause"));
    w.setChecked(QStringLiteral("Option3"), 0, true);
    w.setChecked(QStringLiteral("Option5"), 1, true);
    w.SSTab_Master()->setCurrentIndex(kGraphingPage);
    shoot(w.page(kGraphingPage), QStringLiteral("rate-options"));
}

}  // namespace
