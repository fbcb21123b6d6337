/*
 * Builds the Options page and its five inner pages, moves settings between them and a
 * PendingPreferences, and runs the dialogs for look ups, the hidden page and the subgroup filter.
 * The controls hold the edits: fill copies the settings in and read copies them back, so between
 * the two the look ups exist as two combo boxes whose rows pair up by index. build must run first,
 * because it creates the controls the other methods use. connectOptions comes after it and stores
 * the process, window and loading flag that the handlers need.
 */
#include "rirare/prefs/forms/OptionsTab.h"

#include "common/Prompt.h"
#include "platform/system/Folders.h"
#include "rirare/prefs/forms/PreferenceTabParts.h"
#include "rirare/prefs/forms/runningOrderFrm.h"
#include "rirare/setup/passwords/AccessCode.h"
#include "rirare/setup/passwords/forms/password.h"
#include "rirare/store/MatrixTitle.h"

#include <QTabBar>

#include <algorithm>

namespace tallix::rirare {

using namespace prefparts;

namespace {

// Upper case, because typedOnInnerTabs folds each key to upper case before comparing. That method
// also has the length of three written into its tests, so a longer or shorter word needs changes
// there.
const QString kReveal = QStringLiteral("JVN");

}  // namespace

// Fills the inner tab widget page by page. The order of the page calls fixes the inner tab
// indexes, and kCustomTab relies on the fifth page having index 4.
void OptionsTab::build(QTabWidget *tabs)
{
    QObject *owner = tabs;
    auto *v = new QVBoxLayout;
    SSTab2 = new QTabWidget;
    v->addWidget(SSTab2);
    // Two lists side by side, each with its Add, Delete and Edit buttons underneath.
    const auto listPair = [](const QString &leftCaption, const QString &rightCaption, QListWidget *&left,
                              QListWidget *&right, std::array<QPushButton *, 3> &leftButtons,
                              std::array<QPushButton *, 3> &rightButtons, QGridLayout *grid) {
        // Builds one column: label in row 0, list in row 1, buttons in row 2. The list and buttons
        // are passed by reference, so the new widgets land directly in the struct's members.
        const auto column = [grid](int col, const QString &caption, QListWidget *&list,
                                std::array<QPushButton *, 3> &buttons) {
            auto *label = new QLabel(caption);
            list = new QListWidget;
            list->setAccessibleName(QString(caption).remove(QLatin1Char(':')));
            label->setBuddy(list);
            grid->addWidget(label, 0, col);
            grid->addWidget(list, 1, col);
            auto *row = new QHBoxLayout;
            buttons = {button(QStringLiteral("Add"), row), button(QStringLiteral("Delete"), row),
                button(QStringLiteral("Edit"), row)};
            grid->addLayout(row, 2, col);
        };
        column(0, leftCaption, left, leftButtons);
        column(1, rightCaption, right, rightButtons);
    };
    auto *owners = new QGridLayout;
    // The left list is List2 (types) and the right one is List1 (owners), so the numbers run
    // against the screen order. Row 3 of the grid stays free for the check box row added below.
    listPair(QStringLiteral("Type of owner:"), QStringLiteral("Define owner:"), List2, List1, ownerTypeButtons,
        ownerButtons, owners);
    auto *ownerRow = new QHBoxLayout;
    chk_OwnerEnabled = check(QStringLiteral("Display Owner"), ownerRow);
    ownerRow->addStretch();
    Command27 = button(QStringLiteral("Populate to all types"), ownerRow);
    owners->addLayout(ownerRow, 3, 0, 1, 2);
    page(SSTab2, QStringLiteral("Owner         "), owners);
    auto *sublists = new QGridLayout;
    listPair(QStringLiteral("Define sublist name:"), QStringLiteral("Defined sublist members:"), List3, List4,
        sublistButtons, memberButtons, sublists);
    auto *sublistRow = new QHBoxLayout;
    chk_SublistEnabled = check(QStringLiteral("Display Sublist"), sublistRow);
    sublistRow->addStretch();
    sublists->addLayout(sublistRow, 3, 0, 1, 2);
    page(SSTab2, QStringLiteral("Sublist           "), sublists);

    auto *editor = new QGridLayout;
    auto *captionFrame = new QGroupBox(QStringLiteral("Caption"));
    auto *captions = new QGridLayout(captionFrame);
    // Two separate groups, so the short name and the zoom box are chosen independently of each
    // other. Being no widgets, the groups get no parent from a layout and need owner to delete
    // them.
    opt_short = new QButtonGroup(owner);
    opt_zoom = new QButtonGroup(owner);
    captions->addWidget(new QLabel(QStringLiteral("Use Text Box")), 0, 1);
    captions->addWidget(new QLabel(QStringLiteral("Use As Short Name")), 0, 2);
    captions->addWidget(new QLabel(QStringLiteral("Default Zoom")), 0, 3);
    for (int b = 0; b < 6; ++b) {
        boxCaption[size_t(b)] = new QLineEdit;
        boxCaption[size_t(b)]->setAccessibleName(QStringLiteral("Caption of box %1").arg(b + 1));
        CheckUseBox[size_t(b)] = new QCheckBox;
        CheckUseBox[size_t(b)]->setAccessibleName(QStringLiteral("Use box %1").arg(b + 1));
        auto *shortName = new QRadioButton;
        shortName->setAccessibleName(QStringLiteral("Box %1 as short name").arg(b + 1));
        auto *zoom = new QRadioButton;
        zoom->setAccessibleName(QStringLiteral("Zoom box %1").arg(b + 1));
        // The id is the box number counted from 0, the same number that fill and read exchange as
        // shortNameBox and defaultZoomBox. The captions and accessible names count from 1.
        opt_short->addButton(shortName, b);
        opt_zoom->addButton(zoom, b);
        captions->addWidget(boxCaption[size_t(b)], b + 1, 0);
        captions->addWidget(CheckUseBox[size_t(b)], b + 1, 1, Qt::AlignCenter);
        captions->addWidget(shortName, b + 1, 2, Qt::AlignCenter);
        captions->addWidget(zoom, b + 1, 3, Qt::AlignCenter);
    }
    // The first box is always in use: ticked here and locked. That is why fill and read start
    // their useBox loops at 1.
    CheckUseBox[0]->setChecked(true);
    CheckUseBox[0]->setEnabled(false);
    editor->addWidget(captionFrame, 0, 0);
    chk_shortTextAuto = new QCheckBox(QStringLiteral("Auto Display Short Name"));
    editor->addWidget(chk_shortTextAuto, 1, 0);
    editor->setRowStretch(2, 1);
    page(SSTab2, QStringLiteral("List item editor"), editor);

    auto *lookUps = new QGridLayout;
    auto *pairFrame = new QGroupBox;
    auto *pairs = new QGridLayout(pairFrame);
    // Puts a label over a combo box in the given column and hands the box back through the
    // reference.
    const auto lookUpColumn = [pairs](int col, const QString &caption, QComboBox *&box) {
        auto *label = new QLabel(caption);
        box = new QComboBox;
        box->setAccessibleName(caption);
        box->setMinimumContentsLength(16);
        label->setBuddy(box);
        pairs->addWidget(label, 0, col);
        pairs->addWidget(box, 1, col);
    };
    lookUpColumn(0, QStringLiteral("Look up name"), comboLookUpName);
    lookUpColumn(1, QStringLiteral("Look up text"), comboLookUpText);
    auto *nameButtons = new QHBoxLayout;
    Command33 = button(QStringLiteral("Add"), nameButtons);
    Command34 = button(QStringLiteral("Delete"), nameButtons);
    Command35 = button(QStringLiteral("Edit"), nameButtons);
    pairs->addLayout(nameButtons, 2, 0);
    auto *textButtons = new QHBoxLayout;
    Command36 = button(QStringLiteral("Edit"), textButtons);
    textButtons->addStretch();
    pairs->addLayout(textButtons, 2, 1);
    lookUps->addWidget(pairFrame, 0, 0);
    listLookup = new QListWidget;
    listLookup->setAccessibleName(QStringLiteral("Look ups"));
    lookUps->addWidget(listLookup, 1, 0);
    page(SSTab2, QStringLiteral("Look ups"), lookUps);

    auto *custom = new QVBoxLayout;
    auto *filter = new QVBoxLayout;
    // The frame takes the filter layout while it is still empty. The check box and list added to
    // that layout afterwards still appear inside the frame.
    frame(QStringLiteral("Upper subgroup filter"), custom, filter);
    CheckFilter = check(QStringLiteral("Subgroup filter"), filter);
    lst_SubgroupFilter = new QListWidget;
    filter->addWidget(lst_SubgroupFilter);
    page(SSTab2, QStringLiteral("Custom"), custom);
    // Hiding keeps the page and its index, so typedOnInnerTabs can show it again by number. The 4
    // must stay equal to kCustomTab.
    SSTab2->setTabVisible(4, false);
    page(tabs, QStringLiteral("Options"), v);
}

// Once connectOptions has run, these changes fire the same signals as a user's would. The caller's
// loading flag must be set meanwhile, or ticking the subgroup filter here would ask for its
// password. The sorted look up list is not refreshed here; that takes a call to setLookUpList.
void OptionsTab::fill(const PendingPreferences &s)
{
    setChecked(chk_OwnerEnabled, s.displayOwner);
    List2->clear();
    List2->addItems(s.ownerTypeNames);
    setRow(List2, s.ownerType);
    setChecked(chk_SublistEnabled, s.displaySublist);
    List3->clear();
    List3->addItems(s.sublistNames);
    setRow(List3, s.sublist);
    for (int b = 0; b < 6; ++b)
        boxCaption[size_t(b)]->setText(s.boxCaptions[size_t(b)]);
    // useBox has no entry for the locked first box, so box b is stored at b - 1: box index 1 is
    // useBox[0] and box index 5 is useBox[4].
    for (int b = 1; b < 6; ++b)
        setChecked(CheckUseBox[size_t(b)], s.useBox[size_t(b - 1)]);
    selectButton(opt_short, s.shortNameBox);
    selectButton(opt_zoom, s.defaultZoomBox);
    setChecked(chk_shortTextAuto, s.autoShortName);
    comboLookUpName->clear();
    comboLookUpText->clear();
    for (const LookUp &l : s.lookUps) {
        comboLookUpName->addItem(l.name);
        comboLookUpText->addItem(l.text);
    }
    setChecked(CheckFilter, s.subgroupFilter);
    CheckFilter->setText(s.subgroupFilterCaption);
    lst_SubgroupFilter->clear();
    lst_SubgroupFilter->addItems(s.subgroupGroups);
}

// Writes only what can be edited here. The owner type names, sublist names and subgroup groups in
// s are left as the caller passed them. With no row selected, ownerType and sublist become -1.
void OptionsTab::read(PendingPreferences &s) const
{
    s.displayOwner = chk_OwnerEnabled->isChecked();
    s.ownerType = List2->currentRow();
    s.displaySublist = chk_SublistEnabled->isChecked();
    s.sublist = List3->currentRow();
    for (int b = 0; b < 6; ++b)
        s.boxCaptions[size_t(b)] = boxCaption[size_t(b)]->text();
    for (int b = 1; b < 6; ++b)
        s.useBox[size_t(b - 1)] = CheckUseBox[size_t(b)]->isChecked();
    // selectedButton gives -1 when nothing is chosen; qMax turns that into 0, the first box.
    s.shortNameBox = qMax(0, selectedButton(opt_short));
    s.defaultZoomBox = qMax(0, selectedButton(opt_zoom));
    s.autoShortName = chk_shortTextAuto->isChecked();
    s.lookUps.clear();
    // Pairs are rebuilt by index and stop at the shorter combo box, so a name without a text would
    // be dropped.
    for (int i = 0; i < comboLookUpName->count() && i < comboLookUpText->count(); ++i)
        s.lookUps.append({comboLookUpName->itemText(i), comboLookUpText->itemText(i)});
    s.subgroupFilter = CheckFilter->isChecked();
    s.subgroupFilterCaption = CheckFilter->text();
}

// Call once, after build: a second call would connect the handlers twice. The process, the window
// and the loading flag are kept as pointers and must outlive their use here. The handlers also
// capture this tab, so it must stay in place as long as they can fire.
void OptionsTab::connectOptions(RirareProcess &process, QWidget *window, bool &loading)
{
    m_process = &process;
    m_window = window;
    m_loading = &loading;
    m_vocabularies.connect(*this, process, window, loading);
    // Each combo box moves the other, which keeps name and text on the same pair. This does not
    // loop, since setting an index that is already current emits nothing.
    QObject::connect(comboLookUpName, &QComboBox::currentIndexChanged, comboLookUpText, &QComboBox::setCurrentIndex);
    QObject::connect(comboLookUpText, &QComboBox::currentIndexChanged, comboLookUpName, &QComboBox::setCurrentIndex);
    QObject::connect(Command33, &QPushButton::clicked, window, [this] { addLookUp(); });
    QObject::connect(Command34, &QPushButton::clicked, window, [this] { deleteLookUp(); });
    QObject::connect(Command35, &QPushButton::clicked, window, [this] { editLookUp(false); });
    QObject::connect(Command36, &QPushButton::clicked, window, [this] { editLookUp(true); });

    // A click on the inner strip gives it the keyboard: the reveal counts the keys typed there.
    SSTab2->tabBar()->setFocusPolicy(Qt::StrongFocus);
    SSTab2->tabBar()->installEventFilter(window);
    // Connected after the pages exist, so adding them does not reach innerTabChanged. m_innerTab
    // starts at 0, the page shown first.
    QObject::connect(SSTab2, &QTabWidget::currentChanged, window, [this](int tab) { innerTabChanged(tab); });
    // A click makes the group's name the check box caption, which read stores as the filter
    // caption, and remembers it for filterGroup.
    QObject::connect(lst_SubgroupFilter, &QListWidget::itemClicked, window, [this](QListWidgetItem *item) {
        CheckFilter->setText(item->text());
        m_filterGroup = item->text();
    });
    QObject::connect(CheckFilter, &QCheckBox::toggled, window, [this](bool on) { filterTicked(on); });
}

// Shows each pair as "name: text", sorted without regard to case, so "alpha: 2" comes before
// "Beta: 1". The rows therefore do not match the combo box indexes and must not be used as such.
void OptionsTab::setLookUpList()
{
    QStringList lines;
    const int n = std::min(comboLookUpName->count(), comboLookUpText->count());
    for (int i = 0; i < n; ++i)
        lines.append(comboLookUpName->itemText(i) + QStringLiteral(": ") + comboLookUpText->itemText(i));
    std::stable_sort(lines.begin(), lines.end(),
        [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    refill(listLookup, lines);
}

void OptionsTab::addLookUp()
{
    QComboBox *names = comboLookUpName;
    // Lives until the function returns, so it spans both questions and the message.
    const TopMostLift lift(m_window);
    const QString name = ask(QStringLiteral("Please enter a new look up name"));
    // The comparison is case-sensitive: "Home" and "home" can both exist. An empty answer is left
    // to the next test, which ends the call without a message.
    if (names->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive) >= 0 && !name.isEmpty()) {
        prompt().msgBox(QStringLiteral("You already have a look up with this name."), Msg::OkOnly | Msg::Information,
            kMatrixTitle);
        return;
    }
    if (name.isEmpty())
        return;
    const QString text = ask(QStringLiteral("Please enter the text for the new look up"));
    if (text.isEmpty())
        return;
    // Nothing is added until both answers are in, so giving up at either question leaves the two
    // boxes equally long. Both rows must exist before the selection moves, as the text box follows
    // the name box.
    names->addItem(name);
    comboLookUpText->addItem(text);
    names->setCurrentIndex(names->count() - 1);
    setLookUpList();
}

void OptionsTab::deleteLookUp()
{
    QComboBox *names = comboLookUpName;
    QComboBox *texts = comboLookUpText;
    // Taken once, because removing the name moves the current index, and the text must go from the
    // same row.
    const int index = names->currentIndex();
    if (index < 0)
        return;
    MsgResult answer;
    {
        const TopMostLift lift(m_window);
        answer = prompt().msgBox(QStringLiteral("Are you sure you want to delete: ") + names->itemText(index)
                + QStringLiteral(" - ") + texts->itemText(index),
            Msg::YesNo | Msg::Question, kMatrixTitle);
    }
    if (answer == MsgResult::Yes) {
        names->removeItem(index);
        texts->removeItem(index);
    }
    // The selection goes to the pair before the deleted one: deleting index 2 selects 1, and
    // deleting index 0 selects the new first pair.
    if (names->count() > 0) {
        names->setCurrentIndex(0);
        if (index > 0)
            names->setCurrentIndex(std::min(index - 1, names->count() - 1));
    }
    setLookUpList();
}

// One routine for both Edit buttons. The text is replaced in place, so the row keeps its index and
// its partner. An empty answer keeps the old entry.
void OptionsTab::editLookUp(bool text)
{
    QComboBox *box = text ? comboLookUpText : comboLookUpName;
    const int index = box->currentIndex();
    if (index < 0)
        return;
    const TopMostLift lift(m_window);
    const QString answer = ask(text ? QStringLiteral("Please enter the new text for this look up")
                                    : QStringLiteral("Please enter the new look up name"),
        box->itemText(index));
    if (answer.isEmpty())
        return;
    box->setItemText(index, answer);
    setLookUpList();
}

// Collects keys across calls, so they may arrive one at a time. A key that breaks the sequence
// clears it and is itself dropped: in "JJVN" the second J clears, then V and N fail as first keys,
// and nothing is revealed. "jvn" goes J, JV, JVN and shows the tab.
void OptionsTab::typedOnInnerTabs(const QString &typed)
{
    for (const QChar c : typed) {
        m_typedTabKeys += c.toUpper();
        const qsizetype n = m_typedTabKeys.size();
        if (n <= 2 && m_typedTabKeys != kReveal.left(n)) {
            m_typedTabKeys.clear();
        } else if (n == 3) {
            if (m_typedTabKeys == kReveal)
                SSTab2->setTabVisible(kCustomTab, true);
            else
                m_typedTabKeys.clear();
        } else if (n >= 4) {
            // After a match the three keys stay stored; the next key only clears them.
            m_typedTabKeys.clear();
        }
    }
}

// Runs after the tab has already changed. m_innerTab still holds the tab left behind, which is
// where a refused user is sent back to.
void OptionsTab::innerTabChanged(int tab)
{
    if (m_returningInnerTab)
        return;
    const int previous = m_innerTab;
    m_innerTab = tab;
    if (tab != kCustomTab)
        return;
    // The gate: the password window checks the access code in place of the process password.
    const QString kept = m_process->processPassword;
    m_process->processPassword = accessCodeHash(installFolder());
    bool accepted = false;
    {
        const TopMostLift lift(m_window);
        password gate(m_process->processPassword, m_process->processPassword, m_window);
        accepted = gate.exec() == QDialog::Accepted;
    }
    // Restored before the answer is looked at, so the process gets its own password back whether
    // the window was accepted or not.
    m_process->processPassword = kept;
    if (!accepted) {
        // setCurrentIndex emits currentChanged at once and re-enters this method. The flag makes
        // that nested call return immediately, so m_innerTab has to be set back by hand.
        m_returningInnerTab = true;
        SSTab2->setCurrentIndex(previous);
        m_returningInnerTab = false;
        m_innerTab = previous;
    }
}

// Only ticking asks for the password; unticking and changes made during loading pass straight
// through.
void OptionsTab::filterTicked(bool on)
{
    if (!on || *m_loading)
        return;
    bool accepted = false;
    {
        const TopMostLift lift(m_window);
        passwordSubgroup window(m_process->subgroupPassword, m_window);
        accepted = window.exec() == QDialog::Accepted;
    }
    // This fires toggled again with false, which returns at the first test.
    if (!accepted)
        CheckFilter->setChecked(false);
}

}  // namespace tallix::rirare
