/*
 * Reads and writes clipboard text through a process-wide pair of replaceable functions, and pastes
 * pictures onto slides by encoding them as PNG bytes first. Each text function is checked by
 * itself, so replacing one leaves the other on the system clipboard; pictures do not pass through
 * the pair at all.
 */
#include "common/forms/Clipboard.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>

namespace tallix::forms {

namespace {

ClipboardSeam &seam()
{
    static ClipboardSeam s;
    return s;
}

QByteArray pngOf(const QImage &picture)
{
    QByteArray png;
    if (picture.isNull())
        return png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return png;
}

}  // namespace

QString clipboardText()
{
    if (seam().text)
        return seam().text();
    QClipboard *clipboard = QGuiApplication::clipboard();
    return clipboard ? clipboard->text() : QString();
}

void setClipboardText(const QString &text)
{
    if (seam().setText) {
        seam().setText(text);
        return;
    }
    if (QClipboard *clipboard = QGuiApplication::clipboard()) {
        clipboard->clear();
        clipboard->setText(text);
    }
}

void setClipboardSeam(ClipboardSeam s)
{
    seam() = std::move(s);
}

ppt::ShapeRange pasteClipboardPicture(const ppt::Shapes &shapes)
{
    QImage picture;
    // Without a GUI application the cast gives null and the picture stays null, so PastePng
    // receives an empty array.
    if (auto *gui = qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        picture = gui->clipboard()->image();
    return shapes.PastePng(pngOf(picture));
}

ppt::ShapeRange pastePicture(const ppt::Shapes &shapes, const QImage &picture)
{
    return shapes.PastePng(pngOf(picture), picture.devicePixelRatio());
}

}  // namespace tallix::forms
