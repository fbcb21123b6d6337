#include "columns/forms/SetupForm.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTextEdit>

namespace tallix::columns {

QString controlName(const QString &name, int index)
{
    return index < 0 ? name : QStringLiteral("%1(%2)").arg(name).arg(index);
}

SetupForm::SetupForm(QWidget &window)
    : m_window(window)
{ }

QObject *SetupForm::control(const QString &name, int index) const
{
    const QString wanted = controlName(name, index);
    if (QWidget *w = m_window.findChild<QWidget *>(wanted))
        return w;
    return m_window.findChild<QObject *>(wanted);
}

bool SetupForm::setChecked(const QString &name, int index, bool on)
{
    auto *button = find<QAbstractButton>(name, index);
    if (!button)
        return false;
    if (auto *box = qobject_cast<QCheckBox *>(button))
        box->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    else
        button->setChecked(on);
    return true;
}

bool SetupForm::setValue(const QString &name, int index, int value)
{
    auto *box = find<QCheckBox>(name, index);
    if (!box)
        return false;
    if (value == 2)
        box->setTristate(true);
    box->setCheckState(value == 1 ? Qt::Checked : value == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
    return true;
}

bool SetupForm::setText(const QString &name, int index, const QString &text)
{
    QObject *c = control(name, index);
    if (auto *edit = qobject_cast<QLineEdit *>(c)) {
        if (edit->text() != text)
            edit->setText(text);
        return true;
    }
    if (auto *edit = qobject_cast<QTextEdit *>(c)) {
        if (edit->toPlainText() != text)
            edit->setPlainText(text);
        return true;
    }
    if (auto *label = qobject_cast<QLabel *>(c)) {
        label->setText(text);
        return true;
    }
    if (auto *button = qobject_cast<QAbstractButton *>(c)) {
        button->setText(text);
        return true;
    }
    if (auto *action = qobject_cast<QAction *>(c)) {
        action->setText(text);
        return true;
    }
    if (auto *w = qobject_cast<QWidget *>(c)) {
        w->setWindowTitle(text);
        return true;
    }
    return false;
}

bool SetupForm::setEnabled(const QString &name, int index, bool enabled)
{
    QObject *c = control(name, index);
    if (auto *w = qobject_cast<QWidget *>(c))
        w->setEnabled(enabled);
    else if (auto *a = qobject_cast<QAction *>(c))
        a->setEnabled(enabled);
    else
        return false;
    return true;
}

bool SetupForm::setVisible(const QString &name, int index, bool visible)
{
    QObject *c = control(name, index);
    if (auto *w = qobject_cast<QWidget *>(c))
        w->setVisible(visible);
    else if (auto *a = qobject_cast<QAction *>(c))
        a->setVisible(visible);
    else
        return false;
    return true;
}

bool SetupForm::isChecked(const QString &name, int index) const
{
    auto *button = find<QAbstractButton>(name, index);
    return button && button->isChecked();
}

int SetupForm::value(const QString &name, int index) const
{
    auto *box = find<QCheckBox>(name, index);
    if (!box)
        return 0;
    switch (box->checkState()) {
    case Qt::Checked:
        return 1;
    case Qt::PartiallyChecked:
        return 2;
    default:
        return 0;
    }
}

QString SetupForm::text(const QString &name, int index) const
{
    QObject *c = control(name, index);
    if (auto *edit = qobject_cast<QLineEdit *>(c))
        return edit->text();
    if (auto *edit = qobject_cast<QTextEdit *>(c))
        return edit->toPlainText();
    if (auto *label = qobject_cast<QLabel *>(c))
        return label->text();
    if (auto *button = qobject_cast<QAbstractButton *>(c))
        return button->text();
    return {};
}

void onClick(QAbstractButton *button, std::function<void()> handler)
{
    if (!button)
        return;
    if (qobject_cast<QRadioButton *>(button)) {
        // Selecting an already selected option button runs nothing; the one deselected stays quiet.
        QObject::connect(button, &QAbstractButton::toggled, button, [handler](bool on) {
            if (on)
                handler();
        });
    } else if (auto *box = qobject_cast<QCheckBox *>(button)) {
        QObject::connect(box, &QCheckBox::stateChanged, box, [handler](int) { handler(); });
    } else {
        QObject::connect(button, &QAbstractButton::clicked, button, [handler] { handler(); });
    }
}

void onChange(QLineEdit *box, std::function<void()> handler)
{
    if (!box)
        return;
    QObject::connect(box, &QLineEdit::textChanged, box, [handler](const QString &) { handler(); });
}

}  // namespace tallix::columns
