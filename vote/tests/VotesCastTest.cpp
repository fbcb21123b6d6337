/*
 * Drives the votes-cast box directly, in the test's own process: its handlers, layout, counter,
 * text, countdown, sound lookup and fades. A VoteDefinition is the input for most of it: LayOut
 * picks style and places from it and returns false when there is to be no box, then
 * UpdateVotesCast fills in the running state and may start the countdown timer. Later captions go
 * through setCounter, which fits the font to the box. The tests therefore call LayOut before show,
 * and stop the timer where a tick could disturb what they check.
 */
#include "formats/TlxFile.h"
#include "formats/VoteDefinition.h"
#include "platform/sound/MediaPlayer.h"
#include "vote/forms/vcast.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using tallix::formats::VoteDefinition;
using tallix::vote::vcast;
namespace formats = tallix::formats;

namespace {

// A key or click that ends the vote closes the box, and the vote pumps events while it ends:
// the box and the handler that runs stay until the handler has returned, then the box goes.
TEST(VotesCastWindow, AHandlerThatClosesTheBoxRunsToItsEnd)
{
    // Three ways lead to the same handler: a key, a click on the box and a click on the counter
    // label, which is a child widget with its own route to the handler.
    enum class Way { Key, ClickOnBox, ClickOnCounter };
    for (const Way way : {Way::Key, Way::ClickOnBox, Way::ClickOnCounter}) {
        SCOPED_TRACE(int(way));
        // The box deletes itself on closing, so nothing here deletes it; the QPointer turns null
        // when that happens and shows the moment.
        QPointer<vcast> box = new vcast;
        box->setAttribute(Qt::WA_DeleteOnClose);
        bool aliveAfterPumping = false;
        QString capturedAfterPumping;
        const QString captured = QStringLiteral("still here");
        // Box pointer and text are captured by value and so live inside the handler. If the
        // handler were destroyed while running, its copy of the text would go with it.
        const auto end = [&, box, captured] {
            box->close();
            QCoreApplication::processEvents();
            // Deferred deletes are asked for by type, since processEvents alone may hold them
            // back. The box has to survive even this while its handler is running.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            aliveAfterPumping = !box.isNull();
            capturedAfterPumping = captured;  // the handler's own state
        };
        box->keyEvent = [end](int, Qt::KeyboardModifiers, const QString &) { end(); };
        box->clicked = end;
        box->show();
        if (way == Way::Key)
            QTest::keyClick(box.data(), Qt::Key_Return);
        else if (way == Way::ClickOnBox)
            QTest::mouseClick(box.data(), Qt::LeftButton, {}, QPoint(5, 5));
        else
            QTest::mouseClick(box->Label1(), Qt::LeftButton);
        EXPECT_TRUE(aliveAfterPumping);
        EXPECT_EQ(capturedAfterPumping, captured);
        // Once the handler is done the box must really go: a box that merely stayed alive would
        // pass the checks above but fail here.
        ASSERT_TRUE(QTest::qWaitFor([&] { return box.isNull(); }, 5000));
    }
}

// The counter starts at 24 points and shrinks only as far as a caption requires, to at most 0.9 of
// the window's width.
TEST(VotesCastWindow, CounterKeepsItsSizeOrShrinksToFitTheWindow)
{
    vcast form;
    form.show();
    form.setCounter(QStringLiteral("12"));
    EXPECT_EQ(form.Label1()->font().pointSize(), 24);
    EXPECT_EQ(form.counter(), QStringLiteral("12"));

    // Sixty of a wide letter cannot fit at 24 points, whatever the font, so the smaller size is
    // certain to be needed.
    form.setCounter(QString(60, QLatin1Char('W')));
    EXPECT_LT(form.Label1()->font().pointSize(), 24);
    EXPECT_LE(form.Label1()->width(), 0.9 * form.width());

    // A short caption goes back to the full size.
    form.setCounter(QStringLiteral("3"));
    EXPECT_EQ(form.Label1()->font().pointSize(), 24);
}

// Clicks on the two labels and on the bare window each count once, so a click on a label must not
// be reported a second time by the window below it.
TEST(VotesCastWindow, ClicksAndKeysReachTheRun)
{
    vcast form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Voting..."));
    int clicks = 0;
    QList<int> keys;
    QString typed;
    form.clicked = [&] {
        ++clicks;
    };
    // This handler takes key and text, while keyEvent, used above, also takes the modifiers.
    form.keyInput = [&](int key, const QString &text) {
        keys << key;
        typed += text;
    };
    form.show();
    QTest::mouseClick(form.Label1(), Qt::LeftButton);
    QTest::mouseClick(form.lbl_VcastText(), Qt::LeftButton);
    QTest::mouseClick(&form, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(clicks, 3);

    QTest::keyClick(&form, Qt::Key_Return);
    QTest::keyClick(&form, Qt::Key_G);
    EXPECT_EQ(keys, (QList<int>{Qt::Key_Return, Qt::Key_G}));
    // Return carries the text "\r", and G without Shift types a small g although its key code is
    // Key_G.
    EXPECT_EQ(typed, QStringLiteral("\rg"));
}

// ---- box styles -----------------------------------------------------------------------------

struct BoxCase
{
    const char *name;
    int style;
    int kind;
    const char *text;  // the vote's own box text; empty: the caption of the kind
    int picture;  // img_Background element shown
    bool textShown;
    // Added to the centred position, so a positive number moves the counter down.
    int counterAbove;  // the counter's top over the box's middle: 12 pixels lower for 1 and 2
};

void PrintTo(const BoxCase &c, std::ostream *os)
{
    *os << c.name;
}

class VotesCastBox : public ::testing::TestWithParam<BoxCase>
{
protected:
    // Builds the definition a case describes. The 30 seconds give the countdown cases (kind 1)
    // something to count.
    static formats::VoteDefinition definition(const BoxCase &c)
    {
        formats::VoteDefinition def;
        def.VotesCastStyle = qint16(c.style);
        def.VoteKind = qint16(c.kind);
        def.VoteBoxText = QString::fromLatin1(c.text);
        def.CountdownSeconds = 30;
        return def;
    }
};

// The pixel's alpha, 0 where the box is clear.
int alphaAt(const QImage &image, int x, int y)
{
    return qAlpha(image.pixel(x, y));
}

// Goes through the whole path of a box, from load and layout to the update, then compares picture,
// transparency, mask and counter place with the case.
TEST_P(VotesCastBox, TakesItsPictureWithClearCornersAndKeepsTheCounterInside)
{
    const BoxCase &c = GetParam();
    const formats::VoteDefinition def = definition(c);
    vcast form;
    form.Form_Load(QString());
    ASSERT_TRUE(form.LayOut(def));
    form.show();
    form.UpdateVotesCast(def);
    // The countdown cases start this timer; a tick during the checks could change the counter's
    // caption and with it the label's size.
    form.tmr_cDownTimer()->stop();

    EXPECT_EQ(form.backgroundShown(), c.picture);
    const QPixmap picture = form.img_Background(c.picture)->pixmap();
    ASSERT_FALSE(picture.isNull());
    // The window takes its size from the picture, so a changed picture also moves the counter,
    // whose place is worked out from that size.
    EXPECT_EQ(form.size(), picture.size());
    EXPECT_TRUE(form.img_Background(c.picture)->isVisible());
    // The label's visibility is part of the case: styles 3 to 5 hide the vote's own text even when
    // there is one.
    EXPECT_EQ(form.lbl_VcastText()->isVisible(), c.textShown);

    // Clear outside the rounded frame: transparent in the picture and cut away by the mask, so
    // no square corner shows whether or not the desktop composes translucent windows.
    const QImage shot = form.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(shot.size(), form.size());
    const int w = form.width();
    const int h = form.height();
    for (const QPoint corner : {QPoint(0, 0), QPoint(w - 1, 0), QPoint(0, h - 1), QPoint(w - 1, h - 1)}) {
        // Both means of clearing a corner are checked apart, as either one could hide a fault in
        // the other.
        EXPECT_EQ(alphaAt(shot, corner.x(), corner.y()), 0) << corner.x() << "," << corner.y();
        EXPECT_FALSE(form.mask().contains(corner)) << corner.x() << "," << corner.y();
    }
    EXPECT_FALSE(form.mask().isEmpty());
    // The lower edge has to be painted, but may be partly see-through: more than 100 of 255 is
    // enough. This guards against a picture that is clear everywhere.
    EXPECT_GT(alphaAt(shot, w / 2, h - 4), 100);
    EXPECT_TRUE(form.mask().contains(QPoint(w / 2, h / 2)));
    EXPECT_TRUE(form.testAttribute(Qt::WA_TranslucentBackground));

    // The counter lies inside the box, at its place for the style.
    const QRect counter = form.Label1()->geometry();
    EXPECT_TRUE(form.rect().contains(counter))
        << counter.x() << "," << counter.y() << " " << counter.width() << "x" << counter.height();
    form.setCounter(QStringLiteral("7"));
    // Read after the caption change, as the label's height enters the sum. In a box 100 high with
    // a label 40 high, a shift of 12 gives 50 - 20 + 12 = 42.
    EXPECT_EQ(form.Label1()->y(), h / 2 - form.Label1()->height() / 2 + c.counterAbove);
    // A sequence puts the counter's centre at four fifths of the width, leaving the left side for
    // the prompt: 200 in a box 250 wide, where other kinds have 125. One pixel of tolerance covers
    // the integer halves.
    const int centre = c.kind == 2 ? int(w / 1.25) : w / 2;
    EXPECT_NEAR(form.Label1()->geometry().center().x(), centre, 1);
}

// With a text of its own, a vote gets picture 0 whatever its kind, as SmallXY (kind 4) and
// DiscreetX (kind 1) show. Without one, the picture follows the kind: 0, 1 and 2 for count-up,
// countdown and sequence.
INSTANTIATE_TEST_SUITE_P(Styles, VotesCastBox,
    ::testing::Values(BoxCase{"StandardX", 1, 0, "Voted", 0, true, 12},
        BoxCase{"StandardXY", 2, 0, "Voted", 0, true, 12}, BoxCase{"SmallX", 3, 0, "Voted", 0, false, 0},
        BoxCase{"SmallXY", 4, 4, "Voted", 0, false, 0}, BoxCase{"DiscreetX", 5, 1, "Voted", 0, false, 0},
        BoxCase{"CountUpCaption", 1, 0, "", 0, false, 12},
        BoxCase{"CountdownCaption", 1, 1, "", 1, false, 12},
        BoxCase{"SequenceCaption", 1, 2, "", 2, false, 12}),
    [](const ::testing::TestParamInfo<BoxCase> &info) { return std::string(info.param.name); });

// Whatever the fonts of the machine, every caption the counter shows stays inside the box's frame,
// whole: it keeps the full size where that fits and shrinks to the box where it does not.
TEST(VotesCastWindow, EveryCaptionFitsInsideEveryBoxInTheFontInUse)
{
    // From a single digit to the long waiting text, so both the full size and the shrunken one
    // occur.
    const QStringList captions{QStringLiteral("0"), QStringLiteral("30"), QStringLiteral("Paused"),
        QStringLiteral("1888"), QStringLiteral("Please Wait")};
    for (int style = 1; style <= vcast::kStyleCount; ++style) {
        // Kind 0 centres the counter and kind 2 moves it to the right, where less room is left
        // before the edge.
        for (const int kind : {0, 2}) {
            formats::VoteDefinition def;
            def.VotesCastStyle = qint16(style);
            def.VoteKind = qint16(kind);
            def.VoteBoxText = QStringLiteral("Voted");
            vcast form;
            ASSERT_TRUE(form.LayOut(def));
            form.show();
            form.UpdateVotesCast(def);
            for (const QString &caption : captions) {
                form.setCounter(caption);
                const QLabel *counter = form.Label1();
                // Two pixels on each side are kept free for the frame.
                const QRect inside = form.rect().adjusted(2, 2, -2, -2);
                EXPECT_TRUE(inside.contains(counter->geometry()))
                    << "style " << style << " kind " << kind << " " << caption.toStdString();
                // The label lying inside the box does not prove that its text is whole, since a
                // label cuts off what is too long. The text is therefore measured in the font
                // chosen and compared with the label.
                const QSize needed = counter->fontMetrics().size(0, caption);
                EXPECT_LE(needed.width(), counter->width()) << style << " " << caption.toStdString();
                EXPECT_LE(needed.height(), counter->height()) << style << " " << caption.toStdString();
                EXPECT_LE(counter->font().pointSize(), 24);
            }
            // A short count in the standard boxes keeps the full size.
            form.setCounter(QStringLiteral("7"));
            // The smaller styles may shrink even a single digit, so the full size is required just
            // of styles 1 and 2.
            if (style <= 2) {
                EXPECT_EQ(form.Label1()->font().pointSize(), 24) << style;
            }
        }
    }
}

TEST(VotesCastWindow, EveryStyleHasItsOwnPicture)
{
    // Styles count from 1 and the list from 0: index 2 below is style 3, and index 4 is style 5.
    QList<QImage> pictures;
    for (int style = 1; style <= vcast::kStyleCount; ++style)
        pictures << vcast::StylePicture(style).toImage();
    // Starting b after a compares each pair once and never a picture with itself.
    for (int a = 0; a < pictures.size(); ++a) {
        for (int b = a + 1; b < pictures.size(); ++b)
            EXPECT_NE(pictures.at(a), pictures.at(b)) << "styles " << a + 1 << " and " << b + 1;
    }
    // The small and discreet boxes are smaller than the standard ones.
    EXPECT_LT(pictures.at(2).width(), pictures.at(0).width());
    // Compared by area, so the discreet box may be wider than the small one as long as it covers
    // less.
    EXPECT_LT(
        pictures.at(4).width() * pictures.at(4).height(), pictures.at(2).width() * pictures.at(2).height());
}

// Style 0 means no box. LayOut reports this by returning false and must not show the window, with
// or without a text of the vote's own.
TEST(VotesCastWindow, NoBoxStyleLeavesTheWindowHidden)
{
    for (const char *text : {"", "Voted"}) {
        formats::VoteDefinition def;
        def.VotesCastStyle = 0;
        def.VoteBoxText = QString::fromLatin1(text);
        vcast form;
        EXPECT_FALSE(form.LayOut(def)) << text;
        EXPECT_FALSE(form.isVisible()) << text;
    }
}

// ---- the vote's own text --------------------------------------------------------------------

struct TextPlaceCase
{
    // Names the test and shows up in failure messages, so it follows the same rules for test names
    // as the other case tables.
    const char *name;
    int kind;
    // 300 / 15 = 20 and 150 / 15 = 10. In a sequence, (300 + 500) / 15 = 53.3, which is cut to 53.
    QPoint at;  // in pixels; twips 300,150 at 15 per pixel, 500 twips further right in a sequence
};

void PrintTo(const TextPlaceCase &c, std::ostream *os)
{
    *os << c.name;
}

class VotesCastText : public ::testing::TestWithParam<TextPlaceCase>
{
};

// Bold is off while italic, underline and strike-out are on, so a mix-up between bold and one of
// the others would show. Left and top differ for the same reason.
TEST_P(VotesCastText, TakesItsFontAndPlaceInEveryKind)
{
    const TextPlaceCase &c = GetParam();
    formats::VoteDefinition def;
    def.VoteKind = qint16(c.kind);
    def.VotesCastStyle = 1;
    def.VoteBoxText = QStringLiteral("Answers in");
    def.VoteBoxTextFont = QStringLiteral("Courier New");
    def.VoteBoxTextBold = false;
    def.VoteBoxTextItalic = true;
    def.VoteBoxTextSize = 11;
    def.VoteBoxTextUnderline = true;
    def.VoteBoxTextStrikethrough = true;
    def.VoteBoxTextLeft = 300;
    def.VoteBoxTextTop = 150;
    vcast form;
    ASSERT_TRUE(form.LayOut(def));
    form.show();
    form.UpdateVotesCast(def);
    // The countdown kind (1) is among the cases, and its timer would otherwise go on ticking
    // during the checks.
    form.tmr_cDownTimer()->stop();

    const QLabel *text = form.lbl_VcastText();
    EXPECT_EQ(text->text(), QStringLiteral("Answers in"));
    EXPECT_TRUE(text->isVisible());
    const QFont font = text->font();
    EXPECT_EQ(font.family(), QStringLiteral("Courier New"));
    EXPECT_FALSE(font.bold());
    EXPECT_TRUE(font.italic());
    EXPECT_EQ(font.pointSize(), 11);
    EXPECT_TRUE(font.underline());
    EXPECT_TRUE(font.strikeOut());
    EXPECT_EQ(text->pos(), c.at);
}

// Kinds 0, 1 and 4 share one place; the sequence is moved right, and the poll ignores the
// definition's left and top.
INSTANTIATE_TEST_SUITE_P(Kinds, VotesCastText,
    ::testing::Values(TextPlaceCase{"CountUp", 0, QPoint(20, 10)},
        TextPlaceCase{"CountDown", 1, QPoint(20, 10)}, TextPlaceCase{"Sequence", 2, QPoint(53, 10)},
        TextPlaceCase{"Dynamic", 4, QPoint(20, 10)},
        // A poll keeps the text where the window's design put it.
        TextPlaceCase{"Poll", 3, QPoint(208, 80)}),
    [](const ::testing::TestParamInfo<TextPlaceCase> &info) { return std::string(info.param.name); });

// Neither style nor text is set here, and the defaults still produce a box. UpdateVotesCast is not
// called, so the prompt has to come from LayOut alone.
TEST(VotesCastWindow, SequenceWithoutTextShowsThePromptLeftOfTheCounter)
{
    formats::VoteDefinition def;
    def.VoteKind = 2;
    vcast form;
    ASSERT_TRUE(form.LayOut(def));
    form.show();
    EXPECT_EQ(form.lbl_VcastText()->text(), QStringLiteral("Votes Cast"));
    EXPECT_TRUE(form.lbl_ChainpollPrompt()->isVisible());
    EXPECT_EQ(form.lbl_ChainpollPrompt()->pos(), QPoint(13, 17));
    EXPECT_EQ(form.lbl_ChainpollPrompt()->text(), QStringLiteral("Please make your 1st selection now"));
    // The prompt must end before the counter begins, or the two would overlap in the box.
    EXPECT_LT(form.lbl_ChainpollPrompt()->geometry().right(), form.Label1()->geometry().left());
}

// ---- count-down start and sound -------------------------------------------------------------

TEST(VotesCastWindow, PausedCountdownWaitsAndARunningOneStartsItsClock)
{
    formats::VoteDefinition def;
    def.VoteKind = 1;
    def.CountdownSeconds = 45;
    def.ManualClose = 1;
    // A new form for each pass keeps the timer and start time of one from showing up in the other.
    for (const bool paused : {true, false}) {
        def.ManualStartTimer = paused;
        vcast form;
        ASSERT_TRUE(form.LayOut(def));
        // Disabled on purpose, so the check further down proves that UpdateVotesCast enables the
        // window.
        form.setEnabled(false);
        form.UpdateVotesCast(def);
        EXPECT_EQ(form.counter(), paused ? QStringLiteral("Paused") : QStringLiteral("45")) << paused;
        // Tag keeps the seconds even while the counter reads "Paused", so the length of the
        // countdown is not lost during the wait.
        EXPECT_EQ(form.Tag, QStringLiteral("45"));
        EXPECT_EQ(form.tmr_cDownTimer()->isActive(), !paused);
        // The start time is set only when the clock runs; a paused countdown must not have one
        // yet.
        EXPECT_EQ(form.cDownStartTime.isValid(), !paused);
        EXPECT_TRUE(form.bShowProgressBar);
        EXPECT_TRUE(form.isEnabled());
        form.tmr_cDownTimer()->stop();
    }
}

// A Windows media folder with a few sounds, found through "windir".
class VotesCastSound : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_windows.isValid());
        // The variable belongs to the whole process, so its value is saved for TearDown. qgetenv
        // gives a null array when it was not set at all, which differs from an empty value.
        m_savedWindir = qgetenv("windir");
        qputenv("windir", m_windows.path().toUtf8());
        // Both subfolders must exist before a test puts files in them, as opening a file does not
        // create its folder.
        for (const char *sub : {"Media/Office97", "Media/Microsoft Office 2000"})
            ASSERT_TRUE(QDir(m_windows.path()).mkpath(QString::fromLatin1(sub)));
    }
    void TearDown() override
    {
        // Unset and empty are told apart, so later tests find the environment exactly as it was.
        if (m_savedWindir.isNull())
            qunsetenv("windir");
        else
            qputenv("windir", m_savedWindir);
    }
    QString put(const QString &relative)
    {
        const QString path = m_windows.filePath(relative);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        // Four bytes will do: these tests look for the file and never play it.
        f.write("RIFF");
        return path;
    }

    // The folder and what was put in it are removed with the fixture.
    QTemporaryDir m_windows;
    QByteArray m_savedWindir;
};

TEST_F(VotesCastSound, AFileGoneFromItsPathIsFoundByNameInTheMediaFolders)
{
    const QString own = put(QStringLiteral("own.wav"));
    // A path that still exists is returned as given, with no search.
    EXPECT_EQ(vcast::FindSoundFile(own), own);

    const QString office = put(QStringLiteral("Media/Office97/CHIMES.WAV"));
    // Just the file name of the old path is used, ignoring case: Chimes.wav finds CHIMES.WAV, and
    // the result has the spelling on disk.
    EXPECT_EQ(vcast::FindSoundFile(QStringLiteral("C:\\old\\Chimes.wav")), office);
    // The first folder in the order wins: Media before its Office folders and the root.
    const QString media = put(QStringLiteral("Media/chimes.wav"));
    put(QStringLiteral("chimes.wav"));
    // Three files now match, one in the root, one in Media and one in Office97; the one in Media
    // is taken.
    EXPECT_EQ(vcast::FindSoundFile(QStringLiteral("C:\\old\\Chimes.wav")), media);
    // A name found nowhere gives an empty string, which callers can test for, and not the old
    // path.
    EXPECT_EQ(vcast::FindSoundFile(QStringLiteral("/gone/ding.wav")), QString());
    EXPECT_EQ(vcast::FindSoundFile(QString()), QString());

    // The window's load gives the player what was found, or leaves it without a file.
    vcast form;
    form.Form_Load(QStringLiteral("C:\\old\\chimes.wav"));
    EXPECT_EQ(form.WMP()->fileName(), media);
    // Loading also puts the waiting text in the counter, which stays until the vote sets a count.
    EXPECT_EQ(form.counter(), QStringLiteral("Please Wait"));
    vcast silent;
    silent.Form_Load(QStringLiteral("/gone/ding.wav"));
    EXPECT_TRUE(silent.WMP()->fileName().isEmpty());
}

TEST(VotesCastWindow, FadesInOverTheShowAndOutWhenItCloses)
{
    formats::VoteDefinition def;
    vcast form;
    ASSERT_TRUE(form.LayOut(def));
    for (const bool stepped : {false, true}) {
        // Both ways of fading have to end at full opacity.
        form.chartFade = stepped;
        // Set back before each pass, so the 1.0 checked afterwards comes from this FadeIn and not
        // from the pass before.
        form.setWindowOpacity(0.3);
        form.FadeIn();
        EXPECT_TRUE(form.isVisible()) << stepped;
        EXPECT_DOUBLE_EQ(form.windowOpacity(), 1.0) << stepped;
    }
    bool unloaded = false;
    form.unloaded = [&] {
        unloaded = true;
    };
    // Closing runs the unloaded callback and leaves the window hidden at opacity 0, so it would
    // have to be faded in again to be seen.
    form.close();
    EXPECT_TRUE(unloaded);
    EXPECT_FALSE(form.isVisible());
    EXPECT_DOUBLE_EQ(form.windowOpacity(), 0.0);
}

// The box's style and own text travel in the definition file as keyed lines that other readers
// pass over; a definition without them has the standard box and no text.
TEST(VotesCastWindow, StyleAndTextComeFromTheDefinitionFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("box.tlx"));
    formats::VoteDefinition def;
    def.AnswerCount = 3;
    def.VotesCastStyle = 4;
    // Comma and quotation marks are the characters most likely to break a line of separated
    // fields, so they are part of the text.
    def.VoteBoxText = QStringLiteral("Votes, \"so far\"");
    def.VoteBoxTextFont = QStringLiteral("Georgia");
    def.VoteBoxTextBold = true;
    def.VoteBoxTextUnderline = true;
    def.VoteBoxTextSize = 13;
    // The half checks that fractions of a twip are kept and not rounded to a whole number.
    def.VoteBoxTextTop = 75.5;
    def.VoteBoxTextLeft = 240;
    ASSERT_TRUE(tallix::formats::WriteVoteDefinition(path, def));

    formats::VoteDefinition read;
    ASSERT_TRUE(tallix::formats::LoadVoteInfo(path, read, {}));
    EXPECT_EQ(read.VotesCastStyle, 4);
    EXPECT_EQ(read.VoteBoxText, def.VoteBoxText);
    EXPECT_EQ(read.VoteBoxTextFont, QStringLiteral("Georgia"));
    EXPECT_TRUE(read.VoteBoxTextBold);
    // Italic and strike-through were never set and must come back false, which shows that the four
    // font flags are stored apart.
    EXPECT_FALSE(read.VoteBoxTextItalic);
    EXPECT_TRUE(read.VoteBoxTextUnderline);
    EXPECT_FALSE(read.VoteBoxTextStrikethrough);
    EXPECT_EQ(read.VoteBoxTextSize, 13);
    EXPECT_DOUBLE_EQ(read.VoteBoxTextTop, 75.5);
    EXPECT_DOUBLE_EQ(read.VoteBoxTextLeft, 240);

    // Written again without a box of its own: the lines are gone, and a reload forgets them.
    formats::VoteDefinition plain;
    plain.AnswerCount = 3;
    ASSERT_TRUE(tallix::formats::WriteVoteDefinition(path, plain));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    EXPECT_FALSE(text.contains("VotesCastStyle"));
    EXPECT_FALSE(text.contains("VoteBoxText"));
    // Loaded into the object that still holds style 4 and the old text. Missing lines must
    // therefore reset the fields to style 1 and no text, and not leave the earlier values.
    ASSERT_TRUE(tallix::formats::LoadVoteInfo(path, read, {}));
    EXPECT_EQ(read.VotesCastStyle, 1);
    EXPECT_TRUE(read.VoteBoxText.isEmpty());
}

// The argument "test" lets a run go on without a show, while "vKey" needs a real one. A slide show
// open on the same desktop would change the second result.
TEST(VotesCastWindow, WithoutASlideShowOnlyATestRunGoesOn)
{
    EXPECT_TRUE(vcast::SlideShowRunning(QStringLiteral("test")));
    // No presentation program runs beside this test.
    EXPECT_FALSE(vcast::SlideShowRunning(QStringLiteral("vKey")));
}

}  // namespace
