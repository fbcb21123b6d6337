#pragma once

#include "rirare/store/MtxCodec.h"

#include <QRect>
#include <QSize>
#include <QString>
#include <QVariantList>

class QWidget;

namespace tallix::forms {
class PowerPointWindows;
}

namespace tallix::rirare {

// The running presentation as the program uses it: the show's size that process files are
// written for, windows placed over the show, its macros and slides, and the process file handed
// to the edited slide.
class ShowControl
{
public:
    // closing: the program's end has begun (no show is started again then).
    ShowControl(forms::PowerPointWindows &windows, const bool &closing);

    // The reference size of a show's rectangle; the screen's when it is empty.
    static ReferenceSize referenceSizeOfShow(const QRect &show);
    // The size process files are written for: the running show, else the screen; and the voting
    // area in twips of the same.
    ReferenceSize referenceSize() const;
    QSize areaTwips() const;

    // Places a window by fractions of the slide show (0 keeps its size; -1/-1 bottom centre,
    // -2/-2 centre); false without a show.
    bool place(QWidget *window, double top, double left, double height, double width);
    // Ends the show set-up, puts the file on the edited slide and starts the show there again
    // unless the program is closing; over: a window that stands over the show meanwhile.
    void insertVoteIntoSlide(const QString &file, QWidget *over);

    static bool showRuns();
    // The index of the slide in the presentation's editing window, 0 when none.
    static int editSlideIndex();
    static void runMacro(const QString &name, const QVariantList &args = {});
    // The slide the show stands on: the one the add-in wrote down, else the show's own; -1
    // without a show.
    static int currentSlide(const QString &installFolder);
    // Whether a show still runs, put back on its slide when it moved.
    static bool watchShow(int startSlide);

private:
    forms::PowerPointWindows &m_windows;
    const bool &m_closing;
};

}  // namespace tallix::rirare
