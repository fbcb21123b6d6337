#include "rirare/specialvotes/forms/BalanceForms.h"

#include <QPointer>

namespace tallix::rirare {

void installBalanceForms(FormRegistry &registry, Workshop &workshop, BalanceHooks hooks)
{
    registry.add(kBalanceForm, [&workshop, hooks](QWidget *over, const QVariantMap &options) {
        const int index = std::clamp(options.value(QStringLiteral("assessmentIndex")).toInt(), 0, 8);
        auto *window = new xyVoteBalance(workshop, hooks, over);
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->setWhichCriteria(QString::number(index));
        window->LoadPCADATA(index);
        window->DisplayResultsGraph();
        window->setDisplayGraphOnly(true);
        window->show();
        window->setFocus();
    });
}

bool runBalanceAssessment(Workshop &workshop, const BalanceHooks &hooks, int assessmentIndex, int runPosition,
    QWidget *parent)
{
    QPointer<xyVoteBalance> window = new xyVoteBalance(workshop, hooks, parent);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWhichCriteria(QString());
    window->setWhichCriteria(QString::number(std::clamp(assessmentIndex, 0, 8)));
    window->setAssessmentCount(QString::number(runPosition));
    window->startBalance();
    const bool quitAll = window && window->quitAllRequested();
    return quitAll;
}

}  // namespace tallix::rirare
