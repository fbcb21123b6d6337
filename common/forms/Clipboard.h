#pragma once

#include "platform/ppt/PptObjects.h"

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

// Pastes the picture on this process's clipboard onto the slide's shapes, else the presentation
// program's own clipboard.
ppt::ShapeRange pasteClipboardPicture(const ppt::Shapes &shapes);
// Pastes a picture handed over directly; the clipboard is left alone. The picture's device pixel
// ratio says how many of its pixels make one on the slide (2: drawn at twice its size, so that its
// texts stay sharp); it lands centred at its size on the slide. No picture is refused.
ppt::ShapeRange pastePicture(const ppt::Shapes &shapes, const QImage &picture);

}  // namespace tallix::forms
