// Text and rate votes in the wizard: the rating scale, the number of items and their layout in
// one or two columns, and the readiness of a vote whose display is not set.
#include "columns/wizard/WizardRules.h"
#include "columns/wizard/forms/tests/WizardFixture.h"
#include "formats/TlxFile.h"
#include "testing/ScopedPrompt.h"

#include <QGroupBox>
#include <QFocusEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

using namespace tallix;
using namespace tallix::columns;
using namespace tallix::columns::wizard;
using tallix::columns::wizard::testing::WizardFixture;

namespace {

// The helpers shorten the control lookups for votes of type 6 (text) and 7 (rate). They count and
// measure the answer boxes, whose number changes while a test runs, so box() has to be asked again
// after each change of the item count.
class RateVotes : public WizardFixture
{
protected:
    formats::VoteDefinition &def() { return state.VoteDefinition; }
    // The index -1 stands for a control that is not one of a numbered group.
    QString text(const char *name, int index = -1) { return wizard->text(QLatin1String(name), index); }
    bool shown(const char *name, int index = -1) { return wizard->isShown(QLatin1String(name), index); }
    // The chart buttons of the Graph Settings tab belong to the graph options; where they are not
    // built, a stand-in "Column" shows that the rate vote asks for it.
    void chartButtonStandIn()
    {
        // If the real button is there it is used, so there are never two controls of the same name
        // for find to choose between.
        if (wizard->find<QRadioButton>(QStringLiteral("Option2"), 2))
            return;
        auto *column = new QRadioButton(QStringLiteral("Column"), wizard->graphingPage(kGraphSettingsTab));
        // Members of a numbered group carry their index in brackets in the object name. That is
        // how find comes to this button when asked for "Option2" with index 2. The page is the
        // button's parent and deletes it.
        column->setObjectName(QStringLiteral("Option2(2)"));
    }
    void items(const QString &count) { wizard->setText(QStringLiteral("txtNumberRateItems"), -1, count); }
    // Gives null for an index that has no box, which shownBoxes relies on to find the end.
    QWidget *box(int i) { return wizard->find<QWidget>(QStringLiteral("txt_answer"), i); }
    int shownBoxes()
    {
        int n = 0;
        // Counts up to the first missing box, so the indexes must run without gaps. isHidden is
        // used because it also works while the wizard itself is not on screen.
        for (int i = 0; box(i); ++i)
            n += box(i)->isHidden() ? 0 : 1;
        return n;
    }
    // Whole-number division, so a fraction of a pixel is cut off. At 15 twips to the pixel, for
    // example, 375 twips are 25 pixels.
    int pixels(int twips) { return twips / state.ScreenTwipsPerPixelY; }
};

TEST_F(RateVotes, RateWithEmptyAnswersLaysOutFiveItems)
{
    Wizard &w = open();
    // This one choice sets the vote type, ticks the rating scale and turns to the answers page.
    // The checks below follow it through each of these.
    w.setChecked(QStringLiteral("Option5"), 1, true);
    EXPECT_EQ(def().VoteType, 7);
    EXPECT_EQ(w.SSTab_Master()->currentIndex(), int(kAnswersPage));
    EXPECT_TRUE(w.isChecked(QStringLiteral("chkRatingScale")));
    EXPECT_TRUE(shown("txtNumberRateItems"));
    EXPECT_FALSE(shown("fra_AnswerDisplay"));
    EXPECT_TRUE(shown("frameRankoptions"));
    EXPECT_FALSE(shown("frm_start"));
    EXPECT_EQ(shownBoxes(), 5);
    // Items are labelled with letters, A to E for the five boxes, while answers carry numbers.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(text("lbl_answers", i), QString(QChar(u'A' + i)));
    EXPECT_EQ(text("rankCountTextBox"), QStringLiteral("5"));
    EXPECT_EQ(def().RateItemCount, 5);
    // A rate vote has no correct answers to score, so the quiz sub-page is closed, and the layout
    // tab with it.
    EXPECT_FALSE(w.SSTab_Answers()->isTabEnabled(kQuizTab));
    EXPECT_FALSE(w.SSTab_graphing()->isTabEnabled(kLayoutTab));
}

TEST_F(RateVotes, TheNumberOfItemsStaysWithinOneAndTwentySix)
{
    open();
    wizard->setChecked(QStringLiteral("chkRatingScale"), -1, true);
    struct Case
    {
        const char *typed;
        const char *shown;
        int boxes;
    };
    // The rows run in order on one wizard. "30" is cut to 26 and "0" raised to 1; "-3" loses its
    // sign and "2.5" its fraction. "ab" leaves the field empty and the seven boxes of the row
    // before in place.
    for (const Case &c : {Case{"30", "26", 26}, Case{"-3", "3", 3}, Case{"0", "1", 1}, Case{"7", "7", 7},
             Case{"ab", "", 7}, Case{"2.5", "2", 2}}) {
        items(QLatin1String(c.typed));
        EXPECT_EQ(text("txtNumberRateItems"), QLatin1String(c.shown)) << c.typed;
        EXPECT_EQ(shownBoxes(), c.boxes) << c.typed;
    }
}

TEST_F(RateVotes, ManyItemsTakeTwoColumns)
{
    Wizard &w = open();
    w.setChecked(QStringLiteral("chkRatingScale"), -1, true);
    struct Case
    {
        int items;
        int firstColumn;
        int height;
        int step;
    };
    // The first column takes the larger half: 12 items give 6 and 6, 13 give 7 and 6, and 23 give
    // 12 and 11. With 23 items the boxes shrink from 375 to 300 twips, but the space between them
    // stays at 480 - 375 = 405 - 300 = 105.
    for (const Case &c : {Case{12, 6, 375, 480}, Case{13, 7, 375, 480}, Case{23, 12, 300, 405}}) {
        SCOPED_TRACE(c.items);
        items(QString::number(c.items));
        EXPECT_EQ(shownBoxes(), c.items);
        // The split index is the last box of the first column and not the first of the second: 6
        // for thirteen items.
        EXPECT_EQ(w.rateSplitIndex(), c.firstColumn - 1);
        EXPECT_EQ(box(0)->height(), pixels(c.height));
        EXPECT_EQ(box(1)->y() - box(0)->y(), pixels(c.step));
        // The second column starts level with the first, to its right.
        QWidget *second = box(c.firstColumn);
        EXPECT_EQ(second->y(), box(0)->y());
        // The two pixels allow the borders of neighbouring boxes to meet or just overlap.
        EXPECT_GT(second->x(), box(0)->x() + box(0)->width() - 2);
        // The last item stands level with its partner in the first column. With 13 items, box 12
        // is sixth in the second column, and 13 - 7 - 1 = 5 is the sixth box of the first.
        EXPECT_EQ(box(c.items - 1)->y(), box(c.items - c.firstColumn - 1)->y());
        EXPECT_EQ(text("lbl_answers", c.items - 1), QString(QChar(u'A' + c.items - 1)));
    }
    // An item typed in a box of its own goes onto the slide with the others.
    auto *last = w.find<QLineEdit>(QStringLiteral("txt_answer"), 22);
    last->setText(QStringLiteral("Twenty-three"));
    QFocusEvent leave(QEvent::FocusOut);
    // The text is taken over when the box loses the focus, so setting it is not enough without
    // this event.
    QCoreApplication::sendEvent(last, &leave);
    EXPECT_EQ(w.answerTexts().at(22), QStringLiteral("Twenty-three"));

    // Back to five: the boxes made for the items go, one column stays.
    items(QStringLiteral("5"));
    // Boxes removed with deleteLater stay alive until their deferred delete event is delivered. No
    // event loop is running here, so it is delivered by hand before looking for them.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(w.find<QWidget>(QStringLiteral("txt_answer"), 11), nullptr);
    EXPECT_EQ(shownBoxes(), 5);
    EXPECT_EQ(box(4)->x(), box(0)->x());
    // With one column left, the boxes are wide again and no longer share the frame with a second
    // column.
    EXPECT_GT(box(0)->width(), pixels(5000));
    // Twenty-three again: the new boxes hold what was typed before.
    items(QStringLiteral("23"));
    // The box was deleted in between, so the text must have been kept outside it and put back when
    // the new box was made.
    EXPECT_EQ(text("txt_answer", 22), QStringLiteral("Twenty-three"));
}

TEST_F(RateVotes, UntickingTheRatingScaleBringsTheAnswersBack)
{
    Wizard &w = open();
    // The button has to be there before the rating scale is ticked, since the check near the end
    // of the numbered part expects it to have been chosen.
    chartButtonStandIn();
    const auto *frame = w.find<QGroupBox>(QStringLiteral("frm_answers"));
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->title(), QStringLiteral("Enter Answers Below"));
    w.setChecked(QStringLiteral("chkRatingScale"), -1, true);
    EXPECT_EQ(frame->title(), QStringLiteral("Enter Items To Rate Below"));
    // The items stand in the frame.
    EXPECT_TRUE(frame->isAncestorOf(w.find<QWidget>(QStringLiteral("txt_answer"), 0)));
    items(QStringLiteral("14"));
    // Box 13 is one of those made when the count went up. It must have the frame as an ancestor
    // like the built ones, or it would not move and hide with it.
    EXPECT_TRUE(frame->isAncestorOf(w.find<QWidget>(QStringLiteral("txt_answer"), 13)));
    w.setChecked(QStringLiteral("chkRatingScale"), -1, false);
    EXPECT_EQ(frame->title(), QStringLiteral("Enter Answers Below"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(w.find<QWidget>(QStringLiteral("txt_answer"), 11), nullptr);
    // Ten numbered boxes from 1; box 10 hidden.
    EXPECT_EQ(shownBoxes(), 10);
    EXPECT_EQ(text("lbl_answers", 0), QStringLiteral("1"));
    EXPECT_EQ(text("lbl_answers", 9), QStringLiteral("10"));
    EXPECT_FALSE(shown("txtNumberRateItems"));
    EXPECT_TRUE(shown("fra_AnswerDisplay"));
    EXPECT_TRUE(w.isChecked(QStringLiteral("Option2"), 2));

    // From 0 there are eleven.
    w.setChecked(QStringLiteral("startFromOptionButton"), 0, true);
    // Ticking and unticking again makes the wizard lay out the answers anew, this time with the
    // numbering from 0 already set.
    w.setChecked(QStringLiteral("chkRatingScale"), -1, true);
    w.setChecked(QStringLiteral("chkRatingScale"), -1, false);
    EXPECT_EQ(shownBoxes(), 11);
    EXPECT_EQ(text("lbl_answers", 10), QStringLiteral("10"));
}

TEST_F(RateVotes, ASequenceVoteIsNoRateOrTextVote)
{
    Wizard &w = open();
    w.setChecked(QStringLiteral("Option3"), 2, true);
    const qint16 kind = def().VoteType;
    // Set beforehand so that the last check of the loop has a meaning: the choice is refused, yet
    // it takes the display setting back.
    w.setResultsDisplaySet(true);
    for (int button : {1, 0}) {
        SCOPED_TRACE(button);
        // A new prompt for each pass, so that the first message asked is the one for this button.
        tallix::testing::ScopedPrompt prompt;
        prompt.answerMsgBox(MsgResult::Ok,
            button == 1 ? QStringLiteral("Sequence vote is not valid for rate votes.")
                        : QStringLiteral("Sequence vote is not valid for text votes."));
        w.setChecked(QStringLiteral("Option5"), button, true);
        EXPECT_EQ(prompt.asked().first().title, QStringLiteral("Style sheet"));
        // After the message the button is off again and the vote type is the one it had, so a
        // refused choice leaves a sequence vote as it was.
        EXPECT_FALSE(w.isChecked(QStringLiteral("Option5"), button));
        EXPECT_EQ(def().VoteType, kind);
        EXPECT_FALSE(w.isChecked(QStringLiteral("chkRatingScale")));
        EXPECT_FALSE(w.resultsDisplaySet());
    }
}

// A text or rate vote is saved only once its display is set.
TEST_F(RateVotes, TextAndRateVotesWaitForTheirDisplay)
{
    // The list of vote files is taken before anything is tried and compared after each attempt to
    // save. A file written in spite of the message would show up.
    const QStringList before = QDir(presentationFile(QString())).entryList({QStringLiteral("*.tlx")});
    for (int button : {0, 1}) {
        SCOPED_TRACE(button);
        Wizard &w = open();
        enterQuestion(QStringLiteral("How good?"));
        enterAnswer(0, QStringLiteral("Speed"));
        enterAnswer(1, QStringLiteral("Price"));
        // The display is marked as set before the vote type is chosen. Choosing text or rate must
        // clear the mark, as the old layout does not fit the new kind of vote.
        w.setResultsDisplaySet(true);
        w.setChecked(QStringLiteral("Option5"), button, true);
        EXPECT_EQ(def().VoteType, button == 0 ? 6 : 7);
        EXPECT_FALSE(w.resultsDisplaySet());
        w.Check_Finished();
        auto *save = w.find<QPushButton>(QStringLiteral("cmd_finished"));
        EXPECT_EQ(save->toolTip(), QStringLiteral("Need to set display"));
        EXPECT_FALSE(w.finishedReady());
        EXPECT_TRUE(w.SSTab_Master()->isTabEnabled(kGraphingPage));
        tallix::testing::ScopedPrompt prompt;
        // The same words serve as the button's tip and as the message when it is pressed all the
        // same.
        prompt.answerMsgBox(MsgResult::Ok, QStringLiteral("Need to set display"));
        w.cmd_finished_Click();
        EXPECT_EQ(QDir(presentationFile(QString())).entryList({QStringLiteral("*.tlx")}), before);
        // The wizard is closed so that the next pass opens a new one for the other vote type.
        wizard.reset();
    }
}

TEST_F(RateVotes, RateOptionsSetTheVote)
{
    Wizard &w = open();
    w.setChecked(QStringLiteral("Option5"), 1, true);
    EXPECT_EQ(text("lbl_ratehigh"), QStringLiteral("5"));
    w.setValue(QStringLiteral("scroll_rate"), -1, 7);
    EXPECT_EQ(text("lbl_ratehigh"), QStringLiteral("7"));
    // A value outside the scroll bar's range is reported as not set: 7 was taken, 11 is not.
    EXPECT_FALSE(w.setValue(QStringLiteral("scroll_rate"), -1, 11));
    w.setChecked(QStringLiteral("rankOptions"), 1, true);
    EXPECT_EQ(def().RateDisplay, 1);
    w.setChecked(QStringLiteral("checkHighlightRank"), -1, true);
    EXPECT_EQ(def().RateHighlight, 1);
    // Highlighting starts out with red, which is the lowest byte of the colour value.
    EXPECT_EQ(def().RateHighlightColour, 0x0000FF);
    w.setChecked(QStringLiteral("RatestartFromOptionButton"), 0, true);
    // The rate frame has its own pair of numbering buttons, and a choice there is passed on to the
    // ordinary pair and to the vote.
    EXPECT_TRUE(w.isChecked(QStringLiteral("startFromOptionButton"), 0));
    EXPECT_EQ(def().StartFrom, 0);
    // The items keep their letters whatever the numbering.
    EXPECT_EQ(text("lbl_answers", 0), QStringLiteral("A"));
    struct Case
    {
        const char *typed;
        const char *shown;
        qint16 count;
    };
    // This count has limits of its own, 1 to 50, unlike the number of item boxes, which stops at
    // 26. "60" becomes 50 and "0" becomes 1, in the field as well as in the vote.
    for (const Case &c : {Case{"60", "50", 50}, Case{"0", "1", 1}, Case{"12", "12", 12}}) {
        w.setText(QStringLiteral("rankCountTextBox"), -1, QLatin1String(c.typed));
        EXPECT_EQ(text("rankCountTextBox"), QLatin1String(c.shown)) << c.typed;
        EXPECT_EQ(def().RateItemCount, c.count) << c.typed;
    }
    // Choosing text afterwards leaves the rating scale.
    w.setChecked(QStringLiteral("Option5"), 0, true);
    EXPECT_EQ(def().VoteType, 6);
    EXPECT_FALSE(w.isChecked(QStringLiteral("chkRatingScale")));
    EXPECT_FALSE(shown("frameRankoptions"));
    EXPECT_TRUE(shown("frm_start"));
    EXPECT_TRUE(w.SSTab_Answers()->isTabEnabled(kQuizTab));
}

}  // namespace

namespace {

// A rate vote of thirteen items, its display set: saved with the high point as its answers, the
// items in two columns on the slide.
TEST_F(RateVotes, ARateVoteWithItsDisplaySetIsSaved)
{
    // The save dialogue is answered with the same name however often it asks, which fixes the file
    // that is read back at the end.
    setSaveFormAsk([](const SaveFormRequest &) -> forms::SaveNameAnswer { return {QStringLiteral("Rated"), false}; });
    Wizard &w = open();
    enterQuestion(QStringLiteral("Rate our talks"));
    w.setChecked(QStringLiteral("chkRatingScale"), -1, true);
    items(QStringLiteral("13"));
    for (int i = 0; i < 13; ++i) {
        const QString item = QStringLiteral("Talk %1").arg(QChar(u'A' + i));
        // The built boxes are filled through the fixture. The ones beyond kAnswerBoxes were made
        // for the thirteen items and are filled directly, with a loss of focus to hand the text
        // over.
        if (i < kAnswerBoxes) {
            enterAnswer(i, item);
            continue;
        }
        auto *box = w.find<QLineEdit>(QStringLiteral("txt_answer"), i);
        ASSERT_NE(box, nullptr);
        box->setText(item);
        QFocusEvent leave(QEvent::FocusOut);
        QCoreApplication::sendEvent(box, &leave);
    }
    // The high point of the scale is set to 4 and differs from the 13 items on purpose, so that
    // the two counts cannot be mixed up in the saved vote.
    w.setValue(QStringLiteral("scroll_rate"), -1, 4);
    w.Check_Finished();
    EXPECT_EQ(w.find<QPushButton>(QStringLiteral("cmd_finished"))->toolTip(), QStringLiteral("Need to set display"));
    // The results layout places the items.
    def().RateBoxes = QList<formats::ChartBox>(13, formats::ChartBox{0.1f, 0.1f, 0.2f, 0.05f});
    w.setResultsDisplaySet(true);
    w.Check_Finished();
    // An ASSERT, because pressing the button of a vote that is not ready raises a message and
    // saves nothing, and the rest of the test would have no file to read.
    ASSERT_TRUE(w.finishedReady());
    w.cmd_finished_Click();

    formats::VoteDefinition saved;
    ASSERT_TRUE(formats::ReadVoteDefinition(presentationFile(QStringLiteral("Rated.tlx")), saved));
    EXPECT_EQ(saved.VoteType, 7);
    // For a rate vote the answer count is the high point of the scale, since those are the keys to
    // be pressed. The items are counted apart in RateItemCount.
    EXPECT_EQ(saved.AnswerCount, 4);
    EXPECT_EQ(saved.RateItemCount, 13);
    const ppt::Slide slide = app().ActivePresentation().Slides().Item(w.builtSlideIndex());
    // Shapes 2 and 3 hold the two columns. Thirteen items split into seven and six, so A to G are
    // in the first and H to M in the second.
    const QString first = slide.Shapes().Item(2).TextFrame().TextRange().Text();
    const QString second = slide.Shapes().Item(3).TextFrame().TextRange().Text();
    EXPECT_TRUE(first.contains(QStringLiteral("Talk A")));
    EXPECT_TRUE(first.contains(QStringLiteral("Talk G")));
    EXPECT_FALSE(first.contains(QStringLiteral("Talk H")));
    EXPECT_TRUE(second.contains(QStringLiteral("Talk H")));
    EXPECT_TRUE(second.contains(QStringLiteral("Talk M")));
}

// The graph settings as a presenter sees them: no frame over another, every control of the
// rate frame on the page, clickable and in the Tab chain; the text vote gets its frames back.
TEST_F(RateVotes, TheRateFrameHasAPlaceOfItsOwn)
{
    Wizard &w = open();
    enterQuestion(QStringLiteral("How good?"));
    enterAnswer(0, QStringLiteral("Speed"));
    enterAnswer(1, QStringLiteral("Price"));
    w.SSTab_Master()->setCurrentIndex(kGraphingPage);
    w.SSTab_graphing()->setCurrentIndex(kGraphSettingsTab);
    // The window has to be shown here, as isVisible and childAt take no account of controls in a
    // window that is not on screen.
    w.show();
    QWidget *page = w.graphingPage(kGraphSettingsTab);
    // Compares each pair of visible frames once and returns the names of those that overlap, so
    // that a failure says which two are in each other's way.
    const auto overlaps = [page] {
        QStringList found;
        QList<QWidget *> shownFrames;
        for (QWidget *child : page->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (child->isVisible())
                shownFrames << child;
        }
        for (int i = 0; i < shownFrames.size(); ++i) {
            for (int j = i + 1; j < shownFrames.size(); ++j) {
                if (shownFrames[i]->geometry().intersects(shownFrames[j]->geometry()))
                    found << shownFrames[i]->objectName() + QLatin1Char('/') + shownFrames[j]->objectName();
            }
        }
        return found;
    };
    // Rate, text and rate again: the second turn to rate shows that the frames also come back
    // correctly after the text vote had them.
    for (int button : {1, 0, 1}) {
        SCOPED_TRACE(button);
        w.setChecked(QStringLiteral("Option5"), button, true);
        // Choosing a rate vote turns to the answers page, so the graph settings are brought back
        // before the frames are looked at.
        w.SSTab_Master()->setCurrentIndex(kGraphingPage);
        QCoreApplication::processEvents();
        EXPECT_EQ(overlaps(), QStringList());
        EXPECT_EQ(shown("frameRankoptions"), button == 1);
        EXPECT_EQ(shown("Frame4"), button == 0);
        EXPECT_EQ(shown("Frame2"), true);
        EXPECT_EQ(shown("fra_FillStyle"), true);
    }
    QWidget *frame = w.find<QWidget>(QStringLiteral("frameRankoptions"));
    const QRect pageArea = page->rect();
    QList<QWidget *> chain;
    // The focus chain is a ring through the whole window, so the walk ends when it comes back to
    // the page it started from.
    for (QWidget *next = page->nextInFocusChain(); next && next != page; next = next->nextInFocusChain())
        chain << next;
    for (const char *name : {"RatestartFromOptionButton(0)", "RatestartFromOptionButton(1)", "scroll_rate",
             "rankOptions(0)", "rankOptions(1)", "checkHighlightRank", "rankMarkerCombo"}) {
        SCOPED_TRACE(name);
        auto *control = frame->findChild<QWidget *>(QLatin1String(name));
        ASSERT_NE(control, nullptr);
        EXPECT_TRUE(control->isVisible());
        EXPECT_TRUE(control->isEnabled());
        EXPECT_NE(control->focusPolicy() & Qt::TabFocus, 0);
        EXPECT_TRUE(chain.contains(control));
        // The control lies inside the frame, so its position is converted to the page's
        // coordinates before the two are compared.
        const QRect onPage(control->mapTo(page, QPoint(0, 0)), control->size());
        EXPECT_TRUE(pageArea.contains(onPage)) << onPage.x() << "," << onPage.y();
        // Nothing on the page lies over its middle.
        QWidget *top = page->childAt(onPage.center());
        // childAt gives the innermost control at that point. For one made of several parts this
        // may be a part of it, which counts as a hit too.
        EXPECT_TRUE(top == control || control->isAncestorOf(top)) << (top ? qPrintable(top->objectName()) : "");
    }
}

}  // namespace
