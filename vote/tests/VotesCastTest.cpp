#include "vote/forms/vcast.h"

#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

using tallix::vote::vcast;

namespace {

TEST(VotesCastWindow, CounterKeepsItsSizeOrShrinksToFitTheWindow)
{
    vcast form;
    form.show();
    form.setCounter(QStringLiteral("12"));
    EXPECT_EQ(form.Label1()->font().pointSize(), 24);
    EXPECT_EQ(form.counter(), QStringLiteral("12"));

    form.setCounter(QString(60, QLatin1Char('W')));
    EXPECT_LT(form.Label1()->font().pointSize(), 24);
    EXPECT_LE(form.Label1()->width(), 0.9 * form.width());

    // A short caption goes back to the full size.
    form.setCounter(QStringLiteral("3"));
    EXPECT_EQ(form.Label1()->font().pointSize(), 24);
}

TEST(VotesCastWindow, ClicksAndKeysReachTheRun)
{
    vcast form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Voting..."));
    int clicks = 0;
    QList<int> keys;
    QString typed;
    form.clicked = [&] {
        ++clicks;
    };
    form.keyInput = [&](int key, const QString &text) {
        keys << key;
        typed += text;
    };
    form.show();
    QTest::mouseClick(form.Label1(), Qt::LeftButton);
    QTest::mouseClick(form.lbl_VcastText(), Qt::LeftButton);
    QTest::mouseClick(&form, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(clicks, 3);

    QTest::keyClick(&form, Qt::Key_Return);
    QTest::keyClick(&form, Qt::Key_G);
    EXPECT_EQ(keys, (QList<int>{Qt::Key_Return, Qt::Key_G}));
    EXPECT_EQ(typed, QStringLiteral("\rg"));
}

}  // namespace
