#pragma once

#include <QObject>

namespace tallix::columns {
struct ColumnsState;
}

namespace tallix::columns::wizard {

class Wizard;

// One group of the wizard's options, in a file of its own: builds its controls onto the
// wizard's pages (object names as the wizard's controls are named) and binds their handlers.
// Other groups reach its controls by name through the wizard.
class WizardSection : public QObject
{
    Q_OBJECT

public:
    explicit WizardSection(Wizard &wizard);
    // Creates the controls; the pages and the controls of the sections before it exist.
    virtual void build() = 0;

    // Steps of the wizard that the section takes part in.
    // Loading, before the readiness check: what the section takes over at the start.
    virtual void loading() { }
    // Loading, after the wizard's own steps.
    virtual void loaded() { }
    // A page of the wizard was entered (the readiness check has run).
    virtual void pageEntered(int page) { Q_UNUSED(page); }
    // A style sheet or template set the vote's options: the controls follow the vote.
    virtual void optionsApplied() { }
    // Save and Continue is about to have the add-in attach the vote to the built slide.
    virtual void voteAttaching() { }
    // The add-in attached the vote: what the section held for the building goes.
    virtual void voteAttached() { }
    // Save and Continue, before the vote is written: the values the section's controls hold.
    virtual void saving() { }

protected:
    Wizard &wizard() const { return m_wizard; }
    ColumnsState &state() const;

private:
    Wizard &m_wizard;
};

}  // namespace tallix::columns::wizard
