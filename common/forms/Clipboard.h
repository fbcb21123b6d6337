#pragma once

#include <QString>

#include <functional>

namespace tallix::forms {

// The clipboard's text, as the programs read and leave it. By default the system clipboard;
// tests put in their own.
QString clipboardText();
// Clears the clipboard and puts the text on it.
void setClipboardText(const QString &text);

struct ClipboardSeam
{
    std::function<QString()> text;
    std::function<void(const QString &)> setText;
};
// An empty seam goes back to the system clipboard.
void setClipboardSeam(ClipboardSeam seam);

}  // namespace tallix::forms
