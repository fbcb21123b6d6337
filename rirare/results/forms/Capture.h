#pragma once

#include <QImage>
#include <QRect>
#include <QString>

class QPrinter;
class QWidget;

namespace tallix {
struct PrintTarget;
}

// Pictures of the workshop's windows, and their printing.
namespace tallix::rirare {

// The window as it shows (the whole top-level window of widget).
QImage captureForm(QWidget *widget);
// The same taken from the screen's pixels of the window once its pending repaints are done,
// without painting it again; painted as captureForm when the screen has no picture of it (a
// hidden or minimised window, one the screen cannot read).
QImage captureShownForm(QWidget *widget);
// A part of a widget's area, in its own pixels.
QImage captureWindow(QWidget *widget, const QRect &area);

// Prints the picture as large as the page allows, from the page's top left: landscape when it is
// wider than tall. A picture without height prints nothing; false then.
bool printPictureFitted(QPrinter &printer, const QImage &picture);

// The print command of a window: the print dialog (Cancel prints nothing), then the window's
// picture fitted to the page. pdfFile is what the dialog proposes when it prints to a file.
bool printWindow(QWidget *window, const QString &pdfFile = {});
// A picture on the printer or PDF file the print dialog chose, fitted to one A4 page.
bool printPicture(const PrintTarget &target, const QImage &picture);

}  // namespace tallix::rirare
