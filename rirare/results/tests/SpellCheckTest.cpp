#include "rirare/results/SpellCheck.h"

#include "rirare/results/tests/ResultsFixtures.h"

namespace tallix::rirare::testing {
namespace {

class SpellCheckTest : public WorkshopFixture
{
protected:
    void SetUp() override
    {
        WorkshopFixture::SetUp();
        addItems({1, 2});
        process.items[0].text = QStringLiteral("Suplier failure");
        process.items[1].text = QStringLiteral("Rirare colour");
        process.assessmentNames[0] = QStringLiteral("Liklihood");
        for (QStringList &scale : process.scaleTexts)
            scale = QStringList{QStringLiteral("Low")};
        process.scaleTexts[0] = QStringList{QStringLiteral("Verry low"), QStringLiteral("High")};
        QDir().mkpath(vote.installFolder + QStringLiteral("dictionaries"));
        writeLines(QStringLiteral("install/dictionaries/rirare.dic"), {QStringLiteral("Rirare")});
        hooks.itemEditorCheck = [this] { order.append(QStringLiteral("editor")); };
        hooks.redrawItemList = [this] { order.append(QStringLiteral("redraw")); };
    }
    SpellCheckHooks hooks;
    QStringList order;
    Corrections corrector;
};

TEST_F(SpellCheckTest, WholeProcessInItsOrder)
{
    ScopedPrompt answers;
    answers.answerMsgBox(MsgResult::Ok, QStringLiteral("Spell Check Complete"));
    spellCheckControl(workshop, SpellWindow::MatrixGraph, corrector, hooks, spell::systemDictionaryFolders());
    // Items first, then each assessment's name and scale; the user word list is known.
    EXPECT_EQ(corrector.shown, (QStringList{QStringLiteral("Suplier"), QStringLiteral("Liklihood"), QStringLiteral("Verry")}));
    EXPECT_EQ(process.items[0].text, QStringLiteral("Supplier failure"));
    EXPECT_EQ(process.assessmentNames[0], QStringLiteral("Likelihood"));
    EXPECT_EQ(process.scaleTexts[0][0], QStringLiteral("Very low"));
    EXPECT_EQ(order, (QStringList{QStringLiteral("redraw"), QStringLiteral("editor")}));
    EXPECT_EQ(answers.asked().back().style, Msg::OkOnly | Msg::Information);
}

TEST_F(SpellCheckTest, MissingDictionaryChangesNothing)
{
    process.spellCheckLanguage = 3;
    ScopedPrompt answers;
    answers.answerMsgBox(MsgResult::Ok, QStringLiteral("Could not open dictionary"));
    answers.answerMsgBox(MsgResult::Ok, QStringLiteral("Spell Check Complete"));
    spellCheckControl(workshop, SpellWindow::MatrixGraph, corrector, hooks, {folder});
    EXPECT_TRUE(corrector.shown.isEmpty());
    EXPECT_EQ(process.items[0].text, QStringLiteral("Suplier failure"));
    EXPECT_EQ(order, QStringList{QStringLiteral("editor")});
}

TEST_F(SpellCheckTest, ZoomEditorChecksItsTextOnly)
{
    QString text = QStringLiteral("Teh plan");
    hooks.editorText = [&] { return text; };
    hooks.setEditorText = [&](const QString &t) { text = t; };
    ScopedPrompt answers;
    answers.answerMsgBox(MsgResult::Ok, QStringLiteral("Spell Check Complete"));
    spellCheckControl(workshop, SpellWindow::ZoomTextEditor, corrector, hooks, spell::systemDictionaryFolders());
    EXPECT_EQ(corrector.shown, QStringList{QStringLiteral("Teh")});
    EXPECT_EQ(text, QStringLiteral("The plan"));
    EXPECT_EQ(process.items[0].text, QStringLiteral("Suplier failure"));
    EXPECT_TRUE(order.isEmpty());
    EXPECT_EQ(spellLanguageName(0), QStringLiteral("cs_CZ"));
    EXPECT_EQ(spellLanguageName(42), QStringLiteral("en_GB"));
}

}  // namespace
}  // namespace tallix::rirare::testing
