/*
 * Tests how SlideMasterStyle takes fonts and scheme colours from the master of a presentation open
 * in a host process. One test replaces the master's shapes with a single subtitle, asks for
 * values, quits the host and asks again; the other uses the sample unchanged. The style object
 * attaches to nothing explicitly, so the host must be running when a value is first asked for.
 */
#include "platform/ppt/tests/SlideHostProcess.h"
#include "rirare/store/SlideMasterStyle.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace tallix;
using namespace tallix::rirare;
using tallix::ppt::testing::SlideHostProcess;

namespace {

// The sample presentation with a master that holds only a subtitle placeholder of 20 points.
QString subtitleOnlyPresentation(const QString &dir)
{
    const QString path = ppt::testing::copySample(dir);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    QJsonObject doc = QJsonDocument::fromJson(file.readAll()).object();
    file.close();
    const QJsonObject run{{"font", "Verdana"}, {"size", 20}, {"color", "#112233"}, {"bold", false},
        {"italic", true}, {"underline", false}, {"text", "Click to edit"}};
    const QJsonObject subtitle{{"id", 2}, {"name", "Subtitle"}, {"type", "placeholder"}, {"left", 10}, {"top", 10},
        {"width", 300}, {"height", 50}, {"placeholderType", 4}, {"text", QJsonObject{{"runs", QJsonArray{run}}}}};
    QJsonObject master = doc["master"].toObject();
    // Replaces the whole shape list, so nothing else on the master can answer the font search.
    master["shapes"] = QJsonArray{subtitle};
    doc["master"] = master;
    // Truncating matters because the new text may be shorter than the old. The write is flushed
    // when file is destroyed on return, before the caller opens the path.
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(QJsonDocument(doc).toJson());
    return path;
}

TEST(SlideMasterStyle, AnswersFromTheRunningPresentationAndRemembersThem)
{
    // The same object is used before, during and after the host's life. The failed answers here
    // must not be remembered, or the later ones would fail too.
    SlideMasterStyle style;
    FontSpec font;
    EXPECT_FALSE(style.masterFont(font, true));  // nothing running
    EXPECT_EQ(style.schemeColour(0), -1);

    QTemporaryDir dir;
    SlideHostProcess host;
    const ppt::Application app = host.start({subtitleOnlyPresentation(dir.path())});
    ASSERT_TRUE(app.isAttached());

    FontSpec body;
    // The run gives no strikethrough, and the value set here is still true in the expected font:
    // masterFont leaves that member to the caller.
    body.strikethrough = true;
    ASSERT_TRUE(style.masterFont(body, false));  // a subtitle placeholder, first pass
    EXPECT_EQ(body, (FontSpec{"Verdana", 20, false, true, true, false, 0x332211}));
    FontSpec title;
    // The same 20 point run answers for the title, but with a size of 22.
    ASSERT_TRUE(style.masterFont(title, true));  // any text placeholder, second pass
    EXPECT_EQ(title.name, "Verdana");
    EXPECT_DOUBLE_EQ(title.size, 22);
    EXPECT_EQ(style.schemeColour(0), 0xCC9933);  // fills: #3399CC as red in the low byte
    EXPECT_EQ(style.schemeColour(5), 0x000000);
    // Indexes outside the scheme give -1 even while the presentation is running; 6 is still
    // answered in the test below.
    for (const int index : {7, 8, 9, -1})
        EXPECT_EQ(style.schemeColour(index), -1) << index;

    // Remembered for the rest of the run; what was never answered is asked again.
    ASSERT_TRUE(host.quit(app));
    FontSpec again;
    EXPECT_TRUE(style.masterFont(again, true));
    EXPECT_DOUBLE_EQ(again.size, 22);
    EXPECT_EQ(style.schemeColour(0), 0xCC9933);
    // Colour 1 was not asked for while the host was running, so there is nothing to remember.
    EXPECT_EQ(style.schemeColour(1), -1);
}

TEST(SlideMasterStyle, ADrawnRectangleOnTheMasterEndsTheFontSearch)
{
    QTemporaryDir dir;
    SlideHostProcess host;
    const ppt::Application app = host.start({ppt::testing::copySample(dir.path())});
    ASSERT_TRUE(app.isAttached());
    SlideMasterStyle style;
    FontSpec font;
    // The failed font search does not stop the colours: the same object still answers for index 6.
    EXPECT_FALSE(style.masterFont(font, true));
    EXPECT_FALSE(style.masterFont(font, false));
    EXPECT_EQ(style.schemeColour(6), 0x64381F);  // title text #1F3864
}

}  // namespace
