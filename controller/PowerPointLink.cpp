/*
 * Queries the presentation program through automation objects that start at m_app, and hands each
 * answer back as an optional. attach() has to succeed before the queries can give anything.
 * Objects are fetched anew in each call, so an answer belongs to the slide or window current at
 * that moment. Most queries pass the object they read through check(), which copies its error to
 * m_error for lastError().
 */
#include "controller/PowerPointLink.h"

namespace tallix::controller {

// Overwrites m_error even on success, so an earlier error does not outlive the next check. An
// object that reports no error but is not valid is turned into kErrRefused, so false comes with an
// error set.
template<typename T> bool PowerPointLink::check(const T &object)
{
    m_error = object.lastError();
    if (!m_error.ok())
        return false;
    if (!object.isValid()) {
        m_error = {ppt::kErrRefused, QString()};
        return false;
    }
    return true;
}

bool PowerPointLink::attach(int timeoutMs)
{
    // An existing attachment is kept, and m_error then stays as the last call left it.
    if (m_app.isAttached())
        return true;
    m_app = ppt::Application::attach(timeoutMs);
    m_error = m_app.isAttached() ? ppt::PptError() : m_app.lastError();
    // A failed attach without an error of its own still gets one, so callers can rely on
    // lastError() after false.
    if (!m_app.isAttached() && m_error.ok())
        m_error = {ppt::kErrNotRunning, QString()};
    return m_app.isAttached();
}

void PowerPointLink::release()
{
    m_app.release();
    m_app = ppt::Application();
}

ppt::ApplicationEvents *PowerPointLink::events() const
{
    return m_app.isAttached() ? m_app.events() : nullptr;
}

std::optional<QString> PowerPointLink::version()
{
    const QString text = m_app.Version();
    m_error = m_app.lastError();
    if (!m_error.ok())
        return std::nullopt;
    return text;
}

std::optional<int> PowerPointLink::slideShowWindowCount()
{
    const ppt::SlideShowWindows windows = m_app.SlideShowWindows();
    const int count = windows.Count();
    // The error is read after Count(), so a failed read comes back as nothing and is not mistaken
    // for a count.
    m_error = windows.lastError();
    if (!m_error.ok())
        return std::nullopt;
    return count;
}

ppt::SlideShowView PowerPointLink::showView()
{
    return m_app.ActivePresentation().SlideShowWindow().View();
}

std::optional<int> PowerPointLink::slideShowState()
{
    // This takes the application's first show window, while showView() goes through the active
    // presentation; with several shows running the two can differ.
    const ppt::SlideShowWindow window = m_app.SlideShowWindows().Item(1);
    if (!check(window))
        return std::nullopt;
    const ppt::SlideShowView view = window.View();
    const int state = view.State();
    if (!check(view))
        return std::nullopt;
    return state;
}

std::optional<int> PowerPointLink::shownSlideNumber()
{
    const ppt::Slide slide = showView().Slide();
    if (!check(slide))
        return std::nullopt;
    const int number = slide.SlideNumber();
    // Reading the number can fail even though the slide was valid above, hence the second check.
    if (!check(slide))
        return std::nullopt;
    return number;
}

std::optional<QList<TriggerShape>> PowerPointLink::shownSlideShapes()
{
    const ppt::Slide slide = showView().Slide();
    if (!check(slide))
        return std::nullopt;
    const ppt::Shapes shapes = slide.Shapes();
    QList<TriggerShape> list;
    for (const ppt::Shape &shape : shapes.all()) {
        TriggerShape t;
        t.name = shape.Name();
        // One unreadable shape gives up the whole list, so a caller does not act on part of a
        // slide.
        if (!check(shape))
            return std::nullopt;
        // Only a trigger's action is ever used: the others are not asked for.
        if (isTriggerName(t.name))
            t.program = shape.ActionSettings(1).Run();
        list.append(t);
    }
    if (!check(shapes))
        return std::nullopt;
    return list;
}

std::optional<QList<QList<TriggerShape>>> PowerPointLink::voteShapesOfAllSlides()
{
    const ppt::Presentation presentation = m_app.ActivePresentation();
    if (!check(presentation))
        return std::nullopt;
    QList<QList<TriggerShape>> slides;
    for (const ppt::Slide &slide : presentation.Slides().all()) {
        QList<TriggerShape> list;
        for (const ppt::Shape &shape : slide.Shapes().all()) {
            if (shape.Name() == QLatin1String("vote"))
                list.append({QStringLiteral("vote"), shape.ActionSettings(1).Run()});
        }
        // A slide without vote shapes still adds an empty list, which keeps positions aligned: the
        // third slide is at index 2.
        slides.append(list);
    }
    return slides;
}

std::optional<QString> PowerPointLink::presentationFolder()
{
    const ppt::Presentation presentation = m_app.ActivePresentation();
    const QString path = presentation.Path();
    // A presentation that was not saved yet has an empty path without an error, so an empty text
    // is a possible answer besides nothing.
    if (!check(presentation))
        return std::nullopt;
    return path;
}

std::optional<QString> PowerPointLink::addInPath()
{
    const ppt::AddIn addIn = m_app.AddIns(QStringLiteral("tallix"));
    const QString path = addIn.Path();
    if (!check(addIn))
        return std::nullopt;
    return path;
}

bool PowerPointLink::runMacro(const QString &macro, const QVariantList &arguments)
{
    m_app.Run(macro, arguments);
    m_error = m_app.lastError();
    return m_error.ok();
}

}  // namespace tallix::controller
