// Keypad Setup by keyboard alone: Tab leaves the port grid and walks the dialog, Ctrl+Tab walks
// the grid's cells, and every control has an Alt letter of its own.
#include "controller/setup/tests/SetupFormBench.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>

#include <set>

namespace tallix::controller::setup::testing {
namespace {

// The letter after the "&" of a caption (lower case), or 0.
QChar mnemonicOf(const QString &text)
{
    // Stops before the last character, since an "&" at the very end has no letter after it.
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('&')) {
            if (text.at(i + 1) != QLatin1Char('&'))
                return text.at(i + 1).toLower();
            // A double "&" is a plain ampersand in the caption. Both are skipped, so "A && &B"
            // gives b and not a blank.
            ++i;
        }
    }
    return QChar();
}

// Opens the dialog as a user sees it, active and with the focus in the grid, and sends keys to
// whatever has the focus.
class OpenSetup : public SetupFormBench
{
protected:
    frmInit &openShown()
    {
        // One port with nothing on it is enough to give the grid a row.
        addPort(Device::Silent);
        frmInit &form = open();
        form.show();
        form.activateWindow();
        // Qt has no focus widget until the window is active, so no key may be sent before this.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form, 20000));
        grid = form.findChild<QTableWidget *>(QStringLiteral("Grid"));
        EXPECT_NE(grid, nullptr);
        // The dialog is disabled while it gets ready. Keys pressed earlier would be lost or reach
        // another control, so the wait ends only when it is enabled and the grid has the focus.
        EXPECT_TRUE(waitUntil([&] { return form.isEnabled() && QApplication::focusWidget() == grid; }, 20000))
            << "the grid does not have the focus once the dialog is ready";
        return form;
    }
    // Keys go to the focused control, as from a real keyboard. Sending them to a named widget
    // would hide a wrong focus.
    static void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget *focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, Qt::Key(key), modifiers);
    }

    // Set by openShown and owned by the dialog.
    QTableWidget *grid = nullptr;
};

TEST_F(OpenSetup, TabLeavesTheGridAndComesRoundToItAfterEveryControl)
{
    frmInit &form = openShown();
    // The slider is there to move once voting closes at a share of the keypads.
    press(Qt::Key_V, Qt::AltModifier);
    // The click from an Alt letter is animated in Qt, so the button changes a moment later and has
    // to be waited for.
    ASSERT_TRUE(waitUntil([&] { return form.optCloseVoting[1]->isChecked(); }, 10000));
    // Tab skips a disabled control, so without this the walk below could not reach the slider.
    ASSERT_TRUE(form.sldPercentVote->isEnabled());
    // Alt+V may have moved the focus, and both walks have to start in the grid.
    grid->setFocus();
    for (const bool back : {false, true}) {
        SCOPED_TRACE(back ? "Shift+Tab" : "Tab");
        ASSERT_TRUE(QApplication::focusWidget() == grid);
        std::set<QWidget *> reached;
        // The first press always happens, since the walk starts on the grid itself. After that it
        // ends on the return to the grid, and 60 presses are the stop for a walk that never
        // returns.
        for (int i = 0; i < 60 && (i == 0 || QApplication::focusWidget() != grid); ++i) {
            // Shift+Tab reaches Qt as a key of its own, Backtab, together with the Shift modifier.
            press(back ? Qt::Key_Backtab : Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
            reached.insert(QApplication::focusWidget());
            // The grid's cells are not walked by Tab: the next press is somewhere else.
            if (i == 0) {
                EXPECT_NE(QApplication::focusWidget(), grid);
            }
        }
        EXPECT_EQ(QApplication::focusWidget(), grid) << "Tab never came back to the grid";
        const QWidget *expected[] = {form.cmd_RefreshPorts, form.cmd_AutoAssignPorts, form.sldPercentVote,
            form.chkPopUpDisplay, form.txtPopUpToShow, form.chkScrollingDisplay, form.cmdOk, form.cmdCancel};
        for (const QWidget *w : expected)
            EXPECT_TRUE(reached.count(const_cast<QWidget *>(w))) << w->objectName().toStdString();
        QStringList names;
        for (QWidget *w : reached)
            names << w->objectName() + QLatin1Char('/') + QLatin1String(w->metaObject()->className());
        // Tab stops at one button of a radio group, normally the checked one, so reaching either
        // of them is enough.
        EXPECT_TRUE(reached.count(form.optCloseVoting[0]) || reached.count(form.optCloseVoting[1]))
            << names.join(QLatin1Char(' ')).toStdString();
    }
}

TEST_F(OpenSetup, CtrlTabWalksTheGridsCellsAndKeepsTheFocus)
{
    openShown();
    ASSERT_GE(grid->rowCount(), 1);
    // The starting column is not fixed here, so the moves are checked relative to it: one to the
    // right, then back.
    const int column = grid->currentColumn();
    press(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(QApplication::focusWidget(), grid);
    EXPECT_EQ(grid->currentColumn(), column + 1);
    press(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), grid);
    EXPECT_EQ(grid->currentColumn(), column);
}

TEST_F(OpenSetup, EveryControlHasALetterOfItsOwnAndAltAIsCancelNotAScan)
{
    frmInit &form = openShown();
    // The letters of the buttons, labels with a control behind them and menus.
    std::map<QChar, QString> owners;
    // Notes who owns a letter and reports a second owner. Captions without a letter pass here, and
    // the list of controls further down catches those that must have one.
    const auto take = [&](const QString &text, const QString &owner) {
        const QChar letter = mnemonicOf(text);
        if (letter.isNull())
            return;
        EXPECT_EQ(owners.count(letter), 0u) << "Alt+" << QString(letter).toStdString() << ": "
                                            << owners[letter].toStdString() << " and " << owner.toStdString();
        owners[letter] = owner;
    };
    // isHidden is true only for controls hidden themselves. One that is invisible because its
    // parent is hidden still counts, as it can appear later and would then clash.
    for (QAbstractButton *b : form.findChildren<QAbstractButton *>())
        if (!b->isHidden())
            take(b->text(), b->objectName());
    // A label's letter works only if the label has a buddy to pass the focus to, so other labels
    // are left out.
    for (QLabel *l : form.findChildren<QLabel *>())
        if (l->buddy())
            take(l->text(), l->objectName());
    // Only the titles in the menu bar compete with the dialog's letters. Entries inside a menu do
    // not.
    for (QAction *menu : form.findChild<QMenuBar *>()->actions())
        take(menu->text(), menu->text());
    // Every caption of the closing, pop-up and scan controls and the menus has one.
    for (const QAbstractButton *b : std::initializer_list<const QAbstractButton *>{form.cmd_RefreshPorts,
             form.cmd_AutoAssignPorts, form.cmdTest, form.cmdInventory, form.cmdOk, form.cmdCancel,
             form.optCloseVoting[0], form.optCloseVoting[1], form.chkPopUpDisplay, form.chkScrollingDisplay,
             form.chk_Detector, form.chk_Sentry, form.chk_PresenterKeypad, form.opt_ScanMode[0],
             form.opt_ScanMode[1], form.opt_ScanMode[2]})
        EXPECT_FALSE(mnemonicOf(b->text()).isNull()) << b->objectName().toStdString();
    EXPECT_EQ(mnemonicOf(form.cmdCancel->text()), QLatin1Char('a'));
    EXPECT_FALSE(mnemonicOf(form.cmd_AutoAssignPorts->text()) == QLatin1Char('a'));

    // Alt+H takes the focus to "Show how many", Alt+D ticks the scrolling display.
    press(Qt::Key_H, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), form.txtPopUpToShow);
    // Compared with its earlier state, because the box may start ticked or not.
    const bool scrolling = form.chkScrollingDisplay->isChecked();
    press(Qt::Key_D, Qt::AltModifier);
    EXPECT_TRUE(waitUntil([&] { return form.chkScrollingDisplay->isChecked() != scrolling; }, 10000));
    // Both closing choices are selected in turn, so whichever was set at first, a letter that does
    // nothing is noticed.
    press(Qt::Key_V, Qt::AltModifier);
    EXPECT_TRUE(waitUntil([&] { return form.optCloseVoting[1]->isChecked(); }, 10000));
    press(Qt::Key_M, Qt::AltModifier);
    EXPECT_TRUE(waitUntil([&] { return form.optCloseVoting[0]->isChecked(); }, 10000));

    // Alt+A closes the dialog as Cancel does; no scan is started.
    QSignalSpy scans(form.cmd_AutoAssignPorts, &QAbstractButton::clicked);
    QSignalSpy cancels(form.cmdCancel, &QAbstractButton::clicked);
    // Loading may already have read the settings, so only reads after this point count.
    const int reads = m_reads;
    press(Qt::Key_A, Qt::AltModifier);
    // Closing may delete the dialog or just hide it. The spies keep their counts in both cases.
    EXPECT_TRUE(waitUntil([&] { return !m_form || !m_form->isVisible(); }, 20000));
    EXPECT_EQ(scans.count(), 0);
    EXPECT_EQ(cancels.count(), 1);
    // Cancel reads the stored port settings again.
    EXPECT_GT(m_reads, reads);
}

}  // namespace
}  // namespace tallix::controller::setup::testing
