#pragma once

#include "rirare/store/RirareProcess.h"

#include <QString>
#include <QStringList>

#include <array>

// The rules of the process wizard that need no window: the readiness of the finish, the items
// made from the typed list, the name offered for the new process file and the balance grid.
namespace tallix::rirare {

inline const QString kWizardTitle = QStringLiteral("tallixWizard");
inline const QString kDefaultSlideText = QStringLiteral("tallixmatrix exercise");
inline const QString kDefaultFirstPoint = QStringLiteral("Type low performance/low value scale here");

// What the readiness walk reads of one assessment tab.
struct AssessmentDraft
{
    bool used = false;
    QString name;
    VoteKind voteKind = VoteKind::Scale;
    QString imagePath;
    QStringList points;  // the ten point boxes
};

struct Readiness
{
    bool ready = false;  // the finish may go ahead
    int usedCount = 0;  // used assessments counted before the walk stopped
    qint16 averagePairing = 0;
};

// A default name ("1st assessment"): characters 5 to 14 spell "assessment", case counting.
bool isDefaultAssessmentName(const QString &name);
// The last of points 2 to 10 that holds text (2..10), 0 when none does.
int lastPointAfterFirst(const QStringList &points);
// Pairs averaged by the wizard from the used assessments: 1 to 4 give 0, 5 or 6 give 1, 7 gives
// 2, 8 or 9 give 3.
qint16 wizardAveragePairing(int usedCount);
// Pairs averaged after a restart from k assessments in the voting order: k div 2 - 1, at least 0.
qint16 restartAveragePairing(int votingCount);
// The walk over the nine assessments; it stops at the first used one that is not ready.
Readiness checkReadiness(const std::array<AssessmentDraft, 9> &drafts);

// The typed items split at line breaks (CR LF, LF or CR); empty lines are no items.
QStringList itemLines(const QString &text);
// The largest number of items a process holds (item indexes are 16-bit).
inline constexpr int kMaxItems = 32767;

struct RiskListResult
{
    bool ok = true;
    QString message;  // why the list was refused
    int itemCount = 0;
};
// The wizard's items: every item list emptied, one item per non-empty line in "unallocated",
// the list title set and the run not by category. A list longer than the process holds is
// refused before anything changes.
RiskListResult createRiskList(RirareProcess &process, const QString &listTitle, const QString &itemsText);

// The name offered for a new process: "IM-" and the first number whose .mtx file the folder
// does not hold, without extension.
QString nextProcessName(const QString &folder);

// A balance grid cell typed: its value (the number at the start of the text, 0 for none) or -1
// when outside 0 to 10 (the cell is emptied).
int balanceCellValue(const QString &text);
// Cells 2, 5 and 8 are weights; the others keys.
inline bool isBalanceWeightCell(int cell)
{
    return cell % 3 == 2;
}

// The stored name of a picture: its file name alone when it lies in the process folder, else
// the full path.
QString storedPictureName(const QString &chosenPath, const QString &processFolder);

}  // namespace tallix::rirare
