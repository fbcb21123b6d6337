// Pictures of the wizard's pages for a person to look at (under the build folder,
// pictures/wizard-pages), with checks of their structure.
#include "columns/wizard/forms/tests/WizardFixture.h"
#include "testing/Pictures.h"

#include <QImage>
#include <QPushButton>

using namespace tallix;
using namespace tallix::columns::wizard;
using tallix::columns::wizard::testing::WizardFixture;

namespace {

using ::tallix::testing::shareNear;

class WizardPictures : public WizardFixture
{
protected:
    // Events are processed before the grab so that pending layout and tab changes are in the
    // picture.
    QImage shoot(Wizard &w, const QString &name)
    {
        QCoreApplication::processEvents();
        const QImage picture = w.grab().toImage();
        picture.save(::tallix::testing::pictureFolder(QStringLiteral("wizard-pages")) + QLatin1Char('/')
            + name + QStringLiteral(".png"));
        return picture;
    }
};

// Takes one wizard from unfinished to finished, so the order matters: the button is checked for
// red before anything is entered, and for green once answers and question are both in.
TEST_F(WizardPictures, EveryPage)
{
    // Line by line: first key 1, two answers, Yes and No, two format lines, then the question Q.
    for (const char *name : {"gen_Lunch.fpq", "Team meeting.fpq", "Rating.fpq"})
        writeTemplate(QLatin1String(name),
            QStringLiteral("1\r\n2\r\nYes\r\nNo\r\n0,0,0,0,0,0,0\r\n0,0,0,0,0,0,0\r\nQ\r\n"));
    writeTemplate(QStringLiteral("Lunch.tlx"), QStringLiteral("x"));
    Wizard &w = open();
    // Without this the isVisible() checks below would fail, since a child counts as visible only
    // when its window is shown.
    w.show();
    const QImage templates = shoot(w, QStringLiteral("template-list"));
    ASSERT_FALSE(templates.isNull());
    EXPECT_FALSE(w.text(QStringLiteral("lbl_asterisk")).isEmpty());

    // Not ready: the save button is red over most of its face.
    auto *button = w.find<QPushButton>(QStringLiteral("cmd_finished"));
    EXPECT_GT(shareNear(button->grab().toImage(), Qt::red), 0.4);
    shoot(w, QStringLiteral("save-red"));

    // The answer boxes' page must be the current one, because a tab widget hides the others.
    w.SSTab_Master()->setCurrentIndex(2);
    const QStringList answers{QStringLiteral("Soup"),
        QStringLiteral("Salad"),
        QStringLiteral("Sandwich"),
        QStringLiteral("Nothing at all, thank you")};
    for (int i = 0; i < answers.size(); ++i)
        enterAnswer(i, answers.at(i));
    shoot(w, QStringLiteral("answers-1-10"));
    // Keys 0 to 10 make eleven answers, so the box with index 10 comes into use.
    w.setChecked(QStringLiteral("startFromOptionButton"), 0, true);
    enterAnswer(10, QStringLiteral("Eleventh"));
    shoot(w, QStringLiteral("answers-0-10"));
    EXPECT_TRUE(w.find<QWidget>(QStringLiteral("txt_answer"), 10)->isVisible());
    // A to J are only ten keys, so box 10 must disappear again although an answer was typed into
    // it.
    w.setChecked(QStringLiteral("optOrbitkey"), 1, true);
    shoot(w, QStringLiteral("answers-A-J"));
    EXPECT_FALSE(w.find<QWidget>(QStringLiteral("txt_answer"), 10)->isVisible());

    enterQuestion(QStringLiteral("What shall we have for lunch?"));
    w.SSTab_Master()->setCurrentIndex(1);
    EXPECT_GT(shareNear(button->grab().toImage(), Qt::green), 0.4);
    shoot(w, QStringLiteral("save-green"));

    for (int page : {3, 4, 5}) {
        w.SSTab_Master()->setCurrentIndex(page);
        // An index past the last tab is ignored by setCurrentIndex, so this proves that the page
        // exists and the picture is not of the page before.
        EXPECT_EQ(w.SSTab_Master()->currentIndex(), page);
        shoot(w, QStringLiteral("page-%1").arg(page));
    }
}

}  // namespace
