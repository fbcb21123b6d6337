// Draws Keypad Setup in each shape its load can leave it in to PNG files for a person to look
// at, and checks their structure: the picture has the dialog's size, the grid shows a row per
// port and the notice shows where the shape has one. The pictures go to the "setup" picture folder.

#include "controller/setup/tests/SetupFormBench.h"
#include "testing/Pictures.h"

#include <QDir>
#include <QLabel>
#include <QTableWidget>

#include <functional>

namespace tallix::controller::setup::testing {
namespace {

// One parameter of the picture test. The arrange function prepares the bench before the dialog
// opens; the remaining fields are compared with the dialog once it is drawn.
struct ShapeCase
{
    // Becomes part of the picture's file name and of the test's name, so it must be unique and
    // hold letters and digits without spaces.
    const char *name;
    std::function<void(SetupFormBench &)> arrange;
    // Counts rows of the grid widget, which leaves out the heading row. A dialog with one port has
    // 1 here, while grid().rows() gives 2.
    int dataRows;
    bool notice;
    // A further check of the shape.
    std::function<void(frmInit &)> check;
};

// GoogleTest finds this by argument type and prints the name in failure messages instead of the
// bytes of the struct.
void PrintTo(const ShapeCase &c, std::ostream *os)
{
    *os << c.name;
}

// The arrange functions in the table are lambdas outside the class, so what they need from the
// bench is made public here.
class SetupPictures
    : public SetupFormBench
    , public ::testing::WithParamInterface<ShapeCase>
{
public:
    using SetupFormBench::addPort;
    using SetupFormBench::storeSettings;
    drivers::OrbitKeyShared &orbitKey() { return m_orbitKey; }
};

TEST_P(SetupPictures, EachLoadShapeDrawsItsRowsAndNotice)
{
    const ShapeCase &c = GetParam();
    // Must come before open(), because the load reads the ports, bases and settings that this puts
    // in place.
    c.arrange(*this);
    frmInit &form = open();
    form.show();
    // Lets pending show and layout events run, so the grab and the geometry checks below see the
    // final arrangement.
    QCoreApplication::processEvents();
    const QImage picture = form.grab().toImage();
    ASSERT_FALSE(picture.isNull());
    EXPECT_TRUE(picture.save(::tallix::testing::pictureFolder(QStringLiteral("setup"))
        + QStringLiteral("/keypad-setup-%1.png").arg(QLatin1String(c.name))));
    // The picture is measured in device pixels and the form in logical ones: at a ratio of 2, a
    // form 600 wide gives a picture 1200 wide.
    EXPECT_EQ(picture.size(), form.size() * picture.devicePixelRatio());
    EXPECT_EQ(form.gridControl()->rowCount(), c.dataRows);
    EXPECT_EQ(form.lblConfigChanged->isVisible(), c.notice);
    // The grid is drawn inside the dialog, below its top, above its buttons.
    const QRect grid(form.gridControl()->mapTo(&form, QPoint(0, 0)), form.gridControl()->size());
    EXPECT_TRUE(form.rect().contains(grid));
    // QRect::bottom() is the last row inside the rectangle, so a grid ending directly above the
    // button still passes, and an overlap of one pixel fails.
    EXPECT_LT(grid.bottom(), form.cmdOk->mapTo(&form, QPoint(0, 0)).y());
    // A shape without a further check passes nullptr, and calling an empty std::function would
    // throw.
    if (c.check)
        c.check(form);
}

// Lists two connected bases, 5001 and 5002, on the same radio channel. With sameGroup they also
// share session 1; otherwise the second gets session 2.
void twoBases(SetupPictures &b, bool sameGroup)
{
    drivers::BaseStationList &list = b.orbitKey().baseStations;
    list.bases = {drivers::BaseStationRecord{}, drivers::BaseStationRecord{}};
    list.bases[0].baseId = 5001;
    list.bases[1].baseId = 5002;
    list.bases[0].radioChannel = list.bases[1].radioChannel = 3;
    list.bases[0].session = 1;
    list.bases[1].session = sameGroup ? 1 : 2;
    // The count is a field of its own beside the vector and has to be set to match it.
    list.count = 2;
}

const ShapeCase kShapes[] = {
    {"NoSettings", [](SetupFormBench &) {}, 1, false, nullptr},
    {"Settings",
        [](SetupFormBench &b) {
            // The cast holds because the test body passes its own fixture, which is a
            // SetupPictures.
            auto &p = static_cast<SetupPictures &>(b);
            const qint32 port = p.addPort(Device::Silent);
            // This second port has no stored settings, yet it still gets a row, hence the 2 data
            // rows expected.
            p.addPort(Device::Silent);
            p.storeSettings(
                QStringLiteral("Port=%1\r\nBaseType=PRS\r\nGridLo=1\r\nGridHi=60\r\nDuplicate=False\r\n"
                               "PopUpOn=True\r\nPopup=5\r\nHow many=12\r\nLo=1\r\nHi=60\r\nClose=1\r\n"
                               "ClosePercent=75\r\nScrollingDisplay=True\r\n")
                    .arg(port));
        },
        2,
        false,
        [](frmInit &f) {
            EXPECT_EQ(f.grid().text(1, 1), QStringLiteral("PRS"));
        }},
    {"PortsChanged",
        [](SetupFormBench &b) {
            auto &p = static_cast<SetupPictures &>(b);
            p.addPort(Device::Silent);
            // The settings name port 98, not the port added above, so the notice about changed
            // ports is due.
            p.storeSettings(
                QStringLiteral("Port=98\r\nBaseType=PDK\r\nGridLo=1\r\nGridHi=60\r\nDuplicate=False\r\n"));
        },
        1,
        true,
        [](frmInit &f) {
            EXPECT_EQ(f.lblConfigChanged->text(), portsChangedText());
        }},
    {"ModemsOnly",
        [](SetupFormBench &b) {
            auto &p = static_cast<SetupPictures &>(b);
            p.addPort(Device::Modem);
            p.addPort(Device::Modem);
        },
        2,
        false,
        [](frmInit &f) {
            EXPECT_EQ(f.grid().text(1, 1), QStringLiteral("Modem (Keyboard voting)"));
        }},
    {"FleetwoodNote",
        [](SetupFormBench &b) {
            auto &p = static_cast<SetupPictures &>(b);
            const qint32 port = p.addPort(Device::Silent);
            p.storeSettings(
                QStringLiteral("Port=%1\r\nBaseType=FWSR\r\nGridLo=1\r\nGridHi=40\r\nDuplicate=False\r\n")
                    .arg(port));
        },
        1,
        true,
        [](frmInit &f) {
            EXPECT_EQ(f.lblConfigChanged->text(), fleetwoodNoteText());
        }},
    {"LinkedV3BasesAndAMissingOne",
        [](SetupFormBench &b) {
            auto &p = static_cast<SetupPictures &>(b);
            // Both bases are in one group. The settings below name 5001 but not 5002, and the
            // range 1 to 70 must still appear on the row of 5002.
            twoBases(p, true);
            p.storeSettings(QStringLiteral(
                "Port=5001\r\nBaseType=OrbitKey Base v3\r\nGridLo=1\r\nGridHi=70\r\nDuplicate=False\r\n"
                "Port=5009\r\nBaseType=OrbitKey Base v3\r\nGridLo=1\r\nGridHi=30\r\nDuplicate=False\r\n"));
        },
        3,
        false,
        [](frmInit &f) {
            // Linked bases are marked by a shared text colour. The first check rules out that both
            // match merely because neither was coloured.
            EXPECT_NE(f.grid().cell(1, 1).fore, 0);
            EXPECT_EQ(f.grid().cell(1, 1).fore, f.grid().cell(2, 1).fore);
            EXPECT_TRUE(f.grid().greyed(2, 2));
            EXPECT_EQ(f.grid().text(2, 3), QStringLiteral("70"));
            // Base 5009 is stored but not connected, so it comes after the two connected bases and
            // is marked as missing.
            EXPECT_EQ(f.grid().cell(3, 1).back, colour::kMissingBase);
        }},
    {"DarkRedPort",
        [](SetupFormBench &b) {
            // A port listed without a device behind it cannot be opened.
            CommPort ghost;
            ghost.number = 97;
            ghost.name = QStringLiteral("COM97");
            // Replaces the whole list, so the ghost is the only port and lands in row 1.
            b.m_state.commPorts = {ghost};
        },
        1,
        true,
        [](frmInit &f) {
            // The error colour fills the background of the type cell but is the text colour of the
            // port number cell.
            EXPECT_EQ(f.grid().cell(1, 1).back, colour::kPortError);
            EXPECT_EQ(f.grid().cell(1, 0).fore, colour::kPortError);
            EXPECT_EQ(f.lblConfigChanged->text(), portInitialisationText());
        }},
};

INSTANTIATE_TEST_SUITE_P(Shapes, SetupPictures, ::testing::ValuesIn(kShapes),
    [](const ::testing::TestParamInfo<ShapeCase> &info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tallix::controller::setup::testing
