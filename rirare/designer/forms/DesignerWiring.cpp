#include "rirare/designer/forms/DesignerWiring.h"

#include "rirare/itemlist/forms/xyVote.h"
#include "rirare/specialvotes/forms/blankForm.h"

#include <QAction>
#include <QMenu>
#include <QPointer>

namespace tallix::rirare {

DesignerHooks designerHooksFor(blankForm *cover, xyVote *list, std::function<bool(QWidget *)> placeOverShow,
    const QString &installFolder, std::function<void()> saveProcess, std::function<void()> saveProcessAs)
{
    const QPointer<blankForm> background(cover);
    const QPointer<xyVote> items(list);
    DesignerHooks hooks;
    hooks.showCover = [background](bool shown) {
        if (!background)
            return;
        if (shown) {
            // The cover stands over the designer while it works: keys typed meanwhile stay the
            // designer's, and come to it once the work is done.
            const bool activating = !background->testAttribute(Qt::WA_ShowWithoutActivating);
            background->setAttribute(Qt::WA_ShowWithoutActivating, true);
            background->show();
            background->raise();
            background->setAttribute(Qt::WA_ShowWithoutActivating, !activating);
        } else {
            background->hide();
        }
    };
    hooks.coverPicture = [background] { return background ? background->Picture() : QImage(); };
    hooks.placeOverShow = std::move(placeOverShow);
    hooks.listSelection = [items]() -> qsizetype { return items ? items->session().currentListIndex : -1; };
    hooks.returnToList = [items](qsizetype item) {
        if (!items)
            return;
        items->session().currentListIndex = item;
        items->showRiskList();
        items->show();
        // The list takes the keys again, as it had them before the designer.
        items->activateWindow();
    };
    hooks.menuCaption = [items](int n) {
        if (items) {
            const QList<QAction *> entries = items->xyVotePopupMenu()->actions();
            if (n >= 1 && n <= entries.size())
                return entries[n - 1]->text();
        }
        return QStringLiteral("Assessment %1").arg(n);
    };
    hooks.saveProcess = std::move(saveProcess);
    hooks.saveProcessAs = std::move(saveProcessAs);
    hooks.installFolder = installFolder;
    return hooks;
}

}  // namespace tallix::rirare
