#pragma once

#include "columns/forms/SetupSection.h"

#include <QHash>
#include <QSet>
#include <QString>

namespace tallix::charts {
struct ChartRunState;
}

namespace tallix::columns {

class SetupForm;

// The editor's settings of earlier runs from a results file shown beside the vote's own.
class HistoricSettings : public SetupSection
{
    Q_OBJECT

public:
    using SetupSection::SetupSection;
    void build() override;

    // Lists the runs of a vote (by its file name) in the chosen results file, and the runs
    // chosen for it.
    void ListHistoricMeetings(const QString &voteName);

    // Handlers, also run when a control is set from code.
    void cmdBrowseSourceFile_Click();
    void lstHistoricAvailable_DblClick();
    void lstHistoricMeetingNames_DblClick();
    void lstHistoricMeetingNames_KeyDown(int keyCode);
    void cmd_History_Click(int index);
    void optHistStack_Click(int index);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void addCurrentEntry();
    void removeCurrentRow();
    void renameCurrentRow();
    // Reads one chosen run for the preview; a results file that is missing is reported once
    // for each run that names it, not on every rebuild.
    bool loadRun(const QString &voteFile, const QString &resultsFile, const QString &date,
        const QString &time, charts::ChartRunState &run);
    QString editedVoteName() const;

    QSet<QString> m_reportedMissing;
    // Whether a results file, as it stood, holds the run a source names.
    QHash<QString, bool> m_runFound;
};

}  // namespace tallix::columns
