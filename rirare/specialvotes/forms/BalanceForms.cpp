#include "rirare/specialvotes/forms/BalanceForms.h"

#include <QApplication>
#include <QPointer>

namespace tallix::rirare {

void installBalanceForms(FormRegistry &registry, Workshop &workshop, BalanceHost &host)
{
    registry.add(Form::Balance, [&workshop, &host](QWidget *over, const QVariantMap &options) {
        const int index = std::clamp(options.value(QStringLiteral("assessmentIndex")).toInt(), 0, 8);
        auto *window = new xyVoteBalance(workshop, host, over);
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->setWhichCriteria(QString::number(index));
        window->LoadPCADATA(index);
        window->DisplayResultsGraph();
        window->setDisplayGraphOnly(true);
        window->show();
        window->setFocus();
    });
}

namespace {

// The balance window whose Vote New on the assessment index is under way, if any.
xyVoteBalance *votingNewOn(int assessmentIndex)
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        auto *window = qobject_cast<xyVoteBalance *>(w);
        if (window && window->votingNew() && window->balanceAssessment() == assessmentIndex)
            return window;
    }
    return nullptr;
}

}  // namespace

bool runBalanceAssessment(Workshop &workshop, BalanceHost &host, int assessmentIndex, int runPosition,
    QWidget *parent)
{
    assessmentIndex = std::clamp(assessmentIndex, 0, 8);
    // A run of new items started from the results votes on their window: it keeps its results
    // for the end of that run, with the new pairs and the old.
    QPointer<xyVoteBalance> window = votingNewOn(assessmentIndex);
    const bool reused = window;
    if (!reused) {
        window = new xyVoteBalance(workshop, host, parent);
        window->setAttribute(Qt::WA_DeleteOnClose);
    }
    window->setWhichCriteria(QString());
    window->setWhichCriteria(QString::number(std::clamp(assessmentIndex, 0, 8)));
    window->setAssessmentCount(QString::number(runPosition));
    window->startBalance();
    const bool quitAll = window && window->quitAllRequested();
    // It steps aside for the rest of that run and comes back with the scores.
    if (reused && window)
        window->hide();
    return quitAll;
}

void showBalanceResultsAndWait(Workshop &workshop, BalanceHost &host, int assessmentIndex, QWidget *parent)
{
    assessmentIndex = std::clamp(assessmentIndex, 0, 8);
    QPointer<xyVoteBalance> window = votingNewOn(assessmentIndex);
    const bool own = !window;
    if (own) {
        window = new xyVoteBalance(workshop, host, parent);
        window->setAttribute(Qt::WA_DeleteOnClose);
    }
    window->showResultsAndWait(assessmentIndex);
    if (own && window)
        window->close();
}

}  // namespace tallix::rirare
