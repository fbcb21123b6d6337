// The circuit configuration tab of the OrbitKey advanced settings.
#include "controller/drivers/forms/OrbitCircuitTab.h"

#include "controller/drivers/forms/OrbitFormHelpers.h"
#include "controller/drivers/forms/OrbitSetupRules.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace tallix::controller::drivers {

using formhelp::caption;

// Builds the tab at fixed pixel positions and registers each named control in `controls`, which
// hands the same widget back for the member to keep. The widgets are created with a parent, so Qt
// deletes them with the tab and the member pointers own nothing. The tab starts out disabled as a
// whole.
OrbitCircuitTab::OrbitCircuitTab(WidgetFormControls &controls, const QString &applyCaption)
{
    QWidget *page = this;
    fra_Config0
        = controls.add(new QGroupBox(QStringLiteral("Circuit Config"), page), QStringLiteral("fra_Config"), 0);
    fra_Config0->setGeometry(4, 4, 464, 244);

    fra_Config1 = controls.add(
        new QGroupBox(QStringLiteral("Current Config"), fra_Config0), QStringLiteral("fra_Config"), 1);
    fra_Config1->setGeometry(8, 18, 220, 150);
    QWidget *cur = fra_Config1;
    caption(cur, QStringLiteral("Version:"), 8, 20);
    lbl_MajorVersion = controls.add(new QLabel(cur), QStringLiteral("lbl_MajorVersion"));
    lbl_MajorVersion->setGeometry(110, 20, 40, 18);
    lbl_MinorVersion = controls.add(new QLabel(cur), QStringLiteral("lbl_MinorVersion"));
    lbl_MinorVersion->setGeometry(154, 20, 40, 18);
    const QStringList names = {QStringLiteral("Radio Channel:"),
        QStringLiteral("Session ID:"),
        QStringLiteral("Group Size:"),
        QStringLiteral("Error Beep:"),
        QStringLiteral("Data Rate:")};
    // Holds the addresses of the members, so the loop below can fill them by position. The
    // captions, this array and the object names must keep the same order and length: entry 3 pairs
    // "Error Beep:" with lbl_ErrorBeep, on the row at y = 42 + 20 * 3 = 102.
    QLabel **labels[] = {&lbl_RadioChannel, &lbl_SessionID, &lbl_GroupSize, &lbl_ErrorBeep, &lbl_DataRate};
    const QStringList objects = {QStringLiteral("lbl_RadioChannel"),
        QStringLiteral("lbl_SessionID"),
        QStringLiteral("lbl_GroupSize"),
        QStringLiteral("lbl_ErrorBeep"),
        QStringLiteral("lbl_DataRate")};
    for (int i = 0; i < 5; ++i) {
        caption(cur, names[i], 8, 42 + 20 * i);
        *labels[i] = controls.add(new QLabel(cur), objects[i]);
        (*labels[i])->setGeometry(110, 42 + 20 * i, 100, 18);
    }

    fra_Config2 = controls.add(
        new QGroupBox(QStringLiteral("New Config"), fra_Config0), QStringLiteral("fra_Config"), 2);
    fra_Config2->setGeometry(236, 18, 220, 150);
    QWidget *nw = fra_Config2;
    caption(nw, QStringLiteral("Radio Channel:"), 8, 22);
    txt_RadioChannel = controls.add(new QLineEdit(nw), QStringLiteral("txt_RadioChannel"));
    txt_RadioChannel->setGeometry(110, 20, 60, 20);
    caption(nw, QStringLiteral("Session ID:"), 8, 46);
    txt_SessionID = controls.add(new QLineEdit(nw), QStringLiteral("txt_SessionID"));
    txt_SessionID->setGeometry(110, 44, 60, 20);
    // The group size caption and box are hidden but still created, because clearNewConfig and
    // correctGroupSize use the box without a null check. The caption's pointer is not kept, so
    // showing the row again also needs a member for it.
    caption(nw, QStringLiteral("Group Size:"), 8, 70)->setVisible(false);
    txt_GroupSize = controls.add(new QLineEdit(nw), QStringLiteral("txt_GroupSize"));
    txt_GroupSize->setGeometry(110, 68, 60, 20);
    txt_GroupSize->setVisible(false);
    chk_ErrorBeep
        = controls.add(new QCheckBox(QStringLiteral("Error Beep:"), nw), QStringLiteral("chk_ErrorBeep"));
    chk_ErrorBeep->setLayoutDirection(Qt::RightToLeft);
    chk_ErrorBeep->setGeometry(8, 92, 120, 20);
    caption(nw, QStringLiteral("Data Rate:"), 8, 118)->setVisible(false);
    for (int i = 0; i < 2; ++i) {
        opt_DataRate[i]
            = controls.add(new QRadioButton(i == 0 ? QStringLiteral("256 kbps") : QStringLiteral("1 Mbps"), nw),
                QStringLiteral("opt_DataRate"),
                i);
        opt_DataRate[i]->setGeometry(80 + 70 * i, 116, 70, 20);
        opt_DataRate[i]->setVisible(false);
        // Qt will not uncheck the checked button of an auto-exclusive group, so clearNewConfig
        // could not leave both rates off without this. The price is that checking one rate no
        // longer unchecks the other.
        opt_DataRate[i]->setAutoExclusive(false);
    }

    fra_Config6
        = controls.add(new QGroupBox(QStringLiteral("Keypads"), fra_Config0), QStringLiteral("fra_Config"), 6);
    fra_Config6->setGeometry(8, 174, 300, 62);
    QLabel *universe = caption(fra_Config6, QStringLiteral("Universe Size"), 8, 24, 80);
    // The caption whole in the font in use; the box and the button follow it.
    universe->resize(qMax(80, universe->fontMetrics().horizontalAdvance(universe->text()) + 4), universe->height());
    // QRect::right() is the left edge plus the width minus one. A caption of the minimum width 80
    // ends at 8 + 80 - 1 = 87, which puts the box at 91 and the button at 91 + 60 - 1 + 8 = 158; a
    // wider caption pushes both to the right.
    const int boxLeft = qMax(90, universe->geometry().right() + 4);
    txt_KpadUniverseSize = controls.add(new QLineEdit(fra_Config6), QStringLiteral("txt_KpadUniverseSize"));
    txt_KpadUniverseSize->setGeometry(boxLeft, 22, 60, 20);
    cmd_ApplyConfig[0]
        = controls.add(new QPushButton(applyCaption, fra_Config6), QStringLiteral("cmd_ApplyConfig"), 0);
    cmd_ApplyConfig[0]->setGeometry(txt_KpadUniverseSize->geometry().right() + 8, 18, 130, 28);

    fra_Config7 = controls.add(
        new QGroupBox(QStringLiteral("Base Station"), fra_Config0), QStringLiteral("fra_Config"), 7);
    fra_Config7->setGeometry(316, 174, 140, 62);
    cmd_ApplyConfig[1] = controls.add(new QPushButton(QStringLiteral("Apply to Base"), fra_Config7),
        QStringLiteral("cmd_ApplyConfig"),
        1);
    cmd_ApplyConfig[1]->setGeometry(10, 18, 120, 28);
    // eventFilter recognises these boxes by pointer, so a box added here needs its own tests there
    // too.
    for (QLineEdit *box : {txt_RadioChannel, txt_SessionID, txt_GroupSize})
        box->installEventFilter(this);
    // A widget disabled by its own call stays disabled when its parent is enabled. Enabling
    // fra_Config0 therefore does not bring the apply buttons back; each needs its own
    // setEnabled(true).
    for (QPushButton *apply : cmd_ApplyConfig)
        apply->setEnabled(false);
    fra_Config0->setEnabled(false);
}

// Spreads the message "Retrieving Info" over the radio channel and session ID labels and empties
// the other three settings, leaving the version labels as they were. The centring outlasts the
// message, since clearCurrentConfig removes text and not alignment.
void OrbitCircuitTab::showRetrieving()
{
    lbl_DataRate->clear();
    lbl_ErrorBeep->clear();
    lbl_GroupSize->clear();
    lbl_RadioChannel->setText(QStringLiteral("Retrieving"));
    lbl_SessionID->setText(QStringLiteral("Info"));
    lbl_RadioChannel->setAlignment(Qt::AlignCenter);
    lbl_SessionID->setAlignment(Qt::AlignCenter);
}

// Empties the version labels as well, which showRetrieving leaves alone.
void OrbitCircuitTab::clearCurrentConfig()
{
    for (QLabel *label : {lbl_MajorVersion,
             lbl_MinorVersion,
             lbl_DataRate,
             lbl_ErrorBeep,
             lbl_GroupSize,
             lbl_RadioChannel,
             lbl_SessionID})
        label->clear();
}

// Unchecking both rates works because the constructor turned their auto-exclusion off. Text
// cleared here sends no key press, so the digit filter plays no part.
void OrbitCircuitTab::clearNewConfig()
{
    txt_GroupSize->clear();
    txt_RadioChannel->clear();
    txt_SessionID->clear();
    chk_ErrorBeep->setChecked(false);
    for (QRadioButton *opt : opt_DataRate)
        opt->setChecked(false);
}

// Replaces the text with what clampRadioChannel makes of it. eventFilter calls this on focus loss;
// code that reads the box while it still has the focus can call it first to get the corrected
// value.
void OrbitCircuitTab::correctRadioChannel()
{
    txt_RadioChannel->setText(clampRadioChannel(txt_RadioChannel->text()));
}

void OrbitCircuitTab::correctSessionId()
{
    txt_SessionID->setText(clampSessionId(txt_SessionID->text()));
}

void OrbitCircuitTab::correctGroupSize()
{
    txt_GroupSize->setText(clampGroupSize(txt_GroupSize->text()));
}

// Sees the events of the watched boxes before they do. Returning true swallows a key press, while
// a focus loss is corrected and then passed on, so the box still does its own focus handling.
bool OrbitCircuitTab::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress
        && (watched == txt_RadioChannel || watched == txt_SessionID || watched == txt_GroupSize)) {
        // Keys without text, such as the arrows, pass, as do tab and backspace. "7" passes and "a"
        // is swallowed; the test against 128 also stops digits of other scripts, which isDigit()
        // accepts.
        const QString text = static_cast<QKeyEvent *>(event)->text();
        // Only digits and backspace get into the New Config boxes.
        if (!text.isEmpty() && text != QLatin1String("\t") && text != QLatin1String("\b")
            && !(text.size() == 1 && text.at(0).isDigit() && text.at(0).unicode() < 128))
            return true;
    } else if (event->type() == QEvent::FocusOut) {
        if (watched == txt_RadioChannel)
            correctRadioChannel();
        else if (watched == txt_SessionID)
            correctSessionId();
        else if (watched == txt_GroupSize)
            correctGroupSize();
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace tallix::controller::drivers
