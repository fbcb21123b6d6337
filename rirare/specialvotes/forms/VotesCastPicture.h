#pragma once

#include <QColor>
#include <QFont>
#include <QPixmap>

namespace tallix::rirare {

// The plain picture of the votes-cast box of a matrix vote: a dark panel with a light edge and
// its caption. The box of the vote takes its size; the screen designer's sample is the same
// picture with the counter at its start.
QPixmap votesCastPicture();
QPixmap votesCastSample();

// The counter over the picture: its font, its panel's colour and where it stands (centred, this
// far below the middle).
QFont votesCastCounterFont();
QColor votesCastPanelColour();
constexpr int kVotesCastCounterDrop = 12;

}  // namespace tallix::rirare
