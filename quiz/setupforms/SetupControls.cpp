/*
 * Builds the groups of controls that the setup forms share and ties them to the caller's settings.
 * The score, finish, autostart and option groups write each change straight into fields held by
 * pointer, so those fields must outlive the frames. Default check marks are set before the signals
 * are connected, so building a group leaves the fields untouched; setShowScores and select then
 * bring control and field into line. WizardVotes works differently: it moves names between two
 * lists, reports through a callback, and votesInQuiz reads the outcome.
 */
#include "quiz/setupforms/SetupControls.h"

#include "quiz/setupforms/SetupSteps.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

namespace tallix::setupforms {

namespace {
// Reads the check box itself, so it serves both the toggled signal and setShowScores. Switching
// scores off only greys the weighting box; its check mark and its field keep their values.
void applyShowScores(const ScoreControls &c)
{
    const bool on = c.showScoresCheckBox->isChecked();
    *c.fields.showScores = on ? 1 : 0;
    c.chkUseWeightings->setEnabled(on);
}

void applyFinish(const FinishControls &c, int index)
{
    *c.field = qint16(index);
    // Only index 1, going on to the next slide, needs the advice about the last slide of a show.
    c.doOnFinishWarning->setVisible(index == 1);
}
}  // namespace

void ScoreControls::setShowScores(bool on) const
{
    showScoresCheckBox->setChecked(on);
    // setChecked emits toggled only on a change. The box is built checked, so setShowScores(true)
    // on a new form sends no signal, and this direct call is what writes the 1.
    applyShowScores(*this);
}

ScoreControls AddScoreControls(
    QWidget *frame, QGridLayout *grid, int row, const ScoreFields &fields, const ScoreCaptions &captions)
{
    ScoreControls c;
    c.fields = fields;
    c.showScoresCheckBox = new QCheckBox(captions.showScores, frame);
    c.showScoresCheckBox->setObjectName(QStringLiteral("showScoresCheckBox"));
    c.showScoresCheckBox->setChecked(true);
    c.showScoresCheckBox->setToolTip(QStringLiteral(
        "Select this check box if you would like to display the scores as well as the keypad numbers"));
    c.chkUseWeightings = new QCheckBox(QStringLiteral("Show weighted scores"), frame);
    c.chkUseWeightings->setObjectName(QStringLiteral("chkUseWeightings"));
    grid->addWidget(c.showScoresCheckBox, row, 0);
    grid->addWidget(c.chkUseWeightings, row, 1);
    // The struct is captured by value because c is a local that is gone after the return; the
    // copied pointers still name the same widgets. With frame as context, the connection ends when
    // the frame is destroyed.
    QObject::connect(c.showScoresCheckBox, &QCheckBox::toggled, frame, [c] { applyShowScores(c); });
    QObject::connect(c.chkUseWeightings, &QCheckBox::toggled, frame, [w = fields.useWeightings](bool on) {
        *w = on ? 1 : 0;
    });
    // The group takes three grid rows: with row 4, the check boxes are in row 4, the labels in 5
    // and the text boxes in 6. The captions must hold at least two texts.
    for (int i = 0; i < 2; ++i) {
        c.txt_addtext[i] = new QLineEdit(frame);
        c.txt_addtext[i]->setObjectName(QStringLiteral("txt_addtext_%1").arg(i));
        c.txt_addtext[i]->setAlignment(Qt::AlignCenter);
        grid->addWidget(new QLabel(captions.textToAdd.at(i), frame), row + 1, i);
        grid->addWidget(c.txt_addtext[i], row + 2, i);
        QObject::connect(c.txt_addtext[i], &QLineEdit::textChanged, frame, [t = fields.textToAdd[i]](const QString &text) {
            *t = text;
        });
    }
    return c;
}

// The index must be 0 or 1, as it goes straight into the array. The direct applyFinish covers a
// button that is already checked and so emits nothing, as with select(1) on a new frame.
void FinishControls::select(int index) const
{
    onFinish[index]->setChecked(true);
    applyFinish(*this, index);
}

FinishControls MakeFinishFrame(QWidget *parent, qint16 &onFinish)
{
    FinishControls c;
    c.field = &onFinish;
    c.frame = new QGroupBox(QStringLiteral("On finishing..."), parent);
    auto *layout = new QVBoxLayout(c.frame);
    const QStringList texts{
        QStringLiteral("Return to PowerPoint"), QStringLiteral("Return to PowerPoint and go to next slide")};
    for (int i = 0; i < 2; ++i) {
        c.onFinish[i] = new QRadioButton(texts.at(i), c.frame);
        c.onFinish[i]->setObjectName(QStringLiteral("onFinish_%1").arg(i));
        layout->addWidget(c.onFinish[i]);
    }
    c.onFinish[1]->setChecked(true);
    c.doOnFinishWarning = new QLabel(
        QStringLiteral("If last slide in show then select Tools, Options,  End with black slide, or don't use this option."),
        c.frame);
    c.doOnFinishWarning->setObjectName(QStringLiteral("doOnFinishWarning"));
    c.doOnFinishWarning->setWordWrap(true);
    // Its room stays while it is hidden: showing it never squeezes its neighbours.
    QSizePolicy keep = c.doOnFinishWarning->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    c.doOnFinishWarning->setSizePolicy(keep);
    layout->addWidget(c.doOnFinishWarning);
    for (int i = 0; i < 2; ++i)
        QObject::connect(c.onFinish[i], &QRadioButton::toggled, c.frame, [c, i](bool on) {
            // One choice emits toggled twice, for the button going off and for the one going on.
            // Without this test the index of the button just left could be written last.
            if (on)
                applyFinish(c, i);
        });
    return c;
}

AutoStartControls MakeAutoStartFrame(QWidget *parent, bool &autoStart)
{
    AutoStartControls c;
    c.frame = new QGroupBox(QStringLiteral("Autostart"), parent);
    c.CheckAutoStart = new QCheckBox(QStringLiteral("Show results when slide displayed"), c.frame);
    c.CheckAutoStart->setObjectName(QStringLiteral("CheckAutoStart"));
    c.CheckAutoStart->setChecked(true);
    auto *note = new QLabel(QStringLiteral(
        "Note: The results will be displayed before any custom animations or other slide build-ups."), c.frame);
    note->setWordWrap(true);
    auto *layout = new QVBoxLayout(c.frame);
    layout->addWidget(c.CheckAutoStart);
    layout->addWidget(note);
    QObject::connect(c.CheckAutoStart, &QCheckBox::toggled, c.frame, [a = &autoStart](bool on) { *a = on; });
    return c;
}

// The order matters: the width is settled first, then the height that wrapped texts need at that
// width, and the screen's limit on the height comes last so that it wins. Take a design of 600 x
// 400, a size hint of 700 x 450 and 640 x 600 available: the size starts at 700 x 450, the width
// is cut to 624, a layout needing 500 at that width raises the height to 500, and the limit of 552
// leaves it there.
void FitSetupWindow(QWidget *window, QSize design)
{
    QSize size = design.expandedTo(window->minimumSizeHint()).expandedTo(window->sizeHint());
    if (const QScreen *screen = window->screen()) {
        const QSize room = screen->availableGeometry().size() - QSize(16, 48);
        size.setWidth(std::min(size.width(), room.width()));
    }
    // A narrower window makes word-wrapped labels taller, so the height found before the width was
    // cut may be too small. The height already reached is kept when the layout needs less.
    if (QLayout *layout = window->layout(); layout && layout->hasHeightForWidth())
        size.setHeight(std::max(size.height(), layout->totalHeightForWidth(size.width())));
    if (const QScreen *screen = window->screen())
        size.setHeight(std::min(size.height(), screen->availableGeometry().height() - 48));
    window->resize(size);
}

QLineEdit *AddPlacesRow(QWidget *frame, QGridLayout *grid, const QString &name, const QString &text, const QString &after)
{
    auto *box = new QLineEdit(text, frame);
    box->setObjectName(name);
    box->setAlignment(Qt::AlignCenter);
    // A number typed here is at most 99, and a longer starting text is cut to two characters.
    box->setMaxLength(2);
    box->setFixedWidth(40);
    auto *row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Display the top"), frame));
    row->addWidget(box);
    row->addWidget(new QLabel(after, frame));
    row->addStretch();
    // Uses row 0 across both columns, so other controls in the same grid have to start at row 1 or
    // below.
    grid->addLayout(row, 0, 0, 1, 2);
    return box;
}

OptionFrame MakeOptionFrame(
    QWidget *parent, const QString &title, const QString &name, const QStringList &texts, qint16 &field, bool row)
{
    OptionFrame c;
    c.frame = new QGroupBox(title, parent);
    // The cast gives both branches a common type, which pointers to the two layout classes do not
    // have by themselves.
    QBoxLayout *layout = row ? static_cast<QBoxLayout *>(new QHBoxLayout(c.frame)) : new QVBoxLayout(c.frame);
    for (int i = 0; i < texts.size(); ++i) {
        auto *option = new QRadioButton(texts.at(i), c.frame);
        option->setObjectName(QStringLiteral("%1_%2").arg(name).arg(i));
        layout->addWidget(option);
        // The value stored is the option's position in texts, so reordering the texts changes what
        // a stored number means. No option is checked here; until the caller or the user checks
        // one, the field keeps its value.
        QObject::connect(option, &QRadioButton::toggled, c.frame, [f = &field, i](bool on) {
            if (on)
                *f = qint16(i);
        });
        c.options << option;
    }
    return c;
}

// The connections capture this and last as long as page does, so the object must stay alive at the
// same address for that time.
WizardVotes::WizardVotes(QWidget *page, std::function<void()> changed)
    : m_changed(std::move(changed))
{
    auto *votesFrame = new QGroupBox(QStringLiteral("Votes"), page);
    lst_AvailVotes = new QListWidget(votesFrame);
    lst_AvailVotes->setObjectName(QStringLiteral("lst_AvailVotes"));
    lst_AvailVotes->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Votes that come back are sorted in by name. The quiz list is left unsorted, because its
    // order from top to bottom is what votesInQuiz returns.
    lst_AvailVotes->setSortingEnabled(true);
    lst_AvailVotes->setToolTip(QStringLiteral("Double click to add a vote to the votes in quiz"));
    lst_VotesIn = new QListWidget(votesFrame);
    lst_VotesIn->setObjectName(QStringLiteral("lst_VotesIn"));
    lst_VotesIn->setSelectionMode(QAbstractItemView::SingleSelection);
    lst_VotesIn->setToolTip(QStringLiteral("Double click to remove a vote from the votes in quiz"));
    const auto button = [votesFrame](const QString &name, const QString &text) {
        auto *b = new QPushButton(text, votesFrame);
        b->setObjectName(name);
        // In a dialog, an auto-default button could be pressed by the Enter key and move votes
        // unintentionally.
        b->setAutoDefault(false);
        return b;
    };
    cmd_Add = button(QStringLiteral("cmd_Add"), QStringLiteral("Add"));
    cmd_Add->setEnabled(false);
    cmd_remove = button(QStringLiteral("cmd_remove"), QStringLiteral("Remove"));
    cmd_remove->setEnabled(false);
    cmd_addall = button(QStringLiteral("cmd_addall"), QStringLiteral("Add All"));
    cmd_removeall = button(QStringLiteral("cmd_removeall"), QStringLiteral("Remove All"));
    auto *moveColumn = new QVBoxLayout;
    moveColumn->addStretch();
    for (QPushButton *b : {cmd_Add, cmd_remove, cmd_addall, cmd_removeall})
        moveColumn->addWidget(b);
    moveColumn->addStretch();
    auto *votesGrid = new QGridLayout(votesFrame);
    votesGrid->addWidget(new QLabel(QStringLiteral("Votes available"), votesFrame), 0, 0);
    votesGrid->addWidget(new QLabel(QStringLiteral("Votes in quiz"), votesFrame), 0, 2);
    votesGrid->addWidget(lst_AvailVotes, 1, 0);
    votesGrid->addLayout(moveColumn, 1, 1);
    votesGrid->addWidget(lst_VotesIn, 1, 2);
    (new QVBoxLayout(page))->addWidget(votesFrame);

    QObject::connect(cmd_Add, &QPushButton::clicked, page, [this] { cmd_Add_Click(); });
    QObject::connect(cmd_remove, &QPushButton::clicked, page, [this] { cmd_remove_Click(); });
    QObject::connect(cmd_addall, &QPushButton::clicked, page, [this] { cmd_addall_Click(); });
    QObject::connect(cmd_removeall, &QPushButton::clicked, page, [this] { cmd_removeall_Click(); });
    QObject::connect(lst_AvailVotes, &QListWidget::itemClicked, page, [this] { cmd_Add->setEnabled(true); });
    QObject::connect(lst_VotesIn, &QListWidget::itemClicked, page, [this] { cmd_remove->setEnabled(true); });
    // click() does nothing on a disabled button, so a double click obeys the same rule as the
    // button; its first click has already enabled the button through itemClicked.
    QObject::connect(lst_AvailVotes, &QListWidget::itemDoubleClicked, page, [this] { cmd_Add->click(); });
    QObject::connect(lst_VotesIn, &QListWidget::itemDoubleClicked, page, [this] { cmd_remove->click(); });
}

void WizardVotes::addName()
{
    // With no current item nothing moves and m_changed is not called, whereas removeName calls it
    // in either case.
    if (!lst_AvailVotes->currentItem())
        return;
    MoveVote(lst_AvailVotes, lst_VotesIn, lst_AvailVotes->currentRow());
    m_changed();
}

void WizardVotes::removeName()
{
    // Read before the move, which changes the current row.
    const int p = lst_VotesIn->currentRow();
    if (lst_VotesIn->currentItem()) {
        MoveVote(lst_VotesIn, lst_AvailVotes, p);
        // The vote that moves up into the gap becomes current, or the new last one: removing row 3
        // of four leaves three, and min(3, 2) gives row 2. Repeated removal thus needs no new
        // click in the list.
        if (lst_VotesIn->count() > 0)
            lst_VotesIn->setCurrentRow(qMin(p, lst_VotesIn->count() - 1));
        if (!lst_AvailVotes->selectedItems().isEmpty())
            cmd_Add->setEnabled(true);
    }
    m_changed();
}

void WizardVotes::cmd_Add_Click()
{
    addName();
    // An empty list has no item left to click, so the button would otherwise stay enabled with
    // nothing to add.
    if (lst_AvailVotes->count() == 0)
        cmd_Add->setEnabled(false);
}

void WizardVotes::cmd_remove_Click()
{
    removeName();
    if (lst_VotesIn->count() == 0)
        cmd_remove->setEnabled(false);
}

void WizardVotes::cmd_addall_Click()
{
    // Each move shortens the list, so row 0 is the next vote until none is left. The callback runs
    // once after the loop, not for each vote.
    while (lst_AvailVotes->count() > 0)
        MoveVote(lst_AvailVotes, lst_VotesIn, 0);
    cmd_Add->setEnabled(false);
    m_changed();
}

void WizardVotes::cmd_removeall_Click()
{
    while (lst_VotesIn->count() > 0)
        MoveVote(lst_VotesIn, lst_AvailVotes, 0);
    // Add depends on whether the refilled list has a selection, while Remove goes off because its
    // list is now empty.
    cmd_Add->setEnabled(!lst_AvailVotes->selectedItems().isEmpty());
    cmd_remove->setEnabled(false);
    m_changed();
}

QStringList WizardVotes::votesInQuiz() const
{
    QStringList votes;
    for (int i = 0; i < lst_VotesIn->count(); ++i)
        votes << lst_VotesIn->item(i)->text();
    return votes;
}

}  // namespace tallix::setupforms
