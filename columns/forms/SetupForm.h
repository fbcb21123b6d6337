#pragma once

#include <QObject>
#include <QString>
#include <QWidget>

#include <functional>

class QAbstractButton;
class QLineEdit;

namespace tallix::columns {

// The object name of a member of a control array: "Option3(2)"; a plain name for index -1.
QString controlName(const QString &name, int index = -1);

// A set-up window whose controls are reached by name (the vote editor, later the wizard).
// Setters pass over a control the window lacks and report whether they found it; a control set
// from code runs its handler at once, as a user's action would, and an unchanged state runs
// nothing.
class SetupForm
{
public:
    explicit SetupForm(QWidget &window);
    virtual ~SetupForm() = default;

    QWidget &window() const { return m_window; }
    QObject *control(const QString &name, int index = -1) const;
    template<class T> T *find(const QString &name, int index = -1) const
    {
        return qobject_cast<T *>(control(name, index));
    }

    bool setChecked(const QString &name, int index, bool on);  // option button or check box
    bool setValue(const QString &name, int index, int value);  // check box: 0, 1 or 2 (grey)
    bool setText(const QString &name, int index, const QString &text);
    bool setEnabled(const QString &name, int index, bool enabled);
    bool setVisible(const QString &name, int index, bool visible);

    bool isChecked(const QString &name, int index = -1) const;
    int value(const QString &name, int index = -1) const;  // check box 0, 1, 2
    QString text(const QString &name, int index = -1) const;

private:
    QWidget &m_window;
};

// "Click" of a control: a command button pressed, an option button selected, a check box
// ticked or unticked (by the user or from code).
void onClick(QAbstractButton *button, std::function<void()> handler);
// "Change" of a text box: its text became different.
void onChange(QLineEdit *box, std::function<void()> handler);

}  // namespace tallix::columns
