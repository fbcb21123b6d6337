#pragma once

// The install folder of a show run through the controller's simulated keypads.
#include "controller/PortSettingsReader.h"
#include "platform/crypto/TextCipher.h"
#include "rirare/voterun/RirareFiles.h"
#include "rirare/voterun/VoteSettings.h"
#include "rirare/voterun/tests/RirareSuite.h"
#include "rirare/voterun/tests/RirareTrigger.h"
#include "rirare/voterun/tests/RunFixtures.h"
#include "testing/Repeat.h"

#include <QDir>

namespace tallix::rirare::testing {

// The controller's simulated receiver for keypads 1 to n; a vote closes once all answered.
inline bool writeKeypads(int n)
{
    const QString plain = QStringLiteral("Port=1\r\nBaseType=SIMULATED\r\nGridLo=1\r\nGridHi=%1\r\nLo=1\r\nHi=%1\r\n"
                                         "Close=1\r\nClosePercent=100\r\n")
                              .arg(n);
    return writeWholeFile(installed(QStringLiteral("port.tlc")),
        crypto::EncryptText(QString::fromLatin1(controller::kDefaultPortFilePassword), plain))
        .ok;
}

inline bool writeThreeKeypads()
{
    return writeKeypads(3);
}

// Its three keypads, none yet active, and the vote settings of the given numbers of points.
inline bool prepareShowRun(std::initializer_list<int> points = {3})
{
    QFile::remove(installed(kActiveKeypads));
    if (!writeThreeKeypads() || !QDir().mkpath(installed(kRirareFolder)))
        return false;
    for (const int n : points) {
        if (!writeWholeFile(installed(kRirareFolder + QStringLiteral("rirare%1.mtx").arg(n)), VoteSettingsTemplateText(n)).ok)
            return false;
    }
    return true;
}

// An item added during the workshop: a copy of the first item as new, with its own identifier
// and number, voted on nothing.
// The end of a show run: each graph it shows (titled "rirare") closed by the presenter once
// it is up, until the program has ended; false when it did not end.
inline bool finishShowRun(QProcess &program)
{
    const QString title = QStringLiteral("rirare");
    return tallix::testing::repeatUntil(
        [&] {
            const std::optional<desk::WindowInfo> graph = desk::findWindowExact(title);
            if (graph && graph->visible)
                desk::closeWindowsByTitle(title);
        },
        [&] { return program.state() == QProcess::NotRunning; },
        120000,
        100);
}

inline RiskItem addNewItem(RirareProcess &process, qint16 identifier, const QString &text)
{
    RiskItem added = process.items.at(0);
    added.text = text;
    added.identifierIndex = identifier;
    added.itemNumber = qint16(identifier + 1);
    added.isNew = true;
    added.votedOnAssessment.fill(false);
    process.items.append(added);
    return added;
}

// risks.mtx with a fourth item, its first assessment a balance (one row of the table: the keys 1
// and 3) whose results show after it; no graph on the way and none at the end.
inline RirareProcess balanceFirstProcess(const QString &folder)
{
    RirareProcess p = twoAssessmentProcess(folder);
    addNewItem(p, 3, QStringLiteral("Flood in basement"));
    p.items.last().isNew = false;
    makeFirstABalance(p);
    return p;
}

// The balance results once they show, left by the presenter's space key; false when they did
// not show or stayed.
inline bool leaveBalanceResults()
{
    std::optional<desk::WindowInfo> results;
    const auto gone = [] {
        const std::optional<desk::WindowInfo> still = desk::findWindowExact(QStringLiteral("Balance"));
        return !still || !still->visible;
    };
    return waitUntil(
               [&] { return (results = desk::findWindowExact(QStringLiteral("Balance"))) && results->visible; }, 30000, 50)
        && waitUntil(
            [&] {
                desk::sendKeys(results->handle, QStringLiteral(" "));
                return waitUntil(gone, 3000, 20);
            },
            30000,
            10);
}

// The vote names of votes.rec in their order: what follows the process file's name.
inline QStringList voteNames(const QString &votesFile)
{
    QStringList names;
    for (const QString &line : readWholeFile(votesFile).text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
        names << line.section(QLatin1Char(','), 0, 0).section(QStringLiteral("risks.mtx"), 1).remove(QLatin1Char('"'));
    return names;
}

}  // namespace tallix::rirare::testing
