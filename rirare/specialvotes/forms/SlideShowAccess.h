#pragma once

#include <QImage>
#include <QString>

#include <memory>

// What the slide background needs of the running show: start it, bring a slide into view, hide
// and restore the shapes of the slide shown, and take the show window's picture.
namespace tallix::rirare {

class SlideShowAccess
{
public:
    virtual ~SlideShowAccess() = default;

    virtual bool showRuns() = 0;
    // The slide selected in the editing window (read in slide view, the view type restored).
    virtual int selectedSlide() = 0;
    // Has the add-in start the show at that slide.
    virtual void startShow(int slide) = 0;
    // The show window's handle, 0 when none.
    virtual qint64 showWindow() = 0;
    virtual void setTopMost(qint64 window, bool topMost) = 0;

    enum class Hide { Hidden, NoSlideInView, Failed };
    // Hides every visible shape of the slide in view, remembering them.
    virtual Hide hideShapes(QString *error) = 0;
    // Shows again the shapes hideShapes hid; the others stay as they were.
    virtual void restoreShapes() = 0;
    virtual void gotoSlide(int slide) = 0;
    virtual QImage grab(qint64 window) = 0;
};

// The running presentation program, reached through its object model and the desk.
std::unique_ptr<SlideShowAccess> presentationSlideShow();

}  // namespace tallix::rirare
