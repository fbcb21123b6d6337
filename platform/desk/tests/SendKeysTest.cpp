/*
 * Checks that a key string is parsed into the expected strokes or refused whole, and that parsed
 * strokes delivered to a window act on whatever takes its input: the focus widget, a button's
 * mnemonic or an open menu. The parsing tests compare key, modifiers and text stroke by stroke.
 * The delivery tests build real widgets and look at their text, clicks and triggered actions, so a
 * QApplication has to exist before they run. Where the effect may come late, they pump events
 * until it shows or five seconds pass.
 */
#include "platform/desk/SendKeys.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

using tallix::desk::KeyStroke;
using tallix::desk::parseSendKeys;

namespace {

struct ParseCase
{
    const char *name;
    const char *keys;
    QList<KeyStroke> strokes;
};

// GoogleTest finds this overload through the argument's namespace and prints the case name in
// place of the raw bytes of the struct.
void PrintTo(const ParseCase &c, std::ostream *os)
{
    *os << c.name;
}

const Qt::KeyboardModifiers kNone;

class ParsesKeys : public ::testing::TestWithParam<ParseCase>
{
};

TEST_P(ParsesKeys, GivesStrokes)
{
    const auto strokes = parseSendKeys(QString::fromUtf8(GetParam().keys));
    // Stops the test here, because reading an empty optional below would be undefined.
    ASSERT_TRUE(strokes.has_value());
    // Equal sizes keep at(i) in range for both lists; for the "Empty" case both are 0 and the loop
    // does not run.
    ASSERT_EQ(strokes->size(), GetParam().strokes.size());
    for (qsizetype i = 0; i < strokes->size(); ++i) {
        const KeyStroke &got = strokes->at(i);
        const KeyStroke &want = GetParam().strokes.at(i);
        EXPECT_EQ(got.key, want.key) << "stroke " << i;
        EXPECT_EQ(got.mods, want.mods) << "stroke " << i;
        // QString treats null and empty as equal, so a stroke without text matches "" either way.
        EXPECT_EQ(got.text, want.text) << "stroke " << i;
    }
}

// Control and Alt strokes carry no text, while Shift changes it: "+a" gives Key_A with "A". A
// modifier covers one key or one group, so "^ca" leaves the a plain but "%(fx)" holds Alt for both
// letters. In "{{}{}}" the braces themselves are the names, giving "{" and then "}". Case names
// become part of the test names, so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(SendKeys, ParsesKeys,
    ::testing::Values(ParseCase{"PlainText", "a1", {{Qt::Key_A, kNone, "a"}, {Qt::Key_1, kNone, "1"}}},
        ParseCase{"DigitsThenEnter",
            "12{ENTER}",
            {{Qt::Key_1, kNone, "1"}, {Qt::Key_2, kNone, "2"}, {Qt::Key_Return, kNone, "\r"}}},
        ParseCase{"TildeIsEnter", "~", {{Qt::Key_Return, kNone, "\r"}}},
        ParseCase{"NamesIgnoreCase",
            "{esc}{F5}{pgdn}",
            {{Qt::Key_Escape, kNone, "\x1b"}, {Qt::Key_F5, kNone, ""}, {Qt::Key_PageDown, kNone, ""}}},
        ParseCase{
            "ModifiersHoldForOneKey", "^ca", {{Qt::Key_C, Qt::ControlModifier, ""}, {Qt::Key_A, kNone, "a"}}},
        ParseCase{"ShiftTypesUpperCase", "+a", {{Qt::Key_A, Qt::ShiftModifier, "A"}}},
        ParseCase{"GroupHoldsModifier",
            "%(fx)",
            {{Qt::Key_F, Qt::AltModifier, ""}, {Qt::Key_X, Qt::AltModifier, ""}}},
        ParseCase{"ShiftTabGoesBack", "+{TAB}", {{Qt::Key_Backtab, Qt::ShiftModifier, ""}}},
        ParseCase{"Repeat",
            "{LEFT 3}",
            {{Qt::Key_Left, kNone, ""}, {Qt::Key_Left, kNone, ""}, {Qt::Key_Left, kNone, ""}}},
        ParseCase{"BracedSpecials",
            "{+}{~}{{}{}}",
            {{Qt::Key_Plus, kNone, "+"},
                {Qt::Key_AsciiTilde, kNone, "~"},
                {Qt::Key_BraceLeft, kNone, "{"},
                {Qt::Key_BraceRight, kNone, "}"}}},
        ParseCase{"Empty", "", {}}),
    [](const ::testing::TestParamInfo<ParseCase> &info) { return std::string(info.param.name); });

TEST(SendKeys, MalformedTextIsRefused)
{
    // In order: an unclosed brace, a stray one, an unknown name, an unclosed group, a stray
    // parenthesis, a modifier with no key after it, a repeat count that is no number, one that is
    // too large, and a group inside a group.
    for (const char *keys : {"{ENTER", "}", "{NOSUCHKEY}", "(ab", "ab)", "^", "{A x}", "{A 99999}", "((a))"})
        EXPECT_FALSE(parseSendKeys(QString::fromUtf8(keys)).has_value()) << keys;
}

TEST(SendKeys, DeliveredToTheFocusWidget)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *edit = new QLineEdit(&window);
    auto *button = new QPushButton(QStringLiteral("OK"), &window);
    layout->addWidget(edit);
    layout->addWidget(button);
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
    window.show();
    edit->setFocus();
    // Typing gives "Ab1", {BS} takes the 1 away and c makes "Abc". The text is read straight after
    // the call, so the strokes must have been handled by then.
    tallix::desk::deliverKeys(&window, *parseSendKeys(QStringLiteral("Ab1{BS}c")));
    EXPECT_EQ(edit->text(), QStringLiteral("Abc"));
    button->setFocus();
    // A push button clicks when the space bar is released, so one click shows that the release
    // arrives as well as the press.
    tallix::desk::deliverKeys(&window, *parseSendKeys(QStringLiteral(" ")));
    EXPECT_EQ(clicks, 1);
}

TEST(SendKeys, AltReachesTheWindowsMnemonics)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *edit = new QLineEdit(&window);
    auto *save = new QPushButton(QStringLiteral("&Save and Quit"), &window);
    layout->addWidget(edit);
    layout->addWidget(save);
    int clicks = 0;
    QObject::connect(save, &QPushButton::clicked, [&] { ++clicks; });
    window.show();
    window.activateWindow();
    // Qt matches a mnemonic only in the active window, so the window is made active here rather
    // than whenever the platform gets to it.
    QApplication::setActiveWindow(&window);
    edit->setFocus();
    tallix::desk::deliverKeys(&window, *parseSendKeys(QStringLiteral("s%s")));
    // A mnemonic presses its button the way a click does, a moment later.
    QElapsedTimer waited;
    waited.start();
    while (clicks == 0 && waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(clicks, 1);
    // The plain key was typed; the mnemonic typed nothing.
    EXPECT_EQ(edit->text(), QStringLiteral("s"));
}

TEST(SendKeys, AnOpenMenuTakesTheKeys)
{
    QWidget window;
    auto *edit = new QLineEdit(&window);
    window.show();
    edit->setFocus();
    QMenu menu(&window);
    QStringList chosen;
    // The caption is captured by copy because the list it refers to is gone when an action fires.
    // The copy keeps its ampersand, hence "&Close" in the check below.
    for (const QString &caption : {QStringLiteral("&Open"), QStringLiteral("&Close")})
        QObject::connect(menu.addAction(caption), &QAction::triggered, [&chosen, caption] { chosen << caption; });
    menu.popup(window.mapToGlobal(QPoint(0, 0)));
    QElapsedTimer waited;
    waited.start();
    // Keys sent before the menu is the active popup could land in the line edit instead.
    while (QApplication::activePopupWidget() != &menu && waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_EQ(QApplication::activePopupWidget(), &menu);
    // A menu just popped up has no current item: the first {DOWN} picks Open, the second Close,
    // and {ENTER} triggers it.
    tallix::desk::deliverKeys(&window, *parseSendKeys(QStringLiteral("{DOWN}{DOWN}{ENTER}")));
    // The second wait gets five seconds of its own, whatever the first one used.
    waited.restart();
    while (chosen.isEmpty() && waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(chosen, QStringList{QStringLiteral("&Close")});
    // Nothing reached the window's focus widget while the menu was open.
    EXPECT_TRUE(edit->text().isEmpty());
}

}  // namespace
