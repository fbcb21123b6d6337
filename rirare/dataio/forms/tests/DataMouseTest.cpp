// The data editor and the demographics dialog worked with the mouse alone: what a press, a click
// and a double-click on a list entry choose or move.
#include "rirare/dataio/forms/DataEdit.h"
#include "rirare/dataio/forms/ResultFilterDialogs.h"

#include "formats/GroupFile.h"
#include "rirare/results/tests/ResultsFixtures.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

namespace tallix::rirare::testing {
namespace {

QPoint centreOf(QListWidget *list, int row)
{
    return list->visualItemRect(list->item(row)).center();
}

void click(QListWidget *list, int row)
{
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, centreOf(list, row));
}

void doubleClick(QListWidget *list, int row)
{
    // As a person's double-click arrives: press, release, then the double-click and its release.
    const QPoint at = centreOf(list, row);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

QStringList texts(const QListWidget *list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

class DataMouse : public WorkshopFixture
{
protected:
    void SetUp() override
    {
        WorkshopFixture::SetUp();
        addItems({1, 2});
        process.assessments[1].active = true;
        process.assessmentNames[1] = QStringLiteral("Impact");
        process.scaleTexts[1] = QStringList(3, QStringLiteral("p"));
        writeVotes({line(QStringLiteral("risks.mtx1C1"), 3, QStringLiteral("1;2;3;")),
            line(QStringLiteral("risks.mtx2C2"), 2, QStringLiteral("3;X;"))});
    }
};

// A click on an item, then on an assessment, shows that vote as the keys would: the labels, the
// range and the live frame follow the click, and a keypad's answer shows.
TEST_F(DataMouse, AClickChoosesTheVote)
{
    dataEdit editor(workshop);
    editor.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));
    click(editor.List1(), 1);
    EXPECT_EQ(editor.chosenItem(), 1);
    EXPECT_EQ(editor.lbl_Item()->text(), QStringLiteral("Item: Item 2"));
    // Item 2 has no vote on the first assessment: the live frame stays off.
    EXPECT_FALSE(editor.Frame_Live()->isEnabled());
    click(editor.List2(), 1);
    EXPECT_EQ(editor.chosenAssessment(), 1);
    EXPECT_EQ(editor.lbl_Assessment()->text(), QStringLiteral("Assessment: Impact"));
    EXPECT_EQ(editor.voteName(), QStringLiteral("risks.mtx2C2"));
    EXPECT_EQ(editor.lbl_LiveRange()->text(), QStringLiteral("Range: 1 - 3"));
    ASSERT_TRUE(editor.Frame_Live()->isEnabled());
    editor.Text1()->setText(QStringLiteral("2"));
    editor.Text1_Change();
    EXPECT_EQ(editor.Text2()->text(), QStringLiteral("-2"));

    // Back to the first item by a click: its vote on that assessment is none.
    click(editor.List1(), 0);
    EXPECT_EQ(editor.voteName(), QStringLiteral("risks.mtx1C2"));
    EXPECT_FALSE(editor.Frame_Live()->isEnabled());
}

// One double-click moves one group, in either direction; Enter moves the chosen group too.
TEST_F(DataMouse, ADoubleClickMovesOneGroup)
{
    writeLines(QStringLiteral("Age.tlx"), {QStringLiteral("\"3.0.0\",2")});
    for (const auto &[name, value] : {std::pair{"old", 1}, std::pair{"young", 2}, std::pair{"middle", 3}})
        ASSERT_TRUE(formats::WriteGroupFile(
            formats::GroupFilePath(folder, QString::fromLatin1(name)), {QStringLiteral("Age.tlx"), qint16(value), false}));
    writeVotes({QStringLiteral("\"%1Age.tlx\",3,3,\"1;2;3;\",\"t\",\"d\"").arg(folder)});
    demographics dialog(workshop);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    click(dialog.List1(), 0);
    ASSERT_EQ(texts(dialog.List2()), (QStringList{QStringLiteral("middle"), QStringLiteral("old"), QStringLiteral("young")}));

    doubleClick(dialog.List2(), 2);
    EXPECT_EQ(texts(dialog.List3()), QStringList{QStringLiteral("young")});
    EXPECT_EQ(texts(dialog.List2()), (QStringList{QStringLiteral("middle"), QStringLiteral("old")}));
    doubleClick(dialog.List2(), 1);
    EXPECT_EQ(texts(dialog.List3()), (QStringList{QStringLiteral("old"), QStringLiteral("young")}));
    doubleClick(dialog.List3(), 0);
    EXPECT_EQ(texts(dialog.List3()), QStringList{QStringLiteral("young")});
    EXPECT_EQ(texts(dialog.List2()), (QStringList{QStringLiteral("middle"), QStringLiteral("old")}));

    dialog.List2()->setFocus();
    dialog.List2()->setCurrentRow(0);
    QTest::keyClick(dialog.List2(), Qt::Key_Return);
    EXPECT_EQ(texts(dialog.List3()), (QStringList{QStringLiteral("middle"), QStringLiteral("young")}));
    EXPECT_EQ(texts(dialog.List2()), QStringList{QStringLiteral("old")});
    dialog.Command3_Click();
    EXPECT_EQ(process.demographicFilterNames, QStringLiteral(":middle:young:"));
}

}  // namespace
}  // namespace tallix::rirare::testing
