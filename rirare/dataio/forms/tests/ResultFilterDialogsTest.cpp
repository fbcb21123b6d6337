#include "rirare/dataio/forms/ResultFilterDialogs.h"

#include "formats/GroupFile.h"
#include "rirare/results/tests/ResultsFixtures.h"
#include "testing/Pictures.h"

#include <QCheckBox>
#include <QListWidget>
#include <QRadioButton>

namespace tallix::rirare::testing {
namespace {

class FilterDialogs : public WorkshopFixture
{
protected:
    void SetUp() override
    {
        WorkshopFixture::SetUp();
        for (const char *q : {"Region.tlx", "Role.tlx"})
            writeLines(QString::fromLatin1(q), {QStringLiteral("\"3.0.0\",2")});
        group(QStringLiteral("North"), QStringLiteral("Region.tlx"), 1);
        group(QStringLiteral("South"), QStringLiteral("Region.tlx"), 2);
        group(QStringLiteral("Staff"), QStringLiteral("Role.tlx"), 1);
        group(QStringLiteral("Guests"), QStringLiteral("Role.tlx"), 2);
        writeVotes({QStringLiteral("\"%1Region.tlx\",2,3,\"1;2;1;\",\"t\",\"d\"").arg(folder)});
    }
    void group(const QString &name, const QString &vote, qint16 value)
    {
        ASSERT_TRUE(formats::WriteGroupFile(formats::GroupFilePath(folder, name), {vote, value, false}));
    }
    static QStringList texts(const QListWidget *list)
    {
        QStringList out;
        for (int i = 0; i < list->count(); ++i)
            out << list->item(i)->text();
        return out;
    }
    void picture(QWidget &dialog, const QString &name)
    {
        dialog.show();
        ASSERT_TRUE(dialog.grab().save(
            tallix::testing::pictureFolder(QStringLiteral("rirare")) + QLatin1Char('/') + name));
    }
};

TEST_F(FilterDialogs, UpperSubgroupIsChosenFromTheGroupFiles)
{
    subgroup dialog(workshop);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Upper subgroup filter"));
    EXPECT_EQ(dialog.FileFilter()->count(), 4);
    dialog.FileFilter()->setCurrentRow(1);
    dialog.FileFilter_Click();
    dialog.CheckFilter()->setChecked(true);
    picture(dialog, QStringLiteral("subgroup-filter.png"));
    const QString chosen = dialog.CheckFilter()->text();
    dialog.Command3_Click();
    EXPECT_TRUE(process.subgroupFilterOn);
    EXPECT_EQ(process.subgroupFilterName, chosen);

    subgroup again(workshop);
    EXPECT_TRUE(again.CheckFilter()->isChecked());
    again.CheckFilter()->setChecked(false);
    again.Command1_Click();
    EXPECT_TRUE(again.cancelled());
    EXPECT_TRUE(process.subgroupFilterOn);
}

TEST_F(FilterDialogs, DemographicGroupsMoveBetweenTheLists)
{
    process.demographicFilterNames = QStringLiteral(":Staff:");
    demographics dialog(workshop);
    EXPECT_EQ(texts(dialog.List1()), (QStringList{QStringLiteral("Region"), QStringLiteral("Role")}));
    EXPECT_EQ(texts(dialog.List3()), QStringList{QStringLiteral("Staff")});
    EXPECT_TRUE(dialog.opt_FilterOperator(0)->isChecked());

    // A question without results cannot be used.
    ScopedPrompt answers;
    answers.answerMsgBox(MsgResult::Ok, QStringLiteral("Cannot find voting results for Role.tlx"));
    dialog.List1()->setCurrentRow(1);
    dialog.List1_Click();
    EXPECT_EQ(dialog.List2()->count(), 0);

    EXPECT_TRUE(vote.demographicGroups.isEmpty());

    // Choosing a question by the keys fills its groups, which the average graph's digits apply.
    dialog.List1()->setCurrentRow(0);
    EXPECT_EQ(texts(dialog.List2()), (QStringList{QStringLiteral("North"), QStringLiteral("South")}));
    EXPECT_EQ(vote.demographicGroups, (QStringList{QStringLiteral("North"), QStringLiteral("South")}));
    dialog.List2()->setCurrentRow(0);
    dialog.List2_DblClick();
    EXPECT_EQ(texts(dialog.List3()), (QStringList{QStringLiteral("North"), QStringLiteral("Staff")}));
    EXPECT_EQ(texts(dialog.List2()), QStringList{QStringLiteral("South")});

    // A group of another question leaves the filter without coming back to the offered ones.
    dialog.List3()->setCurrentRow(1);
    dialog.List3_DblClick();
    EXPECT_EQ(texts(dialog.List2()), QStringList{QStringLiteral("South")});
    dialog.opt_FilterOperator(1)->click();
    EXPECT_EQ(vote.subgroupFilterOperator, 1);
    picture(dialog, QStringLiteral("demographics-filter.png"));
    dialog.Command3_Click();
    EXPECT_TRUE(process.demographicFilterOn);
    EXPECT_EQ(process.demographicFilterNames, QStringLiteral(":North:"));

    demographics empty(workshop);
    empty.List3()->setCurrentRow(0);
    empty.List3_DblClick();
    empty.Command3_Click();
    EXPECT_FALSE(process.demographicFilterOn);
    EXPECT_TRUE(process.demographicFilterNames.isEmpty());
}

}  // namespace
}  // namespace tallix::rirare::testing
