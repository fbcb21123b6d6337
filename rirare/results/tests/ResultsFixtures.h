#pragma once

#include "common/Files.h"
#include "platform/spell/SpellChecker.h"
#include "rirare/results/Workshop.h"
#include "testing/QtPrint.h"
#include "testing/ScopedPrompt.h"

#include <QDir>
#include <QHash>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tallix::rirare::testing {

// The windows as the services' tests see them: what they were asked, kept.
class RecordingWorkshopHost : public WorkshopHost
{
public:
    void showInfoMessage(const QString &text) override { infos.append(text); }
    void showRiskList() override { ++refreshes; }
    void showInfoButton() override { ++infoButtons; }
    void setListCaption(const QString &text) override { caption = text; }
    QString presentationName() const override { return presentation; }
    void showProcessComplete() override { ++completes; }
    void showNewItems() override { ++newItems; }

    QStringList infos;
    int refreshes = 0;
    int infoButtons = 0;
    QString caption;
    QString presentation;
    int completes = 0;
    int newItems = 0;
};

// A data editor's selections.
struct FixedSelection : ResultSelection
{
    QString item;
    QString assessment;
    QString selectedItemText() const override { return item; }
    QString selectedAssessmentName() const override { return assessment; }
};

using tallix::testing::ScopedPrompt;

// Changes the words it knows a correction of, and records every word it is shown.
class Corrections : public spell::Corrector
{
public:
    spell::Decision decide(const spell::Misspelling &m) override
    {
        shown.append(m.word);
        return {spell::Action::Change, fixes.value(m.word, m.word)};
    }
    QStringList shown;
    QHash<QString, QString> fixes{{QStringLiteral("Suplier"), QStringLiteral("Supplier")},
        {QStringLiteral("Liklihood"), QStringLiteral("Likelihood")}, {QStringLiteral("Verry"), QStringLiteral("Very")},
        {QStringLiteral("Teh"), QStringLiteral("The")}};
};

// A process "risks.mtx" in a temporary presentation folder, with items numbered from the list
// given, five-point scales on the active assessments and the vote data around it.
class WorkshopFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        folder = m_dir.path() + QLatin1Char('/');
        process.resultsFolder = folder;
        process.processPath = folder + QStringLiteral("risks.mtx");
        vote.votesFileFolder = folder;
        vote.installFolder = folder + QStringLiteral("install/");
        QDir().mkpath(vote.installFolder);
        for (AssessmentScreen &screen : process.screens)
            screen.voteKind = VoteKind::Scale;
        for (int a = 0; a < 9; ++a)
            process.scaleTexts[size_t(a)] = QStringList(5, QStringLiteral("point"));
        process.assessments[0].active = true;
        process.assessmentNames[0] = QStringLiteral("Likelihood");
        process.assessmentNames[2] = QStringLiteral("Impact");
    }

    void addItems(const QList<qint16> &numbers)
    {
        for (qint16 n : numbers) {
            RiskItem item;
            item.itemNumber = n;
            item.identifierIndex = qint16(process.items.size());
            item.text = QStringLiteral("Item %1").arg(n);
            item.selectedForVoting = true;
            process.items.append(item);
        }
    }

    // votes.rec with these lines, each ended by CR LF.
    void writeVotes(const QStringList &lines) { writeLines(QStringLiteral("votes.rec"), lines); }
    void writeLines(const QString &name, const QStringList &lines)
    {
        QString text;
        for (const QString &line : lines)
            text += line + QStringLiteral("\r\n");
        ASSERT_TRUE(writeWholeFile(folder + name, text));
    }
    QString readText(const QString &name) const { return readWholeFile(folder + name).text; }

    // A matrix line of this process as the vote run writes it.
    QString line(const QString &name, int keypads, const QString &entries, int options = 5) const
    {
        return QStringLiteral("\"%1%2\",%3,%4,\"%5\",\"10:00:00\",\"18/12/2026\",\"\",\"\"")
            .arg(folder, name)
            .arg(options)
            .arg(keypads)
            .arg(entries);
    }

    QList<qint16> live(int n) const { return vote.liveVotes.mid(0, n); }

    QTemporaryDir m_dir;
    QString folder;
    RirareProcess process;
    VoteData vote;
    Workshop workshop{process, vote, {}};
};

}  // namespace tallix::rirare::testing
