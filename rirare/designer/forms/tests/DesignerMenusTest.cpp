// The designer's menus in their order, the font dialogs it asks for, the item style it takes from
// the item list and the balance keys it shows again when it switches between designs.
#include "rirare/designer/forms/tests/DesignerFixture.h"

#include "common/forms/ScriptedPrompt.h"
#include "rirare/designer/forms/DesignerTools.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>

namespace tallix::rirare::testing {
namespace {

// The script's prompt, keeping what each font dialog was asked to list and show.
class FontOptionsPrompt : public ScriptedPrompt
{
public:
    std::optional<QFont> fontDialogFor(const FontDialogOptions &options) override
    {
        asked.append(options);
        return ScriptedPrompt::fontDialogFor(options);
    }
    QList<FontDialogOptions> asked;
};

class DesignerMenus : public DesignerFixture
{
protected:
    DesignerMenus() { setPrompt(&fonts); }

    // A menu's entries, "-" for a separator, without the shortcut text after a tab.
    static QStringList entries(const QMenu *menu)
    {
        QStringList out;
        for (const QAction *a : menu->actions())
            out << (a->isSeparator() ? QStringLiteral("-") : a->text().section(u'\t', 0, 0));
        return out;
    }

    FontOptionsPrompt fonts;
};

TEST_F(DesignerMenus, TheMenuBarAndTheScaleMenuReadInTheirOrder)
{
    Criteria_Master &w = openWithTools(2);
    QStringList shown;
    QStringList all;
    for (const QAction *a : w.menuBar->actions()) {
        all << a->text();
        if (a->isVisible())
            shown << a->text();
    }
    EXPECT_EQ(all, (QStringList{"&File", "&Edit", "Notepad", "&Preferences", "Tools", "View", "Help"}));
    EXPECT_EQ(shown, (QStringList{"&File", "&Edit", "Notepad", "Tools", "View", "Help"}));
    EXPECT_EQ(entries(w.mnu_CriteriaMenu),
        (QStringList{"Edit", "-", "Font", "Colour", "-", "Remove This Item", "Insert Below This Item", "-",
            "Align Scale Left", "Align Scale Right", "-", "Make All Same Width", "-", "Decrease Spacing",
            "Increase Spacing", "-", "Distriubute Vertically", "-", "Send To Back"}));
}

// The chart's, the texts' and the scale's font dialogs list the screen's scalable fonts only and
// show no effects box.
TEST_F(DesignerMenus, EveryFontDialogListsScalableFontsWithoutEffects)
{
    Criteria_Master &w = openWithTools(2);
    DesignerScreen &s = w.elements();
    s.state.currentScalePoint = 0;
    s.currentLabel = s.voting.lbl_Assessment;
    for (const char *name : {"ChartMenuFontSize", "assessmentFontMenu", "mnu_CriteriaFontMenu"}) {
        fonts.answerFont(std::nullopt);
        trigger(w, QLatin1String(name));
    }
    ASSERT_EQ(fonts.asked.size(), 3);
    for (const FontDialogOptions &o : std::as_const(fonts.asked)) {
        EXPECT_TRUE(o.scalableOnly);
        EXPECT_FALSE(o.effects);
        EXPECT_EQ(o.owner, &w);
    }
    EXPECT_TRUE(fonts.unexpected().isEmpty()) << fonts.unexpected().join(u'|').toStdString();
}

// An item style without a face or without a size takes the item list's font, at the item text
// zoom, with the grid's fixed-row colour; its italic stays. A whole style stays as it is.
TEST_F(DesignerMenus, AnItemStyleWithoutAFaceOrASizeTakesTheListsFont)
{
    process.listGridFont = {QStringLiteral("DejaVu Serif"), 10, true, false, false, false, 0};
    process.listGridFixedColour = 0x0000ff;
    process.textZoom[0] = 4;  // x2
    struct Case
    {
        const char *name;
        double size;
        bool takesTheList;
    };
    for (const Case c : {Case{"", 12, true}, Case{"DejaVu Sans", 0, true}, Case{"DejaVu Sans", 12, false}}) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.size));
        design(2).itemFont = {QLatin1String(c.name), c.size, false, true, false, false, 0xffffff};
        Criteria_Master &w = open(2);
        const FontSpec &font = design(2).itemFont;
        EXPECT_EQ(font.name, QLatin1String(c.takesTheList ? "DejaVu Serif" : c.name));
        EXPECT_DOUBLE_EQ(font.size, c.takesTheList ? 20 : c.size);
        EXPECT_EQ(font.bold, c.takesTheList);
        EXPECT_TRUE(font.italic);
        EXPECT_EQ(font.colour, c.takesTheList ? 0x0000ff : 0xffffff);
        EXPECT_EQ(w.elements().voting.lbl_Risk->font().family(), font.name);
        w.close();
        QCoreApplication::processEvents();
    }
}

// Switching between two balance designs shows each one's keys, also where a key moves to a box
// that the other design gives another key: no key is lost on the way.
TEST_F(DesignerMenus, EachBalanceDesignShowsItsOwnKeys)
{
    process.assessments[3].active = true;
    design(4).voteKind = VoteKind::Balance;
    design(4).balanceTable = {3, 1, 2, 6, 4, 1, 9, 7, 3};
    design(4).balanceRows = 3;
    Criteria_Master &w = openWithTools(3);
    const auto shown = [&w] {
        std::array<qint16, 9> keys{};
        for (size_t k = 0; k < 9; ++k)
            keys[k] = qint16(w.Txt_PCA[k]->text().toInt());
        return keys;
    };
    EXPECT_EQ(shown(), design(3).balanceTable);
    const auto switchTo = [&w](int n) {
        w.changeAssessment(n);
        return waitUntil([&w] { return !w.startingUp() && !w.Timer2->isActive(); }, 5000);
    };
    ASSERT_TRUE(switchTo(4));
    EXPECT_EQ(design(4).balanceTable, (std::array<qint16, 9>{3, 1, 2, 6, 4, 1, 9, 7, 3}));
    EXPECT_EQ(shown(), design(4).balanceTable);
    ASSERT_TRUE(switchTo(3));
    EXPECT_EQ(design(3).balanceTable, (std::array<qint16, 9>{1, 3, 1, 4, 6, 2, 7, 9, 3}));
    EXPECT_EQ(shown(), design(3).balanceTable);
}

}  // namespace
}  // namespace tallix::rirare::testing
