/*
 * Shows and corrects the stored answers of one vote, which is chosen by an item and an assessment.
 * A change of selection first offers to store pending edits and then loads the new vote into the
 * shared workshop. Live answers are edited there by keypad number, with the changed ones also
 * noted in m_changes; postal answers are edited in the copy m_postal. Typed characters reach the
 * key methods through the event filter, and the Store buttons write the edits out. While the
 * dialog lives, its hooks tell the workshop what is selected.
 */
#include "rirare/dataio/forms/DataEdit.h"

#include "rirare/dataio/forms/FormParts.h"

#include "common/Prompt.h"
#include "rirare/dataio/VoteCorrection.h"
#include "rirare/dataio/forms/ImportPostal.h"
#include "rirare/results/ItemTexts.h"
#include "rirare/results/Maintenance.h"
#include "rirare/results/VoteLoading.h"
#include "rirare/results/Workshop.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace tallix::rirare {

namespace {

// The width comes from the font and not from maxLength: between four and six zeros wide, plus 16
// pixels, while maxLength limits the text itself.
QLineEdit *editBox(const QString &name, int maxLength, QWidget *parent)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setMaxLength(maxLength);
    e->setAlignment(Qt::AlignCenter);
    // Room for three characters with any font.
    e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 16);
    e->setMaximumWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 16);
    return e;
}

}  // namespace

dataEdit::dataEdit(Workshop &workshop, QWidget *parent)
    : QDialog(parent)
    , m_workshop(workshop)
{
    setObjectName(QStringLiteral("dataEdit"));
    setWindowTitle(QStringLiteral("Data edit"));

    m_list1 = new QListWidget(this);
    m_list1->setObjectName(QStringLiteral("List1"));
    m_list2 = new QListWidget(this);
    m_list2->setObjectName(QStringLiteral("List2"));

    auto *result = new QGroupBox(QStringLiteral("Result for..."), this);
    m_item = new QLabel(QStringLiteral("Item:"), result);
    m_item->setObjectName(QStringLiteral("lbl_Item"));
    m_item->setWordWrap(true);
    m_assessment = new QLabel(QStringLiteral("Assessment:"), result);
    m_assessment->setObjectName(QStringLiteral("lbl_Assessment"));
    m_assessment->setWordWrap(true);
    auto *resultLayout = new QVBoxLayout(result);
    resultLayout->addWidget(m_item);
    resultLayout->addWidget(m_assessment);

    buildLiveFrame();
    buildPostalFrame();

    auto *hint = new QLabel(
        QStringLiteral("Select item, then assessment, enter keypad number and response will be "
                       "shown. Any alteration needs to be Stored before moving to another vote."),
        this);
    hint->setWordWrap(true);
    auto *close = namedButton(QStringLiteral("cmd_Close"), QStringLiteral("&Close"), this, QString());

    auto *lists = new QHBoxLayout;
    lists->addWidget(m_list1, 3);
    lists->addWidget(m_list2, 2);
    auto *frames = new QHBoxLayout;
    frames->addWidget(m_frameLive);
    frames->addWidget(m_framePostal);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(hint, 1);
    bottom->addWidget(close, 0, Qt::AlignBottom);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(lists, 1);
    layout->addWidget(result);
    layout->addLayout(frames);
    layout->addLayout(bottom);
    m_list1->setMinimumHeight(m_list1->fontMetrics().height() * 6);

    // A click or a move with the keys chooses, as the original lists' click did: once the entry
    // is selected (a mouse press makes it current before it selects it).
    connect(m_list1, &QListWidget::itemSelectionChanged, this, [this] {
        // m_choosing is set while the code itself moves the selection, so that only the user's
        // choices run the click methods.
        if (!m_choosing)
            List1_Click();
    });
    connect(m_list2, &QListWidget::itemSelectionChanged, this, [this] {
        if (!m_choosing)
            List2_Click();
    });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    // The two response boxes are watched so that a typed character is turned into an answer
    // instead of being inserted as text.
    m_text2->installEventFilter(this);
    m_text4->installEventFilter(this);

    // The hooks found here are kept, and the destructor puts them back. The new ones look up the
    // selection each time they are called and give an empty text when nothing is chosen.
    m_oldItemHook = m_workshop.hooks.selectedItemText;
    m_oldAssessmentHook = m_workshop.hooks.selectedAssessmentName;
    m_workshop.hooks.selectedItemText = [this] {
        const int item = chosenItem();
        return item >= 0 ? m_workshop.process.items[item].text : QString();
    };
    m_workshop.hooks.selectedAssessmentName = [this] {
        const int a = chosenAssessment();
        return a >= 0 ? m_workshop.process.assessmentNames[size_t(a)] : QString();
    };
    // The default runs the import dialog for the chosen item and returns when it closes;
    // cmd_EditPostal_Click relies on this, because it reloads the votes right after the call.
    openImportPostal = [](dataEdit &editor) {
        importPostal dialog(editor.m_workshop, editor.chosenItem(), &editor);
        dialog.exec();
    };
    // Runs when the widgets, connections and hooks are all in place, since it fills the lists and
    // loads the first vote.
    Form_Load();
}

void dataEdit::buildLiveFrame()
{
    m_frameLive = new QGroupBox(QStringLiteral("Live votes"), this);
    m_frameLive->setObjectName(QStringLiteral("Frame_Live"));
    m_text1 = editBox(QStringLiteral("Text1"), 3, m_frameLive);
    m_text2 = editBox(QStringLiteral("Text2"), 2, m_frameLive);
    auto *prevKeypad = namedButton(QStringLiteral("cmd_PrevKeypad"),
        QStringLiteral("<"),
        m_frameLive,
        QStringLiteral("Previous keypad"));
    auto *nextKeypad = namedButton(
        QStringLiteral("cmd_NextKeypad"), QStringLiteral(">"), m_frameLive, QStringLiteral("Next keypad"));
    m_storeLive
        = namedButton(QStringLiteral("cmd_StoreLive"), QStringLiteral("Store"), m_frameLive, QString());
    m_liveRange = new QLabel(m_frameLive);
    m_liveRange->setObjectName(QStringLiteral("lbl_LiveRange"));
    auto *live = new QGridLayout(m_frameLive);
    live->addWidget(new QLabel(QStringLiteral("Keypad number"), m_frameLive), 0, 0);
    live->addWidget(m_text1, 0, 1);
    live->addWidget(new QLabel(QStringLiteral("Response"), m_frameLive), 1, 0);
    live->addWidget(m_text2, 1, 1);
    auto *liveButtons = new QHBoxLayout;
    liveButtons->addWidget(prevKeypad);
    liveButtons->addWidget(nextKeypad);
    liveButtons->addWidget(m_storeLive);
    live->addLayout(liveButtons, 2, 0, 1, 2);
    live->addWidget(m_liveRange, 3, 0, 1, 2);
    // textEdited reports typing only. Code that sets the keypad number, as stepKeypad does, has to
    // call showKeypad itself.
    connect(m_text1, &QLineEdit::textEdited, this, [this] { Text1_Change(); });
    connect(prevKeypad, &QPushButton::clicked, this, [this] { cmd_PrevKeypad_Click(); });
    connect(nextKeypad, &QPushButton::clicked, this, [this] { cmd_NextKeypad_Click(); });
    connect(m_storeLive, &QPushButton::clicked, this, [this] { cmd_StoreLive_Click(); });
}

void dataEdit::buildPostalFrame()
{
    m_framePostal = new QGroupBox(QStringLiteral("Postal votes"), this);
    m_framePostal->setObjectName(QStringLiteral("Frame_Postal"));
    m_text3 = editBox(QStringLiteral("Text3"), 6, m_framePostal);
    // The box shows the position as "P1", "P2" and so on; it is changed by the buttons and not by
    // typing.
    m_text3->setReadOnly(true);
    m_text4 = editBox(QStringLiteral("Text4"), 2, m_framePostal);
    m_postalNumber = new QLabel(QStringLiteral("Postal vote number"), m_framePostal);
    m_postalNumber->setObjectName(QStringLiteral("lbl_PostalNumber"));
    auto *prevPostal = namedButton(QStringLiteral("cmd_PrevPostal"),
        QStringLiteral("<"),
        m_framePostal,
        QStringLiteral("Previous postal vote"));
    auto *nextPostal = namedButton(QStringLiteral("cmd_NextPostal"),
        QStringLiteral(">"),
        m_framePostal,
        QStringLiteral("Next postal vote"));
    auto *addPostal = namedButton(QStringLiteral("cmd_AddPostal"),
        QStringLiteral("+"),
        m_framePostal,
        QStringLiteral("Add postal vote"));
    auto *removePostal = namedButton(QStringLiteral("cmd_RemovePostal"),
        QStringLiteral("-"),
        m_framePostal,
        QStringLiteral("Remove postal vote"));
    m_storePostal
        = namedButton(QStringLiteral("cmd_StorePostal"), QStringLiteral("Store"), m_framePostal, QString());
    m_editPostal
        = namedButton(QStringLiteral("cmd_EditPostal"), QStringLiteral("Edit"), m_framePostal, QString());
    m_postalRange = new QLabel(m_framePostal);
    m_postalRange->setObjectName(QStringLiteral("lbl_PostalRange"));
    auto *postal = new QGridLayout(m_framePostal);
    postal->addWidget(m_postalNumber, 0, 0);
    postal->addWidget(m_text3, 0, 1);
    postal->addWidget(new QLabel(QStringLiteral("Response"), m_framePostal), 1, 0);
    postal->addWidget(m_text4, 1, 1);
    auto *postalMoves = new QHBoxLayout;
    postalMoves->addWidget(prevPostal);
    postalMoves->addWidget(nextPostal);
    postalMoves->addWidget(addPostal);
    postalMoves->addWidget(removePostal);
    postal->addLayout(postalMoves, 2, 0, 1, 2);
    auto *postalStores = new QHBoxLayout;
    postalStores->addWidget(m_storePostal);
    postalStores->addWidget(m_editPostal);
    postal->addLayout(postalStores, 3, 0, 1, 2);
    postal->addWidget(m_postalRange, 4, 0, 1, 2);
    connect(prevPostal, &QPushButton::clicked, this, [this] { cmd_PrevPostal_Click(); });
    connect(nextPostal, &QPushButton::clicked, this, [this] { cmd_NextPostal_Click(); });
    connect(addPostal, &QPushButton::clicked, this, [this] { cmd_AddPostal_Click(); });
    connect(removePostal, &QPushButton::clicked, this, [this] { cmd_RemovePostal_Click(); });
    connect(m_storePostal, &QPushButton::clicked, this, [this] { cmd_StorePostal_Click(); });
    connect(m_editPostal, &QPushButton::clicked, this, [this] { cmd_EditPostal_Click(); });
}

// The hooks set by the constructor hold this dialog's address and must not outlive it. Two editors
// on one workshop would have to be destroyed in reverse order of their creation for the right
// hooks to come back.
dataEdit::~dataEdit()
{
    m_workshop.hooks.selectedItemText = m_oldItemHook;
    m_workshop.hooks.selectedAssessmentName = m_oldAssessmentHook;
}

void dataEdit::Form_Load()
{
    RirareProcess &process = m_workshop.process;
    // Every item gets a row, in order, so that the row number is the item's index. chosenItem
    // depends on this: sorting or leaving out rows would pick the wrong item.
    for (qsizetype i = 0; i < process.items.size(); ++i)
        m_list1->addItem(expandLookUps(process, getItemIdentifier(process, i)));
    // Only active assessments get a row, so here the row is not the index, and the index is stored
    // with the entry. With assessments 0 and 2 active, row 1 carries 2.
    for (int a = 0; a < 9; ++a) {
        if (!process.assessments[size_t(a)].active)
            continue;
        auto *entry
            = new QListWidgetItem(expandLookUps(process, process.assessmentNames[size_t(a)]), m_list2);
        entry->setData(Qt::UserRole, a);
    }
    m_text1->clear();
    m_text3->clear();
    m_text2->setText(QStringLiteral("-"));
    m_text4->setText(QStringLiteral("-"));
    m_liveRange->clear();
    m_postalRange->clear();
    enableInputNormal(false);
    enableInputpostal(false);
    m_liveChanged = false;
    m_postalChanged = false;
    // The first rows are chosen silently, and the vote is then loaded once by showVoteResult
    // instead of once for each list.
    m_choosing = true;
    if (m_list1->count() > 0)
        m_list1->setCurrentRow(0);
    if (m_list2->count() > 0)
        m_list2->setCurrentRow(0);
    m_choosing = false;
    showVoteResult();
}

int dataEdit::chosenItem() const
{
    // An entry can be current without being selected; that counts as no choice and gives -1.
    return m_list1->currentItem() && m_list1->currentItem()->isSelected() ? m_list1->currentRow() : -1;
}

int dataEdit::chosenAssessment() const
{
    // Gives the zero-based assessment index stored with the entry, or -1 when no entry is
    // selected.
    const QListWidgetItem *entry = m_list2->currentItem();
    return entry && entry->isSelected() ? entry->data(Qt::UserRole).toInt() : -1;
}

// The highest answer of the chosen assessment, or 0 when none is chosen. The key methods and the
// live Store measure answers against it.
qint16 dataEdit::setHighestValue() const
{
    const int a = chosenAssessment();
    return a < 0 ? qint16(0) : responseRange(m_workshop.process, a).highest;
}

void dataEdit::tell(const QString &text)
{
    prompt().msgBox(text, Msg::OkOnly, kMatrixTitle);
}

void dataEdit::List1_Click()
{
    chooseVote();
}

void dataEdit::List2_Click()
{
    const int a = chosenAssessment();
    // A balance assessment's answers are pairs of items: they cannot be edited by keypad.
    if (isBalance(m_workshop.process, a)) {
        prompt().msgBox(QStringLiteral("Voting data for a PCA exercise cannot be manually edited"),
            Msg::OkOnly | Msg::Exclamation,
            kMatrixTitle);
        // The choice is taken back with the flag set, or the selection change would come straight
        // back into this method. chooseVote then finds no assessment and shows no vote.
        m_choosing = true;
        m_list2->setCurrentItem(nullptr);
        m_choosing = false;
    }
    chooseVote();
}

// Leaves the vote shown so far for the one now selected. The questions must come before
// showVoteResult: until then m_voteName, the loaded live votes and m_postal still belong to the
// vote being left, and showVoteResult replaces them.
void dataEdit::chooseVote()
{
    if (QListWidgetItem *entry = m_list1->currentItem())
        m_list1->setToolTip(entry->text());
    if (QListWidgetItem *entry = m_list2->currentItem())
        m_list2->setToolTip(entry->text());
    if (m_liveChanged
        && prompt().msgBox(QStringLiteral("Do you want to save the live data changes?"),
               Msg::YesNo | Msg::Question,
               kMatrixTitle)
            == MsgResult::Yes)
        cmd_StoreLive_Click();
    // Pending changes are dropped whatever the answer was. Entries left in m_changes would be
    // written to the next vote at its first Store.
    m_liveChanged = false;
    m_changes.clear();
    if (m_postalChanged
        && prompt().msgBox(QStringLiteral("Do you want to save the postal data changes?"),
               Msg::YesNo | Msg::Question,
               kMatrixTitle)
            == MsgResult::Yes)
        cmd_StorePostal_Click();
    m_postalChanged = false;
    showVoteResult();
}

// Loads the vote of the chosen item and assessment and fills both frames from it. The keypad
// number is not reset, so the same keypad can be followed from vote to vote.
void dataEdit::showVoteResult()
{
    RirareProcess &process = m_workshop.process;
    m_item->setText(QStringLiteral("Item:"));
    m_assessment->setText(QStringLiteral("Assessment:"));
    const int item = chosenItem();
    const int a = chosenAssessment();
    // Without a complete choice the vote name is emptied, which other methods take as the sign
    // that there is no vote, and both frames are switched off.
    if (item < 0 || a < 0) {
        m_voteName.clear();
        enableInputNormal(false);
        enableInputpostal(false);
        return;
    }
    const QString range = responseRange(process, a).label();
    m_liveRange->setText(range);
    m_postalRange->setText(range);
    m_item->setText(QStringLiteral("Item: ") + expandLookUps(process, process.items[item].text));
    m_assessment->setText(
        QStringLiteral("Assessment: ") + expandLookUps(process, process.assessmentNames[size_t(a)]));
    // The index counts from 0 and the vote name from 1: the assessment at index 0 is passed as 1.
    m_voteName = rirare::voteName(process, item, a + 1);

    m_text4->setText(QStringLiteral("-"));
    m_text3->clear();
    // Loading comes before showKeypad, which reads the live votes from the workshop. A vote
    // without a live result switches off the live frame only; postal votes can still be entered.
    const bool results = loadVoteResult(m_workshop, m_voteName);
    showKeypad();
    enableInputNormal(results);
    enableInputpostal(true);

    m_postal.clear();
    // The last entry of the loaded list is not taken over as a vote: a list of 5 gives P1 to P4.
    // If nothing was loaded, m_postal stays empty and showPostal clears its boxes.
    if (loadPostalVotes(m_workshop, m_voteName))
        m_postal = m_workshop.vote.postalVotes.mid(0, m_workshop.vote.postalVotes.size() - 1);
    m_currentPostal = 0;
    showPostal(0);
}

// The last entry of the live list is not counted as a keypad: 31 entries give 30. The lower bound
// keeps an empty list at 0 instead of -1.
qint16 dataEdit::keypadCount() const
{
    return qint16(qMax<qsizetype>(m_workshop.vote.liveVotes.size() - 1, 0));
}

// Gives 0 for an empty or unreadable number. Keypads count from 1, so 0 fails the range checks of
// the callers.
int dataEdit::keypadNumber() const
{
    bool ok = false;
    const int n = m_text1->text().trimmed().toInt(&ok);
    return ok ? n : 0;
}

void dataEdit::showKeypad()
{
    const int k = keypadNumber();
    // Keypad k is entry k - 1 of the live votes. With no vote, or a number out of range, the
    // response shows "-".
    if (!m_voteName.isEmpty() && k >= 1 && k <= keypadCount())
        m_text2->setText(responseText(m_workshop.vote.liveVotes[k - 1]));
    else
        m_text2->setText(QStringLiteral("-"));
}

void dataEdit::showPostal(int index)
{
    if (m_postal.isEmpty()) {
        m_postalNumber->setText(QStringLiteral("Postal vote number"));
        m_text3->clear();
        m_text4->setText(QStringLiteral("-"));
        return;
    }
    // The index is brought into the list, so callers need not check it: with 3 votes, 7 becomes 2
    // and shows as "P3".
    m_currentPostal = qBound(0, index, int(m_postal.size()) - 1);
    m_text3->setText(QStringLiteral("P") + QString::number(m_currentPostal + 1));
    // The plain number is shown here, so an answer of none reads -1, where the live box shows "-".
    m_text4->setText(QString::number(m_postal[m_currentPostal]));
}

void dataEdit::enableInputNormal(bool enable)
{
    m_frameLive->setEnabled(enable);
}

void dataEdit::enableInputpostal(bool enable)
{
    m_framePostal->setEnabled(enable);
}

void dataEdit::Text1_Change()
{
    // While the number is deleted to type another, the last response stays on show.
    if (!m_text1->text().isEmpty())
        showKeypad();
}

void dataEdit::cmd_PrevKeypad_Click()
{
    stepKeypad(-1);
}

void dataEdit::cmd_NextKeypad_Click()
{
    stepKeypad(1);
}

void dataEdit::stepKeypad(int step)
{
    // An empty number counts as 0, so the next button starts at keypad 1. With 30 keypads, a step
    // on from 30 makes 31: the message comes and the number stays at 30.
    const int k = keypadNumber() + step;
    if (k < 1 || k > keypadCount()) {
        prompt().msgBox(QStringLiteral("Valid keypad numbers for this vote are between 1 and ")
                + QString::number(keypadCount()),
            Msg::OkOnly | Msg::Information,
            kMatrixTitle);
    } else {
        m_text1->setText(QString::number(k));
        showKeypad();
    }
    // The response is selected after each step, so the next key can be typed without a click.
    m_text2->setFocus();
    m_text2->selectAll();
}

void dataEdit::Text2_KeyPress(QChar key)
{
    m_liveChanged = true;
    const int k = keypadNumber();
    if (m_text1->text().isEmpty() || m_voteName.isEmpty())
        return;
    // Only the upper limit is checked. With a highest answer of 5, "x" gives 10, which brings the
    // message and is then set to 5; "-" gives -1 and passes.
    qint16 value = liveKeyValue(key);
    const qint16 highest = setHighestValue();
    if (value > highest) {
        tell(QStringLiteral("Highest response for this assessment is: ") + QString::number(highest));
        value = highest;
    }
    m_text2->setText(responseText(value));
    // The answer goes into the loaded vote, so it shows again when the user comes back to this
    // keypad, and into m_changes under the same zero-based index for the Store.
    if (k >= 1 && k <= keypadCount()) {
        m_workshop.vote.liveVotes[k - 1] = value;
        m_changes.insert(k - 1, value);
    }
}

void dataEdit::cmd_StoreLive_Click()
{
    const qint16 highest = setHighestValue();
    bool ok = false;
    // The response box is checked once more before writing. A "-" is no number and passes; a
    // number above the highest answer ends the method with the changes still pending.
    const int shown = m_text2->text().toInt(&ok);
    if (ok && shown > highest) {
        tell(QStringLiteral("Highest response for this assessment is: ") + QString::number(highest));
        return;
    }
    // Only the changed keypads are passed on, and without changes nothing is written. The map is
    // then emptied, so a second Store does not repeat them.
    if (!m_changes.isEmpty())
        modifyVoteResult(m_workshop, m_voteName, m_changes);
    m_changes.clear();
    m_liveChanged = false;
    m_postalNumber->setEnabled(true);
    m_text3->setEnabled(true);
}

void dataEdit::cmd_PrevPostal_Click()
{
    if (m_currentPostal > 0)
        showPostal(m_currentPostal - 1);
    m_text4->setFocus();
    m_text4->selectAll();
}

void dataEdit::cmd_NextPostal_Click()
{
    // At the last vote the button does nothing but return the focus to the response; it does not
    // go round to the first.
    if (m_currentPostal + 1 < m_postal.size())
        showPostal(m_currentPostal + 1);
    m_text4->setFocus();
    m_text4->selectAll();
}

void dataEdit::cmd_AddPostal_Click()
{
    // The new vote starts with the answer 0 at the end of the list and is shown at once. Until
    // Store it exists only in m_postal.
    m_postal.append(0);
    m_postalChanged = true;
    showPostal(int(m_postal.size()) - 1);
}

void dataEdit::cmd_RemovePostal_Click()
{
    if (m_postal.isEmpty())
        return;
    // The votes behind the removed one move up: without P2, the former P3 becomes P2.
    // m_currentPostal is in range here because showPostal has set it, and the call below sets it
    // again for the shorter list.
    m_postal.removeAt(m_currentPostal);
    m_postalChanged = true;
    showPostal(0);
}

void dataEdit::Text4_KeyPress(QChar key)
{
    m_postalChanged = true;
    // A key changes an existing vote and never creates one; the add button must come first.
    if (m_postal.isEmpty())
        return;
    const qint16 highest = setHighestValue();
    const std::optional<qint16> typed = postalKeyValue(key);
    // A key without a value is given one more than the highest answer, so the check below treats
    // it as too high. With a highest answer of 5, "q" becomes 6, brings the message and is set to
    // 5.
    qint16 value = typed.value_or(qint16(highest + 1));
    if (value > highest) {
        tell(QStringLiteral("Highest response for this assessment is: ") + QString::number(highest));
        value = highest;
    }
    m_postal[m_currentPostal] = value;
    m_text4->setText(QString::number(value));
}

void dataEdit::cmd_StorePostal_Click()
{
    if (m_voteName.isEmpty())
        return;
    // The whole list is written and not only what changed, each code followed by ";": the answers
    // 3, -1 and 10 become "3;-;A;". Removed votes are gone from the store in this way too.
    modifyPostalResult(m_workshop, m_voteName, postalListText(m_postal), chosenAssessment(), true);
    showPostal(0);
    m_postalChanged = false;
}

void dataEdit::cmd_EditPostal_Click()
{
    if (chosenItem() < 0 || !openImportPostal)
        return;
    openImportPostal(*this);
    // What the import stored shows at once.
    m_postal.clear();
    // m_postal is read again from the store, so edits not stored before the import are replaced by
    // what is stored now. The changed flag is cleared below to match.
    if (!m_voteName.isEmpty() && loadPostalVotes(m_workshop, m_voteName))
        m_postal = m_workshop.vote.postalVotes.mid(0, m_workshop.vote.postalVotes.size() - 1);
    m_postalChanged = false;
    showPostal(0);
}

bool dataEdit::eventFilter(QObject *watched, QEvent *event)
{
    if ((watched == m_text2 || watched == m_text4) && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const QString text = key->text();
        // Only single printable characters are taken. Backspace, Tab and the arrow keys have no
        // printable text and go on to the box as usual.
        if (text.size() == 1 && text[0].isPrint()) {
            if (watched == m_text2)
                Text2_KeyPress(text[0]);
            else
                Text4_KeyPress(text[0]);
            // Ends the event here: the key methods set the text themselves, and the box would
            // otherwise add the raw character to it.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace tallix::rirare
