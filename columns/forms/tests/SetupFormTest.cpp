#include "columns/forms/SetupForm.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace tallix::columns;

namespace {

// A window with an option-button array, a check box and a text box, each counting its handler.
class SetupFormTest : public ::testing::Test
{
protected:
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
    }

    QWidget window;
    SetupForm form;
    QStringList clicks;
};

TEST_F(SetupFormTest, ControlsSetFromCodeRunTheirHandlersOnlyOnAChange)
{
    EXPECT_TRUE(form.setChecked(QStringLiteral("Option3"), 2, true));
    EXPECT_TRUE(form.setChecked(QStringLiteral("Option3"), 2, true));  // already selected
    EXPECT_TRUE(form.setText(QStringLiteral("txt_options"), -1, QStringLiteral("5")));
    EXPECT_TRUE(form.setText(QStringLiteral("txt_options"), -1, QStringLiteral("5")));
    EXPECT_EQ(clicks, (QStringList{QStringLiteral("Option3(2)"), QStringLiteral("txt_options")}));
}

TEST_F(SetupFormTest, AHandlerSettingAnotherControlRunsItsHandlerBeforeGoingOn)
{
    form.setChecked(QStringLiteral("Option3"), 1, true);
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
    EXPECT_EQ(form.text(QStringLiteral("rankCountTextBox")), QString());
    EXPECT_TRUE(clicks.isEmpty());
}

}  // namespace
