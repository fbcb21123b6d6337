/*
 * Builds the item dialog, fills it from the process and writes the result back when OK is pressed.
 * The constructor makes the widgets and ends in load(), which copies the item into them and calls
 * layOut(); run() then shows the dialog modally. Until OK, edits live only in the boxes and
 * combos, and Command6_Click() gathers them into an ItemDraft to be written or inserted. Arrays
 * are indexed from 0, box numbers run from 1 to 6, and "half" 0 is the owner side and 1 the
 * sublist side. Two file-level variables let a spell check started elsewhere reach the open
 * editor, or leave corrections for the next one.
 */
#include "rirare/itemlist/forms/ListItemEditor.h"

#include "common/forms/ChooserPrompt.h"
#include "common/forms/PowerPointWindows.h"
#include "platform/spell/SpellChecker.h"
#include "rirare/itemlist/ItemDraft.h"
#include "rirare/itemlist/ListSession.h"
#include "rirare/results/forms/FormRegistry.h"
#include "rirare/results/SpellCheck.h"
#include "rirare/results/Workshop.h"
#include "rirare/results/forms/SpellDialog.h"

#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

#include <memory>
#include <optional>
#include <utility>

namespace tallix::rirare {

namespace {


// A design measure in twips as pixels.
int px(int twips)
{
    // Integer division drops any remainder, so places computed from several measures can differ by
    // a pixel from one converted sum.
    return twips / forms::kTwipsPerPixel;
}

QRect twipRect(int left, int top, int width, int height)
{
    return QRect(px(left), px(top), px(width), px(height));
}

// A button at its design place, at least as wide as its caption needs.
void placeButton(QPushButton *button, int left, int top, int width, int height)
{
    // The design size is only a minimum. Callers that need a fixed right edge or a gap must move
    // the button afterwards, since its width may have grown.
    button->setGeometry(px(left), px(top), std::max(px(width), button->sizeHint().width()), std::max(px(height), button->sizeHint().height()));
}

// Placeholder of both combos, seen while their index is -1. It is never an entry, so it cannot end
// up among an item's owners or root causes.
const QString kUnallocated = QStringLiteral("Unallocated");

// The owner (half 0) or sublist half shows when the process shows it and has types of it.
bool halfShown(const RirareProcess &process, int half)
{
    return half == 0 ? process.showOwner != 0 && !process.ownerTypes.isEmpty()
                     : process.showSublist != 0 && !process.rootCauseTypes.isEmpty();
}

// The editing item editor while it is open.
QPointer<ListItemEditor> g_openEditor;

// Corrections of an item's boxes made while no editor was open, kept for the next editor on it.
struct PendingCorrections
{
    // Only compared with the address of the editor's process, never followed.
    const RirareProcess *process = nullptr;
    qint16 identifierIndex = -1;
    // The item's stored texts when the check ran. If they differ from the item's texts at the next
    // opening, the corrections are dropped, so they cannot overwrite a later change.
    std::array<QString, 6> before;
    std::array<QString, 6> after;
};
// Holds one set at most: a newer one replaces it, and the next edit of an existing item takes it
// out whether or not it fits.
std::optional<PendingCorrections> g_pending;

}  // namespace

ListItemEditor::ListItemEditor(EditorMode mode, Workshop &workshop, ListSession &session, const QFont &gridFont,
    QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
    , m_mode(mode)
    , m_workshop(workshop)
    , m_session(session)
    , m_gridFont(gridFont)
    , m_ownerFrame(new QFrame(this))
    , m_zoomHint(new QLabel(QStringLiteral("ALT+z to zoom in on text"), this))
    , m_ok(new QPushButton(QStringLiteral("&OK"), this))
    , m_cancel(new QPushButton(QStringLiteral("&Cancel"), this))
{
    setObjectName(mode == EditorMode::Insert ? QStringLiteral("inputBoxForm") : QStringLiteral("editBox_Form"));
    setWindowTitle(QStringLiteral("List Item editor"));

    static const char *frameNames[] = {"Frame1", "Frame7", "Frame3", "Frame4", "Frame5", "Frame6"};
    static const char *labelNames[] = {"Label1", "Label2", "Label5", "Label6", "Label7", "Label8"};
    static const char *designCaptions[] = {"List display text", "Notes/comments", "3rd box", "4th box", "5th box", "6th box"};
    const QIcon zoomIcon = style()->standardIcon(QStyle::SP_FileDialogContentsView);
    // Index k ties together the frame, label, box and zoom button of box k + 1. The object names
    // do not follow that order: the second frame is Frame7.
    for (int k = 0; k < 6; ++k) {
        auto *frame = new QFrame(this);
        frame->setObjectName(QLatin1String(frameNames[k]));
        frame->installEventFilter(this);
        auto *label = new QLabel(QLatin1String(designCaptions[k]), frame);
        label->setObjectName(QLatin1String(labelNames[k]));
        label->setGeometry(px(120), px(120), px(7900), label->sizeHint().height());
        auto *box = new QPlainTextEdit(frame);
        box->setObjectName(QStringLiteral("Text%1").arg(k + 1));
        box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        // Tab goes on to the next widget instead of putting a tab character into the text.
        box->setTabChangesFocus(true);
        box->setGeometry(twipRect(120, 360, 8175, 615));
        // The filter sees keys before the box does, which lets Enter, F7 and Alt+Z act as commands
        // instead of reaching the text.
        box->installEventFilter(this);
        auto *zoom = new QToolButton(frame);
        zoom->setObjectName(QStringLiteral("Image1_%1").arg(k));
        zoom->setIcon(zoomIcon);
        zoom->setAutoRaise(true);
        zoom->setToolTip(QStringLiteral("Zoom"));
        zoom->setGeometry(px(8040), px(60), 18, 18);
        connect(zoom, &QToolButton::clicked, this, [this, k] { Image1_Click(k); });
        m_frames[size_t(k)] = frame;
        m_labels[size_t(k)] = label;
        m_boxes[size_t(k)] = box;
        m_zooms[size_t(k)] = zoom;
    }

    m_ownerFrame->setObjectName(QStringLiteral("Frame2"));
    m_ownerFrame->setFrameShape(QFrame::StyledPanel);
    m_ownerFrame->installEventFilter(this);
    const bool insert = mode == EditorMode::Insert;
    for (int half = 0; half < 2; ++half) {
        const int left = half == 0 ? 0 : 4200;
        auto *label = new QLabel(half == 0 ? QStringLiteral("Risk owner") : QStringLiteral("Root cause"), m_ownerFrame);
        label->setObjectName(half == 0 ? QStringLiteral("Label3") : QStringLiteral("Label4"));
        label->setGeometry(px(120 + left), px(240), px(3975), label->sizeHint().height());
        auto *combo = new QComboBox(m_ownerFrame);
        combo->setObjectName(half == 0 ? QStringLiteral("Combo1") : QStringLiteral("Combo2"));
        combo->setPlaceholderText(kUnallocated);
        combo->setGeometry(px(120 + left), px(480), px(3975), combo->sizeHint().height());
        combo->installEventFilter(this);
        connect(combo, &QComboBox::currentIndexChanged, this, [this, half] { comboChanged(half); });
        auto *add = new QPushButton(insert ? QStringLiteral("Add") : QStringLiteral("Assign"), m_ownerFrame);
        add->setObjectName(half == 0 ? QStringLiteral("Command2") : QStringLiteral("Command21"));
        auto *remove = new QPushButton(QStringLiteral("Delete"), m_ownerFrame);
        remove->setObjectName(half == 0 ? QStringLiteral("Command3") : QStringLiteral("Command22"));
        // Both end under the combo's right edge, as designed, however wide their captions.
        placeButton(remove, 3360 + left, 960, 735, 375);
        // QRect::right() is x + width - 1, hence the + 1. A combo at x 8 and 265 wide has right()
        // 272; a button 60 wide goes to 213 and also ends at 272.
        remove->move(combo->geometry().right() + 1 - remove->width(), remove->y());
        placeButton(add, 2520 + left, 960, 735, 375);
        // Placed from the Delete button's final position, so that button has to be sized and moved
        // first.
        add->move(remove->x() - 4 - add->width(), add->y());
        connect(add, &QPushButton::clicked, this, [this, half] { addOrAssign(half); });
        connect(remove, &QPushButton::clicked, this, [this, half] { deleteEntry(half); });
        // A child of the dialog, not of the owner frame, so the frame does not clip it when it
        // drops below the combo.
        auto *list = new QListWidget(this);
        list->setObjectName(half == 0 ? QStringLiteral("List1") : QStringLiteral("List2"));
        list->hide();
        connect(list, &QListWidget::itemClicked, this, [this, half] { pickDefinition(half); });
        connect(list, &QListWidget::itemActivated, this, [this, half] { pickDefinition(half); });
        m_typeLabels[size_t(half)] = label;
        m_combos[size_t(half)] = combo;
        m_addButtons[size_t(half)] = add;
        m_deleteButtons[size_t(half)] = remove;
        m_lists[size_t(half)] = list;
    }

    m_zoomHint->setObjectName(QStringLiteral("Label9"));
    // The hint shows in edit mode only, as eventFilter() answers Alt+Z only there.
    m_zoomHint->setVisible(!insert);
    m_ok->setObjectName(QStringLiteral("Command6"));
    m_cancel->setObjectName(QStringLiteral("Command1"));
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &ListItemEditor::Command6_Click);
    connect(m_cancel, &QPushButton::clicked, this, &ListItemEditor::Command1_Click);

    // Comes last because load() and layOut() use every widget made above.
    load();
}

ListItemEditor::~ListItemEditor() = default;

void ListItemEditor::load()
{
    const RirareProcess &process = m_workshop.process;
    const qsizetype index = m_session.editItemIndex;
    const bool editing = m_mode == EditorMode::Edit;
    // An edit of no item keeps the design contents (an index past the list counts as none).
    if (editing && (index < 0 || index >= process.items.size())) {
        layOut();
        return;
    }
    if (editing) {
        const ItemDraft draft = draftOf(process.items[index]);
        // Emptying g_pending here means waiting corrections are offered to one editor only, even
        // when the test below turns them down.
        const std::optional<PendingCorrections> pending = std::exchange(g_pending, std::nullopt);
        // All three must agree: the same process, the same item identifier and unchanged texts.
        // The identifier is used rather than the list position, which changes when items are
        // removed.
        const bool corrected = pending && pending->process == &process
            && pending->identifierIndex == process.items[index].identifierIndex && pending->before == draft.boxes;
        for (int k = 0; k < 6; ++k)
            m_boxes[size_t(k)]->setPlainText(corrected ? pending->after[size_t(k)] : draft.boxes[size_t(k)]);
        m_boxes[0]->moveCursor(QTextCursor::End);
        // While this flag is set comboChanged() ignores index changes, so filling the combos
        // cannot be taken for a user's choice.
        m_settingCombo = true;
        m_combos[0]->addItems(draft.owners);
        m_combos[1]->addItems(draft.rootCauses);
        for (QComboBox *combo : m_combos)
            combo->setCurrentIndex(combo->count() > 0 ? 0 : -1);
        m_settingCombo = false;
    }
    for (int box = 1; box <= 6; ++box)
        m_labels[size_t(box - 1)]->setText(boxCaption(process, box));
    m_typeLabels[0]->setText(spareOr(process.ownerTypes, process.selectedOwnerList).name);
    m_typeLabels[1]->setText(spareOr(process.rootCauseTypes, process.selectedSublist).name);
    layOut();
    // Added after the captions are set, because the entry's text is built from the label: "Risk
    // owner" gives "New Risk owner...". It is the last entry of each combo, and m_newEntries tells
    // entries(), pickDefinition() and deleteEntry() to keep it apart from the item's own entries.
    if (editing && formRegistry().has(Form::Preferences)) {
        // The New entries open the Preferences on the definitions.
        m_settingCombo = true;
        m_combos[0]->addItem(QStringLiteral("New ") + m_typeLabels[0]->text() + QStringLiteral("..."));
        m_combos[1]->addItem(QStringLiteral("New ") + m_typeLabels[1]->text() + QStringLiteral("..."));
        m_settingCombo = false;
        m_newEntries = true;
    }
}

void ListItemEditor::layOut()
{
    // Halves without types are laid out as hidden ones (the containers are shared, not copied).
    RirareProcess process = m_workshop.process;
    // Only this local copy gets the reduced flags, so editorLayout() leaves no room for a half
    // without types while the process keeps its settings.
    process.showOwner = halfShown(process, 0) ? 1 : 0;
    process.showSublist = halfShown(process, 1) ? 1 : 0;
    const EditorLayout layout = editorLayout(process, forms::kTwipsPerPixel);
    for (int k = 0; k < 6; ++k) {
        m_frames[size_t(k)]->setGeometry(twipRect(120, layout.frameTop[size_t(k)], 8415, kBoxFrameHeight));
        m_frames[size_t(k)]->setVisible(layout.frameShown[size_t(k)]);
    }
    m_ownerFrame->setGeometry(twipRect(120, layout.ownerFrameTop, 8415, kOwnerFrameHeight));
    m_ownerFrame->setVisible(layout.ownerFrameShown);
    for (int half = 0; half < 2; ++half) {
        const bool shown = halfShown(process, half);
        m_typeLabels[size_t(half)]->setVisible(shown);
        m_combos[size_t(half)]->setVisible(shown);
        m_addButtons[size_t(half)]->setVisible(shown);
        m_deleteButtons[size_t(half)]->setVisible(shown);
        QComboBox *combo = m_combos[size_t(half)];
        // The lists are placed in dialog coordinates, so the frame's y is added to the combo's y
        // within the frame. The list then starts 8 pixels below the combo.
        m_lists[size_t(half)]->setGeometry(px(half == 0 ? 240 : 4440),
            m_ownerFrame->y() + combo->y() + combo->height() + 8, px(2295), px(1035));
    }
    placeButton(m_ok, 6240, layout.buttonTop, 1095, 375);
    placeButton(m_cancel, 7440, layout.buttonTop, 1095, 375);
    // Pushes Cancel to the right when a wide caption has made OK reach into its design place.
    m_cancel->move(std::max(m_cancel->x(), m_ok->geometry().right() + 6), m_cancel->y());
    m_zoomHint->adjustSize();
    // Centres the hint on the OK button's height: with OK at y 400 and 25 high, a hint 15 high
    // goes to 405.
    m_zoomHint->move(px(120), m_ok->y() + (m_ok->height() - m_zoomHint->height()) / 2);
    // The window grows past its design size when the buttons need it, keeping 12 pixels beyond
    // Cancel and below OK.
    const int width = std::max(px(m_mode == EditorMode::Insert ? 8655 : 8670), m_cancel->geometry().right() + 12);
    const int height = std::max(px(layout.height) - 30, m_ok->geometry().bottom() + 12);
    setFixedSize(width, height);
}

void ListItemEditor::centre(QWidget *window) const
{
    // A hook set by the caller decides alone. Without hook or parent the window stays where it is.
    if (centreOverShow) {
        centreOverShow(window);
        return;
    }
    if (const QWidget *over = parentWidget() ? parentWidget()->window() : nullptr) {
        const QRect area = over->geometry();
        window->move(area.x() + (area.width() - window->width()) / 2, area.y() + (area.height() - window->height()) / 2);
    }
}

int ListItemEditor::run()
{
    // Centred over the show, at the top of the screen.
    centre(this);
    // Keeps the x that centre() has just set and changes only the height on screen, so the order
    // of the two calls matters.
    move(x(), 0);
    // Insert begins with the zoom editor while this dialog is still hidden; 99 is the one index
    // Image1_Click() accepts in that state.
    if (m_mode == EditorMode::Insert)
        Image1_Click(99);
    // Registered for the length of the modal run, so that spellCheckItemEditor() works on the
    // boxes the user is looking at and not on the stored item.
    if (m_mode == EditorMode::Edit)
        g_openEditor = this;
    const int result = runModal(*this);
    // Clears the pointer only if it still names this editor, so another one registered meanwhile
    // is kept.
    if (g_openEditor == this)
        g_openEditor = nullptr;
    return result;
}

QString ListItemEditor::installFolder() const
{
    return m_installFolder.isEmpty() ? m_workshop.vote.installFolder : m_installFolder;
}

QString ListItemEditor::boxText(int box) const
{
    // Box numbers outside 1 to 6 read as empty text, and setBoxText() ignores them, so neither can
    // index past the array.
    return box >= 1 && box <= 6 ? m_boxes[size_t(box - 1)]->toPlainText() : QString();
}

void ListItemEditor::setBoxText(int box, const QString &text)
{
    if (box >= 1 && box <= 6)
        m_boxes[size_t(box - 1)]->setPlainText(text);
}

void ListItemEditor::Image1_Click(int index)
{
    // Before an insert editor is shown, only 99 passes and becomes index 0, box 1. Later, or in
    // edit mode, 99 fails the range test below and nothing opens.
    if (m_mode == EditorMode::Insert && !isVisible()) {
        if (index != 99)
            return;
        index = 0;
    }
    if (index < 0 || index > 5)
        return;
    const int box = index + 1;
    Frm_TextEdit zoom(m_workshop.process, m_gridFont, this);
    zoom.SetUp(this, box, boxText(box));
    zoom.setWindowTitle(m_labels[size_t(index)]->text());
    centre(&zoom);
    // The hooks read and write the zoom editor's own text, not the box behind it. A corrector that
    // was set is preferred; otherwise a dialog is made, owned by the local pointer so that it
    // lives until the check returns.
    zoom.spellCheck = [this](Frm_TextEdit &editor) {
        SpellCheckHooks hooks;
        hooks.editorText = [&editor] { return editor.txt_EditText()->toPlainText(); };
        hooks.setEditorText = [&editor](const QString &text) { editor.txt_EditText()->setPlainText(text); };
        std::unique_ptr<SpellDialog> dialog;
        spell::Corrector *corrector = m_corrector;
        if (!corrector) {
            dialog = std::make_unique<SpellDialog>(&editor);
            corrector = dialog.get();
        }
        spellCheckControl(m_workshop, SpellWindow::ZoomTextEditor, *corrector, hooks,
            spellDictionaryFolders(installFolder()));
    };
    runModal(zoom);
    // At the start of an insert the dialog is not yet visible, so focus and cursor are left alone.
    if (isVisible()) {
        QPlainTextEdit *edited = m_boxes[size_t(index)];
        edited->setFocus();
        edited->moveCursor(QTextCursor::End);
    }
}

void ListItemEditor::spellCheck(spell::Corrector *given)
{
    spell::SpellChecker checker;
    const QString install = installFolder();
    const QString stem = spell::findDictionary(
        spellDictionaryFolders(install), spellLanguageName(m_workshop.process.spellCheckLanguage));
    // With no dictionary found for the language the check still runs, with the user words opened
    // below.
    if (!stem.isEmpty())
        checker.openDictionary(stem);
    checker.openUserWords(install + QStringLiteral("dictionaries/rirare.dic"));
    std::unique_ptr<SpellDialog> dialog;
    // The corrector passed in comes first, then the one set on the editor, then a dialog. That one
    // corrector serves all six boxes.
    spell::Corrector *corrector = given ? given : m_corrector;
    if (!corrector) {
        dialog = std::make_unique<SpellDialog>(this);
        corrector = dialog.get();
    }
    for (QPlainTextEdit *box : m_boxes) {
        // Cancelling ends the loop but undoes nothing: if box 3 is cancelled, corrections in boxes
        // 1 and 2 stay. A result other than 0 leaves its box as it was.
        const spell::CheckResult checked = checker.check(box->toPlainText(), *corrector);
        if (checked.cancelled)
            break;
        if (checked.result == 0)
            box->setPlainText(checked.text);
    }
}

void spellCheckItemEditor(Workshop &workshop, ListSession &session, spell::Corrector &corrector)
{
    if (g_openEditor) {
        g_openEditor->spellCheck(&corrector);
        return;
    }
    const RirareProcess &process = workshop.process;
    const qsizetype index = session.editItemIndex;
    if (index < 0 || index >= process.items.size())
        return;
    PendingCorrections pending;
    pending.process = &process;
    pending.identifierIndex = process.items[index].identifierIndex;
    // Taken from the stored item, not from the hidden editor, whose boxes may already hold earlier
    // corrections. load() compares against these same stored texts.
    pending.before = draftOf(process.items[index]).boxes;
    // Loaded hidden, it starts from corrections still waiting for it.
    ListItemEditor editor(EditorMode::Edit, workshop, session, QFont());
    editor.spellCheck(&corrector);
    for (int box = 1; box <= 6; ++box)
        pending.after[size_t(box - 1)] = editor.boxText(box);
    // Loading the hidden editor has already emptied g_pending. Earlier corrections it took over
    // are in the boxes, so they count as a difference here and are stored again together with the
    // new ones.
    if (pending.after != pending.before)
        g_pending = pending;
}

QStringList ListItemEditor::entries(int half) const
{
    QStringList found;
    const QComboBox *combo = m_combos[size_t(half)];
    // Leaves out the trailing New entry: a combo with two owners and "New Risk owner..." counts 3
    // and yields 2.
    const int count = combo->count() - (m_newEntries ? 1 : 0);
    for (int i = 0; i < count; ++i)
        found.append(combo->itemText(i));
    return found;
}

void ListItemEditor::Command6_Click()
{
    ItemDraft draft;
    for (int k = 0; k < 6; ++k)
        draft.boxes[size_t(k)] = m_boxes[size_t(k)]->toPlainText();
    // Works on the draft, so the loop below copies changed texts back and the boxes match what is
    // stored. Boxes without a change are not touched, which keeps their cursor and undo history.
    replaceQuotes(draft);
    for (int k = 0; k < 6; ++k) {
        if (m_boxes[size_t(k)]->toPlainText() != draft.boxes[size_t(k)])
            m_boxes[size_t(k)]->setPlainText(draft.boxes[size_t(k)]);
    }
    // An item needs its first text. Calling done() directly goes past reject(), so dialogCancelled
    // is not set on this path, unlike with Cancel.
    if (draft.boxes[0].isEmpty()) {
        done(QDialog::Rejected);
        return;
    }
    draft.owners = entries(0);
    draft.rootCauses = entries(1);
    RirareProcess &process = m_workshop.process;
    if (m_mode == EditorMode::Edit) {
        writeItem(process, m_session.editItemIndex, draft);
        accept();
        return;
    }
    insertItem(process, draft);
    // Hidden before the question, so the editor no longer stands behind it; accept() at the end
    // still sets the modal result.
    hide();
    // Asked only while the first category is not shown. Yes opens the Categories form and leaves
    // the flag to it; No, or no such form being registered, sets the flag here.
    if (!process.categories.isEmpty() && !process.categories[0].shown) {
        const bool ask = formRegistry().has(Form::Categories);
        if (ask
            && prompt().msgBox(QStringLiteral("Would you like to allocate this item to a category?"),
                   Msg::YesNo | Msg::Question, kMatrixTitle)
                == MsgResult::Yes) {
            formRegistry().open(Form::Categories, this, {{QStringLiteral("modal"), true}});
        } else {
            process.categories[0].shown = true;
        }
    }
    accept();
}

void ListItemEditor::Command1_Click()
{
    reject();
}

void ListItemEditor::reject()
{
    // Escape and the close box cancel as the Cancel button does.
    if (m_mode == EditorMode::Insert)
        m_session.dialogCancelled = true;
    QDialog::reject();
}

void ListItemEditor::addOrAssign(int half)
{
    const RirareProcess &process = m_workshop.process;
    const NamedList type = half == 0 ? spareOr(process.ownerTypes, process.selectedOwnerList)
                                     : spareOr(process.rootCauseTypes, process.selectedSublist);
    QListWidget *list = m_lists[size_t(half)];
    // The list is refilled at each opening, so it follows the type now selected, and raised
    // because it overlaps other widgets of the dialog.
    if (!type.entries.isEmpty()) {
        list->clear();
        list->addItems(type.entries);
        list->show();
        list->raise();
        return;
    }
    // Without a registered Preferences form there is nowhere to define entries, so the button does
    // nothing instead of asking.
    if (!formRegistry().has(Form::Preferences))
        return;
    if (prompt().msgBox(QStringLiteral("There are no definitions for: ") + type.name
                + QStringLiteral(" - would you like to define some now?"),
            Msg::YesNo | Msg::Information, kMatrixTitle)
        == MsgResult::Yes) {
        formRegistry().open(Form::Preferences, this,
            {{QStringLiteral("tab"), 6}, {QStringLiteral("innerTab"), half}, {QStringLiteral("modal"), true}});
    }
}

void ListItemEditor::pickDefinition(int half)
{
    QListWidget *list = m_lists[size_t(half)];
    QComboBox *combo = m_combos[size_t(half)];
    const QListWidgetItem *picked = list->currentItem();
    if (!picked)
        return;
    // Inserts ahead of the New entry so that it stays last: with count 3 the pick goes to index 2
    // and New moves to 3. Without a New entry the pick is appended.
    const int at = m_newEntries ? combo->count() - 1 : combo->count();
    // Guarded because a definition whose own text contains "New" and "..." would otherwise open
    // the Preferences as soon as it is selected.
    m_settingCombo = true;
    combo->insertItem(at, picked->text());
    combo->setCurrentIndex(at);
    m_settingCombo = false;
    list->hide();
}

void ListItemEditor::deleteEntry(int half)
{
    QComboBox *combo = m_combos[size_t(half)];
    if (combo->currentIndex() < 0 || combo->count() == 0)
        return;
    // The New entry is not an entry of the item.
    if (m_newEntries && combo->currentIndex() == combo->count() - 1)
        return;
    // Qt picks a neighbouring entry when the current one is removed. That may be the New entry,
    // and without the flag comboChanged() would take this for a choice by the user.
    m_settingCombo = true;
    combo->removeItem(combo->currentIndex());
    combo->setCurrentIndex(-1);
    m_settingCombo = false;
    combo->setCurrentIndex(combo->count() > 0 ? 0 : -1);
}

void ListItemEditor::comboChanged(int half)
{
    if (m_settingCombo || m_mode != EditorMode::Edit || !isVisible())
        return;
    QComboBox *combo = m_combos[size_t(half)];
    const QString text = combo->currentText();
    if (combo->currentIndex() < 0 || !text.contains(QLatin1String("...")) || !text.contains(QLatin1String("New")))
        return;
    // Steps off the New entry before the Preferences open, so the combo does not rest on it. With
    // count 1 only New is left and the index becomes -1, showing the placeholder; otherwise it
    // returns to the first entry. The flag keeps this change from calling back into here.
    m_settingCombo = true;
    combo->setCurrentIndex(combo->count() < 2 ? -1 : 0);
    m_settingCombo = false;
    formRegistry().open(Form::Preferences, this,
        {{QStringLiteral("tab"), 6}, {QStringLiteral("innerTab"), half}, {QStringLiteral("modal"), true}});
}

void ListItemEditor::hideDropLists()
{
    for (QListWidget *list : m_lists)
        list->hide();
}

void ListItemEditor::mousePressEvent(QMouseEvent *event)
{
    hideDropLists();
    QDialog::mousePressEvent(event);
}

bool ListItemEditor::eventFilter(QObject *watched, QEvent *event)
{
    // The press is not consumed: the lists close and the event still goes on to the frame.
    if (event->type() == QEvent::MouseButtonPress
        && (watched == m_ownerFrame || (m_mode == EditorMode::Insert && watched == m_frames[0])))
        hideDropLists();
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_F7) {
            spellCheck();
            return true;
        }
        // Opens box 1 whichever watched widget has the focus. The modifiers must be Alt alone, so
        // Ctrl+Alt+Z passes through.
        if (m_mode == EditorMode::Edit && key->key() == Qt::Key_Z && key->modifiers() == Qt::AltModifier) {
            Image1_Click(0);
            return true;
        }
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // In a text box Enter means OK and Ctrl+Enter makes a line break. Testing only the Control
        // bit lets the keypad's Enter, which carries a modifier of its own, act the same. Enter on
        // other watched widgets goes on to the base class.
        if (enter && qobject_cast<QPlainTextEdit *>(watched)) {
            if (key->modifiers() & Qt::ControlModifier)
                static_cast<QPlainTextEdit *>(watched)->insertPlainText(QStringLiteral("\n"));
            else
                m_ok->click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace tallix::rirare
