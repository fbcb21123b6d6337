/*
 * Registers an opener that reuses the open designer window, or makes a new one when none is left
 * or the last is closing, then activates it on the requested assessment.
 */
#include "rirare/designer/forms/DesignerForms.h"

#include "rirare/designer/forms/Criteria_Master.h"
#include "rirare/results/forms/FormRegistry.h"

#include <QPointer>

#include <memory>

namespace tallix::rirare {

void installDesignerForms(FormRegistry &registry, Workshop &workshop, std::shared_ptr<DesignerHost> host)
{
    // The window goes at its close; what it keeps between openings stays here.
    struct Designer
    {
        // Each window keeps a reference to this state, so it has to outlive them.
        DesignerState state;
        QPointer<Criteria_Master> window;
    };
    auto designer = std::make_shared<Designer>();
    registry.add(Form::ScreenDesigner, [designer, &workshop, host](QWidget *, const QVariantMap &options) {
        const int n = options.value(QStringLiteral("assessment")).toInt();
        // A missing or non-numeric option converts to 0 and opens nothing.
        if (n < 1 || n > 9)
            return;
        if (!designer->window || designer->window->closing())
            designer->window = new Criteria_Master(workshop, designer->state, host);
        designer->window->AssessmentActivate(n);
    });
}

}  // namespace tallix::rirare
