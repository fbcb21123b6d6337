/*
 * Drives the save window through AskSaveName the way a user would and checks the name and the
 * rapid template flag that come back. Each test hands a script to the fixture's ask(), which
 * installs a runner; when AskSaveName calls that runner with the window, it notes what the window
 * shows in m_seen and then lets the script end it. The tests compare both the returned answer and
 * m_seen, which holds the latest run. The folder with its sample files is made before each test
 * and the runner is removed after it.
 */
#include "common/forms/common_save.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

namespace tallix::forms {
namespace {

// Runs the save window from a script: the window is shown without blocking, the script acts on
// it, and a window the script left open fails the test and is closed.
class SaveForm : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        // The request in ask() filters on *.tlx;*.rsh, so three of these four empty files should
        // be listed and notes.txt left out.
        for (const char *name : {"Question 1.tlx", "Question 2.tlx", "talk.rsh", "notes.txt"}) {
            QFile f(m_folder.filePath(QString::fromLatin1(name)));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
    }
    // The runner refers to the fixture and to ask()'s own parameter, so it must not stay installed
    // once the test is over.
    void TearDown() override { setSaveFormRunner(nullptr); }

    // Returns what AskSaveName gives once the script has ended the window. A script has to close
    // the window itself, by a button or close(); the runner only hides it as a last resort, after
    // recording a failure.
    SaveNameAnswer ask(
        std::function<void(common_save &)> script, bool rapid = false, QWidget *caller = nullptr)
    {
        setSaveFormRunner([&](common_save &form) {
            form.show();
            // Visibility, frame size and mouse positions can be relied on only once the window is
            // really on screen, so nothing is read before this.
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&form));
            // The names are appended one by one, unlike the other values, so a second ask() in the
            // same test would otherwise add to the first list.
            m_seen.listed.clear();
            for (int i = 0; i < form.file_CurDir()->count(); ++i)
                m_seen.listed << form.file_CurDir()->item(i)->text();
            m_seen.folderLabel = form.lbl_Dir()->text();
            m_seen.proposed = form.txt_filename()->text();
            m_seen.proposedSelected = form.txt_filename()->selectedText();
            m_seen.checkBoxShown = form.chk_SaveARapidFlashpoll()->isVisible();
            m_seen.geometry = form.frameGeometry();
            // Runs after the values above are noted, because scripts type, click and close, which
            // changes them.
            script(form);
            EXPECT_FALSE(form.isVisible()) << "the script left the window open";
            form.hide();
        });
        // The proposal goes in as a full path, while the tests expect the window to show just the
        // file name. Question 3.tlx does not exist in the folder.
        return AskSaveName(caller,
            SaveNameRequest{m_folder.path(),
                QStringLiteral("*.tlx;*.rsh"),
                m_folder.filePath(QStringLiteral("Question 3.tlx")),
                rapid});
    }

    QTemporaryDir m_folder;
    struct
    {
        QStringList listed;
        QString folderLabel;
        QString proposed;
        QString proposedSelected;
        bool checkBoxShown = false;
        QRect geometry;
    } m_seen;
};

TEST_F(SaveForm, ShowsTheFolderItsMatchingFilesAndTheProposedNameSelected)
{
    const SaveNameAnswer answer = ask([](common_save &form) { form.OKButton()->click(); });
    EXPECT_EQ(m_seen.listed, (QStringList{"Question 1.tlx", "Question 2.tlx", "talk.rsh"}));
    EXPECT_EQ(m_seen.folderLabel, QDir::toNativeSeparators(m_folder.path()));
    EXPECT_EQ(m_seen.proposed, QStringLiteral("Question 3.tlx"));
    // The whole proposal is selected, so the first key typed replaces it; the TypedNameAndOk case
    // depends on that.
    EXPECT_EQ(m_seen.proposedSelected, m_seen.proposed);
    EXPECT_FALSE(m_seen.checkBoxShown);
    EXPECT_EQ(answer.name, QStringLiteral("Question 3.tlx"));
}

TEST_F(SaveForm, ClickedFileGivesItsNameWithoutExtensionAndEnterAcceptsIt)
{
    const SaveNameAnswer answer = ask([](common_save &form) {
        QListWidget *list = form.file_CurDir();
        QListWidgetItem *item = list->item(1);
        // visualItemRect() is in viewport coordinates, so the click goes to the viewport and not
        // to the list itself. Item 1 is the second listed file, Question 2.tlx.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
        EXPECT_EQ(form.txt_filename()->text(), QStringLiteral("Question 2"));
        EXPECT_EQ(form.txt_filename()->selectedText(), QStringLiteral("Question 2"));
        EXPECT_TRUE(form.txt_filename()->hasFocus());
        QTest::keyClick(form.txt_filename(), Qt::Key_Return);
    });
    // The answer is the text of the name box as it stands: no extension is put back after the
    // click removed it.
    EXPECT_EQ(answer.name, QStringLiteral("Question 2"));
}

// One way to end the window and the name the caller then gets; an empty result stands for nothing
// to save.
struct EndCase
{
    const char *name;
    std::function<void(common_save &)> script;
    const char *result;
};

class SaveFormEnds
    : public SaveForm
    , public ::testing::WithParamInterface<EndCase>
{
};

TEST_P(SaveFormEnds, GivesItsAnswer)
{
    // A null QString equals an empty one, so the cases expecting "" accept either.
    EXPECT_EQ(ask(GetParam().script).name, QString::fromUtf8(GetParam().result));
}

INSTANTIATE_TEST_SUITE_P(common_save, SaveFormEnds,
    ::testing::Values(EndCase{"TypedNameAndOk",
                          [](common_save &form) {
                              QTest::keyClicks(form.txt_filename(), QStringLiteral("Question 4"));
                              form.OKButton()->click();
                          },
                          "Question 4"},
        EndCase{"EmptyNameAndOk",
            [](common_save &form) {
                // OK with an empty box gives the same empty name as Cancel does.
                form.txt_filename()->clear();
                form.OKButton()->click();
            },
            ""},
        EndCase{"Cancel",
            [](common_save &form) {
                // Typing first shows that Cancel drops the text instead of returning it.
                QTest::keyClicks(form.txt_filename(), QStringLiteral("x"));
                form.CancelButton()->click();
            },
            ""},
        EndCase{"CloseBox",
            [](common_save &form) {
                QTest::keyClicks(form.txt_filename(), QStringLiteral("x"));
                form.close();
            },
            ""},
        EndCase{"EscDoesNothing",
            [](common_save &form) {
                // Escape would close an ordinary QDialog. Here the window must stay, and OK
                // afterwards still returns the untouched proposal.
                QTest::keyClick(form.txt_filename(), Qt::Key_Escape);
                EXPECT_TRUE(form.isVisible());
                form.OKButton()->click();
            },
            "Question 3.tlx"}),
    [](const ::testing::TestParamInfo<EndCase> &info) { return std::string(info.param.name); });

TEST_F(SaveForm, RapidTemplateBoxOnlyWhenTheCallerShowsIt)
{
    const SaveNameAnswer answer = ask(
        [](common_save &form) {
            form.chk_SaveARapidFlashpoll()->setChecked(true);
            form.OKButton()->click();
        },
        true);
    EXPECT_TRUE(m_seen.checkBoxShown);
    EXPECT_TRUE(answer.rapidTemplate);
}

TEST_F(SaveForm, StandsCentredOverItsCallerWhichLeavesTheTopMostLayer)
{
    // The caller starts on the top-most layer, so the flag check at the end can tell that
    // AskSaveName took it off.
    QWidget caller(nullptr, Qt::Window | Qt::WindowStaysOnTopHint);
    caller.setGeometry(200, 150, 800, 600);
    caller.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&caller));
    ask([](common_save &form) { form.CancelButton()->click(); }, false, &caller);
    const QRect c = caller.frameGeometry();
    // Centres are whole pixels, so odd and even sizes may differ slightly; two pixels are allowed.
    EXPECT_NEAR(m_seen.geometry.center().x(), c.center().x(), 2);
    EXPECT_NEAR(m_seen.geometry.center().y(), c.center().y(), 2);
    EXPECT_FALSE(caller.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // Qt hides a window when its flags change, so the caller has to be shown again after losing
    // the hint.
    EXPECT_TRUE(caller.isVisible());
}

// With the rapid template box or without, in the normal font and a large one: every control
// whole inside the window, none over another, each caption wholly shown.
TEST_F(SaveForm, EveryControlFitsWholeWithAnyFont)
{
    // The font belongs to the whole application and is put back at the end, or later tests would
    // run with the large one.
    const QFont normal = QApplication::font();
    for (const double scale : {1.0, 1.8}) {
        for (const bool rapid : {false, true}) {
            SCOPED_TRACE(std::to_string(scale) + (rapid ? " rapid" : " plain"));
            QFont font = normal;
            font.setPointSizeF(normal.pointSizeF() * scale);
            QApplication::setFont(font);
            ask(
                [rapid](common_save &form) {
                    const QList<QWidget *> controls{form.lbl_Dir(), form.file_CurDir(), form.OKButton(),
                        form.CancelButton(), form.chk_SaveARapidFlashpoll(), form.txt_filename()};
                    for (int i = 0; i < controls.size(); ++i) {
                        QWidget *c = controls[i];
                        if (!c->isVisible())
                            continue;
                        // geometry() is relative to the parent, so comparing it with form.rect()
                        // and with the other controls suits direct children of the window.
                        EXPECT_TRUE(form.rect().contains(c->geometry())) << qPrintable(c->objectName());
                        EXPECT_GE(c->width(), c->minimumSizeHint().width()) << qPrintable(c->objectName());
                        EXPECT_GE(c->height(), c->minimumSizeHint().height()) << qPrintable(c->objectName());
                        // Starting at i + 1 compares each pair once and never a control with
                        // itself.
                        for (int j = i + 1; j < controls.size(); ++j) {
                            if (controls[j]->isVisible()) {
                                EXPECT_FALSE(c->geometry().intersects(controls[j]->geometry()))
                                    << qPrintable(c->objectName()) << " over "
                                    << qPrintable(controls[j]->objectName());
                            }
                        }
                    }
                    QCheckBox *box = form.chk_SaveARapidFlashpoll();
                    EXPECT_EQ(box->isVisible(), rapid);
                    if (rapid) {
                        EXPECT_GE(box->width(), box->sizeHint().width());
                    }
                    for (QPushButton *button : {form.OKButton(), form.CancelButton()})
                        EXPECT_GE(button->width(), button->fontMetrics().horizontalAdvance(button->text()));
                    form.CancelButton()->click();
                },
                rapid);
        }
    }
    QApplication::setFont(normal);
}

TEST_F(SaveForm, EachSaveStartsAfresh)
{
    ask([](common_save &form) {
        QTest::keyClicks(form.txt_filename(), QStringLiteral("typed"));
        form.CancelButton()->click();
    });
    ask([](common_save &form) { form.OKButton()->click(); });
    // m_seen now describes the second window, so "typed" from the cancelled first one must not
    // appear.
    EXPECT_EQ(m_seen.proposed, QStringLiteral("Question 3.tlx"));
}

}  // namespace
}  // namespace tallix::forms
