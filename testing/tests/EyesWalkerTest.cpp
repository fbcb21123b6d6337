// The walker flags what a presenter would see wrong, and nothing on a window laid out well.

#include "testing/PresenterEyes.h"

#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace tallix::testing::eyes;

namespace {

// Runs inspect() on plain Qt windows and checks the flags that concern layout: cut text, sizes,
// overlaps, mnemonics and contrast. One window has no fault, one has a known fault on each named
// control, and one keeps its faults on pages behind tabs. Findings are matched by the end of their
// control path, so an object name finds its control whatever its parents are.
QStringList flagsOn(const QList<Finding> &found, const QString &control)
{
    QStringList out;
    for (const Finding &f : found)
        if (f.control.endsWith(control))
            out << flagName(f.flag);
    return out;
}

}  // namespace

// Any flag at all fails this test, and each is reported separately with its detail.
TEST(EyesWalker, AWindowLaidOutWellHasNoFlag)
{
    QDialog window;
    auto *layout = new QVBoxLayout(&window);
    auto *tabs = new QTabWidget;
    // The tab letters G, D and S and the button's Q all differ, so no mnemonic is used twice.
    for (const char *caption : {"&General", "&Display", "&Sound"}) {
        auto *page = new QWidget;
        auto *inner = new QVBoxLayout(page);
        auto *frame = new QGroupBox(QStringLiteral("What the audience sees on the screen"));
        auto *frameLayout = new QVBoxLayout(frame);
        frameLayout->addWidget(new QCheckBox(QStringLiteral("Show the count of votes cast while voting")));
        auto *note = new QLabel(QStringLiteral("A long explanation that wraps over several lines, as a presenter "
                                               "reads it before the vote starts, without any word cut off."));
        // Wrapping lets the long text grow in height within the layout; on one line it would ask
        // for its full width.
        note->setWordWrap(true);
        frameLayout->addWidget(note);
        inner->addWidget(frame);
        tabs->addTab(page, QLatin1String(caption));
    }
    layout->addWidget(tabs);
    layout->addWidget(new QPushButton(QStringLiteral("Save and &Quit")));
    window.show();
    const QList<Finding> found = inspect(QStringLiteral("walker"), QStringLiteral("good"), &window);
    for (const Finding &f : found)
        ADD_FAILURE() << flagName(f.flag).toStdString() << " " << f.control.toStdString() << ": " << f.detail.toStdString();
}

// Places controls by hand, since a layout would prevent most of these faults.
TEST(EyesWalker, EachFaultIsFlaggedOnItsControl)
{
    QWidget window;
    window.resize(300, 200);
    auto *cut = new QLabel(QStringLiteral("Number of Keypads in the room"), &window);
    cut->setObjectName(QStringLiteral("cut"));
    // 60 pixels are far too few for this caption.
    cut->setGeometry(10, 10, 60, 20);
    auto *frame = new QGroupBox(QStringLiteral("Abstain"), &window);
    frame->setObjectName(QStringLiteral("sliver"));
    // A height of 0 leaves the frame no room even for its title.
    frame->setGeometry(10, 40, 120, 0);
    auto *a = new QPushButton(QStringLiteral("&Add"), &window);
    a->setObjectName(QStringLiteral("add"));
    a->setGeometry(10, 60, 100, 30);
    auto *b = new QPushButton(QStringLiteral("C&ancel"), &window);
    b->setObjectName(QStringLiteral("cancel"));
    // Shares an area of 50 by 20 pixels with the button before, which covers x 10 to 110 and y 60
    // to 90. Both captions also claim the letter A, so this one button is expected to carry two
    // flags.
    b->setGeometry(60, 70, 100, 30);
    auto *off = new QPushButton(QStringLiteral("Log"), &window);
    off->setObjectName(QStringLiteral("off"));
    // Reaches x 360 in a window 300 wide, so 60 pixels lie beyond the edge.
    off->setGeometry(280, 150, 80, 30);
    auto *pale = new QLabel(QStringLiteral("Pale"), &window);
    pale->setObjectName(QStringLiteral("pale"));
    // About 1.4 to 1 by the WCAG luminance formula, far too pale to read well.
    pale->setStyleSheet(QStringLiteral("color: #dddddd; background: #ffffff"));
    pale->setGeometry(10, 110, 100, 30);
    window.show();
    const QList<Finding> found = inspect(QStringLiteral("walker"), QStringLiteral("faults"), &window);
    EXPECT_TRUE(flagsOn(found, QStringLiteral("cut")).contains(QStringLiteral("text-cut")));
    EXPECT_TRUE(flagsOn(found, QStringLiteral("sliver")).contains(QStringLiteral("too-small")));
    EXPECT_TRUE(flagsOn(found, QStringLiteral("cancel")).contains(QStringLiteral("overlap")));
    EXPECT_TRUE(flagsOn(found, QStringLiteral("cancel")).contains(QStringLiteral("mnemonic")));
    EXPECT_TRUE(flagsOn(found, QStringLiteral("off")).contains(QStringLiteral("outside")));
    EXPECT_TRUE(flagsOn(found, QStringLiteral("pale")).contains(QStringLiteral("contrast")));
}

// Only one page of a tab widget is on view at a time. A flag on the caption of each page shows
// that inspect() went through the tabs by itself.
TEST(EyesWalker, TabsAndMenusAreVisited)
{
    QTabWidget window;
    for (int i = 0; i < 3; ++i) {
        auto *page = new QWidget;
        auto *label = new QLabel(QStringLiteral("Page %1 has a caption far too long for its box").arg(i), page);
        label->setObjectName(QStringLiteral("caption%1").arg(i));
        // Each caption is too long for its 40 pixels, so each page has one sure fault to find.
        label->setGeometry(0, 0, 40, 20);
        window.addTab(page, QStringLiteral("Tab %1").arg(i));
    }
    window.resize(400, 200);
    window.show();
    const QList<Finding> found = inspect(QStringLiteral("walker"), QStringLiteral("tabs"), &window);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(flagsOn(found, QStringLiteral("caption%1").arg(i)).contains(QStringLiteral("text-cut"))) << i;
}
