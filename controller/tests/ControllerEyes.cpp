// padhost's windows as a presenter meets them: Keypad Setup, the keypad test and inventory, the
// ORBITKEY windows, the controller's own window, its notices and the makers' views.

#include "common/Files.h"
#include "common/forms/ScriptedPrompt.h"
#include "controller/ParticipantNames.h"
#include "controller/SetupMessages.h"
#include "controller/drivers/forms/frmORBITKEYsetup.h"
#include "controller/drivers/forms/frmSetAlias.h"
#include "controller/drivers/forms/tests/OrbitFormsBench.h"
#include "controller/keypadtest/InventoryFile.h"
#include "controller/keypadtest/TestBoard.h"
#include "controller/keypadtest/forms/frmInventoryOption.h"
#include "controller/keypadtest/forms/ktest.h"
#include "controller/keypadtest/tests/KeypadPorts.h"
#include "controller/receivers/MakerDebugWindow.h"
#include "controller/setup/forms/SerialDevicesWindow.h"
#include "controller/setup/tests/SetupFormBench.h"
#include "controller/tallix_controller.h"
#include "testing/PresenterEyes.h"

#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTableWidget>
#include <gtest/gtest.h>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using tallix::testing::eyes::Scene;
using namespace tallix;
using namespace tallix::controller;

namespace {

// Keypad Setup over pseudo-terminal ports, kept until the check ends.
struct SetupScene : setup::testing::SetupFormBench
{
    // No test runner drives this bench, so the constructor and destructor call SetUp and TearDown
    // themselves and the bench lives exactly as long as the scene keeps it.
    SetupScene() { SetUp(); }
    ~SetupScene() override { TearDown(); }
    // GoogleTest leaves TestBody pure virtual; without this empty body the struct could not be
    // created outside a TEST macro.
    void TestBody() override {}
};

// Opens Keypad Setup with the given number of stored ports. With 0 nothing is stored and the form
// comes up as on a new installation; otherwise the settings and the distribution are written
// first, because the form is opened on what is already there.
QWidget *keypadSetup(Scene &scene, int ports)
{
    auto *bench = scene.make<SetupScene>();
    if (ports > 0) {
        QString settings;
        for (int i = 0; i < ports; ++i) {
            // The port number is whatever the bench hands out, so the settings text has to be
            // built from it and cannot be a fixed string.
            const qint32 port = bench->addPort(setup::testing::Device::Silent);
            // Each port gets its own block of 40 keypads, so the ranges never overlap: i = 0 gives
            // 1 to 40, i = 1 gives 41 to 80 and i = 3 gives 121 to 160.
            settings += QStringLiteral("Port=%1\r\nBaseType=PRS\r\nGridLo=%2\r\nGridHi=%3\r\nDuplicate=False\r\n")
                            .arg(port)
                            .arg(1 + 40 * i)
                            .arg(40 + 40 * i);
        }
        // The settings that hold for the whole set-up follow once, after the blocks of the single
        // ports.
        settings += QStringLiteral("PopUpOn=True\r\nPopup=5\r\nHow many=12\r\nLo=1\r\nHi=60\r\nClose=1\r\n"
                                   "ClosePercent=75\r\nScrollingDisplay=True\r\n");
        bench->storeSettings(settings);
        // A saved distribution keeps its keypads the active ones: the set-up shows it.
        writeWholeFile(tallix::installFolder() + ParticipantNames::kAllocatedKeypadsName, QStringLiteral("1,2,3"));
    }
    setup::frmInit &form = bench->open();
    form.show();
    return &form;
}

TALLIX_EYES_WINDOW("padhost", "keypad-setup-new", tallix::controller::setup::frmInit, [](Scene &scene) {
    return keypadSetup(scene, 0);
});
TALLIX_EYES_WINDOW("padhost", "keypad-setup-stored-ports", tallix::controller::setup::frmInit, [](Scene &scene) {
    return keypadSetup(scene, 4);
});

// The ORBITKEY windows over simulated bases: a v3 base on COM 2 and a v4 base 7.
drivers::testing::OrbitFormsBench &orbitBench(Scene &scene)
{
    auto *f = scene.make<drivers::testing::OrbitFormsBench>();
    f->bench.addRecord(QStringLiteral("ORBITKEY"), 2, 1, 20, 0);
    f->bench.addRecord(QStringLiteral("ORBITKEY BASE V3"), 7, 1, 32, 0);
    f->v4sim.addBase(7).addKeypad(9001, 0, 2);
    f->v3sim.addBase(2).addKeypad(8001, 0, 3);
    // Comes last, when both the stored records and the simulated bases with their keypads exist
    // for the drivers to find.
    f->loadDrivers();
    return *f;
}

// Builds the programming window on the simulated bases, with the first base already chosen. Both
// catalogue entries for this window start from here, and so does the mouse test, through the
// catalogue.
drivers::frmSetAlias *programmeKeypads(Scene &scene)
{
    auto &f = orbitBench(scene);
    auto *form = scene.make<drivers::frmSetAlias>(f.context());
    auto *list = qobject_cast<QListWidget *>(form->named().find(QStringLiteral("lst_ORBITKEYComPorts")));
    // The list is filled by hand with one entry for each simulated base, the v4 base first.
    list->addItems({QStringLiteral("Base 7"), QStringLiteral("Com Port 2")});
    list->setCurrentRow(0);
    // The row has to be current before the handler is called, as the handler takes no argument
    // that would tell it which base was picked: here row 0, "Base 7".
    form->lst_ORBITKEYComPorts_Click();
    form->show();
    return form;
}

TALLIX_EYES_WINDOW("padhost", "programme-keypads", tallix::controller::drivers::frmSetAlias, [](Scene &scene) {
    return programmeKeypads(scene);
});
TALLIX_EYES_WINDOW("padhost", "programme-keypads-log", tallix::controller::drivers::frmSetAlias, [](Scene &scene) {
    drivers::frmSetAlias *form = programmeKeypads(scene);
    const QString log = scene.folder() + QStringLiteral("/LogFile.csv");
    // The file must be on disk before the button is clicked. The last row has a seven-digit
    // number, which shows how the view copes with a wider value than its neighbours.
    writeWholeFile(log, QStringLiteral("1,500\r\n2,501\r\n3,1234567\r\n"));
    form->named().setText(QStringLiteral("txt_LogFile"), log);
    // The mouse opens it, as the presenter does.
    QTest::mouseClick(qobject_cast<QPushButton *>(form->named().find(QStringLiteral("cmd_Open"))), Qt::LeftButton);
    return form;
});

TALLIX_EYES_WINDOW("padhost", "orbitkey-settings", tallix::controller::drivers::frmORBITKEYsetup, [](Scene &scene) {
    auto &f = orbitBench(scene);
    auto *form = scene.make<drivers::frmORBITKEYsetup>(f.context());
    // It shows itself, at its collapsed height, from its display timer.
    form->show();
    auto *display = form->findChild<QTimer *>(QStringLiteral("tmr_display"));
    if (display) {
        // The picture is only right once the display timer has stopped. The wait runs the event
        // loop for up to 30 seconds; a timeout is recorded as a failure, but the window is still
        // returned.
        EXPECT_TRUE(QTest::qWaitFor([display] { return !display->isActive(); }, 30000))
            << "the setup window's display timer never fired";
    }
    return form;
});

// The keypad test and inventory with their own scripted questions.
struct KeypadScene
{
    // The prompt is shared by the whole program, so the script is put in place before any form can
    // ask and is taken out again in the destructor.
    KeypadScene() { setPrompt(&script); }
    ~KeypadScene()
    {
        // The form goes first, while the script, the state and the setup dialog it was given still
        // exist. If it has already been deleted, the QPointer is null and the delete does nothing.
        delete form.data();
        setPrompt(nullptr);
        // The file name is static and would outlive the scene; left set, it would carry the
        // inventory of "inventory-collect" into the next keypad window.
        keypadtest::ktest::InventoryFile.clear();
    }
    ScriptedPrompt script;
    ControllerState state;
    QWidget setupDialog;
    QPointer<keypadtest::ktest> form;
    QString data;
};

// Opens the keypad test in one of its modes and, when a batch is given, feeds it in as if the
// receivers had just sent it. The form is handed pointers into the KeypadScene, so that object has
// to live in the scene and not on this function's stack.
QWidget *keypadTest(Scene &scene, keypadtest::TestMode mode, PortSettings ports, const QString &batch = {})
{
    auto *k = scene.make<KeypadScene>();
    k->state.ports = std::move(ports);
    k->state.installFolder = scene.folder() + QLatin1Char('/');
    k->state.names = {ParticipantName{}};
    keypadtest::KeypadTestParts parts;
    parts.state = &k->state;
    // Commands the form wants to send are dropped, as no controller runs behind this window.
    parts.queueCommand = [](const QString &) {
    };
    // The form gets a function and not the text itself, so the batch stored after opening is what
    // it reads at the next call.
    parts.data = [k] {
        return k->data;
    };
    parts.setupDialog = &k->setupDialog;
    k->form = keypadtest::OpenKeypadTest(std::move(parts), mode);
    // The form may be null, and an empty batch means that there is nothing to show. The data is
    // set before the call because ShowTestResponse takes no text of its own.
    if (k->form && !batch.isEmpty()) {
        k->data = batch;
        k->form->ShowTestResponse();
    }
    return k->form.data();
}

// Two ports of unequal size whose numbers do not join up. The second port's keypads are shifted by
// 100, so its keypad 1 counts as 101 and its keypad 40 as 140, the highest number. The total is 60
// + 40 = 100, so count and highest number differ.
PortSettings manyKeypads()
{
    PortSettings s = keypadtest::twoPorts(QStringLiteral("FLEETWOOD"));
    s.gridHi = {60, 40};
    s.offset = {0, 100};
    s.useOffsets = true;
    s.keypadCount = 100;
    s.highestKeypad = 140;
    return s;
}

TALLIX_EYES_WINDOW("padhost", "keypad-test", tallix::controller::keypadtest::ktest, [](Scene &scene) {
    return keypadTest(scene, keypadtest::TestMode::Test, keypadtest::twoPorts(),
        QStringLiteral("[1;11]\r\n[2;7]\r\n[55;2]\r\n\r\n"));
});
TALLIX_EYES_WINDOW("padhost", "inventory-distribute", tallix::controller::keypadtest::ktest, [](Scene &scene) {
    return keypadTest(scene, keypadtest::TestMode::Distribute, manyKeypads());
});
TALLIX_EYES_WINDOW("padhost", "inventory-collect", tallix::controller::keypadtest::ktest, [](Scene &scene) {
    const PortSettings ports = manyKeypads();
    // Collecting needs an earlier distribution. A board in Distribute mode hands out keypads 3 and
    // 45, and its inventory is saved to a file as the starting point.
    keypadtest::TestBoard board(ports, keypadtest::TestMode::Distribute);
    board.allocate(3, QStringLiteral("Ann"));
    board.allocate(45, QStringLiteral("Bob"));
    const QString path = scene.folder() + QStringLiteral("/collect.inv");
    writeWholeFile(path, keypadtest::FormatInventory(board.toInventory()));
    // Has to be set before the form opens, which is inside keypadTest. The KeypadScene made there
    // clears it again when the scene ends.
    keypadtest::ktest::InventoryFile = path;
    return keypadTest(scene, keypadtest::TestMode::Collect, ports, QStringLiteral("[3;1]\r\n\r\n"));
});

TALLIX_EYES_WINDOW("padhost", "inventory-function", tallix::controller::keypadtest::frmInventoryOption, [](Scene &scene) {
    auto *setupDialog = scene.make<QWidget>();
    // Closing deletes it.
    auto *form = new keypadtest::frmInventoryOption(setupDialog, [](keypadtest::TestMode) { return false; });
    // If the form has been closed by the end of the scene, it is already deleted and the guard is
    // null, so the clean-up does not delete it twice.
    QPointer<keypadtest::frmInventoryOption> guard(form);
    scene.atEnd([guard] { delete guard.data(); });
    form->show();
    return form;
});

// The controller's own window: hidden while it runs, shown as the About box and, with
// Ctrl+Shift+P, as the makers' command view.
QWidget *controllerWindow(Scene &scene, bool debug)
{
    auto *form = scene.make<tallix_controller>();
    form->show();
    // The key is sent straight to the form and handled before sendEvent returns, so the view has
    // changed by the time the window is handed back, with or without keyboard focus.
    if (debug) {
        QKeyEvent key(QEvent::KeyPress, Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
        QCoreApplication::sendEvent(form, &key);
    }
    return form;
}

TALLIX_EYES_WINDOW("padhost", "about", tallix::controller::tallix_controller, [](Scene &scene) {
    return controllerWindow(scene, false);
});
TALLIX_EYES_WINDOW("padhost", "command-view", tallix::controller::tallix_controller, [](Scene &scene) {
    return controllerWindow(scene, true);
});

// The set-up notice, with Cancel.
TALLIX_EYES_WINDOW("padhost", "setup-notice", tallix::controller::frm_MsgBox, [](Scene &scene) {
    auto *box = scene.make<frm_MsgBox>();
    box->layOut(QStringLiteral("tallix Controller"),
        QStringLiteral("The receiver on COM 3 did not answer.\r\nCheck its cable and power, then press OK to "
                       "search the ports again or Cancel to go on without it."),
        true);
    box->show();
    return box;
});

TALLIX_EYES_WINDOW("padhost", "maker-debug-view", tallix::controller::receivers::MakerDebugWindow, [](Scene &scene) {
    // The view is given a function that returns its text, so the sample report stands in for a
    // live receiver.
    auto *window = scene.make<receivers::MakerDebugWindow>(QStringLiteral("ORBITKEY BASE V3 - Base 7"), [] {
        return QStringLiteral("Base 7 on COM 4\nSession 1, channel 3\nKeypads seen: 12\nLast frame: 02 41 07 03");
    });
    window->addButton(QStringLiteral("Clear"), "cmd_Clear", [] {});
    window->show();
    return window;
});

TALLIX_EYES_WINDOW("padhost", "serial-devices", tallix::controller::setup::SerialDevicesWindow, [](Scene &scene) {
    auto *window = scene.make<setup::SerialDevicesWindow>();
    window->show();
    return window;
});

}  // namespace

// A mouse user on this screen size, in the windows as the catalogue opens them.
namespace {

// Looks a window up in the catalogue by program and name and opens it, so the tests below work on
// the same windows as the registered entries. An unknown name is recorded as a failure and gives
// null; callers must check before they use the result.
QWidget *openEntry(Scene &scene, const char *name)
{
    for (const tallix::testing::eyes::Entry &e : tallix::testing::eyes::catalogue()) {
        if (e.program == QLatin1String("padhost") && e.name == QLatin1String(name))
            return e.open(scene);
    }
    ADD_FAILURE() << "no entry " << name;
    return nullptr;
}

// The widget lies whole inside its window, and the window whole on the screen's free area.
void expectInReach(QWidget *window, QWidget *w)
{
    // A failed ASSERT leaves only this helper; the calling test goes on with its next line.
    ASSERT_TRUE(w->isVisible()) << w->objectName().toStdString();
    // The widget may sit inside nested containers, so its corner is first mapped to the window's
    // coordinates; its own position would be relative to its direct parent.
    const QRect inWindow(w->mapTo(window, QPoint(0, 0)), w->size());
    EXPECT_TRUE(window->rect().contains(inWindow)) << w->objectName().toStdString();
    // frameGeometry counts the title bar and borders, and availableGeometry leaves out task bars
    // and the like, so a window whose frame runs off the free area fails even if its contents fit.
    EXPECT_TRUE(window->screen()->availableGeometry().contains(window->frameGeometry()));
}

TEST(PadhostByMouse, TheProgrammingLogOpensFromTheWindowAndShowsTheFile)
{
    Scene scene;
    // The cast is unchecked and relies on this entry returning a frmSetAlias; a null result stays
    // null and is caught by the next line.
    auto *form = static_cast<drivers::frmSetAlias *>(openEntry(scene, "programme-keypads"));
    ASSERT_TRUE(form);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    const QString log = scene.folder() + QStringLiteral("/LogFile.csv");
    ASSERT_TRUE(writeWholeFile(log, QStringLiteral("1,500\r\n2,501\r\n")).ok);
    form->named().setText(QStringLiteral("txt_LogFile"), log);
    auto *view = qobject_cast<QPushButton *>(form->named().find(QStringLiteral("cmd_Open")));
    expectInReach(form, view);
    QTest::mouseClick(view, Qt::LeftButton);
    auto *box = qobject_cast<QPlainTextEdit *>(form->named().find(QStringLiteral("txt_LogFileContents")));
    // The file ends its lines with CR LF, while the text box returns a single line feed for each.
    EXPECT_EQ(box->toPlainText(), QStringLiteral("1,500\n2,501\n"));
    // Checked while the contents are open, since these controls belong to the opened part of the
    // window.
    for (const char *name : {"txt_LogFileContents", "cmd_SaveChanges", "cmd_Refresh", "cmd_copywithtabs", "cmd_Collapse"})
        expectInReach(form, qobject_cast<QWidget *>(form->named().find(QLatin1String(name))));
    // "<=" closes the contents again; View stays in reach.
    QTest::mouseClick(qobject_cast<QPushButton *>(form->named().find(QStringLiteral("cmd_Collapse"))), Qt::LeftButton);
    EXPECT_FALSE(box->isVisible());
    expectInReach(form, view);
}

TEST(PadhostByMouse, EveryInventoryKeypadCanBeScrolledToAndClicked)
{
    Scene scene;
    auto *form = static_cast<keypadtest::ktest *>(openEntry(scene, "inventory-distribute"));
    ASSERT_TRUE(form);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    auto *grid = form->findChild<QTableWidget *>(QStringLiteral("FlexGrid"));
    expectInReach(form, grid);
    int clicked = -1;
    int clickedColumn = -1;
    QObject::connect(grid, &QTableWidget::cellClicked, grid, [&](int r, int c) {
        clicked = r;
        clickedColumn = c;
    });
    // Without this check an empty board would skip the loop and the test would pass without one
    // click.
    ASSERT_FALSE(form->board().keypads().isEmpty());
    for (const keypadtest::BoardKeypad &k : form->board().keypads()) {
        // Puts the keypad's data line into any failure message from this pass of the loop.
        SCOPED_TRACE(k.dataLine);
        // The scroll bars bring it whole into view, as a drag of them does.
        const QModelIndex at = grid->model()->index(k.row, k.column);
        grid->scrollTo(at, QAbstractItemView::EnsureVisible);
        // visualRect answers in the viewport's coordinates, which is why both the check and the
        // click below use the viewport and not the table.
        const QRect cell = grid->visualRect(at);
        ASSERT_TRUE(grid->viewport()->rect().contains(cell));
        // Reset before each click: -1 is no valid row or column, so a click that reaches no cell
        // fails instead of matching the previous keypad's values.
        clicked = clickedColumn = -1;
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        EXPECT_EQ(clicked, k.row);
        EXPECT_EQ(clickedColumn, k.column);
        // A click may open the input box for that cell; Escape closes it so that it is not left
        // open for the next keypad.
        if (QWidget *editor = form->findChild<QLineEdit *>(QStringLiteral("txtInput")); editor && editor->isVisible())
            QTest::keyClick(editor, Qt::Key_Escape);
    }
}

}  // namespace
