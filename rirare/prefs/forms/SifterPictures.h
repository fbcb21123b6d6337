#pragma once

#include <QImage>
#include <QSize>

namespace tallix::rirare {

// The built-in pictures of the sifter's two options: set 0 thumbs, 1 outlined thumbs, 2 yes and
// no, 3 tick and cross; option 0 the first (include, yes), 1 the second (exclude, no). A null
// image for any other set or option.
QImage sifterPicture(int set, int option, QSize size);

}  // namespace tallix::rirare
