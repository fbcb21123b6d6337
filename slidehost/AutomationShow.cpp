/*
 * Answers automation requests about a slide show: the collection of show windows, the window, its
 * view, and the settings that start a show. The host holds a single ShowState, so there is at most
 * one window, and window and view nodes work only while their presentation is the one being shown.
 * Reads come from that state, while navigation, state changes and ending the show are passed to
 * the host.
 */
#include "slidehost/AutomationModel.h"

#include "platform/ppt/PptErrors.h"
#include "slidehost/AddIn.h"
#include "slidehost/AutomationHelpers.h"

namespace tallix::slidehost::automation {

using namespace tallix::ppt;

Reply ShowObjects::showWindow(const Node &n, const QString &m, bool, const QJsonArray &args)
{
    const ShowState &show = m_host.show();
    if (n.kind == NodeKind::SlideShowWindows) {
        if (is(m, "Count"))
            return Reply::of(show.running ? 1 : 0);
        if (is(m, "Item")) {
            // With one show at most, 1 is the only valid index, and only while the show runs.
            if (!show.running || argInt(args, 0) != 1)
                return outOfRange(QStringLiteral("SlideShowWindows.Item"));
            Node c = child(n, NodeKind::SlideShowWindow);
            // The presentation is taken from the running show, not from the node the collection
            // was reached by.
            c.pres = show.presUid;
            return Reply::of(c);
        }
        return noMember(n.kind, m);
    }
    // A caller may still hold a window from a show that has ended. It is refused until the same
    // presentation is shown again, because only the presentation's uid is compared.
    if (!show.running || show.presUid != n.pres)
        return refused(QStringLiteral("SlideShowWindow : Invalid request.  There is no slide show view."));
    if (is(m, "View"))
        return Reply::of(child(n, NodeKind::SlideShowView));
    if (is(m, "Presentation"))
        return Reply::of(child(n, NodeKind::Presentation));
    if (is(m, "Activate")) {
        if (m_owner.onActivate)
            m_owner.onActivate();
        return Reply::of(QJsonValue());
    }
    if (is(m, "Active"))
        return Reply::of(triState(true));
    // Used when no callback supplies the real rectangle, so the position and size members still
    // have an answer.
    const QRect r = m_owner.showWindowRect ? m_owner.showWindowRect() : QRect(0, 0, 1024, 768);
    if (std::optional<Reply> reply = rectMember(m, r))
        return *reply;
    return noMember(n.kind, m);
}

Reply ShowObjects::showView(const Node &n, const QString &m, bool put, const QJsonArray &args)
{
    const ShowState &show = m_host.show();
    if (!show.running || show.presUid != n.pres)
        return refused(QStringLiteral("SlideShowView : Invalid request.  There is no slide show view."));
    if (is(m, "State")) {
        if (put) {
            m_host.setShowState(putValue(args).toInt());
            return Reply::of(QJsonValue());
        }
        return Reply::of(show.state);
    }
    if (is(m, "PointerType")) {
        if (put) {
            m_host.setPointerType(putValue(args).toInt());
            return Reply::of(QJsonValue());
        }
        return Reply::of(show.pointerType);
    }
    if (is(m, "Slide")) {
        Node c = child(n, NodeKind::Slide);
        c.slide = show.slideId;
        return Reply::of(c);
    }
    if (is(m, "CurrentShowPosition"))
        return Reply::of(m_host.showIndex());
    if (is(m, "GotoSlide")) {
        // The host judges the position; its refusal becomes the out of range error.
        if (!m_host.gotoSlide(argInt(args, 0)))
            return outOfRange(QStringLiteral("SlideShowView.GotoSlide"));
        return Reply::of(QJsonValue());
    }
    if (is(m, "Next")) {
        m_host.next();
        return Reply::of(QJsonValue());
    }
    if (is(m, "Previous")) {
        m_host.previous();
        return Reply::of(QJsonValue());
    }
    if (is(m, "First") || is(m, "Last")) {
        Presentation *p = pres(n);
        // Positions count from 1, so in a presentation of 12 slides Last goes to 12.
        m_host.gotoSlide(is(m, "First") ? 1 : int(p->slides.size()));
        return Reply::of(QJsonValue());
    }
    if (is(m, "Exit")) {
        m_host.endShow();
        return Reply::of(QJsonValue());
    }
    return noMember(n.kind, m);
}

Reply ShowObjects::settings(const Node &n, const QString &m, bool, const QJsonArray &)
{
    Presentation *p = pres(n);
    switch (n.kind) {
    case NodeKind::SlideShowSettings:
        if (is(m, "Run")) {
            // The show has to be running before the window node is handed out, since showWindow()
            // refuses a window without a show.
            if (!m_host.startShow(p->uid))
                return refused(
                    QStringLiteral("SlideShowSettings.Run : Invalid request.  There are no slides to show."));
            return Reply::of(child(n, NodeKind::SlideShowWindow));
        }
        break;
    default:
        break;
    }
    return noMember(n.kind, m);
}

}  // namespace tallix::slidehost::automation
