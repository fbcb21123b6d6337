/*
 * Runs the spell check over a temporary process seeded with known misspellings, with a scripted
 * corrector and a fake window in place of the real ones. The corrector records the words it is
 * shown in the order they come, and the window records its callbacks in a shared list, so both
 * what was checked and what was refreshed can be compared. The cases cover a whole process, a
 * dictionary that cannot be opened and the zoom editor's single text.
 */
#include "rirare/results/SpellCheck.h"

#include "rirare/results/tests/ResultsFixtures.h"

namespace tallix::rirare::testing {
namespace {

// The window the check was asked from: the zoom editor's text when it has one, and the order
// of its redraw and the item editor's check.
class FakeSpellWindow : public SpellCheckHost
{
public:
    explicit FakeSpellWindow(QStringList &order)
        : m_order(order)
    { }
    std::optional<QString> editorText() const override
    {
        // A null pointer stands for a window without an editor text, which is the default here.
        return editor ? std::optional<QString>(*editor) : std::nullopt;
    }
    // Writes through the pointer, so a test must set editor before a check can store a text.
    void setEditorText(const QString &text) override { *editor = text; }
    void redrawItemList() override { m_order.append(QStringLiteral("redraw")); }
    void itemEditorCheck() override { m_order.append(QStringLiteral("editor")); }

    QString *editor = nullptr;

private:
    QStringList &m_order;
};

class SpellCheckTest : public WorkshopFixture
{
protected:
    void SetUp() override
    {
        // The base must run first: it sets the folders and default names that the lines below use
        // or replace.
        WorkshopFixture::SetUp();
        addItems({1, 2});
        process.items[0].text = QStringLiteral("Suplier failure");
        process.items[1].text = QStringLiteral("Rirare colour");
        process.assessmentNames[0] = QStringLiteral("Liklihood");
        for (QStringList &scale : process.scaleTexts)
            scale = QStringList{QStringLiteral("Low")};
        // Set after the loop, which gives each scale the one correct word "Low", so only this
        // scale holds a misspelling.
        process.scaleTexts[0] = QStringList{QStringLiteral("Verry low"), QStringLiteral("High")};
        QDir().mkpath(vote.installFolder + QStringLiteral("dictionaries"));
        // The user word list makes "Rirare" in item 2 a known word; its folder has to exist before
        // the file can be written.
        writeLines(QStringLiteral("install/dictionaries/rirare.dic"), {QStringLiteral("Rirare")});
    }
    // Declared before window, which keeps a reference to it.
    QStringList order;
    FakeSpellWindow window{order};
    Corrections corrector;
};

TEST_F(SpellCheckTest, WholeProcessInItsOrder)
{
    ScopedPrompt answers;
    answers.answerMsgBox(MsgResult::Ok, QStringLiteral("Spell Check Complete"));
    spellCheckControl(
        workshop, SpellWindow::MatrixGraph, corrector, window, spell::systemDictionaryFolders());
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
    // The only folder searched is the temporary one, where no dictionary was put for the chosen
    // language. The completion message still follows the error, and the item editor's check still
    // runs, but the list is not redrawn.
    spellCheckControl(workshop, SpellWindow::MatrixGraph, corrector, window, {folder});
    EXPECT_TRUE(corrector.shown.isEmpty());
    EXPECT_EQ(process.items[0].text, QStringLiteral("Suplier failure"));
    EXPECT_EQ(order, QStringList{QStringLiteral("editor")});
}

TEST_F(SpellCheckTest, ZoomEditorChecksItsTextOnly)
{
    QString text = QStringLiteral("Teh plan");
    // The window keeps a pointer to this local text, so the correction shows up in the variable
    // itself.
    window.editor = &text;
    ScopedPrompt answers;
    answers.answerMsgBox(MsgResult::Ok, QStringLiteral("Spell Check Complete"));
    spellCheckControl(
        workshop, SpellWindow::ZoomTextEditor, corrector, window, spell::systemDictionaryFolders());
    EXPECT_EQ(corrector.shown, QStringList{QStringLiteral("Teh")});
    EXPECT_EQ(text, QStringLiteral("The plan"));
    EXPECT_EQ(process.items[0].text, QStringLiteral("Suplier failure"));
    EXPECT_TRUE(order.isEmpty());
    EXPECT_EQ(spellLanguageName(0), QStringLiteral("cs_CZ"));
    EXPECT_EQ(spellLanguageName(42), QStringLiteral("en_GB"));
}

}  // namespace
}  // namespace tallix::rirare::testing
