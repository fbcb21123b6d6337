/*
 * Carries out the side list commands for whichever graph window calls, working on the process,
 * panel and session it is handed and keeping no state of its own. The choosers write to the
 * process first and then to the visible list, so that both agree; a cancelled dialog changes
 * neither. The editors are opened through the form registry. A revote walks a range of assessments
 * and publishes its progress in the session for others to read.
 */
#include "rirare/graphwin/forms/SideListCommands.h"

#include "common/forms/ChooserPrompt.h"
#include "rirare/graph/forms/GraphScene.h"
#include "rirare/graphwin/forms/GraphPanels.h"
#include "rirare/results/forms/FormRegistry.h"

#include <QAction>
#include <QCoreApplication>
#include <QListWidget>
#include <QMenu>

namespace tallix::rirare {

namespace {

QAction *namedEntry(QMenu *menu, const QString &name, const QString &caption)
{
    QAction *action = menu->addAction(caption);
    action->setObjectName(name);
    return action;
}

qint32 storedColour(const QColor &colour)
{
    // Red stands in the lowest byte: red 255, green 128, blue 0 gives 255 + 128 * 256 = 33023. The
    // top byte stays 0, so a chosen colour is not mistaken for a system colour, which has the high
    // bit set.
    return qint32(colour.red() | colour.green() << 8 | colour.blue() << 16);
}

}  // namespace

ListFormatEntries addListFormatEntries(QMenu *popup)
{
    ListFormatEntries entries;
    // Qt draws the text after the tab in the shortcut column; it binds no key.
    entries.spellCheck
        = namedEntry(popup, QStringLiteral("listPopupMenuSpellCheck"), QStringLiteral("Spell check\tF7"));
    QMenu *format = popup->addMenu(QStringLiteral("Format"));
    format->setObjectName(QStringLiteral("listPopupMenuFormat"));
    entries.foreColour
        = namedEntry(format, QStringLiteral("listPopupMenuForeColour"), QStringLiteral("Text colour"));
    entries.bgndColour
        = namedEntry(format, QStringLiteral("listPopupMenuBgndColour"), QStringLiteral("Background colour"));
    entries.font = namedEntry(format, QStringLiteral("listPopupMenuFont"), QStringLiteral("Font"));
    return entries;
}

bool chooseListColour(RirareProcess &process, SideList &panel, bool text, QWidget *owner)
{
    QListWidget *list = panel.List1();
    // The flag picks the palette role and the stored field together; the two must stay paired, or
    // the list would show one colour and the process keep another.
    const QPalette::ColorRole role = text ? QPalette::Text : QPalette::Base;
    const qint32 stored = text ? process.sideListForeColour : process.sideListBackColour;
    ColourDialogOptions options;
    // A system colour (high bit set) is preselected as the list shows it.
    options.initial = (stored & 0x80000000) == 0 ? processColour(stored) : list->palette().color(role);
    options.owner = owner;
    const std::optional<QColor> chosen = chooserPrompt().colourDialog(options);
    if (!chosen)
        return false;
    (text ? process.sideListForeColour : process.sideListBackColour) = storedColour(*chosen);
    QPalette palette = list->palette();
    palette.setColor(role, *chosen);
    list->setPalette(palette);
    return true;
}

bool chooseListFont(RirareProcess &process, SideList &panel, bool asReturned)
{
    QListWidget *list = panel.List1();
    const std::optional<QFont> chosen = chooserPrompt().font(list->font(), QStringLiteral("Font"));
    if (!chosen)
        return false;
    process.sideListFontName = chosen->family();
    process.sideListFontSize = chosen->pointSizeF();
    process.sideListFontBold = chosen->bold();
    process.sideListFontItalic = chosen->italic();
    // The height is worked out again from the panel, less 140 twips and at least 1 pixel, before
    // the new font and the scroll bar are set.
    list->resize(list->width(), qMax(1, panel.height() - pixelsOf(140)));
    list->setFont(asReturned ? *chosen : sideListFont(process, list->font()));
    panel.DoList1ScrollBar();
    return true;
}

void openItemEditor(QWidget *over, int item)
{
    formRegistry().open(
        Form::EditEditor, over, {{QStringLiteral("modal"), true}, {QStringLiteral("editItemIndex"), item}});
}

bool insertItemOver(QWidget *over, const RirareProcess &process, const std::function<bool()> &hook)
{
    // A hook replaces the registry's editor altogether, and its answer is returned unchecked.
    if (hook)
        return hook();
    // Success is read from a growing item count, so the answer holds only if open() returns after
    // the editor has closed.
    const qsizetype before = process.items.size();
    formRegistry().open(Form::InsertEditor, over, {{QStringLiteral("modal"), true}});
    return process.items.size() > before;
}

bool revoteLine(GraphSession &session, const RirareProcess &process, const RevoteHook &hook,
    const QString &line, int first, int last, bool fromMatrixGraph)
{
    // Set before the pending events run, so that their handlers already find the revote marked as
    // running.
    session.revoteInProgress = true;
    session.revoteFromRirareGraph = fromMatrixGraph ? 1 : 0;
    QCoreApplication::processEvents();
    bool stopped = false;
    for (int a = first; a <= last && !stopped; ++a) {
        session.currentAssessment = a;
        // The range test comes first because it guards the array index. With 1 to 3 asked for and
        // 2 not in use, the hook runs for 1 and 3, yet currentAssessment passes through 2 as well.
        if (a < 1 || a > 9 || !process.assessments[size_t(a - 1)].active)
            continue;
        stopped = hook && hook(line, a);
    }
    // Only this flag is taken back; the list's origin and the last assessment reached stay in the
    // session.
    session.revoteInProgress = false;
    return stopped;
}

}  // namespace tallix::rirare
