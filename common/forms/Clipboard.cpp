#include "common/forms/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace tallix::forms {

namespace {

ClipboardSeam &seam()
{
    static ClipboardSeam s;
    return s;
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

}  // namespace tallix::forms
