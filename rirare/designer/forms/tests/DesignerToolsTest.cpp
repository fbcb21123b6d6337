// The designer's finishing tools: the layout file beside the picture, the balance keys,
// templates, the scale's arrangement, text styles and paging through items and pairs.
#include "rirare/designer/forms/tests/DesignerFixture.h"

#include "common/Files.h"
#include "rirare/designer/forms/DesignerTools.h"
#include "rirare/specialvotes/ChartDisplay.h"
#include "rirare/specialvotes/forms/tests/SpecialVoteFakes.h"
#include "rirare/specialvotes/forms/xyVoteBalance.h"
#include "rirare/store/forms/StoredColour.h"
#include "testing/Pictures.h"

#include <QAction>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

namespace tallix::rirare::testing {
namespace {

// Each test queues its answers in `script` before the action that asks for them, then lets
// expectAllAnswered settle the account. Mind the two numberings: design(n), openWithTools(n) and
// changeAssessment(n) count assessments from 1, while the arrays of `process` count from 0, so
// design(4) belongs with process.assessments[3].
class DesignerTools : public DesignerFixture
{
protected:
    // A text that ends in a line break splits into one empty piece too many, which is dropped:
    // "a\r\nb\r\n" gives two lines, not three. Just that one piece goes, so a blank line before
    // the end still counts in the sizes the tests expect.
    static QStringList linesOf(const QString &path)
    {
        QStringList lines = readWholeFile(path).text.split(QStringLiteral("\r\n"));
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        return lines;
    }
    // Checks both directions: no question came that had no answer queued, and no queued answer was
    // left over because its question never came. The second failure prints the last text asked,
    // which shows how far the code got.
    void expectAllAnswered()
    {
        EXPECT_TRUE(script.unexpected().isEmpty()) << script.unexpected().join(u'|').toStdString();
        EXPECT_EQ(script.pendingAnswers(), 0) << (script.asked().isEmpty() ? "nothing asked" : script.asked().last().text.toStdString());
    }
};

TEST_F(DesignerTools, SaveLayoutWritesBesideThePictureAndTheReaderPlacesItBack)
{
    Criteria_Master &w = openWithTools(3);
    DesignerScreen &s = w.elements();
    const QString picture = folder.filePath(QStringLiteral("face.jpeg"));
    // The bytes are no real image: saving a layout needs the picture's file to be there, not to be
    // readable as a picture.
    ASSERT_TRUE(writeWholeBytes(picture, QByteArray("picture")));
    design(3).imagePath = QStringLiteral("face.jpeg");  // bare: beside the process file
    w.cmd_SaveLayout->setEnabled(true);  // as the picture choice leaves it
    // The answer has to be queued before the click, since click() runs the handler, box included,
    // before it returns. The expected names replace the picture's last three characters with tly:
    // face.jpeg gives face.jtly here, gone.png gives gone.tly in the next test.
    script.answerMsgBox(MsgResult::Ok, QStringLiteral("Layout saved to\n*face.jtly"));
    w.cmd_SaveLayout->click();
    expectAllAnswered();
    const QString layout = folder.filePath(QStringLiteral("face.jtly"));
    ASSERT_EQ(linesOf(layout).size(), 9);
    // Nine values, three to a row: the A key, the B key and the weight. Row 1 is 1, 3, 1 and row 2
    // is 4, 6, 2. The line after it starts with the number of rows chosen.
    EXPECT_EQ(linesOf(layout)[6], QStringLiteral("\"1\",\"3\",\"1\",\"4\",\"6\",\"2\",\"7\",\"9\",\"3\""));
    EXPECT_EQ(linesOf(layout)[7], QStringLiteral("1,50"));
    // The other view writes the same numbers, and a second save replaces the file unasked.
    const QString first = readWholeFile(layout).text;
    w.ShowHideMenuBars(true);
    script.answerMsgBox(MsgResult::Ok, QStringLiteral("Layout saved to*"));
    w.cmd_SaveLayout->click();
    expectAllAnswered();
    EXPECT_EQ(readWholeFile(layout).text, first);

    // Read back on the same window, the balance items come back where the screen shows them.
    const ScreenRect shown = s.rectOf(s.lbl_PCAItem[1]);
    // The stored rectangle is emptied first, so the values compared below can only come from the
    // file. The reader gets the window's size in twips, and with the same size as at the save each
    // item must return to its place within one twip.
    design(3).balanceItemRects[1] = {};
    design(3).imagePath = picture;
    ASSERT_TRUE(LoadAssessmentLayout(process, 3, float(s.tw(w.width())), float(s.tw(w.height(), true))));
    EXPECT_NEAR(design(3).balanceItemRects[1].left, shown.left, 1);
    EXPECT_NEAR(design(3).balanceItemRects[1].top, shown.top, 1);
    EXPECT_NEAR(design(3).balanceItemRects[1].width, shown.width, 1);

    // The balance vote on a window of that size shows its two items at those places.
    FakeBalanceHost balanceHost;
    // The vote takes its size from the designer's window, so the twips stored for that window
    // convert to the same pixels on both. The criteria is given as "2" because it counts from 0:
    // it is assessment 3.
    balanceHost.onListWindowGeometry = [&w] { return w.geometry(); };
    xyVoteBalance balance(workshop, balanceHost);
    balance.setWhichCriteria(QStringLiteral("2"));
    for (int i = 0; i < 2; ++i) {
        const auto *label = balance.findChild<QLabel *>(QStringLiteral("lbl_pca%1").arg(i + 1));
        ASSERT_TRUE(label);
        const ScreenRect at = design(3).balanceItemRects[size_t(i)];
        EXPECT_NEAR(label->x(), s.px(at.left), 1) << i;
        EXPECT_NEAR(label->y(), s.px(at.top, true), 1) << i;
        EXPECT_NEAR(label->width(), s.px(at.width), 1) << i;
    }

    // No row chosen: the row line is left out.
    w.findChild<QRadioButton *>(QStringLiteral("opt_pca2"))->click();
    // Written straight into the record, so the window still shows the two rows clicked above. The
    // check that opt_pca2 is off therefore proves that the text change below made the window read
    // the record again.
    design(3).balanceRows = 0;
    w.Txt_PCA[8]->setText(QStringLiteral("2"));  // the boxes' next change shows the rows
    EXPECT_FALSE(w.findChild<QRadioButton *>(QStringLiteral("opt_pca2"))->isChecked());
    script.answerMsgBox(MsgResult::Ok, QStringLiteral("Layout saved to*"));
    w.cmd_SaveLayout->click();
    // Nine lines less the row line.
    EXPECT_EQ(linesOf(layout).size(), 8);
}

TEST_F(DesignerTools, SaveLayoutRefusesWithoutAPictureAndReportsAFileItCannotWrite)
{
    Criteria_Master &w = openWithTools(3);
    design(3).imagePath.clear();
    // A disabled button ignores click(), so the test enables it by hand to reach the refusal. The
    // refusal disables it again, which is why the second half has to repeat this.
    w.cmd_SaveLayout->setEnabled(true);
    script.answerMsgBox(MsgResult::Ok, QStringLiteral("Unable to save layout, no assessment image selected."));
    w.cmd_SaveLayout->click();
    EXPECT_FALSE(w.cmd_SaveLayout->isEnabled());

    // A picture that is gone: an error naming the file, never "Layout saved to".
    design(3).imagePath = folder.filePath(QStringLiteral("gone.png"));
    w.cmd_SaveLayout->setEnabled(true);
    script.answerMsgBox(MsgResult::Ok, QStringLiteral("*gone.tly*"));
    w.cmd_SaveLayout->click();
    expectAllAnswered();
    // The style tells the error box from the plain boxes before it, and the check after it makes
    // sure that the failed save left no file behind.
    EXPECT_EQ(script.asked().last().style, Msg::OkOnly | Msg::Critical);
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("gone.tly"))));
}

TEST_F(DesignerTools, BalanceKeysAndRowsGoIntoTheDesign)
{
    Criteria_Master &w = openWithTools(3);
    auto *rows2 = w.findChild<QRadioButton *>(QStringLiteral("opt_pca2"));
    ASSERT_TRUE(rows2);
    EXPECT_TRUE(w.findChild<QRadioButton *>(QStringLiteral("opt_pca1"))->isChecked());
    // The boxes run three to a row: 0 to 2, 3 to 5 and 6 to 8. With one row chosen, box 3 is the
    // first one switched off; with two rows, box 5 is the last one on and box 6 the first one off.
    EXPECT_FALSE(w.Txt_PCA[3]->isEnabled());

    // Another balance design with the same keys shows its own rows.
    process.assessments[3].active = true;
    design(4).voteKind = VoteKind::Balance;
    design(4).balanceRows = 2;
    // A switch goes on after changeAssessment returns, so the controls may be read only once the
    // start-up is over and Timer2 has stopped. The result is false if that takes more than five
    // seconds.
    const auto switchTo = [&w](int n) {
        w.changeAssessment(n);
        return waitUntil([&w] { return !w.startingUp() && !w.Timer2->isActive(); }, 5000);
    };
    ASSERT_TRUE(switchTo(4));
    EXPECT_TRUE(rows2->isChecked());
    EXPECT_TRUE(w.Txt_PCA[5]->isEnabled());
    EXPECT_FALSE(w.Txt_PCA[6]->isEnabled());
    // Going back matters as much as going there: assessment 3 must show its own single row again,
    // not the two rows of assessment 4.
    ASSERT_TRUE(switchTo(3));
    EXPECT_TRUE(w.findChild<QRadioButton *>(QStringLiteral("opt_pca1"))->isChecked());

    rows2->click();
    EXPECT_EQ(design(3).balanceRows, 2);
    EXPECT_TRUE(w.Txt_PCA[5]->isEnabled());
    EXPECT_FALSE(w.Txt_PCA[6]->isEnabled());

    // Hovering the frame makes it the element the arrow keys move; a drag moves it.
    w.Frame_PCAScale->show();
    // No button is held, so this is a hover and not a drag. It must come first, as the check below
    // it is about the element chosen by hovering alone.
    mouse(w.Frame_PCAScale, QEvent::MouseMove, QPoint(5, 5), Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(w.elements().movingElement.data(), static_cast<QWidget *>(w.Frame_PCAScale));
    const QPoint before = w.Frame_PCAScale->pos();
    // Pressed at (5, 5) and moved to (25, 15) with the left button held, the frame must follow by
    // the difference, 20 to the right and 10 down.
    mouse(w.Frame_PCAScale, QEvent::MouseButtonPress, QPoint(5, 5));
    mouse(w.Frame_PCAScale, QEvent::MouseMove, QPoint(25, 15), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(w.Frame_PCAScale->pos(), before + QPoint(20, 10));

    // Row 1's B box takes the key 4 from row 2's A box.
    w.Txt_PCA[1]->selectAll();
    // A key may stand in one box only. Key 4 stood in box 3, so typing it into box 1 empties box
    // 3, and the record follows in both places: entry 1 becomes 4 and entry 3 becomes 0, the value
    // for no key.
    QTest::keyClicks(w.Txt_PCA[1], QStringLiteral("4"));
    EXPECT_EQ(w.Txt_PCA[1]->text(), QStringLiteral("4"));
    EXPECT_EQ(w.Txt_PCA[3]->text(), QString());
    EXPECT_EQ(design(3).balanceTable[1], 4);
    EXPECT_EQ(design(3).balanceTable[3], 0);
    // 11 is no key: the box ends empty.
    w.Txt_PCA[4]->selectAll();
    // The characters arrive one at a time, so the box holds 1 before it holds 11. What counts is
    // the end: an empty box and a 0 in the record.
    QTest::keyClicks(w.Txt_PCA[4], QStringLiteral("11"));
    EXPECT_EQ(w.Txt_PCA[4]->text(), QString());
    EXPECT_EQ(design(3).balanceTable[4], 0);
}

TEST_F(DesignerTools, TemplateSavedFromOneAssessmentLoadsIntoAnother)
{
    Criteria_Master &w = openWithTools(2);
    const QString file = folder.filePath(QStringLiteral("likely.xyt"));
    script.answerSaveFile(file);
    trigger(w, QStringLiteral("Criteria_MasterTemplateExport"));
    // A template has two lines for each scale point and 18 others: five points give 28 lines.
    ASSERT_EQ(linesOf(file).size(), 2 * 5 + 18);
    EXPECT_EQ(linesOf(file)[0], QStringLiteral("Likelihood"));
    EXPECT_EQ(linesOf(file)[4], QStringLiteral("Possible"));

    // Saving again asks first; No keeps the file.
    ASSERT_TRUE(writeWholeFile(file, QStringLiteral("kept")));
    script.answerSaveFile(file).answerMsgBox(MsgResult::No, QStringLiteral("likely.xyt already exists - would you like to overwrite it?"));
    trigger(w, QStringLiteral("Criteria_MasterTemplateExport"));
    EXPECT_EQ(readWholeFile(file).text, QStringLiteral("kept"));
    // A read-only file is named whole and written on Yes.
    ASSERT_TRUE(QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadUser));
    script.answerSaveFile(file).answerMsgBox(
        MsgResult::Yes, QStringLiteral("*likely.xyt is read only - would you like to overwrite it?"));
    trigger(w, QStringLiteral("Criteria_MasterTemplateExport"));
    expectAllAnswered();
    ASSERT_EQ(linesOf(file).size(), 2 * 5 + 18);
    // A copy of the rectangle as it was when the template was written, to compare with what the
    // load puts into assessment 3.
    const ScreenRect item = design(2).itemRect;

    // Loaded with texts into the balance assessment 3.
    w.changeAssessment(3);
    ASSERT_TRUE(waitUntil([&w] { return !w.startingUp() && !w.Timer2->isActive(); }, 5000));
    // Assessment 3 starts as a balance vote without this scale, so the vote kind, the name, the
    // texts and the five points checked below must all come from the template. Yes to the question
    // is what brings the name and texts along.
    script.answerOpenFile(file).answerMsgBox(MsgResult::Yes, QStringLiteral("Do you want to load in text labels?"));
    trigger(w, QStringLiteral("Criteria_MasterTemplateImport"));
    ASSERT_TRUE(waitUntil([&w] { return !w.startingUp() && !w.Timer2->isActive(); }, 5000));
    expectAllAnswered();
    EXPECT_EQ(design(3).voteKind, VoteKind::Scale);
    EXPECT_EQ(process.assessmentNames[2], QStringLiteral("Likelihood"));
    EXPECT_EQ(process.scaleTexts[2], process.scaleTexts[1]);
    EXPECT_EQ(w.elements().scaleCount(), 5);
    EXPECT_NEAR(design(3).itemRect.left, item.left, 1);
    EXPECT_NEAR(design(3).voteWindowLeft, design(2).voteWindowLeft, 1e-3);

    // A broken file changes nothing and says so.
    ASSERT_TRUE(writeWholeFile(file, QStringLiteral("Title\r\nmany\r\n")));
    // The whole record is copied and compared, so a load that stops halfway would show. The text
    // question still comes before the error, hence the No queued ahead of the Ok.
    const AssessmentScreen before = design(3);
    script.answerOpenFile(file).answerMsgBox(MsgResult::No).answerMsgBox(MsgResult::Ok, QStringLiteral("The template *likely.xyt cannot be loaded*"));
    trigger(w, QStringLiteral("Criteria_MasterTemplateImport"));
    expectAllAnswered();
    EXPECT_EQ(design(3), before);
}

TEST_F(DesignerTools, ScaleArrangedFromItsMenuAndKeys)
{
    Criteria_Master &w = openWithTools(2);
    DesignerScreen &s = w.elements();
    // One label is pushed 40 pixels out of line so that the alignment has something to do.
    s.voting.lbl_Criteria[3]->move(s.voting.lbl_Criteria[3]->x() + 40, s.voting.lbl_Criteria[3]->y());
    w.elements().state.currentScalePoint = 3;
    trigger(w, QStringLiteral("mnu_CriteriaAlignLeft"));
    // Read after the command, so the loop proves that all five labels share one left edge and that
    // the record holds it, not which label supplied the edge.
    const int left = s.voting.lbl_Criteria[3]->x();
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(s.voting.lbl_Criteria[i]->x(), left) << i;
        EXPECT_EQ(design(2).optionRects[size_t(i)].left, s.rectOf(s.voting.lbl_Criteria[i]).left) << i;
    }

    QList<double> tops;
    for (QLabel *label : s.voting.lbl_Criteria)
        tops.append(s.rectOf(label).top);
    w.activateWindow();
    // Ctrl+D takes 50 twips out of each gap, and the shifts add up down the scale: label 1 rises
    // by 50, label 4 by 200. The tolerance of 15 twips is one pixel at 96 dpi. The window is
    // activated first because a shortcut needs an active window.
    QTest::keyClick(&w, Qt::Key_D, Qt::ControlModifier);
    for (int i = 1; i < 5; ++i)
        EXPECT_NEAR(design(2).optionRects[size_t(i)].top, tops[i] - 50 * i, 15) << i;
}

TEST_F(DesignerTools, TextStylesFollowThePressedText)
{
    Criteria_Master &w = openWithTools(2);
    DesignerScreen &s = w.elements();
    // Stands in for pressing the title: the colour and alignment commands act on currentLabel. The
    // balance prompt must take the title's colour as well.
    s.currentLabel = s.voting.lbl_Assessment;
    script.answerColour(QColor(Qt::red));
    trigger(w, QStringLiteral("assessmentColourMenu"));
    EXPECT_EQ(s.lbl_PCAPrompt->palette().color(QPalette::WindowText), QColor(Qt::red));
    EXPECT_EQ(design(2).titleFont.colour, storedColour(QColor(Qt::red)));

    // The right alignment picture with a scale label pressed: the whole scale and both items.
    s.currentLabel = s.voting.lbl_Criteria[1];
    w.findChild<QToolButton *>(QStringLiteral("pic_format1"))->click();
    EXPECT_EQ(design(2).scaleAlignment, 1);
    EXPECT_TRUE(s.voting.lbl_Criteria[4]->alignment() & Qt::AlignRight);
    EXPECT_TRUE(s.lbl_PCAItem[0]->alignment() & Qt::AlignRight);
    // The title must stay as it was while a scale label is pressed; assessment 1, which this test
    // leaves alone, serves as the measure.
    EXPECT_EQ(design(2).titleAlignment, process.screens[0].titleAlignment);

    // A larger scale font from the scale menu: stored, and the labels kept 50 twips apart.
    s.state.currentScalePoint = 0;
    QFont big = s.voting.lbl_Criteria[0]->font();
    big.setPointSizeF(48);
    script.answerFont(big);
    trigger(w, QStringLiteral("mnu_CriteriaFontMenu"));
    expectAllAnswered();
    EXPECT_EQ(design(2).scaleFont.size, 48);
    for (int i = 1; i < 5; ++i) {
        const ScreenRect above = s.rectOf(s.voting.lbl_Criteria[i - 1]);
        // Each label starts at least 50 twips below the end of the one above, less 15 for rounding
        // to pixels. A label at 100 with a height of 1000 allows the next one from 1135 on.
        EXPECT_GE(s.rectOf(s.voting.lbl_Criteria[i]).top + 15, above.top + above.height + 50) << i;
    }
}

TEST_F(DesignerTools, PagingThroughItemsAndPairs)
{
    // Counted from 0 and set before the window opens, so the designer starts on item 2. One step
    // forward reaches item 3, the last, and switches the forward button off.
    listSelection = 1;
    Criteria_Master &w = openWithTools(2);
    DesignerScreen &s = w.elements();
    w.cmd_ScrollRisks[1]->click();
    EXPECT_EQ(s.voting.lbl_Risk->text(), QStringLiteral("Item 3 of the list"));
    EXPECT_FALSE(w.cmd_ScrollRisks[1]->isEnabled());
    w.cmd_ScrollRisks[0]->click();
    EXPECT_EQ(s.voting.lbl_Risk->text(), QStringLiteral("Item 2 of the list"));
    EXPECT_TRUE(w.cmd_ScrollRisks[1]->isEnabled());
    EXPECT_EQ(s.state.shownItem, 1);

    // Pairs: the position stays inside a list rebuilt shorter.
    vote.balancePairs = {BalancePair{0, 1}, BalancePair{1, 2}, BalancePair{0, 2}};
    w.changeAssessment(3);
    ASSERT_TRUE(waitUntil([&w] { return !w.startingUp() && !w.Timer2->isActive(); }, 5000));
    // Four clicks against three pairs: the position must stop at 2, the last pair, whose second
    // item is item 3.
    for (int i = 0; i < 4; ++i)
        w.cmd_ScrollRisks[1]->click();
    EXPECT_EQ(balancePairPosition(), 2);
    EXPECT_EQ(s.lbl_PCAItem[1]->text(), QStringLiteral("Item 3 of the list"));
    vote.balancePairs = {BalancePair{1, 2}};
    // The position is still 2 while the new list holds a single pair. One step back would give 1,
    // which is outside the list too, so it has to land on 0.
    w.cmd_ScrollRisks[0]->click();
    EXPECT_EQ(balancePairPosition(), 0);
    EXPECT_EQ(s.lbl_PCAItem[0]->text(), QStringLiteral("Item 2 of the list"));
    EXPECT_FALSE(w.cmd_ScrollRisks[0]->isEnabled());
}

TEST_F(DesignerTools, AssessmentMenuAndHelp)
{
    process.assessments[3].active = true;
    process.assessmentNames[3] = QStringLiteral("R&D cost");
    Criteria_Master &w = openWithTools(2);
    // Emitting the signal by hand runs the menu's preparation without opening it, so the test
    // never has to close a popup.
    emit w.Criteria_MasterPopupMenu->aboutToShow();
    const QList<QAction *> entries = w.Criteria_MasterPopupMenu->actions();
    ASSERT_EQ(entries.size(), 9);
    // The digit picks the entry; an ampersand of the name stays a character.
    EXPECT_EQ(entries[3]->text(), QStringLiteral("A&4: R&&D cost"));
    // Entry 0 is assessment 1. Assessment 4 has its tick from being made active above. Assessment
    // 2 is the one on the screen and cannot be picked, while assessment 5 can be.
    EXPECT_TRUE(entries[2]->isChecked());
    EXPECT_TRUE(entries[3]->isChecked());
    EXPECT_FALSE(entries[0]->isChecked());
    EXPECT_FALSE(entries[1]->isEnabled());
    EXPECT_TRUE(entries[4]->isEnabled());

    script.answerMsgBox(MsgResult::Ok, QStringLiteral("The rirare.html file is not installed."));
    trigger(w, QStringLiteral("goHelp"));
    expectAllAnswered();
}

// Pictures for a person to look at: the balance frame with one to three rows, the scale after
// each arrangement, the styles changed, a template loaded on a smaller window, paging and the
// assessment menu. The balance frame shows every control whole.
TEST_F(DesignerTools, PicturesOfTheTools)
{
    const QString pictures = tallix::testing::pictureFolder(QStringLiteral("designer-tools"));
    vote.balancePairs = {BalancePair{0, 1}, BalancePair{1, 2}};
    Criteria_Master &w = openWithTools(3);
    ASSERT_TRUE(w.Frame_PCAScale->isVisible());
    for (int rows = 1; rows <= 3; ++rows) {
        w.findChild<QRadioButton *>(QStringLiteral("opt_pca%1").arg(rows))->click();
        for (QWidget *child : w.Frame_PCAScale->findChildren<QWidget *>()) {
            EXPECT_TRUE(child->isVisible()) << child->objectName().toStdString();
            EXPECT_TRUE(w.Frame_PCAScale->rect().contains(child->geometry())) << child->objectName().toStdString();
            if (auto *radio = qobject_cast<QRadioButton *>(child)) {
                // A radio button narrower than its size hint would cut off its caption, which the
                // check against the frame's edges cannot notice.
                EXPECT_GE(radio->width(), radio->sizeHint().width()) << rows;
            }
        }
        w.Frame_PCAScale->grab().save(pictures + QStringLiteral("/balance-rows-%1.png").arg(rows));
    }
    w.cmd_ScrollRisks[1]->click();
    w.grab().save(pictures + QStringLiteral("/balance-pair-paged.png"));

    w.changeAssessment(2);
    ASSERT_TRUE(waitUntil([&w] { return !w.startingUp() && !w.Timer2->isActive(); }, 5000));
    DesignerScreen &s = w.elements();
    s.state.currentScalePoint = 1;
    // The commands run one after another on the same scale, so each picture shows the sum of the
    // arrangements so far and the order of the list decides what they look like.
    for (const char *command : {"mnu_CriteriaAlignRight", "mnu_CriteriaAllSameWidth", "mnu_CriteriaIncreaseSpacing",
             "mnu_CriteriaDecreaseSpacing", "mnu_CriteriaDistriubuteVertically", "mnu_CriteriaAlignLeft"}) {
        trigger(w, QString::fromLatin1(command));
        w.grab().save(pictures + QStringLiteral("/scale-%1.png").arg(QString::fromLatin1(command)));
    }
    s.currentLabel = s.voting.lbl_Risk;
    script.answerColour(QColor(Qt::yellow));
    trigger(w, QStringLiteral("assessmentColourMenu"));
    QFont big = s.voting.lbl_Risk->font();
    big.setPointSizeF(36);
    big.setItalic(true);
    script.answerFont(big);
    trigger(w, QStringLiteral("assessmentFontMenu"));
    w.findChild<QToolButton *>(QStringLiteral("pic_format2"))->click();
    w.grab().save(pictures + QStringLiteral("/item-styled.png"));
    w.cmd_ScrollRisks[1]->click();
    w.grab().save(pictures + QStringLiteral("/item-paged.png"));
    emit w.Criteria_MasterPopupMenu->aboutToShow();
    // The menu is never shown here, so it is given its size by hand before it is grabbed.
    w.Criteria_MasterPopupMenu->adjustSize();
    w.Criteria_MasterPopupMenu->grab().save(pictures + QStringLiteral("/assessment-menu.png"));
    expectAllAnswered();
}

}  // namespace
}  // namespace tallix::rirare::testing
