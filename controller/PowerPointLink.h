#pragma once

#include "controller/SlideTriggers.h"
#include "platform/ppt/PptApplication.h"

#include <QList>
#include <QString>

#include <optional>

namespace tallix::controller {

// The controller's attachment to the running presentation program: the slide show, its shapes,
// the add-in's folder and its macros. Every call is one task; a failure leaves lastError() set
// and never throws.
class PowerPointLink
{
public:
    // Attaches to the running instance; false with lastError() 429 when none runs.
    bool attach(int timeoutMs = 3000);
    bool isAttached() const { return m_app.isAttached(); }
    void release();
    ppt::PptError lastError() const { return m_error; }
    // The instance's events; nullptr when not attached.
    ppt::ApplicationEvents *events() const;

    // The presentation program's Version text ("11.0"); nothing when it cannot be read.
    std::optional<QString> version();
    // The number of slide-show windows; nothing when it cannot be read.
    std::optional<int> slideShowWindowCount();
    // The view state of the first slide-show window (1 running ... 5 done).
    std::optional<int> slideShowState();
    // The number of the slide shown by the active presentation's slide show.
    std::optional<int> shownSlideNumber();
    // The shapes of that slide, with the click actions of the trigger shapes.
    std::optional<QList<TriggerShape>> shownSlideShapes();
    // The "vote" shapes of every slide of the active presentation, slide by slide.
    std::optional<QList<QList<TriggerShape>>> voteShapesOfAllSlides();
    std::optional<QString> presentationFolder();
    // The folder of the add-in "tallix".
    std::optional<QString> addInPath();
    bool runMacro(const QString &macro, const QVariantList &arguments = {});

private:
    template<typename T> bool check(const T &object);
    ppt::SlideShowView showView();

    ppt::Application m_app;
    ppt::PptError m_error;
};

}  // namespace tallix::controller
