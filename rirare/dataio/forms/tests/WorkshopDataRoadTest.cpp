// The results roads of the workshop program over slidehost and padhost: its File > Data menu
// walked with the keys (Alt+F, D, arrows, Enter), its dialogs answered with their own keys.
#include "common/Files.h"
#include "platform/system/Wait.h"
#include "platform/workbook/Workbook.h"
#include "rirare/itemlist/forms/xyVote.h"
#include "rirare/prefs/forms/runningOrderFrm.h"
#include "rirare/voterun/forms/Rirare.h"
#include "rirare/voterun/tests/RirareSuite.h"
#include "testing/Repeat.h"
#include "testing/ScopedPrompt.h"

#include <QApplication>
#include <QDir>
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <functional>

namespace tallix::rirare {
namespace {

using testing::RirareSuite;

class WorkshopDataRoad : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(r.startEditing());
        const auto line = [this](const QString &process, const QString &vote, const QString &answers) {
            return QStringLiteral("\"%1/%2%3\",3,3,\"%4\",\"10:00:00\",\"18/12/2026\",\"\",\"\"\r\n")
                .arg(r.suite.talk.path(), process, vote, answers);
        };
        theirs = line(QStringLiteral("myrisks.mtx"), QStringLiteral("1C1"), QStringLiteral("3;3;3;"));
        // The other process's line first: a vote's last line counts.
        ASSERT_TRUE(writeWholeFile(r.file(QStringLiteral("votes.rec")),
            theirs + line(QStringLiteral("risks.mtx"), QStringLiteral("1C1"), QStringLiteral("1;2;3;"))
                + line(QStringLiteral("risks.mtx"), QStringLiteral("2C1"), QStringLiteral("2;X;-;")))
                        .ok);
        rirare.exitProgram = [this](int) { ++ends; };
        rirare.Main(QStringLiteral("risks.mtx,Setup"));
        list = rirare.listWindow();
        ASSERT_TRUE(list);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(list, 30000));
    }

    // Runs the script on the dialog of that name once it is up modally.
    void whenShown(const QString &name, std::function<void(QDialog &)> script)
    {
        auto *timer = new QTimer(list);
        timer->setInterval(20);
        QObject::connect(timer, &QTimer::timeout, timer, [timer, name, script] {
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (!dialog || dialog->objectName() != name || !dialog->isVisible())
                return;
            timer->stop();
            timer->deleteLater();
            script(*dialog);
        });
        timer->start();
    }
    // The File menu's entry of that mnemonic, by the keyboard.
    void fileMenu(Qt::Key mnemonic)
    {
        list->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(list, 30000));
        QTest::keyClick(list, Qt::Key_F, Qt::AltModifier);
        auto *file = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        ASSERT_TRUE(file);
        QTest::keyClick(file, mnemonic);
    }
    // File > Data > the entry, by the keyboard.
    void dataMenu(const QString &entry)
    {
        fileMenu(Qt::Key_D);
        auto *data = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        ASSERT_TRUE(data && data->objectName() == QStringLiteral("dataMenu"));
        for (int i = 0; i < 10 && !(data->activeAction() && data->activeAction()->text() == entry); ++i)
            QTest::keyClick(data, Qt::Key_Down);
        ASSERT_TRUE(data->activeAction() && data->activeAction()->text() == entry);
        QTest::keyClick(data, Qt::Key_Return);
    }

    RirareSuite r;
    tallix::testing::ScopedPrompt prompt;
    Rirare rirare;
    int ends = 0;
    xyVote *list = nullptr;
    QString theirs;
};

// Both exports write the process's results where the dialog proposes; Clear without a backup then
// takes this process's lines only, and a second Clear finds nothing more.
TEST_F(WorkshopDataRoad, ExportBothWaysThenClearThisProcessOnly)
{
    bool shown = false;
    whenShown(QStringLiteral("dataExport"), [&](QDialog &dialog) {
        shown = true;
        auto *name = dialog.findChild<QLineEdit *>(QStringLiteral("txtFileName"));
        ASSERT_TRUE(name);
        EXPECT_EQ(name->text(), r.file(QStringLiteral("risks")));
        QTest::keyClick(name, Qt::Key_Return);
    });
    prompt.answerMsgBox(MsgResult::Ok, QStringLiteral("Data export to *risks.csv completed."));
    dataMenu(QStringLiteral("Export to CSV"));
    EXPECT_TRUE(shown);
    const QStringList csv = readWholeFile(r.file(QStringLiteral("risks.csv"))).text.split(QStringLiteral("\r\n"));
    ASSERT_GT(csv.size(), 3);
    EXPECT_TRUE(csv.first().startsWith(QStringLiteral("\"Organisation Name: "))) << csv.first().toStdString();
    // Each item's row ends with the keypads' answers.
    const auto rowOf = [&](const QString &item) {
        for (const QString &row : csv)
            if (row.startsWith(QStringLiteral("\"%1\",\"1st assessment\",").arg(item)))
                return row;
        return QString();
    };
    EXPECT_TRUE(rowOf(QStringLiteral("A Pump failure")).endsWith(QStringLiteral(",1,2,3")))
        << csv.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(rowOf(QStringLiteral("B Fire in store")).endsWith(QStringLiteral(",2,X")))
        << csv.join(QLatin1Char('\n')).toStdString();

    shown = false;
    whenShown(QStringLiteral("dataExport"), [&](QDialog &dialog) {
        shown = true;
        QTest::keyClick(dialog.findChild<QLineEdit *>(QStringLiteral("txtFileName")), Qt::Key_Return);
    });
    dataMenu(QStringLiteral("Export to Excel"));
    EXPECT_TRUE(shown);
    const auto book = workbook::Workbook::Open(r.file(QStringLiteral("risks.xlsx")));
    ASSERT_TRUE(book);
    EXPECT_TRUE(book->Worksheets(1)->Range("A1").Value().toString().startsWith(QStringLiteral("Date of event:")));
    // The keypads' sheet: the first item with its three answers.
    workbook::Worksheet &keypads = *book->Worksheets(2);
    EXPECT_EQ(keypads.Range("A1").Value().toString(), QStringLiteral("A: Pump failure"));
    EXPECT_EQ(keypads.Range("C3").Value(), QVariant(1.0));
    EXPECT_EQ(keypads.Range("D3").Value(), QVariant(2.0));
    EXPECT_EQ(keypads.Range("E3").Value(), QVariant(3.0));

    // Clear: live data ticked, the backup unticked, OK; the deletion confirmed.
    whenShown(QStringLiteral("clearData"), [](QDialog &dialog) {
        auto *live = dialog.findChild<QCheckBox *>(QStringLiteral("Check1_0"));
        auto *backup = dialog.findChild<QCheckBox *>(QStringLiteral("chk_MakeABackup"));
        // A mnemonic clicks its box a moment later, as a click would show, and only while the
        // dialog is the active window, which another window can take from it meanwhile: the key
        // goes again while its box stays as it was. A dialog left open would hold the test in its
        // modal loop: it fails and is closed.
        const auto mnemonic = [&dialog](Qt::Key key, const std::function<bool()> &done) {
            return tallix::testing::repeatUntil(
                [&] {
                    dialog.activateWindow();
                    if (QTest::qWaitForWindowActive(&dialog, 5000) && !done())
                        QTest::keyClick(&dialog, key, Qt::AltModifier);
                },
                done, 60000, 5000);
        };
        if (!mnemonic(Qt::Key_L, [&] { return live->isChecked() && backup->isEnabled(); })
            || !mnemonic(Qt::Key_B, [&] { return !backup->isChecked(); })) {
            ADD_FAILURE() << "the clear dialog's boxes did not take their keys";
            dialog.reject();
            return;
        }
        QTest::keyClick(dialog.focusWidget() ? dialog.focusWidget() : &dialog, Qt::Key_Return);
    });
    prompt.answerMsgBox(MsgResult::Yes, QStringLiteral("This will delete all live data for this process.*"));
    dataMenu(QStringLiteral("Clear"));
    // The lines left stay as they were written.
    EXPECT_EQ(readWholeFile(r.file(QStringLiteral("votes.rec"))).text, theirs);
    EXPECT_FALSE(QFile::exists(r.file(QStringLiteral("backup.rec"))));
    EXPECT_EQ(rirare.process().run.currentItem, 0);
}

// File > Export item list to a new process file: the copy opens with the list's items, and the open
// process stays as it was.
TEST_F(WorkshopDataRoad, TheListExportedToANewProcessHasItsItemsAndLeavesTheOpenOne)
{
    const QByteArray before = readWholeBytes(r.file(QStringLiteral("risks.mtx"))).value_or(QByteArray());
    const QString copy = r.file(QStringLiteral("copy.mtx"));
    bool shown = false;
    whenShown(QStringLiteral("listExport"), [&](QDialog &dialog) {
        shown = true;
        // Its button's key works only while the dialog is the active window, which another
        // window of the program can take from it meanwhile: the key goes again until the
        // dialog is done. One left open would hold the test in its modal loop: it fails and is
        // closed.
        const bool done = waitUntil(
            [&] {
                dialog.activateWindow();
                if (QTest::qWaitForWindowActive(&dialog, 5000))
                    QTest::keyClick(&dialog, Qt::Key_X, Qt::AltModifier);
                return !dialog.isVisible();
            },
            60000, 10);
        if (!done) {
            ADD_FAILURE() << "the export dialog never took Alt+X";
            dialog.reject();
        }
    });
    prompt.answerMsgBox(MsgResult::Yes, QStringLiteral("This will export the entire list. Would you like to continue?"))
        .answerSaveFile(copy)
        .answerMsgBox(MsgResult::Ok, QStringLiteral("List exported to: *copy.mtx"));
    fileMenu(Qt::Key_E);
    ASSERT_TRUE(waitUntil([&] { return shown && prompt.pendingAnswers() == 0; }, 30000));
    RirareProcess exported;
    ASSERT_EQ(loadProcessFile(exported, copy, LoadHooks()), LoadResult::Loaded);
    QStringList texts;
    for (const RiskItem &item : exported.items)
        texts << item.text;
    QStringList open;
    for (const RiskItem &item : rirare.process().items)
        open << item.text;
    EXPECT_EQ(texts, open);
    EXPECT_EQ(texts.size(), 3);
    EXPECT_EQ(readWholeBytes(r.file(QStringLiteral("risks.mtx"))).value_or(QByteArray()), before);
    EXPECT_EQ(rirare.process().processPath, r.file(QStringLiteral("risks.mtx")));
    EXPECT_EQ(list->windowTitle(), QStringLiteral("tallix matrix: risks"));
}

// Ctrl+P on the list brings up the Preferences; a choice ticked there is the process's after OK.
TEST_F(WorkshopDataRoad, PreferencesFromTheListStoreTheirChoiceOnOk)
{
    ASSERT_FALSE(rirare.process().useZeroForAbstain);
    list->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(list, 30000));
    QTest::keyClick(list, Qt::Key_P, Qt::ControlModifier);
    runningOrderFrm *preferences = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *p = qobject_cast<runningOrderFrm *>(w); p && p->isVisible())
                    preferences = p;
            return preferences != nullptr;
        },
        10000));
    EXPECT_EQ(preferences->windowTitle(), QStringLiteral("Preferences"));
    QCheckBox *abstain = preferences->tabs().opt_abstain;
    // The page holding the box, picked as a click on its tab would.
    QTabWidget *pages = preferences->tabs().SSTab1;
    for (int i = 0; i < pages->count(); ++i)
        if (pages->widget(i)->isAncestorOf(abstain))
            pages->setCurrentIndex(i);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(preferences, 30000));
    QTest::mouseClick(abstain, Qt::LeftButton, {}, QPoint(6, abstain->height() / 2));
    ASSERT_TRUE(abstain->isChecked());
    preferences->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(preferences, 30000));
    QTest::keyClick(preferences, Qt::Key_O, Qt::AltModifier);
    EXPECT_TRUE(waitUntil([&] { return !preferences->isVisible(); }, 30000));
    EXPECT_TRUE(rirare.process().useZeroForAbstain);
}

}  // namespace
}  // namespace tallix::rirare
