/*
 * Builds a modal password dialog with two views: one checks the typed text against m_storedHash,
 * the other, opened only after that check passes, replaces the hash. Typed text is compared
 * through matchesStored and turned into a new hash through storedFormOf, and both must fold case
 * alike. Two derived dialogs choose whether case counts, and the process one also treats the
 * access code specially.
 */
#include "rirare/setup/passwords/forms/password.h"

#include "common/Prompt.h"
#include "platform/crypto/PasswordHash.h"
#include "platform/system/Folders.h"
#include "rirare/setup/passwords/AccessCode.h"
#include "rirare/store/MatrixTitle.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tallix::rirare {

namespace {

void tell(const QString &text)
{
    prompt().msgBox(text, Msg::OkOnly | Msg::Information, kMatrixTitle);
}

// Returned without a parent; the layout that takes the box gives it to the window, which then
// deletes it.
QLineEdit *hiddenBox()
{
    auto *box = new QLineEdit;
    box->setEchoMode(QLineEdit::Password);
    box->setMinimumWidth(260);
    return box;
}

}  // namespace

PasswordWindow::PasswordWindow(QString &storedHash, bool ignoreCase, QWidget *parent)
    : QDialog(parent)
    , m_ignoreCase(ignoreCase)
    , m_storedHash(storedHash)
{
    setWindowTitle(kMatrixTitle);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setModal(true);
    auto *outer = new QVBoxLayout(this);
    // Ties the window to its layout's size, so it grows and shrinks as the change part is shown or
    // hidden.
    outer->setSizeConstraint(QLayout::SetFixedSize);
    outer->addWidget(new QLabel(QStringLiteral("Please enter the password")));
    m_text1 = hiddenBox();
    m_text1->setAccessibleName(QStringLiteral("Password"));
    outer->addWidget(m_text1);
    auto *buttons = new QHBoxLayout;
    m_change = new QPushButton(QStringLiteral("Change &password"));
    m_ok = new QPushButton(QStringLiteral("&OK"));
    m_cancel = new QPushButton(QStringLiteral("&Cancel"));
    // Push buttons in a QDialog are auto-default and could take over the Enter key; with this off,
    // Enter in a text box goes to the default that setChangeView picks.
    m_change->setAutoDefault(false);
    m_cancel->setAutoDefault(false);
    buttons->addWidget(m_change);
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    outer->addLayout(buttons);

    // One container for the new-password controls, so a single call shows or hides them together.
    m_changePart = new QWidget;
    auto *change = new QVBoxLayout(m_changePart);
    change->setContentsMargins(0, 0, 0, 0);
    auto *line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    change->addWidget(line);
    change->addWidget(new QLabel(QStringLiteral("Please enter the new password")));
    m_text2 = hiddenBox();
    m_text2->setAccessibleName(QStringLiteral("New password"));
    change->addWidget(m_text2);
    change->addWidget(new QLabel(QStringLiteral("Please confirm the new password")));
    m_text3 = hiddenBox();
    m_text3->setAccessibleName(QStringLiteral("Confirm new password"));
    change->addWidget(m_text3);
    auto *changeButtons = new QHBoxLayout;
    m_changeOk = new QPushButton(QStringLiteral("Ok"));
    m_changeCancel = new QPushButton(QStringLiteral("Cancel"));
    changeButtons->addStretch();
    changeButtons->addWidget(m_changeOk);
    changeButtons->addWidget(m_changeCancel);
    change->addLayout(changeButtons);
    outer->addWidget(m_changePart);

    connect(m_ok, &QPushButton::clicked, this, &PasswordWindow::Command7_Click);
    connect(m_cancel, &QPushButton::clicked, this, &PasswordWindow::Command3_Click);
    connect(m_change, &QPushButton::clicked, this, &PasswordWindow::Command1_Click);
    connect(m_changeOk, &QPushButton::clicked, this, &PasswordWindow::Command2_Click);
    connect(m_changeCancel, &QPushButton::clicked, this, &PasswordWindow::Command4_Click);
    // Comes last because it uses the boxes and buttons created above.
    Form_Load();
}

void PasswordWindow::Form_Load()
{
    setChangeView(false);
    m_text1->clear();
    m_text1->setFocus();
}

bool PasswordWindow::changing() const
{
    // isHidden reports the explicit hide; isVisible would also be false while the dialog itself is
    // not yet on screen.
    return !m_changePart->isHidden();
}

// Swaps OK and Cancel for the change part and moves the Enter default along, so Enter does not
// trigger a hidden button. The first text box and the change button stay in both views.
void PasswordWindow::setChangeView(bool on)
{
    m_changePart->setVisible(on);
    m_ok->setVisible(!on);
    m_cancel->setVisible(!on);
    m_ok->setDefault(!on);
    m_changeOk->setDefault(on);
    adjustSize();
}

bool PasswordWindow::sameText(const QString &a, const QString &b) const
{
    return m_ignoreCase ? a.toUpper() == b.toUpper() : a == b;
}

// Stored text that is neither a hash nor empty matches nothing, not even itself: with "abc"
// stored, typing "abc" fails.
bool PasswordWindow::matchesStored(const QString &typed) const
{
    // A process that never got a hash string (an empty member) has the empty password.
    if (!crypto::IsPasswordHash(m_storedHash))
        return m_storedHash.isEmpty() && typed.isEmpty();
    return crypto::VerifyPassword(m_storedHash, m_ignoreCase ? typed.toUpper() : typed);
}

// Folds case exactly as matchesStored does, otherwise a new password could not be verified later.
// An empty result means that hashing failed.
QString PasswordWindow::storedFormOf(const QString &typed) const
{
    return crypto::HashPassword(m_ignoreCase ? typed.toUpper() : typed);
}

void PasswordWindow::Command7_Click()
{
    if (matchesStored(m_text1->text())) {
        accept();
        return;
    }
    tell(QStringLiteral("Invalid password"));
}

void PasswordWindow::Command3_Click()
{
    reject();
}

// The current password has to match before the change view opens. The new boxes are emptied here,
// which also removes text left behind by Command4_Click.
void PasswordWindow::Command1_Click()
{
    if (!matchesStored(m_text1->text())) {
        tell(QStringLiteral("Please enter the current password first"));
        return;
    }
    m_text2->clear();
    m_text3->clear();
    setChangeView(true);
    m_text2->setFocus();
}

void PasswordWindow::Command2_Click()
{
    // With case ignored, "Abc" and "ABC" count as a match; storedFormOf upper-cases the text, so
    // either spelling gives an equivalent password.
    if (!sameText(m_text3->text(), m_text2->text())) {
        tell(QStringLiteral("Passwords do not match, please re-enter them"));
        m_text2->clear();
        m_text3->clear();
        m_text2->setFocus();
        return;
    }
    const QString hash = storedFormOf(m_text2->text());
    if (hash.isEmpty()) {
        // Hashing failed (out of memory): the old password stays.
        tell(QStringLiteral("The new password could not be stored."));
        return;
    }
    tell(QStringLiteral("New password will be saved with matrix process"));
    // Assigned only once a usable hash exists, so each earlier return leaves the old password in
    // force.
    m_storedHash = hash;
    m_text2->clear();
    m_text3->clear();
    accept();
}

// Goes back to the first view without touching m_storedHash; the dialog stays open.
void PasswordWindow::Command4_Click()
{
    setChangeView(false);
    m_text1->setFocus();
}

password::password(QString &processPassword, const QString &accessHash, QWidget *parent)
    : PasswordWindow(processPassword, true, parent)
    , m_accessHash(accessHash)
{
    // A process that holds the access code's own hash string offers no password change. An empty
    // access hash turns this rule off.
    Command1()->setVisible(m_accessHash.isEmpty() || processPassword != m_accessHash);
}

QString password::storedFormOf(const QString &typed) const
{
    // The access code keeps its own string, so that the window knows it by equality.
    if (!m_accessHash.isEmpty() && crypto::VerifyPassword(m_accessHash, typed.toUpper()))
        return m_accessHash;
    return PasswordWindow::storedFormOf(typed);
}

// Returns true both for a correct password and for a completed change, and false on cancel.
// Fetching the access hash may write tlx.ini.
bool askProcessPassword(QString &processPassword, QWidget *over)
{
    password dialog(processPassword, accessCodeHash(installFolder()), over);
    // The size must be settled before it is used for centring: around a centre of (500, 400), a
    // 300 by 200 dialog goes to (350, 300).
    dialog.adjustSize();
    if (over) {
        const QRect r = over->frameGeometry();
        dialog.move(r.center() - QPoint(dialog.width() / 2, dialog.height() / 2));
    }
    return dialog.exec() == QDialog::Accepted;
}

// Case counts here, so "Abc" and "ABC" differ, and no access code is involved.
passwordSubgroup::passwordSubgroup(QString &subgroupPassword, QWidget *parent)
    : PasswordWindow(subgroupPassword, false, parent)
{
}

}  // namespace tallix::rirare
