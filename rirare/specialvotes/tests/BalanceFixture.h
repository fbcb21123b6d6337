#pragma once

#include "rirare/results/Workshop.h"
#include "rirare/store/MtxCodec.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tallix::rirare::testing {

// A process WORKSHOP.MTX in a temporary folder with rows (1, 3, 1), (4, 6, 2), (7, 9, 3) on
// balance assessment index 2; addItems gives it items A, B, C... (identifier = position = item
// number), all selected, and every pair of them.
class BalanceFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        folder = dir.path() + QLatin1Char('/');
        process.resultsFolder = folder;
        process.processPath = folder + QStringLiteral("WORKSHOP.MTX");
        vote.votesFileFolder = folder;
        vote.votesFileMigrated = true;
        AssessmentScreen &screen = process.screens[2];
        screen.voteKind = VoteKind::Balance;
        screen.balanceTable = {1, 3, 1, 4, 6, 2, 7, 9, 3};
        screen.balanceRows = 3;
    }
    void addItems(int n)
    {
        for (int i = 0; i < n; ++i) {
            RiskItem item;
            item.text = QStringLiteral("item %1").arg(i);
            item.identifierIndex = qint16(i);
            item.itemNumber = qint16(i);
            item.identifierLetter = identifierLetters(qint16(i));
            item.selectedForVoting = true;
            process.items.append(item);
        }
        vote.balancePairs.clear();
        for (int i = 0; i < n; ++i)
            for (int j = i + 1; j < n; ++j)
                vote.balancePairs.append(BalancePair{float(i), float(j), false});
    }

    QTemporaryDir dir;
    QString folder;
    RirareProcess process;
    VoteData vote;
    Workshop workshop{process, vote, {}};
};

}  // namespace tallix::rirare::testing
