#pragma once

#include "columns/forms/SetupForm.h"

#include <QWidget>

#include <memory>

class QTabWidget;
class QBoxLayout;

namespace tallix::columns {

struct ColumnsState;
class VoteTypeSettings;
class ChartStyleSettings;
class SetupPreview;
class SequenceSettings;
class HistoricSettings;
class SoundSettings;
class CorrectAnswerSettings;
class GroupSettings;

// "Vote Preferences": the editor of one vote definition.
class VoteSetup
    : public QWidget
    , public SetupForm
{
    Q_OBJECT

public:
    explicit VoteSetup(ColumnsState &state, QWidget *parent = nullptr);
    ~VoteSetup() override;

    ColumnsState &state() const { return m_state; }

    QTabWidget *SSTab1() const { return m_tabs; }
    // The page of tab 0 to 7 and the layout its frames are added to.
    QWidget *tabPage(int tab) const;
    QBoxLayout *tabLayout(int tab) const;
    // The area beside the tab strip where the preview frame stands.
    QBoxLayout *previewArea() const { return m_previewArea; }

    VoteTypeSettings &voteTypeSettings() const { return *m_voteType; }
    ChartStyleSettings &chartStyleSettings() const { return *m_chartStyle; }
    SetupPreview &preview() const { return *m_preview; }
    SequenceSettings &sequenceSettings() const { return *m_sequence; }
    HistoricSettings &historicSettings() const { return *m_historic; }
    SoundSettings &soundSettings() const { return *m_sound; }
    CorrectAnswerSettings &correctAnswerSettings() const { return *m_correct; }
    GroupSettings &groupSettings() const { return *m_groups; }

private:
    ColumnsState &m_state;
    QTabWidget *m_tabs = nullptr;
    QBoxLayout *m_previewArea = nullptr;
    std::unique_ptr<VoteTypeSettings> m_voteType;
    std::unique_ptr<ChartStyleSettings> m_chartStyle;
    std::unique_ptr<SetupPreview> m_preview;
    std::unique_ptr<SequenceSettings> m_sequence;
    std::unique_ptr<HistoricSettings> m_historic;
    std::unique_ptr<SoundSettings> m_sound;
    std::unique_ptr<CorrectAnswerSettings> m_correct;
    std::unique_ptr<GroupSettings> m_groups;
};

}  // namespace tallix::columns
