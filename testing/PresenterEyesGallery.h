#pragma once

// The gallery of the presenter's-eyes check: where each window's pictures and findings go, and
// the index page over all of them (PresenterEyes.h).

#include <QString>

namespace tallix::testing::eyes::detail {

// pictures/presenter-eyes/ of the test folder.
QString galleryFolder();
// The screen and font set the check runs with ("1280x800-dejavu").
QString variantName();
// s as one file name: runs of other characters than letters, digits, '.', '_' and '-' become '_'.
QString fileSafe(QString s);
// Rewrites index.html from every window's findings file of the gallery.
void writeIndex(const QString &gallery);

}  // namespace tallix::testing::eyes::detail
