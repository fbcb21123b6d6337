/*
 * Turns the choices around voting and the multiplot into changes of the process record and builds
 * the texts that go with them. For the list reduction, identifierOfEntry takes the identifier out
 * of a list entry; applyListCut then asks listCutTarget which assessment to cut, finds the item
 * and rewrites the items' flags. Nothing is kept between calls. Some functions take an assessment
 * as a number from 1 and others as an index from 0, so a caller must mind which.
 */
#include "rirare/filter/NextVoteChoices.h"

#include "common/Val.h"
#include "rirare/filter/PlotPairChoice.h"
#include "rirare/results/ItemTexts.h"
#include "rirare/store/MtxCodec.h"

#include <algorithm>

namespace tallix::rirare {

int listCutTarget(const RirareProcess &process, int shown)
{
    if (shown == kMultiplotAssessment)
        return kMultiplotAssessment;
    if (shown < 1 || shown > 9)
        return -1;
    // Voting positions count from 0 and need not follow the assessment numbers: with assessment 3
    // at position 4, the target is whichever assessment holds position 5.
    const int next = process.assessments[size_t(shown - 1)].votingPosition + 1;
    for (int a = 0; a < 9; ++a) {
        if (process.assessments[size_t(a)].votingPosition == next)
            return a < 8 ? a : -1;
    }
    return -1;
}

bool applyListCut(RirareProcess &process, int shown, const QString &identifier, bool left)
{
    const int target = listCutTarget(process, shown);
    if (target < 0)
        return false;
    const auto found = std::find_if(process.items.begin(), process.items.end(),
        [&identifier](const RiskItem &item) { return identifierLetters(item.identifierIndex) == identifier; });
    if (found == process.items.end())
        return false;
    const qsizetype cut = found - process.items.begin();
    for (qsizetype i = 0; i < process.items.size(); ++i) {
        RiskItem &item = process.items[i];
        // The cut item passes both tests: with five items and the cut at index 2, left keeps 0 to
        // 2 and right keeps 2 to 4.
        const bool kept = left ? i <= cut : i >= cut;
        if (target != kMultiplotAssessment)
            item.voteOnAssessment[size_t(target)] = kept;
        item.selectedForVoting = kept;
    }
    return true;
}

QString identifierOfEntry(const QString &entry)
{
    const qsizetype colon = entry.indexOf(QLatin1Char(':'));
    return colon < 0 ? entry : entry.left(colon);
}

QString numberedAssessmentName(const RirareProcess &process, int a)
{
    return QString::number(a + 1) + QStringLiteral(": ") + expandLookUps(process, process.assessmentNames[size_t(a)]);
}

int colourRangeCount(const RirareProcess &process, int a)
{
    return a >= 1 && a <= 9 && process.colourBanding[size_t(a - 1)] != 0 ? 4 : 3;
}

QList<int> votingOrderRows(const RirareProcess &process)
{
    QList<int> rows;
    for (const int a : assessmentsInVotingOrder(process))
        rows.append(a - 1);
    return rows;
}

std::optional<int> weightingFromText(const QString &text)
{
    const double value = val(text);
    if (!(value > 0))
        return std::nullopt;
    // Half to even makes 2.5 into 2 and 3.5 into 4; the cap makes 40000 into 32767.
    return int(std::min<qint64>(roundHalfEven(value), 32767));
}

QString multiplotCaption(const RirareProcess &process, int a)
{
    QString name = process.assessmentNames[size_t(a)];
    name.replace(QLatin1Char('&'), QStringLiteral("&&"));
    QString caption = process.assessments[size_t(a)].label + QStringLiteral(": ") + name;
    // The length counts the number text and the doubled ampersands: 55 characters stay whole, 56
    // become 52 and three dots.
    if (caption.size() > 55)
        caption = caption.left(52) + QStringLiteral("...");
    return caption;
}

QString multiplotLabel(const RirareProcess &process, int a)
{
    const QString &stored = process.multiplotSettings.labels[size_t(a)];
    if (!stored.isEmpty())
        return stored;
    return expandLookUps(process, process.assessmentNames[size_t(a)]).left(20);
}

bool storeMultiplot(RirareProcess &process, const MultiplotChoice &choice)
{
    MultiplotSettings &m = process.multiplotSettings;
    process.assessmentNames[9] = choice.name;
    m.enabled = choice.on;
    for (int a = 0; a < 9; ++a) {
        m.included[size_t(a)] = choice.members[size_t(a)];
        m.labels[size_t(a)] = choice.labels[size_t(a)];
    }
    if (choice.on && std::none_of(choice.members.begin(), choice.members.end(), [](bool b) { return b; }))
        return false;
    m.kind = qint16(std::clamp(choice.kind, 0, 4));
    return true;
}

}  // namespace tallix::rirare
