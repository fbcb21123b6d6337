// Numbered paragraphs: drawn with their numbers, stored so that older files read as before.
#include "slidehost/PresentationFile.h"
#include "slidehost/SlideRenderer.h"
#include "testing/TestEnv.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

using namespace tallix::slidehost;

namespace {

QString sampleFile()
{
    return tallix::testing::sourceFolder() + QStringLiteral("/samples/demo/demo.ppt");
}

// A text box that follows its text in both directions.
Shape box(Presentation &p, const QString &text)
{
    Shape s = p.makeShape(ShapeType::TextBox, QStringLiteral("t"));
    s.width = 600;
    s.text.wordWrap = false;
    s.text.setText(text);
    return s;
}

TEST(NumberedBullets, NumbersTakeTheirPlaceBeforeTheText)
{
    Presentation p;
    Shape plain = box(p, QStringLiteral("Cat\rDog"));
    Shape bulleted = plain;
    bulleted.text.bullet = true;
    Shape numbered = bulleted;
    numbered.text.numbered = true;
    EXPECT_GT(textBoundWidth(bulleted), textBoundWidth(plain));
    EXPECT_GT(textBoundWidth(numbered), textBoundWidth(plain));
    // Numbers do not add lines.
    EXPECT_NEAR(textBoundHeight(numbered), textBoundHeight(plain), 0.5);

    // Ten paragraphs with text reach a number of two digits; empty ones between them count no
    // number, so they do not widen the widest line.
    QStringList ten;
    for (int i = 0; i < 10; ++i)
        ten << QStringLiteral("x");
    Shape tenLines = box(p, ten.join(QLatin1Char('\r')));
    tenLines.text.bullet = tenLines.text.numbered = true;
    Shape nineLines = box(p, ten.mid(1).join(QLatin1Char('\r')));
    nineLines.text.bullet = nineLines.text.numbered = true;
    Shape nineWithGaps = box(p, ten.mid(1).join(QStringLiteral("\r\r")));
    nineWithGaps.text.bullet = nineWithGaps.text.numbered = true;
    EXPECT_GT(textBoundWidth(tenLines), textBoundWidth(nineLines));
    EXPECT_NEAR(textBoundWidth(nineWithGaps), textBoundWidth(nineLines), 0.5);
}

TEST(NumberedBullets, StoredOnlyWhenSetAndReadBack)
{
    Presentation p;
    ASSERT_TRUE(loadPresentation(sampleFile(), p).ok);
    // The sample (written before numbered bullets) reads unnumbered and is written as it was.
    Shape &body = p.slides[1].shapes[1];
    EXPECT_FALSE(body.text.numbered);
    const QByteArray before = serialisePresentation(p);
    EXPECT_FALSE(before.contains("\"numbered\""));

    body.text.bullet = true;
    body.text.numbered = true;
    const QByteArray written = serialisePresentation(p);
    EXPECT_TRUE(written.contains("\"numbered\""));
    Presentation again;
    ASSERT_TRUE(parsePresentation(written, p.path(), again).ok);
    EXPECT_TRUE(again.slides.at(1).shapes.at(1).text.numbered);
    EXPECT_TRUE(again.slides.at(1).shapes.at(1).text.bullet);
    EXPECT_FALSE(again.slides.at(1).shapes.at(0).text.numbered);
}

}  // namespace
