#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace tallix::rirare {

// A modal window that asks for a stored password (a hash string) and can change it: OK accepts
// the window when the typed text verifies, "Change password" opens a part below that takes a new
// password twice. A changed password counts as accepted. Texts typed are shown as "*" and never
// kept outside the window's boxes.
class PasswordWindow : public QDialog
{
    Q_OBJECT
public:
    QLineEdit *Text1() const { return m_text1; }
    QLineEdit *Text2() const { return m_text2; }
    QLineEdit *Text3() const { return m_text3; }
    QPushButton *Command1() const { return m_change; }  // Change password
    QPushButton *Command7() const { return m_ok; }  // OK
    QPushButton *Command3() const { return m_cancel; }  // Cancel
    QPushButton *Command2() const { return m_changeOk; }  // Ok of the change part
    QPushButton *Command4() const { return m_changeCancel; }  // Cancel of the change part
    // The change part is showing.
    bool changing() const;

    void Command7_Click();
    void Command3_Click();
    void Command1_Click();
    void Command2_Click();
    void Command4_Click();

protected:
    // storedHash is the process's password member; a change writes it.
    PasswordWindow(QString &storedHash, bool ignoreCase, QWidget *parent);
    void Form_Load();
    // True when the typed text is the stored password.
    bool matchesStored(const QString &typed) const;
    // The hash string a new password is stored as.
    virtual QString storedFormOf(const QString &typed) const;
    bool m_ignoreCase;

private:
    bool sameText(const QString &a, const QString &b) const;
    void setChangeView(bool on);

    QString &m_storedHash;
    QLineEdit *m_text1, *m_text2, *m_text3;
    QPushButton *m_change, *m_ok, *m_cancel, *m_changeOk, *m_changeCancel;
    QWidget *m_changePart;
};

// The process password, compared without regard to case. Change password is hidden while the
// stored password is the access code of the hidden settings (accessHash; empty for none). A new
// password that is the access code is stored as the access code's own hash string.
class password : public PasswordWindow
{
    Q_OBJECT
public:
    password(QString &processPassword, const QString &accessHash, QWidget *parent = nullptr);

private:
    QString storedFormOf(const QString &typed) const override;
    QString m_accessHash;
};

// The data editor's guard: the process password asked over a window (centred on it), with the
// installation's access code; true when it was accepted or changed.
bool askProcessPassword(QString &processPassword, QWidget *over);

// The subgroup password, compared exactly.
class passwordSubgroup : public PasswordWindow
{
    Q_OBJECT
public:
    explicit passwordSubgroup(QString &subgroupPassword, QWidget *parent = nullptr);
};

}  // namespace tallix::rirare
