/*
 * Works the two password windows through their own boxes and buttons, then checks the dialog
 * result and the hash string left behind. A window keeps a reference to the caller's QString, so a
 * change made in one window is what the next window built on that string compares with. Message
 * boxes are answered from a ScopedPrompt script that has to be filled before the click that raises
 * them. Further tests cover the access code kept in tlx.ini and the modal call that guards the
 * data editor.
 */
#include "rirare/setup/passwords/AccessCode.h"
#include "rirare/setup/passwords/forms/password.h"

#include "common/TlxIni.h"
#include "platform/crypto/PasswordHash.h"
#include "testing/Pictures.h"
#include "testing/ScopedPrompt.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>

#include <gtest/gtest.h>

namespace tallix::rirare {
namespace {

using tallix::testing::ScopedPrompt;

// Both kinds of window raise this same text when OK is pressed on a wrong password.
const QString kInvalid = QStringLiteral("Invalid password");

// Types the current password and presses OK; true when the window accepted it.
bool accepts(PasswordWindow &w, const QString &typed)
{
    // click() runs the handler before it returns, so the result can be read at once. A new QDialog
    // starts as Rejected, which is why a refused text reads as false; the tests build a new window
    // for each call, so no earlier Accepted can show through.
    w.Text1()->setText(typed);
    w.Command7()->click();
    return w.result() == QDialog::Accepted;
}

// One typed text is tried on both windows, so each row shows where the two comparisons part.
TEST(PasswordWindows, LetterCaseCountsOnlyForTheSubgroupPassword)
{
    struct Case
    {
        const char *typed;
        bool processAccepts;
        bool subgroupAccepts;
    };
    // "Tiger Lil" is one letter short and the last row is empty; both windows must refuse them
    // while a password is set.
    const Case cases[] = {{"Tiger Lily", true, true}, {"TIGER LILY", true, false}, {"tiger lily", true, false},
        {"Tiger Lil", false, false}, {"", false, false}};
    // The process password is hashed from its upper-case form: a hash cannot be compared loosely,
    // so letter case has to be settled before hashing and again before verifying. The subgroup
    // hash is made from the text exactly as typed.
    QString processHash = crypto::HashPassword(QStringLiteral("TIGER LILY"));
    QString subgroupHash = crypto::HashPassword(QStringLiteral("Tiger Lily"));
    for (const Case &c : cases) {
        const QString typed = QString::fromUtf8(c.typed);
        {
            ScopedPrompt script;
            // An answer is queued only for a row that should be refused; an accepted text is
            // expected to raise no box.
            if (!c.processAccepts)
                script.answerMsgBox(MsgResult::Ok, kInvalid);
            password w(processHash, {});
            EXPECT_EQ(accepts(w, typed), c.processAccepts) << c.typed;
            // A wrong text stays in place for another try.
            if (!c.processAccepts) {
                EXPECT_EQ(w.Text1()->text(), typed);
            }
        }
        {
            ScopedPrompt script;
            if (!c.subgroupAccepts)
                script.answerMsgBox(MsgResult::Ok, kInvalid);
            // "TIGER LILY" passed in the block above but fails here, because this hash was made
            // from "Tiger Lily".
            passwordSubgroup w(subgroupHash);
            EXPECT_EQ(accepts(w, typed), c.subgroupAccepts) << c.typed;
        }
    }
}

TEST(PasswordWindows, ChangeNeedsTheCurrentPasswordAndTwoEqualNewOnes)
{
    QString stored = crypto::HashPassword(QStringLiteral("OLD"));
    // A separate copy, because the window writes a new hash straight into stored through its
    // reference.
    const QString before = stored;
    ScopedPrompt script;
    // The three boxes in the order the steps below raise them: wrong current password, unequal new
    // ones, then the saved message.
    script.answerMsgBox(MsgResult::Ok, QStringLiteral("Please enter the current password first"))
        .answerMsgBox(MsgResult::Ok, QStringLiteral("Passwords do not match, please re-enter them"))
        .answerMsgBox(MsgResult::Ok, QStringLiteral("New password will be saved with matrix process"));
    password w(stored, {});
    // isVisible() is false for a child of a window that is not shown, so the button checks below
    // depend on this call.
    w.show();
    EXPECT_FALSE(w.changing());
    w.Text1()->setText(QStringLiteral("wrong"));
    w.Command1()->click();
    EXPECT_FALSE(w.changing());

    w.Text1()->setText(QStringLiteral("old"));
    w.Command1()->click();
    ASSERT_TRUE(w.changing());
    // The change part has its own Ok and Cancel, so the main pair is hidden while it is open.
    EXPECT_FALSE(w.Command7()->isVisible());
    EXPECT_FALSE(w.Command3()->isVisible());
    w.Text2()->setText(QStringLiteral("Sea Breeze"));
    w.Text3()->setText(QStringLiteral("Sea Breezy"));
    w.Command2()->click();
    // A mismatch empties both new boxes and leaves the stored hash as it was, so the whole pair
    // must be typed again.
    EXPECT_TRUE(w.Text2()->text().isEmpty());
    EXPECT_TRUE(w.Text3()->text().isEmpty());
    EXPECT_EQ(stored, before);

    // The process password's confirmation may differ in letter case.
    w.Text2()->setText(QStringLiteral("Sea Breeze"));
    w.Text3()->setText(QStringLiteral("SEA BREEZE"));
    w.Command2()->click();
    EXPECT_EQ(w.result(), QDialog::Accepted);
    ASSERT_TRUE(crypto::IsPasswordHash(stored));
    // The whole password: a salted hash string holds three letters such as "sea" now and then.
    EXPECT_FALSE(stored.contains(QStringLiteral("Sea Breeze"), Qt::CaseInsensitive));
    // Upper case verifies although "Sea Breeze" was typed first, since the process window stores
    // the hash of the upper-case form.
    EXPECT_TRUE(crypto::VerifyPassword(stored, QStringLiteral("SEA BREEZE")));
}

TEST(PasswordWindows, SubgroupChangeStoresTheTextAsTypedAndCancelOfTheChangeGoesBack)
{
    QString stored = crypto::HashPassword(QStringLiteral("abc"));
    ScopedPrompt script;
    script.answerMsgBox(MsgResult::Ok, QStringLiteral("Passwords do not match, please re-enter them"))
        .answerMsgBox(MsgResult::Ok, QStringLiteral("New password will be saved with matrix process"));
    passwordSubgroup w(stored);
    w.show();
    w.Text1()->setText(QStringLiteral("abc"));
    w.Command1()->click();
    // Leaving the change part keeps the current password in its box, so the second click on Change
    // password below passes without retyping.
    w.Command4()->click();
    EXPECT_FALSE(w.changing());
    EXPECT_TRUE(w.Command7()->isVisible());
    EXPECT_EQ(w.Text1()->text(), QStringLiteral("abc"));

    w.Command1()->click();
    w.Text2()->setText(QStringLiteral("Mixed"));
    w.Text3()->setText(QStringLiteral("MIXED"));
    // "Mixed" and "MIXED" differ only in case. The process window would take them as equal; here
    // they count as a mismatch and the window is not accepted.
    w.Command2()->click();
    EXPECT_NE(w.result(), QDialog::Accepted);
    w.Text2()->setText(QStringLiteral("Mixed"));
    w.Text3()->setText(QStringLiteral("Mixed"));
    w.Command2()->click();
    EXPECT_EQ(w.result(), QDialog::Accepted);
    // The text is hashed as typed, so the upper-case form must fail on the next line.
    EXPECT_TRUE(crypto::VerifyPassword(stored, QStringLiteral("Mixed")));
    EXPECT_FALSE(crypto::VerifyPassword(stored, QStringLiteral("MIXED")));
}

TEST(PasswordWindows, EmptyPasswords)
{
    // A member that never got a hash is the empty password; an empty new password is stored.
    QString stored;
    ScopedPrompt script;
    script.answerMsgBox(MsgResult::Ok, QStringLiteral("New password will be saved with matrix process"));
    {
        passwordSubgroup w(stored);
        EXPECT_TRUE(accepts(w, {}));
    }
    passwordSubgroup w(stored);
    // Nothing is typed at all: the empty first box matches the missing hash, which opens the
    // change part, and two empty new boxes are equal, so the next click saves.
    w.Command1()->click();
    w.Command2()->click();
    EXPECT_EQ(w.result(), QDialog::Accepted);
    // The member goes from an empty string to a real hash of the empty text, and that hash must
    // accept an empty box just as the missing one did.
    ASSERT_TRUE(crypto::IsPasswordHash(stored));
    EXPECT_TRUE(crypto::VerifyPassword(stored, {}));
    passwordSubgroup again(stored);
    EXPECT_TRUE(accepts(again, {}));
}

TEST(PasswordWindows, TheAccessCodeHidesChangeAndKeepsItsOwnHashString)
{
    QTemporaryDir install;
    // The folder starts without a tlx.ini, so this call has to supply the default code and write
    // its hash to the file.
    const QString access = accessCodeHash(install.path());
    ASSERT_TRUE(crypto::IsPasswordHash(access));
    EXPECT_TRUE(crypto::VerifyPassword(access, QStringLiteral("MULBERRY")));
    // Stored hashed in the settings, and the same string the next time.
    const TlxIni ini(install.path() + QStringLiteral("/tlx.ini"));
    EXPECT_EQ(ini.value(QStringLiteral("HIDDEN SETTINGS ACCESS CODE"), QStringLiteral("RIRARE")), access);
    EXPECT_EQ(accessCodeHash(install.path()), access);

    // A copy of the access hash stands as the process password. The window finds the two strings
    // equal and hides Change password.
    QString guarded = access;
    {
        password w(guarded, access);
        w.show();
        EXPECT_FALSE(w.Command1()->isVisible());
        EXPECT_TRUE(accepts(w, QStringLiteral("MulBerry")));
    }

    // A process password set to the access code is stored as the access code's string.
    QString stored = crypto::HashPassword(QStringLiteral("OLD"));
    ScopedPrompt script;
    script.answerMsgBox(MsgResult::Ok, QStringLiteral("New password will be saved with matrix process"));
    {
        password w(stored, access);
        w.show();
        EXPECT_TRUE(w.Command1()->isVisible());
        w.Text1()->setText(QStringLiteral("old"));
        w.Command1()->click();
        w.Text2()->setText(QStringLiteral("mulberry"));
        w.Text3()->setText(QStringLiteral("mulberry"));
        w.Command2()->click();
    }
    // Hashing is salted, so hashing "mulberry" afresh would give another string. Equality proves
    // that the access code's own string was stored, and it is this equality that lets the next
    // window hide Change password.
    EXPECT_EQ(stored, access);
    password w(stored, access);
    w.show();
    EXPECT_FALSE(w.Command1()->isVisible());
}

TEST(PasswordWindows, ReadableAccessCodeSetByHandIsHashed)
{
    QTemporaryDir install;
    TlxIni ini(install.path() + QStringLiteral("/tlx.ini"));
    ini.setValue(QStringLiteral("RIRARE"), QStringLiteral("HIDDEN SETTINGS ACCESS CODE"), QStringLiteral("quince"),
        QLatin1Char('='));
    // The file must be on disk before accessCodeHash is called, because that function is given
    // only the folder.
    ASSERT_TRUE(bool(ini.save()));
    const QString access = accessCodeHash(install.path());
    // The code was written as "quince" but verifies in upper case, so it too is hashed from its
    // upper-case form.
    EXPECT_TRUE(crypto::VerifyPassword(access, QStringLiteral("QUINCE")));
    // Loaded again from disk, since the object above still holds the text it saved.
    const TlxIni after(install.path() + QStringLiteral("/tlx.ini"));
    EXPECT_FALSE(after.text().contains(QStringLiteral("quince"), Qt::CaseInsensitive));
}

// Runs action on the password window once it is up.
void onPasswordWindow(std::function<void(password *)> action)
{
    // askProcessPassword blocks in the window's own event loop, so the action must be set up
    // before that call. The timer looks every 10 ms for an active modal password window and stops
    // before acting, so the action runs once. It is freed with deleteLater because its own signal
    // is still being delivered.
    auto *timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, action] {
        if (auto *w = qobject_cast<password *>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            action(w);
        }
    });
    timer->start();
}

TEST(PasswordWindows, TheDataEditorsGuardAcceptsOnlyTheProcessPassword)
{
    QString stored = crypto::HashPassword(QStringLiteral("OWN"));
    QWidget list;
    list.setGeometry(100, 100, 800, 600);
    // Cancel must come back as false even though nothing wrong was typed.
    onPasswordWindow([](password *w) { w->Command3()->click(); });
    EXPECT_FALSE(askProcessPassword(stored, &list));
    bool changeShown = false;
    onPasswordWindow([&](password *w) {
        // isHidden() asks whether the button itself was hidden, whatever the state of the window
        // around it.
        changeShown = !w->Command1()->isHidden();
        w->Text1()->setText(QStringLiteral("own"));
        w->Command7()->click();
    });
    EXPECT_TRUE(askProcessPassword(stored, &list));
    EXPECT_TRUE(changeShown);
}

TEST(PasswordWindows, Pictures)
{
    const QString folder = tallix::testing::pictureFolder(QStringLiteral("rirare-passwords"));
    // "X" is already upper case, so one hash suits both the loose and the exact comparison.
    QString stored = crypto::HashPassword(QStringLiteral("X"));
    ScopedPrompt script;
    password p(stored, {});
    passwordSubgroup s(stored);
    for (PasswordWindow *w : {static_cast<PasswordWindow *>(&p), static_cast<PasswordWindow *>(&s)}) {
        const QString name = w == &p ? QStringLiteral("password") : QStringLiteral("passwordSubgroup");
        w->show();
        w->Text1()->setText(QStringLiteral("X"));
        EXPECT_TRUE(w->grab().save(folder + QLatin1Char('/') + name + QStringLiteral("-compact.png")));
        const int compactHeight = w->height();
        w->Command1()->click();
        ASSERT_TRUE(w->changing());
        // Opening the change part must make the window taller, otherwise the added boxes would be
        // squeezed into the compact height.
        EXPECT_GT(w->height(), compactHeight);
        EXPECT_TRUE(w->grab().save(folder + QLatin1Char('/') + name + QStringLiteral("-change.png")));
        w->Command4()->click();
    }
}

}  // namespace
}  // namespace tallix::rirare
