/*
 * Connects the designer to the rest of the program through the DesignerHost interface.
 * designerHostFor() is the way in and returns a shared ProgramDesignerHost over the background
 * form, the item list and the given callbacks. Calls about the cover go to the background form,
 * and calls about items and captions go to the list. When a form is gone or a callback is empty,
 * the call does nothing or gives a plain fallback value. The list's session index carries the
 * shown item both ways: read as the selection, written at the return.
 */
#include "rirare/designer/forms/DesignerWiring.h"

#include "rirare/itemlist/forms/xyVote.h"
#include "rirare/specialvotes/forms/blankForm.h"

#include <QAction>
#include <QMenu>
#include <QPointer>

namespace tallix::rirare {

namespace {

class ProgramDesignerHost : public DesignerHost
{
public:
    ProgramDesignerHost(blankForm *cover, xyVote *list, std::function<bool(QWidget *)> placeOverShow,
        const QString &installFolder, std::function<void()> saveProcess, std::function<void()> saveProcessAs)
        : m_background(cover)
        , m_items(list)
        , m_placeOverShow(std::move(placeOverShow))
        , m_installFolder(installFolder)
        , m_saveProcess(std::move(saveProcess))
        , m_saveProcessAs(std::move(saveProcessAs))
    {
    }

    void showCover(bool shown) override
    {
        if (!m_background)
            return;
        if (shown) {
            // The cover stands over the designer while it works: keys typed meanwhile stay the
            // designer's, and come to it once the work is done.
            const bool activating = !m_background->testAttribute(Qt::WA_ShowWithoutActivating);
            m_background->setAttribute(Qt::WA_ShowWithoutActivating, true);
            m_background->show();
            m_background->raise();
            // Puts the attribute back as it was found: if it was off, activating is true and this
            // sets false again. It had to be on before show(), which is when Qt looks at it.
            m_background->setAttribute(Qt::WA_ShowWithoutActivating, !activating);
        } else {
            m_background->hide();
        }
    }
    bool placeOverShow(QWidget *window) override { return m_placeOverShow && m_placeOverShow(window); }
    QImage coverPicture() override { return m_background ? m_background->Picture() : QImage(); }
    qsizetype listSelection() override { return m_items ? m_items->session().currentListIndex : -1; }
    void returnToList(qsizetype item) override
    {
        if (!m_items)
            return;
        m_items->session().currentListIndex = item;
        m_items->showRiskList();
        m_items->show();
        // The list takes the keys again, as it had them before the designer.
        m_items->activateWindow();
    }
    // n counts from 1, so n = 2 reads entries[1]. With no list, or an n beyond the menu, the
    // answer is built from the number, such as "Assessment 2".
    QString menuCaption(int n) override
    {
        if (m_items) {
            const QList<QAction *> entries = m_items->xyVotePopupMenu()->actions();
            if (n >= 1 && n <= entries.size())
                return entries[n - 1]->text();
        }
        return QStringLiteral("Assessment %1").arg(n);
    }
    void saveProcess() override
    {
        if (m_saveProcess)
            m_saveProcess();
    }
    void saveProcessAs() override
    {
        if (m_saveProcessAs)
            m_saveProcessAs();
    }
    QString installFolder() const override { return m_installFolder; }

private:
    // The host owns neither form. A QPointer turns null when its form is deleted, so a host that
    // outlives them finds null in its checks.
    const QPointer<blankForm> m_background;
    const QPointer<xyVote> m_items;
    const std::function<bool(QWidget *)> m_placeOverShow;
    const QString m_installFolder;
    const std::function<void()> m_saveProcess;
    const std::function<void()> m_saveProcessAs;
};

}  // namespace

std::shared_ptr<DesignerHost> designerHostFor(blankForm *cover, xyVote *list,
    std::function<bool(QWidget *)> placeOverShow, const QString &installFolder, std::function<void()> saveProcess,
    std::function<void()> saveProcessAs)
{
    return std::make_shared<ProgramDesignerHost>(
        cover, list, std::move(placeOverShow), installFolder, std::move(saveProcess), std::move(saveProcessAs));
}

}  // namespace tallix::rirare
