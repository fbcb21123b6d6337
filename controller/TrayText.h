#pragma once

#include <QString>

namespace tallix::controller {

// Widths of the tray's text fields: longer texts are cut to them.
constexpr int kTrayTipChars = 127;
constexpr int kBalloonTitleChars = 63;
constexpr int kBalloonTextChars = 255;

struct BalloonText
{
    QString title;
    QString body;
};

// The balloon for a receiver set-up message: the first line is the title; the other lines
// form the body, leaving out blank lines near the top, lines that mention Keypad Setup and, in
// a message that asks to re-plug the receiver, its last two lines. A body left empty, and every
// re-plug message, ends in an offer to open Keypad Setup.
BalloonText setupBalloonText(const QString &message);

}  // namespace tallix::controller
