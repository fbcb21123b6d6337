#include "columns/wizard/ConversionRules.h"
#include "columns/wizard/forms/tests/ConvertSlideFixture.h"
#include "formats/TlxFile.h"
#include "platform/system/Wait.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QTest>

using namespace tallix;
using namespace tallix::columns::wizard;
using tallix::columns::wizard::testing::ConvertSlideFixture;
using tallix::columns::wizard::testing::kAskAnswers;
using tallix::columns::wizard::testing::kAskQuestion;
using tallix::columns::wizard::testing::StripPresenter;
using Outcome = ConvertSlideSection::Outcome;

namespace {

using ConvertSlide_ = ConvertSlideFixture;

const QString kQuestion = QStringLiteral("Which pet do you have?");

TEST_F(ConvertSlide_, QuestionThenAnswersBecomeATaggedNumberedVote)
{
    // Six answers with their labels, a blank line and a correct-answer code, in a body too low
    // for them at 20 points.
    const int slide
        = addSlide(kQuestion, QStringLiteral("A Cat\r\rB. Dog\r3) Fish\rAlways /c:5\r5 Bird\r6. Mouse"));
    const ppt::Shape body = shape(slide, 2);
    const ppt::Font font = body.TextFrame().TextRange().Font();
    ASSERT_TRUE(font.setSize(20));
    ASSERT_TRUE(font.setName(QStringLiteral("Verdana")));
    ASSERT_TRUE(font.setBold(true));
    ASSERT_TRUE(font.Color().setRGB(0x0000C0));
    ASSERT_TRUE(body.setHeight(40));
    const double bodyTop = body.Top();
    const QString bodyName = body.Name();

    ConvertSlideSection &convert = openConvert();
    Wizard &w = *wizard;
    QStringList seen;
    StripPresenter presenter(
        w, convert, {{kAskQuestion, select(slide, 1)}, {kAskAnswers, [&] {
                                                            seen << w.text(QStringLiteral(
                                                                "lbl_ConvertSlideInstructions"));
                                                            select(slide, 2)();
                                                        }}});
    // The strip over the editing window, the presentation program taking clicks.
    ASSERT_EQ(convert.ConvertSlide(), Outcome::Converted);
    EXPECT_EQ(presenter.done(), 2u);
    EXPECT_EQ(convert.slideIndex(), slide);
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(windowsEnabled, (QList<bool>{true, false}));

    // The two shapes tagged; the answers cleaned, their codes taken out, numbered on the slide.
    EXPECT_EQ(tagsOf(shape(slide, 1)), QStringList{QStringLiteral("tlx_question")});
    EXPECT_EQ(tagsOf(body), QStringList{QStringLiteral("tlx_answers")});
    EXPECT_EQ(body.TextFrame().TextRange().Text(), QStringLiteral("Cat\rDog\rFish\rAlways \rBird\rMouse"));
    EXPECT_EQ(body.TextFrame().TextRange().ParagraphFormat().Bullet().Type(), 2);
    EXPECT_EQ(body.TextFrame().AutoSize(), 1);
    EXPECT_EQ(shape(slide, 1).TextFrame().TextRange().Text(), kQuestion);
    const QStringList answers{QStringLiteral("Cat"),
        QStringLiteral("Dog"),
        QStringLiteral("Fish"),
        QStringLiteral("Always "),
        QStringLiteral("Bird"),
        QStringLiteral("Mouse")};
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(w.text(QStringLiteral("txt_answer"), i), answers.value(i)) << i;
    EXPECT_EQ(w.answerTexts().mid(0, 6), answers);
    EXPECT_EQ(questionBox()->toPlainText(), kQuestion);
    EXPECT_TRUE(w.isChecked(QStringLiteral("chk_CorrectAnswers"), 3));
    EXPECT_FALSE(w.isChecked(QStringLiteral("chk_CorrectAnswers"), 0));
    EXPECT_EQ(w.text(QStringLiteral("txtWeightedScore"), 3), QStringLiteral("5"));

    // Fitted: the text shrank a point at a time until below 14 points, and the chart font is
    // the answers' font.
    const formats::VoteDefinition &def = state.VoteDefinition;
    EXPECT_EQ(font.Size(), 13);
    EXPECT_EQ(def.GraphFontSize, 13);
    EXPECT_EQ(def.GraphFontName, QStringLiteral("Verdana"));
    EXPECT_TRUE(def.GraphFontBold);
    EXPECT_FALSE(def.GraphFontItalic);
    EXPECT_EQ(def.GraphFontColour, 0x0000C0);

    // The chart box right of the answers, ending a tenth before the slide's right edge.
    const ppt::PageSetup page = m_app.ActivePresentation().PageSetup();
    EXPECT_NEAR(def.ChartTop, std::max(0.0, bodyTop / page.SlideHeight() - 0.08), 1e-4);
    EXPECT_GT(def.ChartLeft, body.Left() / page.SlideWidth());
    EXPECT_NEAR(def.ChartLeft + def.ChartWidth, 0.9, 1e-4);
    EXPECT_GT(def.ChartHeight, 0.13 + 40 / page.SlideHeight());

    // The full wizard, on the question page, the texts a preview only.
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(w.find<QGroupBox>(QStringLiteral("fra_convert"))->isVisible());
    EXPECT_TRUE(w.SSTab_Master()->isVisible());
    EXPECT_EQ(w.SSTab_Master()->currentIndex(), kQuestionPage);
    EXPECT_EQ(w.height(), Wizard::kHeightTwips / state.ScreenTwipsPerPixelY);
    EXPECT_FALSE(w.isEnabled(QStringLiteral("txt_question")));
    EXPECT_FALSE(w.isEnabled(QStringLiteral("txt_answer"), 0));
    EXPECT_EQ(
        w.text(QStringLiteral("Label1")), QStringLiteral("Preview of Question Text retrieved from slide"));
    EXPECT_EQ(w.text(QStringLiteral("frm_answers")), QStringLiteral("Preview of Answer Text retrieved from slide"));
    EXPECT_TRUE(w.finishedReady());
    EXPECT_EQ(bodyName, body.Name());
}

TEST_F(ConvertSlide_, OneShapeClickedTwiceGivesQuestionAndAnswers)
{
    // An empty title, a body holding question and answers, and a box of blanks clicked first.
    const int slide = addSlide(QString(), QStringLiteral("Which colour?\rRed\rGreen"));
    const ppt::Shape blanks
        = m_app.ActivePresentation().Slides().Item(slide).Shapes().AddTextbox(1, 400, 400, 200, 40);
    ASSERT_TRUE(blanks.TextFrame().TextRange().setText(QStringLiteral("   ")));
    const ppt::Shape empty
        = m_app.ActivePresentation().Slides().Item(slide).Shapes().AddShape(1, 400, 300, 100, 40);
    ConvertSlideSection &convert = openConvert();
    const QString notFound = QStringLiteral("Question text not found\nPlease click on the question again");
    StripPresenter presenter(*wizard,
        convert,
        {{kAskQuestion,
             [&] {
                 // A shape without text keeps the strip asking.
                 EXPECT_TRUE(empty.Select());
                 pumpFor(3 * ConvertSlideSection::kPollMs);
                 EXPECT_TRUE(convert.polling());
                 EXPECT_EQ(wizard->text(QStringLiteral("lbl_ConvertSlideInstructions")), kAskQuestion);
                 EXPECT_TRUE(blanks.Select());
                 // Gone, so that the question's place is the empty title.
                 EXPECT_TRUE(empty.Delete());
             }},
            {notFound, select(slide, 2)},
            {kAskAnswers, select(slide, 2)}});
    ASSERT_EQ(convert.ConvertSlide(), Outcome::Converted);
    EXPECT_EQ(presenter.done(), 3u);

    EXPECT_EQ(questionBox()->toPlainText(), QStringLiteral("Which colour?"));
    EXPECT_EQ(wizard->text(QStringLiteral("txt_answer"), 0), QStringLiteral("Red"));
    EXPECT_EQ(wizard->text(QStringLiteral("txt_answer"), 1), QStringLiteral("Green"));
    EXPECT_TRUE(wizard->text(QStringLiteral("txt_answer"), 2).isEmpty());
    // The body keeps only the answers, the empty title takes the question.
    EXPECT_EQ(tagsOf(shape(slide, 2)), QStringList{QStringLiteral("tlx_answers")});
    EXPECT_EQ(shape(slide, 2).TextFrame().TextRange().Text(), QStringLiteral("Red\rGreen"));
    EXPECT_EQ(tagsOf(shape(slide, 1)), QStringList{QStringLiteral("tlx_question")});
    EXPECT_EQ(shape(slide, 1).TextFrame().TextRange().Text(), QStringLiteral("Which colour?"));
    EXPECT_TRUE(tagsOf(blanks).isEmpty());
}

TEST_F(ConvertSlide_, TwelveAnswersFillTheElevenBoxesAndStayOnTheSlide)
{
    QStringList lines;
    for (int i = 1; i <= 12; ++i)
        lines << QStringLiteral("%1. Answer %1").arg(i);
    const int slide = addSlide(kQuestion, lines.join(QLatin1Char('\r')));
    const ppt::Shape body = shape(slide, 2);
    // A text below 14 points is not shrunk, however tall it grows.
    ASSERT_TRUE(body.TextFrame().TextRange().Font().setSize(12));
    ASSERT_TRUE(body.setHeight(40));
    ConvertSlideSection &convert = openConvert();
    StripPresenter presenter(
        *wizard, convert, {{kAskQuestion, select(slide, 1)}, {kAskAnswers, select(slide, 2)}});
    ASSERT_EQ(convert.ConvertSlide(), Outcome::Converted);
    QStringList answers;
    for (int i = 1; i <= 12; ++i)
        answers << QStringLiteral("Answer %1").arg(i);
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(wizard->text(QStringLiteral("txt_answer"), i), answers.at(i)) << i;
    EXPECT_EQ(body.TextFrame().TextRange().Text(), answers.join(QLatin1Char('\r')));
    EXPECT_EQ(body.TextFrame().TextRange().ParagraphFormat().Bullet().Type(), 2);
    EXPECT_EQ(body.TextFrame().TextRange().Font().Size(), 12);
    EXPECT_EQ(state.VoteDefinition.GraphFontSize, 12);
    EXPECT_GT(body.Height(), 40);
}

// Answers clicked on another slide: their text is taken, the converted slide's shape of that
// name gets the tag and the cleaned answers, the other slide stays as it was, and the editing
// window goes back to the converted slide, where the save attaches the vote.
TEST_F(ConvertSlide_, AnswersFromAnotherSlideGoIntoTheTaggedShape)
{
    const int converted = addSlide(kQuestion, QStringLiteral("to be replaced"));
    const int other = addSlide(QStringLiteral("Other"), QStringLiteral("1. Yes\r2. No"));
    ASSERT_TRUE(shape(other, 2).setName(shape(converted, 2).Name()));
    ASSERT_TRUE(m_app.ActiveWindow().View().GotoSlide(converted));
    ConvertSlideSection &convert = openConvert();
    StripPresenter presenter(
        *wizard, convert, {{kAskQuestion, select(converted, 1)}, {kAskAnswers, select(other, 2)}});
    ASSERT_EQ(convert.ConvertSlide(), Outcome::Converted);
    EXPECT_EQ(convert.slideIndex(), converted);
    EXPECT_EQ(tagsOf(shape(converted, 2)), QStringList{QStringLiteral("tlx_answers")});
    EXPECT_EQ(shape(converted, 2).TextFrame().TextRange().Text(), QStringLiteral("Yes\rNo"));
    EXPECT_EQ(shape(converted, 2).TextFrame().TextRange().ParagraphFormat().Bullet().Type(), 2);
    EXPECT_TRUE(tagsOf(shape(other, 2)).isEmpty());
    EXPECT_EQ(shape(other, 2).TextFrame().TextRange().Text(), QStringLiteral("1. Yes\r2. No"));
    EXPECT_EQ(m_app.ActiveWindow().View().Slide().SlideIndex(), converted);
}

// Cancel or Esc on the strip, or its close box, once the question is taken: the slide keeps its
// trigger and loses the tag just given; the controller is told the conversion ended, once.
TEST_F(ConvertSlide_, LeavingTheStripLeavesTheSlideAsItWas)
{
    enum class Way { Cancel, Escape, CloseBox };
    for (const Way way : {Way::Cancel, Way::Escape, Way::CloseBox}) {
        SCOPED_TRACE(int(way));
        commands.clear();
        ASSERT_TRUE(m_app.ActiveWindow().View().GotoSlide(2));
        const QString trigger = shape(2, QStringLiteral("vote")).ActionSettings(1).Run();
        ASSERT_FALSE(trigger.isEmpty());
        ConvertSlideSection &convert = openConvert();
        Wizard &w = *wizard;
        StripPresenter presenter(w,
            convert,
            {{kAskQuestion, select(2, 1)},
                {kAskAnswers, [&] {
                     if (way == Way::Escape)
                         QTest::keyClick(&w, Qt::Key_Escape);
                     else if (way == Way::Cancel)
                         w.find<QPushButton>(QStringLiteral("cmd_convertCancel"))->click();
                     else
                         w.close();
                 }}});
        ASSERT_EQ(convert.ConvertSlide(), Outcome::Cancelled);
        EXPECT_EQ(presenter.done(), 2u);
        EXPECT_EQ(shape(2, QStringLiteral("vote")).ActionSettings(1).Run(), trigger);
        EXPECT_TRUE(tagsOf(shape(2, 1)).isEmpty());
        EXPECT_EQ(shape(2, 2).TextFrame().TextRange().Text(),
            QStringLiteral("1. Red\r2. Green\r3. Blue\r4. Yellow"));
        w.close();
        EXPECT_EQ(commands, QStringList{QStringLiteral("ENDCONVERT")});
    }
}

TEST_F(ConvertSlide_, ThePollEndsWhenSlidehostGoes)
{
    ASSERT_TRUE(m_app.ActiveWindow().View().GotoSlide(2));
    ConvertSlideSection &convert = openConvert();
    StripPresenter presenter(*wizard, convert, {{kAskQuestion, [this] {
                                                     EXPECT_TRUE(m_host.quit(m_app));
                                                 }}});
    EXPECT_EQ(convert.ConvertSlide(), Outcome::HostGone);
    EXPECT_EQ(presenter.done(), 1u);
    EXPECT_FALSE(convert.polling());
}

TEST_F(ConvertSlide_, SaveReplacesTheOldTriggerOnly)
{
    // The sample's voting slide converted: its trigger stays until the save, the save attaches
    // the new vote to it.
    ASSERT_TRUE(m_app.ActiveWindow().View().GotoSlide(2));
    const int slides = m_app.ActivePresentation().Slides().Count();
    ConvertSlideSection &convert = openConvert();
    StripPresenter presenter(*wizard, convert, {{kAskQuestion, select(2, 1)}, {kAskAnswers, select(2, 2)}});
    ASSERT_EQ(convert.ConvertSlide(), Outcome::Converted);
    EXPECT_EQ(shape(2, QStringLiteral("vote")).ActionSettings(1).Run(),
        QStringLiteral("c:\\tallix\\vote.exe q1.tlx,Display"));
    // The trigger took no question text.
    EXPECT_TRUE(shape(2, QStringLiteral("vote")).TextFrame().TextRange().Text().isEmpty());
    EXPECT_EQ(shape(2, 2).TextFrame().TextRange().Text(), QStringLiteral("Red\rGreen\rBlue\rYellow"));

    columns::setSaveFormAsk([](const columns::SaveFormRequest &) -> tallix::forms::SaveNameAnswer {
        return {QStringLiteral("Colours"), false};
    });
    wizard->cmd_finished_Click();
    EXPECT_EQ(m_app.ActivePresentation().Slides().Count(), slides);
    int triggers = 0;
    for (const ppt::Shape &s : m_app.ActivePresentation().Slides().Item(2).Shapes().all())
        triggers += s.Name() == QLatin1String("vote");
    EXPECT_EQ(triggers, 1);
    EXPECT_EQ(shape(2, QStringLiteral("vote")).ActionSettings(1).Run(),
        QStringLiteral("c:\\tallix\\vote.exe Colours.tlx,Display"));
    EXPECT_EQ(commands, QStringList{QStringLiteral("ENDCONVERT")});
    formats::VoteDefinition saved;
    ASSERT_TRUE(formats::ReadVoteDefinition(presentationFile(QStringLiteral("Colours.tlx")), saved));
    EXPECT_EQ(saved.AnswerCount, 4);
    EXPECT_EQ(saved.GraphFontSize, state.VoteDefinition.GraphFontSize);
    EXPECT_NEAR(saved.ChartLeft, state.VoteDefinition.ChartLeft, 1e-5);
    EXPECT_GT(saved.ChartWidth, 0);
}

}  // namespace
