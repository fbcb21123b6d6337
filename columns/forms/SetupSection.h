#pragma once

#include <QObject>

namespace tallix::columns {

class VoteSetup;
struct ColumnsState;

// One group of the vote editor's settings: builds its frames onto the editor's tabs and binds
// their handlers. Every section reaches controls of other sections by name through the editor.
class SetupSection : public QObject
{
    Q_OBJECT

public:
    explicit SetupSection(VoteSetup &setup);
    // Creates the section's controls (object names as the editor's controls are named) and
    // connects their handlers.
    virtual void build() = 0;

protected:
    VoteSetup &setup() const { return m_setup; }
    ColumnsState &state() const;

private:
    VoteSetup &m_setup;
};

}  // namespace tallix::columns
