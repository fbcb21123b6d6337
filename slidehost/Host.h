#pragma once

#include "slidehost/Presentation.h"
#include "slidehost/PresentationFile.h"

#include <QObject>
#include <QRect>

#include <memory>
#include <optional>

namespace tallix::slidehost {

// States of a slide-show view, as the suite reads them.
namespace ShowStateValue {
constexpr int Running = 1;
constexpr int Paused = 2;
constexpr int Black = 3;
constexpr int White = 4;
constexpr int Done = 5;
}  // namespace ShowStateValue

namespace ViewTypeValue {
constexpr int Slide = 1;
constexpr int Normal = 9;
}  // namespace ViewTypeValue

struct ShowState
{
    bool running = false;
    int presUid = 0;
    int slideId = 0;  // the slide shown
    int state = ShowStateValue::Running;
    int pointerType = 1;
};

// The one state of the running slidehost: open presentations, the editing window, the slide
// show and the clipboards. Windows and the automation server observe it through the signals.
class Host : public QObject
{
    Q_OBJECT
public:
    explicit Host(QString installFolder, QObject *parent = nullptr);

    QString installFolder() const { return m_installFolder; }

    // Presentations in opening order (the Presentations collection).
    const QList<std::shared_ptr<Presentation>> &presentations() const { return m_presentations; }
    Presentation *presentation(int uid);
    Presentation *active();
    void activate(int uid);
    // Opens the file (or the presentation of a folder); an already open one is activated.
    LoadResult open(const QString &folderOrFile);
    Presentation &addNew();
    void close(int uid);
    bool save(Presentation &p, const QString &filePath, QString *error);

    // Editing window.
    int viewType() const { return m_viewType; }
    void setViewType(int v) { m_viewType = v; }
    // The slide of the editing view (id), falling back to the first slide.
    int editSlideId();
    void setEditSlide(int slideId);
    QList<int> selectedShapes() const { return m_selectedShapes; }
    void selectShapes(QList<int> ids) { m_selectedShapes = std::move(ids); }

    // Slide show.
    const ShowState &show() const { return m_show; }
    // Starts (or restarts) the show of a presentation at a 1-based slide index (0: first shown).
    bool startShow(int presUid, int index = 0);
    void endShow();
    bool gotoSlide(int index);  // 1-based, hidden slides included
    void next();
    void previous();
    void setShowState(int state);
    void setPointerType(int t) { m_show.pointerType = t; }
    // 1-based index of the slide shown, 0 without a show.
    int showIndex();
    std::optional<QRect> showGeometry() const { return m_showGeometry; }
    void setShowGeometry(std::optional<QRect> r) { m_showGeometry = r; }

    // Clipboards: a copied slide, a copied picture.
    std::optional<Slide> slideClipboard;
    QImage pictureClipboard;

    bool votingMenu = true;
    // Nested dialogs in progress: automation requests are refused as busy meanwhile.
    int modalDepth = 0;

    // Announces a change to a presentation's content (windows repaint).
    void touch(Presentation *p);

signals:
    void presentationsChanged();
    void contentChanged();
    void showChanged();
    void slideShowBegin();
    void slideShowNextSlide();
    void slideShowEnd(int presUid);
    void editSlideChanged();

private:
    void showSlide(int slideId);

    QString m_installFolder;
    QList<std::shared_ptr<Presentation>> m_presentations;
    int m_activeUid = 0;
    int m_nextUid = 1;
    int m_viewType = ViewTypeValue::Normal;
    QHash<int, int> m_editSlide;  // presentation uid -> slide id
    QList<int> m_selectedShapes;
    ShowState m_show;
    std::optional<QRect> m_showGeometry;
};

}  // namespace tallix::slidehost
