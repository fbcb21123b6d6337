/*
 * Checks the gradient painters, the choice of a window background, printing to PDF, and the
 * capture of shown and hidden windows. Most checks paint into an image and compare single pixels
 * with colours worked out by hand. The background and printing tests also leave their pictures in
 * a folder for viewing. Printing is judged from the finished page, which an external program turns
 * back into a picture.
 */
#include "rirare/results/forms/Capture.h"
#include "rirare/results/forms/Painting.h"

#include "testing/Pictures.h"
#include "testing/QtPrint.h"
#include "testing/ScopedPrompt.h"

#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace tallix::rirare {
namespace {

// Runs paint over a fresh image filled with magenta, a colour none of the gradients use, so that a
// spot left unpainted shows up.
QImage painted(QSize size, const std::function<void(QPainter &, const QRect &)> &paint)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::magenta);
    QPainter painter(&image);
    paint(painter, image.rect());
    return image;
}

// At 256 pixels high each of the 256 bands is one row, so row k must be exactly grey k. The second
// part uses equal end colours across 64 pixels, fewer than there are bands, and expects the whole
// area covered.
TEST(Gradients, BandsOfTheSmallPainter)
{
    const QImage grey = painted({256, 256}, [](QPainter &p, const QRect &r) { drawGradient(p, r, 0, Qt::black, Qt::white); });
    for (int k : {0, 1, 100, 254, 255})
        EXPECT_EQ(grey.pixelColor(128, k), QColor(k, k, k)) << k;
    const QImage plain = painted({64, 64}, [](QPainter &p, const QRect &r) {
        drawGradient(p, r, 1, QColor(10, 20, 30), QColor(10, 20, 30));
    });
    EXPECT_EQ(testing::shareNear(plain, QColor(10, 20, 30), 1), 1.0);
}

TEST(Gradients, BandsOfTheWindowPainter)
{
    const QImage image = painted({200, 1290}, [](QPainter &p, const QRect &r) {
        paintFormBackground(p, r, 0, QColor(128, 128, 255), QColor(0, 0, 128));
    });
    EXPECT_EQ(image.pixelColor(100, 0), QColor(128, 128, 255));
    // The second band starts at 1; each band a 129th further.
    EXPECT_EQ(image.pixelColor(100, 1), QColor(127, 127, 254));
    // Band 0 is the top row alone, and band k starts at 1 + (k - 1) * 1290 / 128. For band 64 that
    // is row 635, and 2 more rows keep the sample clear of the edge, at 637. The expected colour
    // there is (64, 64, 192).
    const int k = 64;
    EXPECT_EQ(image.pixelColor(100, 1 + (k - 1) * 1290 / 128 + 2),
        QColor(qRound(128 - 128.0 * k / 129), qRound(128 - 128.0 * k / 129), qRound(255 - 127.0 * k / 129)));
    // The end colour is never reached.
    EXPECT_NE(image.pixelColor(100, 1289), QColor(0, 0, 128));
    // Bands are about 10.08 rows high, so rounding could leave gaps between them; no magenta may
    // remain.
    EXPECT_EQ(testing::shareNear(image, Qt::magenta, 1), 0.0);
}

TEST(Gradients, WindowBackgroundsAsPictures)
{
    QTemporaryDir dir;
    const QString folder = testing::pictureFolder(QStringLiteral("rirare-backgrounds"));
    RirareProcess process;
    const QSize size(1024, 768);
    // Plain: the first colour.
    QImage plain = processBackground(process, size);
    EXPECT_EQ(plain.pixelColor(512, 700), QColor(128, 128, 255));
    plain.save(folder + QStringLiteral("/plain.png"));

    process.backgroundGradient = 1;
    for (int direction : {0, 1}) {
        process.gradientDirection = qint16(direction);
        const QImage image = processBackground(process, size);
        image.save(folder + QStringLiteral("/window-gradient-%1.png").arg(direction ? "vertical" : "horizontal"));
        const QColor first = image.pixelColor(0, 0);
        // Both samples fall in the last band, where blue is 255 - 127 * 128 / 129, about 129:
        // under the limit of 140, yet not the end colour's 128.
        const QColor far = direction ? image.pixelColor(1020, 2) : image.pixelColor(2, 765);
        EXPECT_EQ(first, QColor(128, 128, 255));
        EXPECT_LT(far.blue(), 140);
        const QImage small = painted(size, [&](QPainter &p, const QRect &r) {
            drawGradient(p, r, direction, gradientFrom(process), gradientTo(process));
        });
        small.save(folder + QStringLiteral("/preview-gradient-%1.png").arg(direction ? "vertical" : "horizontal"));
        // Unlike the window painter, drawGradient does reach the end colour on its last row or
        // column.
        EXPECT_EQ(direction ? small.pixelColor(1023, 300) : small.pixelColor(300, 767), QColor(0, 0, 128));
    }

    // A picture that can be read wins; a folder of that name or a damaged file does not.
    const QString picture = dir.filePath(QStringLiteral("bg.png"));
    QImage pattern = testing::codedPicture(64, 48);
    ASSERT_TRUE(pattern.save(picture));
    process.backgroundPicturePath = picture;
    const QImage withPicture = processBackground(process, size);
    withPicture.save(folder + QStringLiteral("/picture.png"));
    // The 64 x 48 picture is stretched over 1024 x 768, 16 times each way, so pixel (1020, 764)
    // comes from (63, 47), its last corner.
    EXPECT_EQ(testing::codedAt(withPicture, 1020, 764), QPoint(63, 47));
    // Forty bytes keep the PNG signature and size header, 33 bytes, but no pixel data. The
    // gradient is still switched on, so the fallback shows its first colour in the corner.
    QFile(picture).resize(40);
    EXPECT_EQ(processBackground(process, size).pixelColor(0, 0), QColor(128, 128, 255));
    process.backgroundPicturePath = dir.path();
    EXPECT_EQ(processBackground(process, size).pixelColor(0, 0), QColor(128, 128, 255));
}

// The first page of a PDF as a picture, through poppler's pdftoppm.
QImage firstPage(const QString &pdf, const QString &pngStem)
{
    QProcess render;
    // With -singlefile no page number is added to the name, so the result is exactly pngStem with
    // .png.
    render.start(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("40"),
                                                 QStringLiteral("-singlefile"), pdf, pngStem});
    // A program that cannot be started also ends here, as a null image, which the calling test
    // reports as a failure.
    if (!render.waitForFinished(60000) || render.exitCode() != 0)
        return {};
    return QImage(pngStem + QStringLiteral(".png"));
}

// Prints a 900 x 300 and a 300 x 900 window and expects the page to turn to landscape for the wide
// one only. The windows are plain blue, so the blue area on the rendered page is the printed
// picture.
TEST(Printing, WideAndTallWindowsFillTheirPage)
{
    const QString folder = testing::pictureFolder(QStringLiteral("rirare-print"));
    struct Case
    {
        const char *name;
        QSize size;
        bool landscape;
    };
    for (const Case &c : {Case{"wide", {900, 300}, true}, Case{"tall", {300, 900}, false}}) {
        QLabel window;
        window.setAutoFillBackground(true);
        window.setStyleSheet(QStringLiteral("background: rgb(0, 0, 160);"));
        window.resize(c.size);
        window.show();
        const QString pdf = folder + QStringLiteral("/%1.pdf").arg(QLatin1String(c.name));
        // A PDF left by an earlier run could otherwise pass for this one's output.
        QFile::remove(pdf);
        testing::ScopedPrompt answers;
        answers.answerPrint(pdf);
        ASSERT_TRUE(printWindow(&window));
        const QImage page = firstPage(pdf, folder + QStringLiteral("/%1").arg(QLatin1String(c.name)));
        ASSERT_FALSE(page.isNull()) << c.name;
        EXPECT_EQ(page.width() > page.height(), c.landscape) << c.name;
        // The picture reaches across the page's printable width (or height) from its top left.
        const QRect ink = testing::inkBox(page, page.rect(), [](QRgb p) { return qBlue(p) > 120 && qRed(p) < 60; });
        ASSERT_FALSE(ink.isEmpty());
        // Only the window's longer side is measured, against 80 percent of the page, which leaves
        // room for margins.
        if (c.landscape)
            EXPECT_GT(ink.width(), page.width() * 8 / 10) << c.name;
        else
            EXPECT_GT(ink.height(), page.height() * 8 / 10) << c.name;
        EXPECT_LT(ink.left(), page.width() / 10);
        EXPECT_LT(ink.top(), page.height() / 10);
    }
}

// No file name as the answer stands for a cancelled print dialog. An image with a height of 0 is
// null in Qt, like a default one, and both must be turned down even with a printer ready.
TEST(Printing, CancelAndEmptyPicturesPrintNothing)
{
    QTemporaryDir dir;
    QLabel window;
    window.resize(200, 100);
    testing::ScopedPrompt answers;
    answers.answerPrint(std::nullopt);
    EXPECT_FALSE(printWindow(&window));
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("none.pdf")));
    EXPECT_FALSE(printPictureFitted(printer, QImage(100, 0, QImage::Format_RGB32)));
    EXPECT_FALSE(printPictureFitted(printer, QImage()));
}

// A window on the screen is taken as it shows, its latest change included though not yet painted;
// one that is not shown is painted, at its size.
TEST(Capture, TheShownWindowAsItStandsAndAHiddenOnePainted)
{
    QLabel window;
    window.setAutoFillBackground(true);
    window.setStyleSheet(QStringLiteral("background: rgb(0, 0, 160);"));
    window.resize(320, 200);
    const QImage hidden = captureShownForm(&window);
    ASSERT_EQ(hidden.size(), QSize(320, 200));
    EXPECT_EQ(QColor(hidden.pixel(160, 100)), QColor(0, 0, 160));

    window.show();
    // The window must be on the screen before its colour changes, or the capture below would not
    // be tested against a stale picture.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // No events are processed between this change and the capture, so the capture itself has to
    // bring the new colour in.
    window.setStyleSheet(QStringLiteral("background: rgb(200, 30, 0);"));
    window.update();
    const QImage shown = captureShownForm(&window);
    ASSERT_EQ(shown.size(), QSize(320, 200));
    const QImage painted = captureForm(&window);
    for (const QPoint at : {QPoint(1, 1), QPoint(160, 100), QPoint(318, 198)})
        EXPECT_EQ(QColor(shown.pixel(at)), QColor(painted.pixel(at))) << at.x() << "," << at.y();
    // Agreement of the two captures is not enough, since both could hold the old blue; this pins
    // the new colour.
    EXPECT_EQ(QColor(shown.pixel(160, 100)), QColor(200, 30, 0));
}

}  // namespace
}  // namespace tallix::rirare
