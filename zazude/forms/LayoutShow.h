#pragma once

// What the layout windows need of the presentation program: the slide-show window's place and
// slide, starting the show, add-in macros and the slide picture.

#include "platform/ppt/PptErrors.h"

#include <QRect>
#include <QString>

class QWidget;

namespace tallix::zazude {

class Zazude;

// What the layout windows need of the presentation program and its windows. The standard one
// goes through Zazude's window services and the running instance; tests and benches put their
// own in place with setLayoutShow.
class LayoutShow
{
public:
    virtual ~LayoutShow() = default;

    // The outer rectangle of slide-show window 0, refilling the window lists when their first
    // slot is empty; an empty rectangle when there is no show.
    virtual QRect showRect(Zazude &zazude);
    // Places a window at fractions of the slide-show window.
    virtual void place(Zazude &zazude, QWidget *window, double top, double left, double height, double width);
    // Attaches to the running instance; false (lastError set) when none runs.
    virtual bool attach();
    // The number of slide-show windows; 0 when the instance is gone.
    virtual int slideShowCount();
    // The number of the slide the active presentation's show shows; -1 on failure.
    virtual int shownSlide();
    // Runs the active presentation's slide show; false when it does not start.
    virtual bool startShow();
    // Slide-show window 1 goes to the slide, restarting it.
    virtual bool gotoSlide(int slide);
    // Runs an add-in macro without arguments.
    virtual bool runMacro(const QString &macro);
    // Takes a new picture of the slide-show window into the program's slide picture.
    virtual void grabSlideShow(Zazude &zazude);
    // The failure of the last call above (code 0 when it succeeded).
    ppt::PptError lastError() const { return m_error; }

protected:
    ppt::PptError m_error;
};

// The show the layout windows use (the standard one unless replaced); setLayoutShow(nullptr)
// goes back to the standard one. Not owned.
LayoutShow &layoutShow();
void setLayoutShow(LayoutShow *show);

}  // namespace tallix::zazude
