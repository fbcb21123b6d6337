// The vote-closing and pop-up options box of Keypad Setup.
#include "controller/setup/forms/VoteClosingBox.h"

#include "common/Val.h"
#include "controller/setup/PortGrid.h"
#include "controller/setup/forms/SetupWidgets.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>
#include <QVBoxLayout>

namespace tallix::controller::setup {

namespace {

// Lays out the vote-closing and pop-up options and keeps their values consistent with each other.
// The dialog connects the clicks and slider moves and calls back into the box; the box itself
// connects just the two number fields, which correct their own text. On loading, showSaved() comes
// first when there are saved settings and completeDefaults() after it, as the latter fills in what
// is still zero or empty. saveControls() then hands the raw values over for checking.
QString closeCaption(int percent)
{
    return QStringLiteral("Close &voting when %1% have voted").arg(percent);
}

}  // namespace

VoteClosingBox::VoteClosingBox(QWidget *parent)
    : QGroupBox(parent)
{
    setObjectName(QStringLiteral("Frame1"));
    auto *f1 = new QVBoxLayout(this);
    optCloseVoting[0] = named(new QRadioButton(QStringLiteral("&Manually close vote"), this), "optCloseVoting");
    optCloseVoting[1] = named(new QRadioButton(closeCaption(100), this), "optCloseVoting");
    optCloseVoting[0]->setProperty("index", 0);
    optCloseVoting[1]->setProperty("index", 1);
    f1->addWidget(optCloseVoting[0]);
    f1->addWidget(optCloseVoting[1]);
    sldPercentVote = named(new QSlider(Qt::Horizontal, this), "sldPercentVote");
    sldPercentVote->setRange(0, 100);
    f1->addWidget(sldPercentVote);
    auto *scale = new QHBoxLayout;
    const char *scaleTexts[] = {"0%", "50%", "100%"};
    for (int i = 0; i < 3; ++i) {
        Label1[i] = named(new QLabel(QLatin1String(scaleTexts[i]), this), "Label1");
        // The scale starts greyed; enablePercent() later switches it together with the slider.
        Label1[i]->setEnabled(false);
        scale->addWidget(Label1[i],
            0,
            i == 0       ? Qt::Alignment(Qt::AlignLeft)
                : i == 1 ? Qt::Alignment(Qt::AlignHCenter)
                         : Qt::Alignment(Qt::AlignRight));
    }
    f1->addLayout(scale);
    Frame2 = named(new QGroupBox(QStringLiteral("PopUp Display "), this), "Frame2");
    auto *f2 = new QGridLayout(Frame2);
    chkPopUpDisplay
        = named(new QCheckBox(QStringLiteral("Auto &PopUp when down to"), Frame2), "chkPopUpDisplay");
    txtPopUpMin = named(new QLineEdit(Frame2), "txtPopUpMin");
    txtPopUpMin->setMaxLength(3);
    txtPopUpMin->setAlignment(Qt::AlignCenter);
    txtPopUpMin->setFixedWidth(36);
    txtPopUpMin->setEnabled(false);
    txtPopUpMin->setToolTip(QStringLiteral("Automatically dislplay the keypads yet to vote when down to..."));
    auto *howManyLabel = named(new QLabel(QStringLiteral("Show &how many"), Frame2), "lbl_ShowHowMany");
    txtPopUpToShow = named(new QLineEdit(Frame2), "txtPopUpToShow");
    txtPopUpToShow->setMaxLength(3);
    txtPopUpToShow->setAlignment(Qt::AlignCenter);
    txtPopUpToShow->setFixedWidth(36);
    txtPopUpToShow->setToolTip(QStringLiteral("The number of keypads to show"));
    howManyLabel->setBuddy(txtPopUpToShow);
    chkScrollingDisplay
        = named(new QCheckBox(QStringLiteral("Scrolling &Display"), Frame2), "chkScrollingDisplay");
    f2->addWidget(chkPopUpDisplay, 0, 0);
    f2->addWidget(txtPopUpMin, 0, 1);
    f2->addWidget(howManyLabel, 0, 2, Qt::AlignRight);
    f2->addWidget(txtPopUpToShow, 0, 3);
    f2->addWidget(chkScrollingDisplay, 1, 0);
    // The options keep their own width; the room left over stays at the right.
    f2->setColumnStretch(4, 1);
    f1->addWidget(Frame2);
    chkAllocatedActive = named(
        new QCheckBox(QStringLiteral("Us&e Allocated Keypads as Active Keypads"), this), "chkAllocatedActive");
    chkAllocatedActive->setToolTip(QStringLiteral(
        "Only the keypads handed out in the last saved inventory vote. Untick to let every keypad vote."));
    chkAllocatedActive->hide();
    f1->addWidget(chkAllocatedActive);
    // setText() sends textChanged again, so the handler runs once more on the corrected text and
    // stops when optionNumberText() gives back what it was given.
    for (QLineEdit *box : {txtPopUpMin, txtPopUpToShow}) {
        connect(box, &QLineEdit::textChanged, this, [box] {
            const QString fixed = optionNumberText(box->text());
            if (fixed != box->text())
                box->setText(fixed);
        });
    }
}

void VoteClosingBox::showSaved(const PortSettings &saved)
{
    chkPopUpDisplay->setChecked(saved.popUpOn);
    chkScrollingDisplay->setChecked(saved.scrollingDisplay);
    txtPopUpToShow->setText(QString::number(saved.popUpHowMany));
    txtPopUpMin->setText(QString::number(saved.popUpWhenDownTo));
    // Halves go to the even neighbour: a saved 62.5 puts the slider at 62, and 63.5 at 64.
    sldPercentVote->setValue(int(roundHalfEven(saved.closePercent)));
    // A stored mode outside 0 and 1 is clamped, as it indexes a two-element array: -1 picks
    // closing by hand, 7 the percentage.
    optCloseVoting[qBound(0, int(saved.closeVotingMode), 1)]->setChecked(true);
    // Called outright because an unchanged slider sends no signal, and the caption would then keep
    // its first 100%.
    showPercent();
}

void VoteClosingBox::completeDefaults(qint16 howMany)
{
    // Zero counts as not set, so a saved 0% becomes 100% here.
    if (sldPercentVote->value() == 0) {
        sldPercentVote->setValue(100);
        showPercent();
    }
    if (txtPopUpMin->text().isEmpty())
        txtPopUpMin->setText(QStringLiteral("0"));
    // This replaces whatever showSaved() put in the field: 0 becomes 10, 25 stays 25.
    txtPopUpToShow->setText(QString::number(howMany == 0 ? 10 : howMany));
}

void VoteClosingBox::chooseCloseVoting(int index)
{
    // The index goes straight into the array, so it must be 0 or 1.
    optCloseVoting[index]->setChecked(true);
    enablePercent(index == 1);
}

void VoteClosingBox::enablePercent(bool enabled)
{
    sldPercentVote->setEnabled(enabled);
    for (QLabel *label : Label1)
        label->setEnabled(enabled);
}

void VoteClosingBox::showPercent()
{
    optCloseVoting[1]->setText(closeCaption(sldPercentVote->value()));
}

// With 10 shown, ticking sets the threshold to 10; with 0 shown it stays as it was. Unticking
// greys the field and writes 0.
void VoteClosingBox::popUpClicked()
{
    const bool ticked = chkPopUpDisplay->isChecked();
    txtPopUpMin->setEnabled(ticked);
    if (!ticked)
        txtPopUpMin->setText(QStringLiteral("0"));
    else if (val(txtPopUpToShow->text()) > 0)
        txtPopUpMin->setText(txtPopUpToShow->text());
}

void VoteClosingBox::scrollingClicked()
{
    // A 3 becomes 5, a 12 stays; a disabled field is left alone.
    if (chkScrollingDisplay->isChecked() && val(txtPopUpToShow->text()) < 5 && txtPopUpToShow->isEnabled())
        txtPopUpToShow->setText(QStringLiteral("5"));
}

// The number fields go out as text, unparsed; chkAllocatedActive is not among them, since the
// dialog reads that box itself.
SaveControls VoteClosingBox::saveControls() const
{
    SaveControls controls;
    controls.popUpTicked = chkPopUpDisplay->isChecked();
    controls.popUpMin = txtPopUpMin->text();
    controls.showHowMany = txtPopUpToShow->text();
    controls.scrollingTicked = chkScrollingDisplay->isChecked();
    controls.sliderValue = sldPercentVote->value();
    return controls;
}

}  // namespace tallix::controller::setup
