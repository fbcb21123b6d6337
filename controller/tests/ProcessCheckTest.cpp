/*
 * Tests the form that looks for a running program by name and the form whose timer ends the
 * controller. Check4Process normalises the wanted name, puts it into the form's text field and
 * compares it with the process list; listHolds and ProcessFileName are the static steps behind
 * that, tested here on fixed names.
 */
#include "controller/frm_CloseController.h"
#include "controller/frm_EnumProcesses.h"
#include "platform/system/Wait.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace tallix::controller {
namespace {

// The test program itself is the one process certain to be running, whatever the machine.
QString ownName()
{
    return QFileInfo(QCoreApplication::applicationFilePath()).fileName();
}

TEST(ProcessCheck, FindsARunningProgramByAnySpelling)
{
    frm_EnumProcesses form;
    const QString name = ownName();
    for (const QString &spelling :
        {name, name.toUpper(), name + QStringLiteral(".exe"), name.toUpper() + ".EXE"})
        EXPECT_TRUE(form.Check4Process(spelling)) << spelling.toStdString();
    EXPECT_FALSE(form.Check4Process(QStringLiteral("no_such_program_here")));
    EXPECT_FALSE(form.processList().isEmpty());
}

// The field shows the name as it is searched for: upper case, with .EXE added only if it is not
// there yet.
TEST(ProcessCheck, NameEndingInExeGetsNothingAppended)
{
    frm_EnumProcesses form;
    form.Check4Process(QStringLiteral("deckmaker.exe"));
    EXPECT_EQ(form.findChild<QLineEdit *>(QStringLiteral("txt_AppToCheckFor"))->text(),
        QStringLiteral("DECKMAKER.EXE"));
    form.Check4Process(QStringLiteral("vote"));
    EXPECT_EQ(
        form.findChild<QLineEdit *>(QStringLiteral("txt_AppToCheckFor"))->text(), QStringLiteral("VOTE.EXE"));
}

TEST(ProcessCheck, UnreadableNamesMatchNothing)
{
    // A process listed as unknown must not match a program that happens to have that name.
    EXPECT_FALSE(frm_EnumProcesses::listHolds({QStringLiteral("unknown")}, QStringLiteral("UNKNOWN.EXE")));
    EXPECT_TRUE(frm_EnumProcesses::listHolds({QStringLiteral("Vote")}, QStringLiteral("VOTE.EXE")));
    EXPECT_TRUE(frm_EnumProcesses::listHolds({QStringLiteral("vote.exe")}, QStringLiteral("VOTE.EXE")));
    // Names are compared whole, so vote is not found inside voter.
    EXPECT_FALSE(frm_EnumProcesses::listHolds({QStringLiteral("voter")}, QStringLiteral("VOTE.EXE")));
    EXPECT_EQ(frm_EnumProcesses::ProcessFileName(QStringLiteral(" C:\\tallix\\vote.exe ")),
        QStringLiteral("vote.exe"));
    EXPECT_EQ(frm_EnumProcesses::ProcessFileName(QStringLiteral("/opt/tallix/vote")), QStringLiteral("vote"));
    // The name ends at the first null character; what follows it is dropped.
    EXPECT_EQ(frm_EnumProcesses::ProcessFileName(QStringLiteral("vote") + QChar(0) + QStringLiteral("junk")),
        QStringLiteral("vote"));
}

TEST(ProcessCheck, SearchButtonShowsTheResult)
{
    frm_EnumProcesses form;
    auto *wanted = form.findChild<QLineEdit *>(QStringLiteral("txt_AppToCheckFor"));
    auto *button = form.findChild<QPushButton *>(QStringLiteral("cmd_CheckForProcess"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), QStringLiteral("Search"));
    wanted->setText(ownName());
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(
        form.findChild<QLineEdit *>(QStringLiteral("txt_Result"))->text(), QStringLiteral("Process = True"));
}

TEST(CloseController, TimerEndsTheProgramOnItsFirstTick)
{
    int ends = 0;
    frm_CloseController form([&] { ++ends; });
    EXPECT_FALSE(form.closeTimer().isActive());
    EXPECT_EQ(form.closeTimer().interval(), 100);
    form.closeTimer().start();
    EXPECT_TRUE(waitUntil([&] { return ends > 0; }, 5000));
    // 250 ms leaves room for two more ticks of the 100 ms timer, so a timer that kept running
    // would raise the count above 1.
    pumpFor(250);
    EXPECT_EQ(ends, 1);
}

}  // namespace
}  // namespace tallix::controller
