#pragma once

#include <QByteArray>
#include <QImage>

namespace tallix::rirare {

// The bytes start as a Windows metafile does: the placeable header's key, or a standard header
// (type 1 or 2, nine words, version 0x100 or 0x300).
bool looksLikeWmf(const QByteArray &bytes);

// A Windows metafile drawn on white at 96 dots an inch (its own size when it states one, else
// the extent of its drawing), at most maxSide pixels on a side with its aspect kept; null when
// the metafile cannot be played.
QImage readWmf(const QByteArray &bytes, int maxSide = 4096);

}  // namespace tallix::rirare
