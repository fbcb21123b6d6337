/*
 * Controls the running presentation program: slides and shapes through its object model, window
 * handles, stacking and pictures through the desk. Calls that need the application attach to it
 * afresh, so a program started or closed in between is noticed, and without one they return 0,
 * false or Failed, or do nothing. The shapes hidden by hideShapes are kept in the object until
 * restoreShapes shows them and empties the list, so both calls must go to the same object.
 */
#include "rirare/specialvotes/forms/SlideShowAccess.h"

#include "common/forms/PowerPointWindows.h"
#include "platform/desk/Desk.h"
#include "platform/ppt/PptApplication.h"

#include <QList>

namespace tallix::rirare {

namespace {
constexpr int kSlideView = 1;

class PresentationSlideShow : public SlideShowAccess
{
public:
    bool showRuns() override
    {
        const ppt::Application app = ppt::Application::attach();
        return app.isAttached() && app.SlideShowWindows().Count() > 0;
    }

    int selectedSlide() override
    {
        const ppt::Application app = ppt::Application::attach();
        if (!app.isAttached())
            return 0;
        const ppt::DocumentWindow window = app.ActiveWindow();
        const int viewType = window.ViewType();
        // The selection is read in slide view, so the view is switched for the reading and the
        // earlier type is put back below, also when no slide could be read.
        window.setViewType(kSlideView);
        const ppt::SlideRange range = window.Selection().SlideRange();
        // Without a usable selection the result is 0, the same as when the program is not
        // attached.
        const int index = range.isValid() && !range.lastError() ? range.SlideIndex() : 0;
        window.setViewType(viewType);
        return index;
    }

    void startShow(int slide) override
    {
        const ppt::Application app = ppt::Application::attach();
        if (app.isAttached())
            app.Run(QStringLiteral("StartShowEdit"), {slide});
    }

    qint64 showWindow() override
    {
        // The search is repeated at each call because handles change as shows start and end; of
        // several shows the first one found is taken.
        m_windows.FindPowerPointWindows();
        const QList<qint64> &shows = m_windows.slideShowHandles();
        return shows.isEmpty() ? 0 : shows.first();
    }

    void setTopMost(qint64 window, bool topMost) override
    {
        if (window)
            desk::setTopMost(window, topMost);
    }

    Hide hideShapes(QString *error) override
    {
        // Shapes remembered from an earlier call are forgotten here, so restoreShapes has to come
        // between two calls.
        m_hidden.clear();
        const ppt::Application app = ppt::Application::attach();
        if (!app.isAttached()) {
            *error = ppt::describeError(app.lastError().code);
            return Hide::Failed;
        }
        const ppt::Slide slide = app.ActivePresentation().SlideShowWindow().View().Slide();
        if (!slide.isValid() || slide.lastError()) {
            *error = QStringLiteral("No slide is currently in view");
            return Hide::NoSlideInView;
        }
        for (const ppt::Shape &shape : slide.Shapes().all()) {
            // A shape that is already hidden is left out, otherwise restoreShapes would reveal it:
            // of three shapes with one hidden, two are remembered.
            if (shape.Visible() == 0)
                continue;
            // Only a shape that accepted the change is remembered.
            if (shape.setVisible(false))
                m_hidden << shape;
        }
        return Hide::Hidden;
    }

    void restoreShapes() override
    {
        for (const ppt::Shape &shape : std::as_const(m_hidden))
            shape.setVisible(true);
        m_hidden.clear();
    }

    void gotoSlide(int slide) override
    {
        const ppt::Application app = ppt::Application::attach();
        // The collection counts from 1, and the count test before it ensures that item 1 exists.
        if (app.isAttached() && app.SlideShowWindows().Count() > 0)
            app.SlideShowWindows().Item(1).View().GotoSlide(slide, true);
    }

    QImage grab(qint64 window) override { return window ? desk::grabWindow(window) : QImage(); }

private:
    forms::PowerPointWindows m_windows{forms::TitleRules::Controller};
    QList<ppt::Shape> m_hidden;
};
}  // namespace

std::unique_ptr<SlideShowAccess> presentationSlideShow()
{
    return std::make_unique<PresentationSlideShow>();
}

}  // namespace tallix::rirare
