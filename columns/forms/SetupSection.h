#pragma once

#include <QObject>

#include <optional>

namespace tallix::columns {

class SetupForm;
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

    // How many times the section has rebuilt the preview.
    int previewRefreshCount() const { return m_previewRefreshes; }

protected:
    VoteSetup &setup() const { return m_setup; }
    SetupForm &form() const;
    ColumnsState &state() const;
    // Rebuilds the editor's preview chart.
    void refreshPreview(bool keepCounts, bool keepFilter = false);
    // The colour dialog over the editor, opened on start; nothing when it is cancelled.
    std::optional<qint32> chooseColour(qint32 start);

private:
    VoteSetup &m_setup;
    int m_previewRefreshes = 0;
};

}  // namespace tallix::columns
