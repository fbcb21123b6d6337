/*
 * Supports a side run over items added during a workshop. The option and start-line builders
 * supply the choices, and startIdentifierOfLine turns a chosen line back into an identifier index.
 * newItemsReturnPoint has to be called before prepareNewItemsRun, which overwrites the position it
 * reads. resumeAfterNewItems then turns the saved point into the start of the next run.
 */
#include "rirare/specialvotes/NewItems.h"

#include "rirare/results/ItemTexts.h"
#include "rirare/store/MtxCodec.h"
#include "rirare/store/RunPosition.h"

namespace tallix::rirare {

namespace {
constexpr int kNameLength = 40;

// A stored letter wins over one derived from the index. Both the start lines and their lookup go
// through here, so a line's prefix compares equal to its item's identifier.
QString identifierOf(const RiskItem &item)
{
    return item.identifierLetter.isEmpty() ? identifierLetters(item.identifierIndex) : item.identifierLetter;
}

QString oneLine(QString text)
{
    // Only a CR LF pair becomes a blank; a lone CR or LF stays in the text.
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    text.replace(QLatin1Char('\t'), QLatin1Char(' '));
    return text;
}
}  // namespace

std::array<NewItemsOption, 9> newItemsOptions(const RirareProcess &process)
{
    std::array<NewItemsOption, 9> options;
    for (int k = 0; k < 9; ++k) {
        options[k].caption = QStringLiteral("A%1: ").arg(k + 1)
            + expandLookUps(process, process.assessmentNames.at(k)).left(kNameLength);
        options[k].enabled = process.assessments.at(k).active;
    }
    return options;
}

int firstEnabledOption(const std::array<NewItemsOption, 9> &options)
{
    int selected = 0;
    // Counting down lets the lowest enabled index be the last one written: with 2 and 5 enabled,
    // selected is 5, then 2.
    for (int k = 8; k >= 0; --k)
        if (options.at(k).enabled)
            selected = k;
    return selected;
}

QStringList newItemsStartLines(const RirareProcess &process)
{
    QStringList lines;
    for (qsizetype i = 0; i < process.items.size(); ++i) {
        const RiskItem &item = process.items.at(i);
        if (!isItemCategoryShown(process, i) || !item.isNew || !item.selectedForVoting)
            continue;
        lines << identifierOf(item) + QStringLiteral(": ") + oneLine(expandLookUps(process, item.text));
    }
    return lines;
}

std::optional<qint16> startIdentifierOfLine(const RirareProcess &process, const QString &line)
{
    const QString identifier = line.section(QLatin1Char(':'), 0, 0);
    // The spare element behind the list is a cleared item: it has no identifier.
    for (qsizetype i = process.items.size() - 1; i >= 0; --i) {
        // If two items share an identifier, the later one in the list is found first.
        const RiskItem &item = process.items.at(i);
        if (identifierOf(item) == identifier)
            return item.identifierIndex;
    }
    return std::nullopt;
}

NewItemsReturn newItemsReturnPoint(const RirareProcess &process)
{
    NewItemsReturn back;
    const qint16 current = process.run.currentItem;
    // With no valid current item, the item number stays 0.
    if (current >= 0 && current < process.items.size())
        back.itemNumber = process.items.at(current).itemNumber;
    back.assessment = process.run.currentAssessment;
    return back;
}

void prepareNewItemsRun(RirareProcess &process, int assessmentIndex)
{
    // The reset comes first so that the values assigned below it stand.
    resetRunPosition(process);
    process.run.currentItem = 0;
    process.startAssessmentIndex = qint16(assessmentIndex);
    process.run.startAssessment = qint16(assessmentIndex);
    process.newItemsMode = true;
    process.run.processFinished = false;
    process.run.runFinished = false;
    process.run.progressLogPending = true;
    process.run.resumeItemIdentifier = 0;
}

void resumeAfterNewItems(RirareProcess &process, VoteData &vote, const NewItemsReturn &back)
{
    process.newItemsMode = false;
    for (qsizetype i = 0; i < process.items.size(); ++i) {
        // The item is found by number, not by position, so it is still found after the list order
        // has changed.
        if (process.items.at(i).itemNumber == back.itemNumber) {
            process.run.startItem = qint16(i);
            break;
        }
    }
    process.run.startAssessment = back.assessment;
    vote.resumeRequested = true;
}

}  // namespace tallix::rirare
