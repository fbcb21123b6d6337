// Which window a box or dialog of the widget prompt stands over, and the font dialog's choice of
// what it lists.
#include "common/forms/ChooserPrompt.h"
#include "common/tests/WhenShown.h"
#include "testing/BitmapFont.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFontDialog>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <utility>

using tallix::Msg;
using tallix::MsgResult;

namespace {

class PromptOwner : public ::testing::Test
{
protected:
    ~PromptOwner() override { tallix::setPromptOwner(nullptr); }

    // Once a modal dialog is up: look is told it.
    static void whenShown(std::function<void(QWidget *)> look) { tallix::testing::whenModalShown(look); }

    tallix::WidgetPrompt m_prompt;
};

// With no active window (as right after another box closed) a box stands over the window that
// owns the questions while it is shown; a box asked from an open dialog stands over that dialog.
TEST_F(PromptOwner, BoxesStandOverTheOwnerAndOverAnOpenDialog)
{
    QWidget designer(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    designer.resize(400, 300);
    designer.show();
    tallix::setPromptOwner(&designer);
    ASSERT_EQ(tallix::promptOwner(), &designer);

    QWidget *firstOwner = nullptr;
    QWidget *innerOwner = nullptr;
    whenShown([&](QWidget *box) {
        firstOwner = box->parentWidget();
        // A question asked from the open box: its own box stands over it.
        whenShown([&](QWidget *inner) {
            innerOwner = inner->parentWidget();
            QTest::keyClick(inner, Qt::Key_Escape);
        });
        EXPECT_EQ(tallix::dialogOwner(), box);
        m_prompt.msgBox(QStringLiteral("Inner"), Msg::OkOnly);
        QTest::keyClick(box, Qt::Key_Escape);
    });
    m_prompt.msgBox(QStringLiteral("We recommend WMF files"), Msg::OkOnly, QStringLiteral("rirare information"));
    EXPECT_EQ(firstOwner, &designer);
    EXPECT_NE(innerOwner, nullptr);
    EXPECT_NE(innerOwner, &designer);

    // The file dialog asked next stands over the owner too.
    QWidget *dialogOwner = nullptr;
    whenShown([&](QWidget *dialog) {
        dialogOwner = dialog->parentWidget();
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    EXPECT_EQ(m_prompt.openFileName({}), std::nullopt);
    EXPECT_EQ(dialogOwner, &designer);

    // Hidden, the owner owns nothing; gone, it is forgotten.
    designer.hide();
    EXPECT_EQ(tallix::dialogOwner(), QApplication::activeWindow());
    {
        QWidget gone;
        tallix::setPromptOwner(&gone);
    }
    EXPECT_EQ(tallix::promptOwner(), nullptr);
}

// Scalable fonts only: no bitmap font in the list; without effects: no strikeout or underline.
// A program can end on a timer while one of its boxes waits, deleting the window the box stands
// over and the box with it: the question returns as an end signal answers it (Cancel, No, else
// its one button), and nothing is freed twice.
TEST_F(PromptOwner, ABoxWhoseWindowIsDeletedWhileItWaitsReturnsUnanswered)
{
    for (const auto &[style, unanswered] : {std::pair{Msg::OkOnly, MsgResult::Ok},
             std::pair{Msg::YesNoCancel, MsgResult::Cancel}, std::pair{Msg::YesNo, MsgResult::No}}) {
        auto *window = new QWidget;
        window->resize(400, 300);
        window->show();
        tallix::setPromptOwner(window);
        QWidget *parent = nullptr;
        whenShown([&](QWidget *box) {
            parent = box->parentWidget();
            delete window;
        });
        EXPECT_EQ(m_prompt.msgBox(QStringLiteral("Please wait"), style), unanswered);
        EXPECT_EQ(parent, window);
    }
}

TEST_F(PromptOwner, TheFontDialogListsScalableFontsAndHidesTheEffects)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString bdf = dir.filePath(QStringLiteral("bitmap.bdf"));
    ASSERT_TRUE(tallix::testing::writeBitmapFont(bdf));
    const int added = QFontDatabase::addApplicationFont(bdf);
    ASSERT_GE(added, 0);
    ASSERT_FALSE(QFontDatabase::isSmoothlyScalable(tallix::testing::kBitmapFamily));
    struct Case
    {
        bool scalableOnly;
        bool effects;
    };
    for (const Case c : {Case{true, false}, Case{false, true}}) {
        SCOPED_TRACE(c.scalableOnly);
        bool scalable = false;
        int effectBoxes = -1;
        bool bitmapListed = false;
        int sampleHeight = 0;
        whenShown([&](QWidget *w) {
            auto *dialog = qobject_cast<QFontDialog *>(w);
            ASSERT_NE(dialog, nullptr);
            scalable = dialog->testOption(QFontDialog::ScalableFonts);
            for (const QListView *view : dialog->findChildren<QListView *>()) {
                const QAbstractItemModel *model = view->model();
                for (int r = 0; r < model->rowCount(); ++r)
                    bitmapListed |= model->index(r, 0).data().toString() == tallix::testing::kBitmapFamily;
            }
            effectBoxes = 0;
            for (const QCheckBox *box : dialog->findChildren<QCheckBox *>())
                effectBoxes += box->isVisibleTo(dialog) ? 1 : 0;
            // The sample keeps a height to show its text in.
            for (const QLineEdit *edit : dialog->findChildren<QLineEdit *>())
                if (edit->text().contains(QStringLiteral("AaBb")))
                    sampleHeight = edit->height();
            QTest::keyClick(w, Qt::Key_Escape);
        });
        tallix::FontDialogOptions options;
        options.initial = QFont(QStringLiteral("DejaVu Sans"), 12);
        options.scalableOnly = c.scalableOnly;
        options.effects = c.effects;
        EXPECT_EQ(m_prompt.fontDialogFor(options), std::nullopt);
        EXPECT_EQ(scalable, c.scalableOnly);
        EXPECT_EQ(bitmapListed, !c.scalableOnly);
        EXPECT_GE(sampleHeight, QFontMetrics(options.initial).height()) << "the sample has no room for its text";
        EXPECT_EQ(effectBoxes > 0, c.effects) << effectBoxes;
    }
    QFontDatabase::removeApplicationFont(added);
}

}  // namespace
