/*
 * Prints the quiz results as plain text lines, to a PDF file or to a printer. The lines are
 * tallied from the votes in the presentation folder, and one shared drawing routine splits them
 * into pages for either device. The quiz settings and participant names must already be in the
 * state, as they are read here and not loaded.
 */
#include "common/Files.h"
#include "common/Prompt.h"
#include "quiz/QuizMarkers.h"
#include "quiz/QuizPrintout.h"
#include "quiz/forms/Quiz.h"
#include "quiz/forms/QuizOutputs.h"

#include <QFontDatabase>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

namespace tallix::quiz {

namespace {

constexpr int kPrintPoints = 12;

// Starts painting on a paged device; the painter's page is the printable area.
bool printOn(QPagedPaintDevice &device, const QStringList &lines)
{
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    const QRect page(QPoint(0, 0), device.pageLayout().paintRectPixels(device.logicalDpiX()).size());
    const bool printed = DrawPrintedLines(painter, page, lines, [&] { return device.newPage(); });
    // The painter is ended first, so the document is closed even when a page could not be added.
    return painter.end() && printed;
}

}  // namespace

bool DrawPrintedLines(QPainter &painter, const QRect &page, const QStringList &lines,
    const std::function<bool()> &newPage)
{
    // The columns are made of spaces: they line up in a fixed-pitch font.
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPointSize(kPrintPoints);
    painter.setFont(font);
    painter.setPen(Qt::black);
    // Measured for the painter's device, so that the line height is in that device's pixels.
    const QFontMetrics metrics(font, painter.device());
    const int lineHeight = std::max(1, metrics.lineSpacing());
    int y = page.top();
    for (const QString &line : lines) {
        // With top 0, height 100 and line height 30, bottom() is 99: lines start at 0, 30 and 60,
        // and the fourth (90 + 30 > 99) opens a new page. The second test keeps a line taller than
        // the page from asking for a new page while still at the top.
        if (y + lineHeight > page.bottom() && y > page.top()) {
            if (!newPage || !newPage())
                return false;
            y = page.top();
        }
        // drawText takes the baseline, hence the ascent added to the top of the line.
        painter.drawText(QPoint(page.left(), y + metrics.ascent()), line);
        y += lineHeight;
    }
    return true;
}

void PrintQuizResults(Quiz &quiz)
{
    const QuizState &state = quiz.state();
    const QString folder = state.PresentationFolder;
    const ValidKeypads valid = ValidKeypads::load(folder + QStringLiteral("/valid.kpd"));
    if (!fileExists(findFileNoCase(folder, QStringLiteral("votes.rec")))) {
        prompt().msgBox(QStringLiteral("Could not find ") + folder + QStringLiteral("/votes.rec"), Msg::OkOnly,
            QStringLiteral("Quiz"));
        quiz.EndQuizOnSlide();
        return;
    }
    const std::optional<PrintTarget> target = prompt().printDialog(
        {QStringLiteral("Print Quiz Results"), folder + QStringLiteral("/Quiz Results.pdf")});
    if (!target) {
        quiz.EndQuizOnSlide();
        return;
    }
    const QStringList lines = QuizPrintoutLines(TallyQuizPrintout(folder, state.Settings.Votes, valid), state.Names);
    // A failed print ends as quietly as a finished one.
    if (!target->pdfFile.isEmpty()) {
        QPdfWriter writer(target->pdfFile);
        writer.setPageSize(QPageSize(QPageSize::A4));
        // Set before painting starts, since printOn sizes the page from it; a 12 point font is 12
        // / 72 * 300 = 50 pixels here.
        writer.setResolution(300);
        writer.setCreator(QStringLiteral("tallix Quiz"));
        printOn(writer, lines);
    } else {
        QPrinter printer(QPrinter::HighResolution);
        printer.setPrinterName(target->printerName);
        printer.setCopyCount(target->copies);
        printer.setDocName(QStringLiteral("Quiz Results"));
        printOn(printer, lines);
    }
    quiz.EndQuizOnSlide();
}

}  // namespace tallix::quiz
