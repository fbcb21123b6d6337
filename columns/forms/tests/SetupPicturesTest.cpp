// Draws "Vote Preferences" for a new vote on each of its eight tabs, and the save form over it,
// to PNG files for a person to look at, and checks their structure: the picture has the window's
// size, the open tab's page lies inside the tab strip and holds its controls, the buttons stand
// below the tabs. The pictures go to the "columns" picture folder.

#include "columns/ColumnsState.h"
#include "columns/NewVote.h"
#include "columns/forms/GroupSettings.h"
#include "columns/forms/VoteSetup.h"
#include "columns/forms/tests/EditorFolders.h"
#include "common/forms/common_save.h"
#include "testing/Pictures.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tallix;
using namespace tallix::columns;

namespace setup_pictures_test {

class SetupPictures : public tallix::columns::testing::EditorFolders
{
protected:
    void SetUp() override
    {
        EditorFolders::SetUp();
        if (HasFatalFailure())
            return;
        state.DialogFolder = m_folder.path();
        SetNewVoteDefaults(state.VoteDefinition);
    }
};

TEST_F(SetupPictures, EveryTabOfANewVote)
{
    VoteSetup setup(state);
    state.CurrentSetupForm = &setup;
    setup.show();
    QCoreApplication::processEvents();
    QTabWidget *tabs = setup.SSTab1();
    ASSERT_EQ(tabs->count(), 8);
    const QAbstractButton *save = setup.find<QAbstractButton>(QStringLiteral("Command1"));
    for (int tab = 0; tab < 8; ++tab) {
        SCOPED_TRACE(tab);
        tabs->setTabEnabled(tab, true);
        tabs->setCurrentIndex(tab);
        QCoreApplication::processEvents();
        const QImage picture = setup.grab().toImage();
        ASSERT_FALSE(picture.isNull());
        EXPECT_TRUE(picture.save(::tallix::testing::pictureFolder(QStringLiteral("columns"))
            + QStringLiteral("/vote-preferences-tab%1.png").arg(tab)));
        EXPECT_EQ(picture.size(), setup.size() * picture.devicePixelRatio());
        // The tab strip is inside the window and its page shows its frames (a page taller than
        // the strip scrolls): a good part of what shows is drawn.
        QWidget *page = setup.tabPage(tab);
        ASSERT_TRUE(page->isVisible());
        const QRect pageRect(tabs->mapTo(&setup, QPoint(0, 0)), tabs->size());
        EXPECT_TRUE(setup.rect().contains(pageRect));
        EXPECT_FALSE(page->childrenRect().isEmpty());
        EXPECT_FALSE(page->visibleRegion().isEmpty());
        const QImage strip = tabs->grab().toImage();
        EXPECT_GT(tallix::testing::drawnShare(strip, strip.rect()), 0.02);
        // The buttons stand outside the tab strip.
        if (save) {
            const QRect button(save->mapTo(&setup, QPoint(0, 0)), save->size());
            EXPECT_FALSE(button.intersects(pageRect));
            EXPECT_TRUE(setup.rect().contains(button));
        }
    }
    // The groups tab: five rows for five answers.
    setup.groupSettings().RefreshGroupControls(false);
    tabs->setCurrentIndex(7);
    int rows = 0;
    for (int i = 0; i < 11; ++i)
        if (auto *w = setup.find<QWidget>(QStringLiteral("chk_group"), i); w && w->isVisible())
            ++rows;
    EXPECT_EQ(rows, 5);
}

TEST_F(SetupPictures, TheSaveFormOverTheEditor)
{
    for (const char *name : {"q1.tlx", "Budget.tlx", "notes.txt"}) {
        QFile f(m_folder.path() + QLatin1Char('/') + QLatin1String(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    VoteSetup setup(state);
    setup.show();
    forms::common_save form(&setup);
    form.setPattern(QStringLiteral("*.tlx"));
    form.setFolder(m_folder.path());
    form.setProposedName(QStringLiteral("Question 4"));
    form.show();
    QCoreApplication::processEvents();
    const QImage picture = form.grab().toImage();
    ASSERT_FALSE(picture.isNull());
    EXPECT_TRUE(picture.save(
        ::tallix::testing::pictureFolder(QStringLiteral("columns")) + QStringLiteral("/save-form.png")));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Save As..."));
    EXPECT_EQ(form.file_CurDir()->count(), 2);
    EXPECT_EQ(form.txt_filename()->text(), QStringLiteral("Question 4"));
    // Name box, list and buttons inside the window, apart from each other.
    QList<QRect> parts;
    for (QWidget *w : std::initializer_list<QWidget *>{
             form.txt_filename(), form.file_CurDir(), form.OKButton(), form.CancelButton()}) {
        ASSERT_TRUE(w->isVisible());
        const QRect r(w->mapTo(&form, QPoint(0, 0)), w->size());
        EXPECT_TRUE(form.rect().contains(r));
        for (const QRect &other : parts)
            EXPECT_FALSE(r.intersects(other));
        parts << r;
    }
    EXPECT_GT(tallix::testing::drawnShare(picture, picture.rect()), 0.02);
}

}  // namespace setup_pictures_test
