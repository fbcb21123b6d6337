#pragma once

#include "platform/ppt/PptObjects.h"

#include <QObject>

namespace tallix::ppt {

// The instance's events, for a subscriber that keeps its Application.
class ApplicationEvents : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

signals:
    void SlideShowBegin(const tallix::ppt::SlideShowWindow &window);
    void SlideShowNextSlide(const tallix::ppt::SlideShowWindow &window);
    void SlideShowEnd(const tallix::ppt::Presentation &presentation);
    // The connection to the instance was lost (it quit).
    void Disconnected();
};

// The running presentation program (slidehost). attach() connects to the running instance
// only; it never starts one: without one the result is not attached and lastError() is 429.
class Application : public Object
{
public:
    Application() = default;
    explicit Application(Ref r)
        : Object(std::move(r))
    { }

    static Application attach(int timeoutMs = 2000);
    bool isAttached() const;
    // Drops the connection (what releasing the reference does).
    void release();

    QString Version() const { return str(QStringLiteral("Version")); }
    QString Name() const { return str(QStringLiteral("Name")); }
    ppt::Presentations Presentations() const
    {
        return ppt::Presentations(sub(QStringLiteral("Presentations")));
    }
    // Fails with kErrRefused when no presentation is open.
    ppt::Presentation ActivePresentation() const
    {
        return ppt::Presentation(resolve(QStringLiteral("ActivePresentation")));
    }
    ppt::SlideShowWindows SlideShowWindows() const
    {
        return ppt::SlideShowWindows(sub(QStringLiteral("SlideShowWindows")));
    }
    ppt::AddIn AddIns(const QString &name) const
    {
        return ppt::AddIn(resolve(QStringLiteral("AddIns"), {name}));
    }
    ppt::DocumentWindow ActiveWindow() const
    {
        return ppt::DocumentWindow(resolve(QStringLiteral("ActiveWindow")));
    }
    ppt::DocumentWindow Windows(int index) const;
    // Runs a macro of the add-in by name; its result (or an invalid QVariant).
    QVariant Run(const QString &macro, const QVariantList &arguments = {}) const;
    bool Activate() const { return call(QStringLiteral("Activate")); }
    bool Quit() const { return call(QStringLiteral("Quit")); }
    double Left() const { return num(QStringLiteral("Left")); }
    double Top() const { return num(QStringLiteral("Top")); }
    double Width() const { return num(QStringLiteral("Width")); }
    double Height() const { return num(QStringLiteral("Height")); }

    // Subscribes to the instance's events on first use; nullptr when not attached.
    ApplicationEvents *events() const;
    // Request time-out; a request unanswered in time fails as busy.
    void setTimeout(int ms) const;
};

}  // namespace tallix::ppt

Q_DECLARE_METATYPE(tallix::ppt::SlideShowWindow)
Q_DECLARE_METATYPE(tallix::ppt::Presentation)
