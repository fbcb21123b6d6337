/*
 * Lets code read and drive a form's controls by name and index without knowing their widget
 * classes. Each call looks the object up with find and then tries the Qt classes it supports in
 * turn. A name that is not registered, a control already destroyed or a class without the property
 * gives an empty or zero result, or does nothing, so callers get no sign of a mistyped name.
 */
#include "controller/drivers/forms/WidgetFormControls.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTimer>
#include <QWidget>

namespace tallix::controller::drivers {

QString WidgetFormControls::key(const QString &name, int index)
{
    // Index 0 is a real array element: "lbl" with 0 gives "lbl(0)", while a negative index gives
    // plain "lbl".
    return index < 0 ? name : QStringLiteral("%1(%2)").arg(name).arg(index);
}

QList<QObject *> WidgetFormControls::all() const
{
    QList<QObject *> list;
    for (const QPointer<QObject> &c : m_order) {
        // The guarded pointers turn null when a control is destroyed, so such controls drop out of
        // the list here.
        if (c)
            list.append(c.data());
    }
    return list;
}

QString WidgetFormControls::text(const QString &name, int index) const
{
    // find may give null; qobject_cast passes null through, so the chain simply falls to the empty
    // text at the end.
    QObject *c = find(name, index);
    if (auto *label = qobject_cast<QLabel *>(c))
        return label->text();
    if (auto *edit = qobject_cast<QLineEdit *>(c))
        return edit->text();
    // Covers push buttons, check boxes and radio buttons alike through their common base.
    if (auto *button = qobject_cast<QAbstractButton *>(c))
        return button->text();
    if (auto *box = qobject_cast<QGroupBox *>(c))
        return box->title();
    if (auto *plain = qobject_cast<QPlainTextEdit *>(c))
        return plain->toPlainText();
    if (auto *action = qobject_cast<QAction *>(c))
        return action->text();
    return {};
}

// Takes the same classes in the same order as text, so what is set here can be read back there; a
// class added to one belongs in the other. The widgets' own change signals fire as for any setText
// from code.
void WidgetFormControls::setText(const QString &name, const QString &text, int index)
{
    QObject *c = find(name, index);
    if (auto *label = qobject_cast<QLabel *>(c))
        label->setText(text);
    else if (auto *edit = qobject_cast<QLineEdit *>(c))
        edit->setText(text);
    else if (auto *button = qobject_cast<QAbstractButton *>(c))
        button->setText(text);
    else if (auto *box = qobject_cast<QGroupBox *>(c))
        box->setTitle(text);
    else if (auto *plain = qobject_cast<QPlainTextEdit *>(c))
        plain->setPlainText(text);
    else if (auto *action = qobject_cast<QAction *>(c))
        action->setText(text);
}

bool WidgetFormControls::ownEnabled(const QObject *control)
{
    // A timer has no visible state, so enabled means that it is running.
    if (auto *timer = qobject_cast<const QTimer *>(control))
        return timer->isActive();
    // isEnabled() would also be false when only a parent is disabled; this attribute records the
    // widget's own setting alone.
    if (auto *widget = qobject_cast<const QWidget *>(control))
        return !widget->testAttribute(Qt::WA_ForceDisabled);
    if (auto *action = qobject_cast<const QAction *>(control))
        return action->isEnabled();
    return false;
}

void WidgetFormControls::enable(QObject *control, bool enabled)
{
    if (auto *timer = qobject_cast<QTimer *>(control)) {
        // Enabling a timer that is already running restarts its interval from the beginning.
        if (enabled)
            timer->start();
        else
            timer->stop();
    } else if (auto *widget = qobject_cast<QWidget *>(control)) {
        // Inside a disabled frame this changes only the control's own flag, and the control
        // becomes usable when the frame is enabled.
        widget->setEnabled(enabled);
    } else if (auto *action = qobject_cast<QAction *>(control)) {
        action->setEnabled(enabled);
    }
}

bool WidgetFormControls::isEnabled(const QString &name, int index) const
{
    return ownEnabled(find(name, index));
}

void WidgetFormControls::setEnabled(const QString &name, bool enabled, int index)
{
    enable(find(name, index), enabled);
}

void WidgetFormControls::setLeftAligned(const QString &name, int index)
{
    if (auto *label = qobject_cast<QLabel *>(find(name, index)))
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

int WidgetFormControls::value(const QString &name, int index) const
{
    QObject *c = find(name, index);
    if (auto *bar = qobject_cast<QProgressBar *>(c))
        return bar->value();
    // Buttons report their checked state as 1 or 0, so a button that is not checkable gives 0.
    if (auto *button = qobject_cast<QAbstractButton *>(c))
        return button->isChecked() ? 1 : 0;
    return 0;
}

void WidgetFormControls::setValue(const QString &name, int value, int index)
{
    QObject *c = find(name, index);
    // A progress bar ignores a value outside its minimum and maximum, so the range has to be set
    // first.
    if (auto *bar = qobject_cast<QProgressBar *>(c))
        bar->setValue(value);
    else if (auto *button = qobject_cast<QAbstractButton *>(c))
        button->setChecked(value != 0);
}

int WidgetFormControls::maximum(const QString &name, int index) const
{
    if (auto *bar = qobject_cast<QProgressBar *>(find(name, index)))
        return bar->maximum();
    return 0;
}

void WidgetFormControls::press(const QString &name, int index)
{
    // Only the signal is emitted: a check box keeps its present state, and the handler has run by
    // the time a direct connection returns here.
    QObject *c = find(name, index);
    // A press from code runs the click handler even on a disabled button.
    if (auto *button = qobject_cast<QAbstractButton *>(c))
        emit button->clicked(button->isChecked());
    else if (auto *action = qobject_cast<QAction *>(c))
        emit action->triggered(action->isChecked());
}

}  // namespace tallix::controller::drivers
