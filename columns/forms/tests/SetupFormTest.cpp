/*
 * Checks how SetupForm finds a window's controls by name and index, sets them from code and runs
 * their handlers. The fixture builds a small window whose handlers add their names to one list, so
 * a test can read from it which handlers ran, how often and in what order. The setters return
 * whether the control was found and took the value, not whether anything changed.
 */
#include "columns/forms/SetupForm.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace tallix::columns;

namespace {

// A window with an option-button array, a check box and a text box, each counting its handler.
class SetupFormTest : public ::testing::Test
{
protected:
    // The form is built on the window before any control exists, so its calls have to find
    // controls that were added later. The window is declared before the form for the same reason:
    // it must exist first.
    SetupFormTest()
        : form(window)
    {
        auto *layout = new QVBoxLayout(&window);
        for (int i = 0; i < 3; ++i) {
            auto *option = new QRadioButton(&window);
            option->setObjectName(controlName(QStringLiteral("Option3"), i));
            layout->addWidget(option);
            onClick(option, [this, i] { clicks.append(QStringLiteral("Option3(%1)").arg(i)); });
        }
        auto *box = new QCheckBox(&window);
        box->setObjectName(QStringLiteral("chk_ShowGraphs"));
        onClick(box, [this] {
            clicks.append(QStringLiteral("chk_ShowGraphs"));
            // A handler that undoes a refused choice by selecting another button: nested run.
            if (form.value(QStringLiteral("chk_ShowGraphs")) == 1)
                form.setChecked(QStringLiteral("Option3"), 0, true);
        });
        auto *text = new QLineEdit(&window);
        text->setObjectName(QStringLiteral("txt_options"));
        onChange(text, [this] { clicks.append(QStringLiteral("txt_options")); });
        auto *close = new QPushButton(&window);
        close->setObjectName(QStringLiteral("cmd_ChainpollPrevious_Close"));
        onClick(close, [this] { clicks.append(QStringLiteral("cmd_ChainpollPrevious_Close")); });
        auto *bar = new QScrollBar(Qt::Vertical, &window);
        bar->setObjectName(QStringLiteral("VScroll1"));
        bar->setRange(270, 360);
    }

    QWidget window;
    SetupForm form;
    QStringList clicks;
};

TEST_F(SetupFormTest, ControlsSetFromCodeRunTheirHandlersOnlyOnAChange)
{
    EXPECT_TRUE(form.setChecked(QStringLiteral("Option3"), 2, true));
    EXPECT_TRUE(form.setChecked(QStringLiteral("Option3"), 2, true));  // already selected
    // The first call runs the handler; the second finds the same text, still returns true and adds
    // nothing to the list.
    EXPECT_TRUE(form.setText(QStringLiteral("txt_options"), -1, QStringLiteral("5")));
    EXPECT_TRUE(form.setText(QStringLiteral("txt_options"), -1, QStringLiteral("5")));
    EXPECT_EQ(clicks, (QStringList{QStringLiteral("Option3(2)"), QStringLiteral("txt_options")}));
}

TEST_F(SetupFormTest, AHandlerSettingAnotherControlRunsItsHandlerBeforeGoingOn)
{
    form.setChecked(QStringLiteral("Option3"), 1, true);
    // Drops the entry from selecting button 1. Below, button 1 loses its selection to button 0
    // without an entry of its own, so only two remain.
    clicks.clear();
    EXPECT_TRUE(form.setValue(QStringLiteral("chk_ShowGraphs"), -1, 1));
    EXPECT_EQ(clicks, (QStringList{QStringLiteral("chk_ShowGraphs"), QStringLiteral("Option3(0)")}));
    EXPECT_TRUE(form.isChecked(QStringLiteral("Option3"), 0));
    EXPECT_FALSE(form.isChecked(QStringLiteral("Option3"), 1));
}

TEST_F(SetupFormTest, AControlTheWindowLacksIsPassedOver)
{
    EXPECT_FALSE(form.setChecked(QStringLiteral("Option5"), 0, true));
    EXPECT_FALSE(form.setText(QStringLiteral("rankCountTextBox"), -1, QStringLiteral("3")));
    EXPECT_FALSE(form.setEnabled(QStringLiteral("cmdAnimate"), -1, true));
    // Reading a control that is not there gives an empty string, where the setters above return
    // false.
    EXPECT_EQ(form.text(QStringLiteral("rankCountTextBox")), QString());
    EXPECT_TRUE(clicks.isEmpty());
}

TEST_F(SetupFormTest, AClearedOptionArrayRunsTheHandlerOfTheSameButtonAgain)
{
    form.setChecked(QStringLiteral("Option3"), 1, true);
    // Qt does not let the selected button of an exclusive group be unchecked on its own, so the
    // array needs a call that clears it. Clearing runs no handler, but makes selecting button 1 a
    // change again, hence two equal entries.
    form.clearOptions(QStringLiteral("Option3"), 3);
    EXPECT_EQ(form.selectedIndex(QStringLiteral("Option3"), 3), -1);
    form.setChecked(QStringLiteral("Option3"), 1, true);
    EXPECT_EQ(clicks, (QStringList{QStringLiteral("Option3(1)"), QStringLiteral("Option3(1)")}));
    // Still one selection at a time afterwards.
    form.setChecked(QStringLiteral("Option3"), 2, true);
    EXPECT_EQ(form.selectedIndex(QStringLiteral("Option3"), 3), 2);
    EXPECT_FALSE(form.isChecked(QStringLiteral("Option3"), 1));
}

TEST_F(SetupFormTest, ADisabledButtonPressedFromCodeRunsItsClick)
{
    form.setEnabled(QStringLiteral("cmd_ChainpollPrevious_Close"), -1, false);
    // Qt's own click() does nothing on a disabled button, so press has to reach the handler
    // another way.
    EXPECT_TRUE(form.press(QStringLiteral("cmd_ChainpollPrevious_Close")));
    EXPECT_FALSE(form.press(QStringLiteral("cmd_History"), 3));
    EXPECT_EQ(clicks, QStringList{QStringLiteral("cmd_ChainpollPrevious_Close")});
}

TEST_F(SetupFormTest, AScrollBarTakesOnlyAValueInItsRange)
{
    EXPECT_TRUE(form.setValue(QStringLiteral("VScroll1"), -1, 280));
    // A QScrollBar by itself would cut 400 to its maximum of 360; here the value is refused and
    // 280 stays.
    EXPECT_FALSE(form.setValue(QStringLiteral("VScroll1"), -1, 400));
    EXPECT_EQ(form.value(QStringLiteral("VScroll1")), 280);
}

TEST_F(SetupFormTest, ColoursReadBackAsTheyWereSet)
{
    // The high bit is set, so this is no plain red, green and blue value, yet the same number must
    // be read back.
    const qint32 buttonFace = qint32(0x8000000F);
    EXPECT_TRUE(form.setBackColour(QStringLiteral("txt_options"), -1, 0x00FF8040));
    EXPECT_TRUE(form.setForeColour(QStringLiteral("txt_options"), -1, buttonFace));
    EXPECT_EQ(form.backColour(QStringLiteral("txt_options")), 0x00FF8040);
    EXPECT_EQ(form.foreColour(QStringLiteral("txt_options")), buttonFace);
    // The low byte is red: 0x00FF8040 splits into red 0x40, green 0x80 and blue 0xFF.
    EXPECT_EQ(colourFromValue(0x00FF8040), QColor(0x40, 0x80, 0xFF));
    EXPECT_EQ(valueFromColour(QColor(0x40, 0x80, 0xFF)), 0x00FF8040);
    EXPECT_FALSE(form.setBackColour(QStringLiteral("fra_GraphOutlineColour"), -1, 0));
}

}  // namespace
