#include "common/Files.h"
#include "controller/keypadtest/InventoryFile.h"
#include "controller/tests/PadhostFleetwood.h"
#include "testing/SendKeysText.h"

#include <QElapsedTimer>
#include <QImage>

namespace {

using tallix::controller::keypadtest::InventoryCell;
using tallix::controller::keypadtest::InventoryRead;
using tallix::controller::keypadtest::ParseInventory;
using tallix::controller::testing::PadhostWithFleetwood;
using tallix::ppt::testing::waitFor;
using tallix::testing::literalKeys;
namespace desk = tallix::desk;
namespace kt = tallix::controller::keypadtest;

const QString kSetup = QStringLiteral("Keypad Setup");
const QString kChoice = QStringLiteral(" Inventory Function");
const QString kInventory = QStringLiteral("tallix Keypad Inventory*");

using tallix::controller::testing::fleetwoodKey;
using tallix::controller::testing::windowReady;

QString deskTitles()
{
    QStringList titles;
    for (const desk::WindowInfo &w : desk::windows())
        titles << w.title + (w.visible ? QStringLiteral("+") : QStringLiteral("-"));
    return titles.join(QLatin1Char('|'));
}

// Keys for a window that is open or about to open; false when it never showed.
bool answer(const QString &title, const QString &keys)
{
    if (!waitFor([&] { return windowReady(title); }, 30000)) {
        ADD_FAILURE() << title.toStdString() << " not shown among " << deskTitles().toStdString();
        return false;
    }
    const bool sent = desk::sendKeys(desk::findWindowExact(title)->handle, keys);
    EXPECT_TRUE(sent) << title.toStdString() << " took no keys among " << deskTitles().toStdString();
    return sent;
}

// A window's picture once the animated press of a button's mnemonic is over: changed from
// `before` and the same in two pictures the window drew at least 300 ms apart.
bool settled(qint64 window, const QImage &before)
{
    QImage last;
    QElapsedTimer since;
    return waitFor(
        [&] {
            const QImage now = desk::grabWindow(window);
            if (now.isNull() || now == before) {
                last = QImage();
                return false;
            }
            if (last.isNull() || now != last) {
                last = now;
                since.start();
                return false;
            }
            return since.elapsed() >= 300;
        },
        20000);
}

// The bounds of the pixels of a colour in a window's picture; empty when there are none.
QRect colouredArea(const QImage &picture, QRgb colour)
{
    QRect area;
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if ((line[x] & 0xffffff) == (colour & 0xffffff))
                area |= QRect(x, y, 1, 1);
        }
    }
    return area;
}

// The inventory's keypad cells in the file: keypad text -> back colour, and the names beside them.
struct Saved
{
    QMap<QString, qint32> keypads;
    QStringList names;
};

Saved savedInventory(const QString &path)
{
    Saved saved;
    const InventoryRead read = ParseInventory(tallix::readWholeFile(path).text);
    if (!read.ok)
        return saved;
    QMap<std::pair<int, int>, QString> texts;
    for (const InventoryCell &c : read.data.cells)
        texts.insert({c.row, c.column}, c.text);
    for (const InventoryCell &c : read.data.cells) {
        if (c.back != kt::kOleAllocated && c.back != kt::kOleCollected)
            continue;
        saved.keypads.insert(c.text, c.back);
        const QString name = texts.value({c.row, c.column + 1});
        if (!name.isEmpty())
            saved.names << name;
    }
    return saved;
}

// The operator's whole round with real windows answered through the desk: a distribution of two
// named keypads saved with the options that make them the active keypads and their names the
// participant names, then a collection of the same file that ticks one off by its press and the
// other by a click on its cell.
class PadhostInventoryRound : public PadhostWithFleetwood
{
protected:
    void SetUp() override
    {
        // Message boxes and file dialogs are windows on the desk, also offscreen.
        qputenv("TALLIX_PROMPTS", "windows");
        PadhostWithFleetwood::SetUp();
    }
    void TearDown() override
    {
        PadhostWithFleetwood::TearDown();
        qunsetenv("TALLIX_PROMPTS");
    }

    // Opens the inventory from Keypad Setup with the choice's row (0 distribute, 1 collect).
    qint64 openInventory(const QString &choiceKeys)
    {
        m_votesStarted = m_pty.received().count("RSA");
        EXPECT_TRUE(answer(kSetup, QStringLiteral("%i"))) << "Keypad Setup is not shown";
        EXPECT_TRUE(answer(kChoice, choiceKeys)) << "the choice did not open";
        EXPECT_TRUE(waitFor([] { return desk::findWindowLike(kInventory).has_value(); }, 30000))
            << "the inventory window did not open";
        // The window starts a test vote of its own.
        EXPECT_TRUE(waitFor([&] { return m_pty.received().count("RSA") > m_votesStarted; }, 20000))
            << m_pty.received().toStdString();
        const std::optional<desk::WindowInfo> w = desk::findWindowLike(kInventory);
        return w ? w->handle : 0;
    }

    // A keypad presses until the window has taken the press and emptied the data item again.
    bool press(int keypad, char key)
    {
        const QString line = QStringLiteral("[%1;").arg(keypad);
        m_texts.clear();
        QElapsedTimer sinceSent;
        const bool heard = waitFor(
            [&] {
                if (!sinceSent.isValid() || sinceSent.elapsed() > 1000) {
                    m_pty.send(fleetwoodKey(keypad, key));
                    sinceSent.start();
                }
                return dataHeld(line);
            },
            20000);
        return heard && waitFor([&] { return !m_texts.isEmpty() && m_texts.last().isEmpty(); }, 20000);
    }

    static QString activeKeypads()
    {
        return tallix::readWholeFile(tallix::installFolder() + QStringLiteral("ActiveKeypads.dat")).text;
    }

    qsizetype m_votesStarted = 0;
};

TEST_F(PadhostInventoryRound, DistributeSaveCollectAndNames)
{
    const QString file = tallix::installFolder() + QStringLiteral("data/doors.inv");
    ASSERT_EQ(m_client.linkExecute(QStringLiteral("INIT")), tallix::dde::DdeError::None);
    ASSERT_TRUE(waitFor([] { return windowReady(kSetup); }, 60000)) << "Keypad Setup did not load";

    // Distribute (Continue is the default button): each pressed keypad opens its name box.
    qint64 window = openInventory(QStringLiteral("{ENTER}"));
    ASSERT_NE(window, 0);
    ASSERT_TRUE(press(1, '2')) << m_texts.join('|').toStdString();
    ASSERT_TRUE(desk::sendKeys(window, QStringLiteral("Ann{ENTER}")));
    ASSERT_TRUE(press(2, '5')) << m_texts.join('|').toStdString();
    ASSERT_TRUE(desk::sendKeys(window, QStringLiteral("Bob{ENTER}")));
    // The names become the participant names, the keypads the active ones.
    for (const QString &keys : {QStringLiteral("%n"), QStringLiteral("%k")}) {
        const QImage before = desk::grabWindow(window);
        ASSERT_TRUE(desk::sendKeys(window, keys));
        ASSERT_TRUE(settled(window, before)) << keys.toStdString() << " changed nothing";
    }

    // Exit asks to save; the save dialog takes the file's name.
    ASSERT_TRUE(desk::sendKeys(window, QStringLiteral("%x")));
    ASSERT_TRUE(answer(QStringLiteral("Save Changes"), QStringLiteral("%y"))) << "no question on closing";
    ASSERT_TRUE(answer(
        QStringLiteral("Save As"), QStringLiteral("^a") + literalKeys(file) + QStringLiteral("{ENTER}")))
        << "no save dialog";
    ASSERT_TRUE(waitFor([] { return !desk::findWindowLike(kInventory).has_value(); }, 30000))
        << "the inventory window stayed open";
    ASSERT_TRUE(waitFor([] { return windowReady(kSetup); }, 20000)) << "Keypad Setup did not come back";
    Saved saved = savedInventory(file);
    EXPECT_EQ(saved.keypads,
        (QMap<QString, qint32>{
            {QStringLiteral("1"), kt::kOleAllocated}, {QStringLiteral("2"), kt::kOleAllocated}}));
    EXPECT_EQ(saved.names, (QStringList{QStringLiteral("Ann"), QStringLiteral("Bob")}));
    EXPECT_EQ(activeKeypads(), QStringLiteral("1,2"));

    // Collect reopens the file and starts a test vote; keypad 2's press ticks it off.
    window = openInventory(QStringLiteral("{DOWN}{ENTER}"));
    ASSERT_NE(window, 0);
    EXPECT_TRUE(
        waitFor([] { return desk::findWindowLike(QStringLiteral("*doors.inv*")).has_value(); }, 20000))
        << deskTitles().toStdString();
    ASSERT_TRUE(press(2, '1')) << m_texts.join('|').toStdString();
    // Keypad 1 is ticked off by a click on its cell, the one left in the allocated colour.
    QRect remaining;
    ASSERT_TRUE(waitFor(
        [&] {
            remaining = colouredArea(desk::grabWindow(window), kt::kAllocatedColour);
            // One cell is wider than high, two of them one above the other are not.
            return remaining.height() > 4 && remaining.height() < remaining.width();
        },
        20000))
        << "no single allocated cell";
    ASSERT_TRUE(desk::clickWindow(window, remaining.center()));
    EXPECT_TRUE(waitFor(
        [&] { return colouredArea(desk::grabWindow(window), kt::kAllocatedColour).isEmpty(); }, 20000))
        << "the click did not tick the keypad off";
    ASSERT_TRUE(desk::sendKeys(window, QStringLiteral("%x")));
    ASSERT_TRUE(answer(QStringLiteral("Save Changes"), QStringLiteral("%y")));
    ASSERT_TRUE(answer(QStringLiteral("Save As"), QStringLiteral("{ENTER}")));
    ASSERT_TRUE(answer(QStringLiteral("Confirm File Replace"), QStringLiteral("%y")));
    ASSERT_TRUE(waitFor([] { return !desk::findWindowLike(kInventory).has_value(); }, 30000));
    saved = savedInventory(file);
    EXPECT_EQ(saved.keypads,
        (QMap<QString, qint32>{
            {QStringLiteral("1"), kt::kOleCollected}, {QStringLiteral("2"), kt::kOleCollected}}));

    // Closing Keypad Setup rewrites the active keypads from the settings: the allocated stay.
    ASSERT_TRUE(answer(kSetup, QStringLiteral("{ESC}")));
    ASSERT_TRUE(waitFor([] { return !desk::findWindowExact(kSetup).has_value(); }, 30000));
    EXPECT_EQ(activeKeypads(), QStringLiteral("1,2"));

    const QString names = ask(QStringLiteral("GetNames"));
    EXPECT_TRUE(names.startsWith(QStringLiteral("StartListOfNames"))) << names.toStdString();
    EXPECT_EQ(names.count(QStringLiteral("Ann")), 1) << names.toStdString();
    EXPECT_EQ(names.count(QStringLiteral("Bob")), 1) << names.toStdString();
    EXPECT_EQ(m_padhost.state(), QProcess::Running);
}

}  // namespace
