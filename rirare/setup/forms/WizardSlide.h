#pragma once

#include <QString>

// What the process wizard does in the presentation program when it finishes.
namespace tallix::rirare {

// The smallest size the title of the new slide is shrunk to.
inline constexpr double kSmallestTitleSize = 1;

// True when the presentation program runs with at least one presentation open.
bool presentationIsOpen();
// The folder of the active presentation, empty when there is none.
QString activePresentationFolder();

// After the current slide: a title slide with the text, shrunk a point at a time until it fits;
// the status file "voteterminated.txt" of the install folder removed; a running show ended;
// the new slide shown and the add-in's "AddVoteToSlide" run with the process file's name. The
// view type is put back. The first failure, empty when none.
QString insertTitleSlide(const QString &slideText, const QString &processFileName, const QString &installFolder);

struct RirareProcess;

// The picture of the current slide without its shapes, taken from the show as the slide
// background is (a show started for it is ended again), into the install folder's tmpbg.bmp;
// true when that file is there afterwards.
bool grabWizardSlide(RirareProcess &process, const QString &installFolder);

}  // namespace tallix::rirare
