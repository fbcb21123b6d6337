/*
 * Holds the open presentations, which of them is active, and a small state machine for the slide
 * show, and tells its observers of changes by signals. Presentations are referred to by uid and
 * looked up when needed, so the uid of a closed one simply finds nothing. Moves within a running
 * show go through showSlide, which also puts the state back to Running; black, white and end
 * screens change the state alone and keep the slide.
 */
#include "slidehost/Host.h"

#include <QFileInfo>

namespace tallix::slidehost {

Host::Host(QString installFolder, QObject *parent)
    : QObject(parent)
    , m_installFolder(std::move(installFolder))
{ }

Presentation *Host::presentation(int uid)
{
    for (const auto &p : m_presentations) {
        if (p->uid == uid)
            return p.get();
    }
    return nullptr;
}

Presentation *Host::active()
{
    if (Presentation *p = presentation(m_activeUid))
        return p;
    return m_presentations.isEmpty() ? nullptr : m_presentations.last().get();
}

void Host::activate(int uid)
{
    if (!presentation(uid))
        return;
    m_activeUid = uid;
    // Selected ids belong to a slide of the presentation that was active, so they must not carry
    // over.
    m_selectedShapes.clear();
    emit presentationsChanged();
}

LoadResult Host::open(const QString &folderOrFile)
{
    LoadResult r;
    const QString file = findPresentationFile(folderOrFile);
    if (file.isEmpty()) {
        r.error = QStringLiteral("%1 was not found.").arg(folderOrFile);
        return r;
    }
    for (const auto &p : m_presentations) {
        // QFileInfo compares the files and not the spelling, so a second path to the same file
        // does not load it twice.
        if (QFileInfo(p->filePath) == QFileInfo(file)) {
            activate(p->uid);
            r.ok = true;
            return r;
        }
    }
    auto p = std::make_shared<Presentation>();
    r = loadPresentation(file, *p);
    if (!r.ok)
        return r;
    // The uid is drawn after a successful load, so a failed one uses none up.
    p->uid = m_nextUid++;
    m_presentations.append(p);
    activate(p->uid);
    return r;
}

Presentation &Host::addNew()
{
    auto p = std::make_shared<Presentation>();
    p->uid = m_nextUid++;
    // The counter is shared with opened files: after one opened file, the first new presentation
    // is Presentation2.
    p->fallbackName = QStringLiteral("Presentation") + QString::number(p->uid);
    m_presentations.append(p);
    activate(p->uid);
    return *p;
}

void Host::close(int uid)
{
    // The show ends while its presentation is still listed, so slots of slideShowEnd can look the
    // uid up.
    if (m_show.running && m_show.presUid == uid)
        endShow();
    m_presentations.erase(
        std::remove_if(
            m_presentations.begin(), m_presentations.end(), [uid](const auto &p) { return p->uid == uid; }),
        m_presentations.end());
    m_editSlide.remove(uid);
    if (m_activeUid == uid)
        m_activeUid = m_presentations.isEmpty() ? 0 : m_presentations.last()->uid;
    m_selectedShapes.clear();
    emit presentationsChanged();
}

bool Host::save(Presentation &p, const QString &filePath, QString *error)
{
    const bool ok = savePresentation(p, filePath, error);
    emit presentationsChanged();
    return ok;
}

int Host::editSlideId()
{
    Presentation *p = active();
    if (!p || p->slides.isEmpty())
        return 0;
    const int id = m_editSlide.value(p->uid, 0);
    // A remembered slide may have been deleted since; the first slide then answers.
    if (p->slideById(id))
        return id;
    return p->slides.first().id;
}

void Host::setEditSlide(int slideId)
{
    if (Presentation *p = active()) {
        m_editSlide[p->uid] = slideId;
        m_selectedShapes.clear();
        emit editSlideChanged();
    }
}

void Host::touch(Presentation *p)
{
    if (p)
        p->saved = false;
    emit contentChanged();
}

bool Host::startShow(int presUid, int index)
{
    Presentation *p = presentation(presUid);
    if (!p || p->slides.isEmpty())
        return false;
    int pos = -1;
    // An index in range is taken as it is, even for a hidden slide. Any other index seeks the
    // first slide not hidden: with slide 1 hidden, index 0 starts at slide 2. If all are hidden, a
    // running show is left as it was.
    if (index >= 1 && index <= p->slides.size()) {
        pos = index - 1;
    } else {
        for (int i = 0; i < p->slides.size() && pos < 0; ++i) {
            if (!p->slides.at(i).hidden)
                pos = i;
        }
        if (pos < 0)
            return false;
    }
    const bool wasRunning = m_show.running;
    m_show = ShowState{};
    m_show.running = true;
    m_show.presUid = presUid;
    m_show.slideId = p->slides.at(pos).id;
    emit showChanged();
    // Restarting a running show announces a new slide but not a second beginning.
    if (!wasRunning)
        emit slideShowBegin();
    emit slideShowNextSlide();
    return true;
}

void Host::endShow()
{
    if (!m_show.running)
        return;
    // Kept because the reset wipes it and slideShowEnd needs it.
    const int uid = m_show.presUid;
    m_show = ShowState{};
    emit showChanged();
    emit slideShowEnd(uid);
}

int Host::showIndex()
{
    if (!m_show.running)
        return 0;
    Presentation *p = presentation(m_show.presUid);
    return p ? p->indexOfSlide(m_show.slideId) + 1 : 0;
}

void Host::showSlide(int slideId)
{
    m_show.slideId = slideId;
    m_show.state = ShowStateValue::Running;
    emit showChanged();
    emit slideShowNextSlide();
}

bool Host::gotoSlide(int index)
{
    Presentation *p = m_show.running ? presentation(m_show.presUid) : nullptr;
    if (!p || index < 1 || index > p->slides.size())
        return false;
    showSlide(p->slides.at(index - 1).id);
    return true;
}

void Host::next()
{
    Presentation *p = m_show.running ? presentation(m_show.presUid) : nullptr;
    if (!p)
        return;
    if (m_show.state == ShowStateValue::Done) {
        endShow();
        return;
    }
    // The first step from a black or white screen only brings back the same slide.
    if (m_show.state == ShowStateValue::Black || m_show.state == ShowStateValue::White) {
        setShowState(ShowStateValue::Running);
        return;
    }
    for (int i = p->indexOfSlide(m_show.slideId) + 1; i < p->slides.size(); ++i) {
        if (!p->slides.at(i).hidden) {
            showSlide(p->slides.at(i).id);
            return;
        }
    }
    // Past the last slide the show waits on its end screen.
    setShowState(ShowStateValue::Done);
}

void Host::previous()
{
    Presentation *p = m_show.running ? presentation(m_show.presUid) : nullptr;
    if (!p)
        return;
    // From the end screen the last slide comes back, since Done left slideId as it was.
    if (m_show.state == ShowStateValue::Done) {
        showSlide(m_show.slideId);
        return;
    }
    for (int i = p->indexOfSlide(m_show.slideId) - 1; i >= 0; --i) {
        if (!p->slides.at(i).hidden) {
            showSlide(p->slides.at(i).id);
            return;
        }
    }
}

void Host::setShowState(int state)
{
    if (!m_show.running)
        return;
    m_show.state = state;
    emit showChanged();
}

}  // namespace tallix::slidehost
