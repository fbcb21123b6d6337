#pragma once

#include <QObject>

#include <optional>

namespace tallix::columns {

class SetupForm;
class SetupWindow;
class VoteSetup;
struct ColumnsState;

// One group of the vote editor's settings: builds its frames onto the editor's tabs and binds
// their handlers. Every section reaches controls of other sections by name through the editor.
// A section that needs no editor of its own (the preview, the sound) also serves another set-up
// window, such as the question wizard: it then finds its frame there by name.
class SetupSection : public QObject
{
    Q_OBJECT

public:
    explicit SetupSection(VoteSetup &setup);
    SetupSection(SetupWindow &window, ColumnsState &state);
    // Creates the section's controls (object names as the editor's controls are named) and
    // connects their handlers.
    virtual void build() = 0;

    // How many times the section has rebuilt the preview.
    int previewRefreshCount() const { return m_previewRefreshes; }

protected:
    // The editor; only the editor's own sections ask for it.
    VoteSetup &setup() const { return *m_setup; }
    // The editor, or nullptr in another set-up window.
    VoteSetup *editor() const { return m_setup; }
    SetupWindow &window() const { return m_window; }
    SetupForm &form() const;
    ColumnsState &state() const { return m_state; }
    // Rebuilds the window's preview chart.
    void refreshPreview(bool keepCounts, bool keepFilter = false);
    // The colour dialog over the window, opened on start; nothing when it is cancelled.
    std::optional<qint32> chooseColour(qint32 start);

private:
    SetupWindow &m_window;
    ColumnsState &m_state;
    VoteSetup *m_setup = nullptr;
    int m_previewRefreshes = 0;
};

}  // namespace tallix::columns
