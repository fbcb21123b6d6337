/*
 * Builds three pop-up menus for a balance window and rewrites their entries just before they are
 * needed. The constructor makes each menu once and ties its entries to handlers of the window,
 * mostly by position. prepareCutter and popupGraphs later change captions and enabled states on
 * those same actions, so the order in which entries are added matters to both. The menus belong to
 * the window as Qt children, while the process is held by reference and read afresh at each popup.
 */
#include "rirare/specialvotes/forms/BalanceResultMenus.h"

#include "rirare/results/ItemTexts.h"
#include "rirare/results/forms/FormRegistry.h"
#include "rirare/specialvotes/forms/xyVoteBalance.h"

#include <QMenu>

namespace tallix::rirare {

BalanceResultMenus::BalanceResultMenus(xyVoteBalance &window, RirareProcess &process)
    : QObject(&window)
    , m_process(process)
{
    m_average = new QMenu(&window);
    m_average->setObjectName(QStringLiteral("menuAverage"));
    QMenu *order = m_average->addMenu(QStringLiteral("Display order"));
    const QStringList orders{QStringLiteral("High to Low"), QStringLiteral("Low to High"), QStringLiteral("Alphabetically")};
    // The lambda copies i, so each entry hands over its own position: "Low to High" calls
    // menuDisplayOrder_Click(1). Reordering the captions changes what the handler receives.
    for (int i = 0; i < 3; ++i)
        QObject::connect(order->addAction(orders[i]), &QAction::triggered, &window, [&window, i] { window.menuDisplayOrder_Click(i); });
    QMenu *cutter = m_average->addMenu(QStringLiteral("List Reduction"));
    for (int i = 0; i < 2; ++i) {
        // The two actions are kept because prepareCutter rewrites them; index 0 is the left side
        // and index 1 the right.
        m_cutterItems[size_t(i)] = cutter->addAction(i == 0 ? QStringLiteral("Vote ON Items LEFT of and including")
                                                            : QStringLiteral("Vote ON Items RIGHT of and including"));
        QObject::connect(m_cutterItems[size_t(i)], &QAction::triggered, &window, [&window, i] { window.menuCutterItem_Click(i); });
    }
    QMenu *categories = m_average->addMenu(QStringLiteral("Categories"));
    const QStringList onOff{QStringLiteral("On"), QStringLiteral("Off"), QStringLiteral("Modify")};
    for (int i = 0; i < 3; ++i)
        QObject::connect(categories->addAction(onOff[i]), &QAction::triggered, &window,
            [&window, i] { window.menuDisplayCategoriesItem_Click(i); });
    QMenu *demographics = m_average->addMenu(QStringLiteral("Demographics"));
    // Stops after two captions of the shared list, so demographics has On and Off but no Modify.
    for (int i = 0; i < 2; ++i)
        QObject::connect(demographics->addAction(onOff[i]), &QAction::triggered, &window,
            [&window, i] { window.menuDisplayDemographicsItem_Click(i); });

    m_list = new QMenu(&window);
    m_list->setObjectName(QStringLiteral("menuListPopUp"));
    QObject::connect(m_list->addAction(QStringLiteral("Show Frequency Graph")), &QAction::triggered, &window,
        &xyVoteBalance::showPCADistribution);
    m_list->addSeparator();
    QObject::connect(m_list->addAction(QStringLiteral("Revote This Item")), &QAction::triggered, &window,
        &xyVoteBalance::menuListRevote_Click);

    m_graphs = new QMenu(&window);
    m_graphs->setObjectName(QStringLiteral("GraphPopupMenu"));
    // These ten entries must stay first in the menu, since popupGraphs finds them by positions 0
    // to 9.
    for (int i = 0; i < 10; ++i)
        QObject::connect(m_graphs->addAction(QStringLiteral("Assessment %1").arg(i + 1)), &QAction::triggered, &window,
            [&window, i] { window.popUpMenuAssess_Click(i); });
    m_graphs->addSeparator();
    QObject::connect(m_graphs->addAction(QStringLiteral("Rirare Graph")), &QAction::triggered, &window, [this, &window] {
        // The automatic overlays, first cofI and boundaries become the shown ones before the form
        // is opened.
        m_process.overlaysShown = m_process.overlaysAuto;
        m_process.cofIShown[0] = m_process.cofIAuto[0];
        m_process.boundariesShown = m_process.boundariesAuto;
        formRegistry().open(Form::ShownPairs, &window, {{QStringLiteral("setForm"), true}});
        showAllCategories(m_process);
    });
}

void BalanceResultMenus::prepareCutter(const QString &label, bool leftEnabled, bool rightEnabled)
{
    // The whole caption is set anew, so the label of an earlier call does not pile up.
    m_cutterItems[0]->setText(QStringLiteral("Vote ON Items LEFT of and including ") + label);
    m_cutterItems[1]->setText(QStringLiteral("Vote ON Items RIGHT of and including ") + label);
    m_cutterItems[0]->setEnabled(leftEnabled);
    m_cutterItems[1]->setEnabled(rightEnabled);
}

void BalanceResultMenus::popupGraphs(const QPoint &at)
{
    for (int i = 0; i < 10; ++i) {
        QAction *entry = m_graphs->actions().at(i);
        // Index 0 gives "A1: " followed by the expanded name and the vote kind's suffix; index 9
        // starts with "MP: " instead.
        QString caption = (i == 9 ? QStringLiteral("MP") : QStringLiteral("A%1").arg(i + 1)) + QStringLiteral(": ")
            + expandLookUps(m_process, m_process.assessmentNames[size_t(i)]) + voteKindSuffix(m_process, i);
        // With neither a name nor a suffix the tenth caption is just "MP: ", so a fixed caption
        // takes its place.
        if (i == 9 && caption == QStringLiteral("MP: "))
            caption = QStringLiteral("MP : MultiPlot");
        entry->setText(caption);
        // The tenth entry follows the multiplot setting, the other nine their assessment's active
        // flag.
        entry->setEnabled(i == 9 ? m_process.multiplotSettings.enabled : m_process.assessments[size_t(i)].active);
    }
    m_graphs->popup(at);
}

}  // namespace tallix::rirare
