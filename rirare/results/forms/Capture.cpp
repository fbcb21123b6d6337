/*
 * Turns widgets into images and puts images on paper or into a PDF. Printing a window runs from
 * the dialog's target to a picture taken afterwards, then to a printer set up from that target,
 * and ends in the one routine that scales and draws. Failures travel as a null image or false, so
 * a capture that yields nothing ends as a print result of false.
 */
#include "rirare/results/forms/Capture.h"

#include "common/Prompt.h"

#include <QCoreApplication>
#include <QPageLayout>
#include <QPainter>
#include <QPixmap>
#include <QPrinter>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace tallix::rirare {

QImage captureForm(QWidget *widget)
{
    if (!widget)
        return {};
    return widget->window()->grab().toImage();
}

QImage captureShownForm(QWidget *widget)
{
    if (!widget)
        return {};
    QWidget *window = widget->window();
    // windowHandle() is null until the native window exists; without this test winId() would
    // create one just for the picture.
    if (window->isVisible() && !window->isMinimized() && window->windowHandle() && window->screen()) {
        QCoreApplication::sendPostedEvents(window, QEvent::UpdateRequest);
        const QPixmap shot = window->screen()->grabWindow(window->winId());
        // A screen picture is measured in device pixels: a 400 x 300 window at ratio 1.5 must give
        // 600 x 450. A picture of another size is dropped for the painted one.
        const QSize expected = window->size() * window->devicePixelRatio();
        if (!shot.isNull() && shot.size() == expected)
            return shot.toImage();
    }
    return captureForm(widget);
}

QImage captureWindow(QWidget *widget, const QRect &area)
{
    if (!widget)
        return {};
    return widget->grab(area).toImage();
}

bool printPictureFitted(QPrinter &printer, const QImage &picture)
{
    if (picture.isNull() || picture.height() <= 0 || picture.width() <= 0)
        return false;
    // The orientation goes first because the paint rectangle read next depends on it. A square
    // picture prints in portrait.
    printer.setPageOrientation(picture.height() < picture.width() ? QPageLayout::Landscape : QPageLayout::Portrait);
    const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
    if (page.height() <= 0 || page.width() <= 0)
        return false;
    // The tighter side decides, and the ratio is kept. A 1600 x 900 picture (1.78) on a 1400 x
    // 1000 page (1.4) takes the full width and a height of 787.5.
    const double ratio = double(picture.width()) / picture.height();
    const double pageRatio = double(page.width()) / page.height();
    QSizeF size;
    if (ratio >= pageRatio)
        size = QSizeF(page.width(), page.width() / ratio);
    else
        size = QSizeF(page.height() * ratio, page.height());
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(QPointF(0, 0), size), picture);
    return painter.end();
}

bool printWindow(QWidget *window, const QString &pdfFile)
{
    // Cancel gives the same false as a failed print, so a caller cannot tell them apart.
    const std::optional<PrintTarget> target = prompt().printDialog({QStringLiteral("Print"), pdfFile});
    if (!target)
        return false;
    // The dialog is gone from the screen before the window is taken.
    QCoreApplication::processEvents();
    return printPicture(*target, captureForm(window));
}

bool printPicture(const PrintTarget &target, const QImage &picture)
{
    QPrinter printer(QPrinter::HighResolution);
    if (!target.pdfFile.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(target.pdfFile);
    } else {
        printer.setPrinterName(target.printerName);
    }
    printer.setCopyCount(target.copies);
    // Set before the fitting, which reads the page layout to find its space.
    printer.setPageSize(QPageSize(QPageSize::A4));
    return printPictureFitted(printer, picture);
}

}  // namespace tallix::rirare
