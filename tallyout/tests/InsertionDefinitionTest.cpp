/*
 * Checks what the vote definition reader does with the options insertion passes, against the
 * reader's default options. Each test starts from bar(), sent through the real writer by
 * written(), so the text under test is never typed by hand. insertion() then supplies the read
 * options, and show gathers what the reader reports, which tells a quiet read from a refused one.
 */
#include "common/Files.h"
#include "formats/TlxFile.h"
#include "formats/VoteDefinition.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tallix;
using namespace tallix::formats;

namespace {

// A definition as the set-up editor writes it, read back the way tallyout reads it.
class InsertionDefinition : public ::testing::Test
{
protected:
    QString written(const VoteDefinition &def, const QString &name = QStringLiteral("q.tlx"))
    {
        const QString path = m_dir.path() + QLatin1Char('/') + name;
        EXPECT_TRUE(WriteVoteDefinition(path, def).ok);
        return path;
    }
    // Refusing damage stays on in both forms; only the reading of the historic block varies.
    static TlxReadOptions insertion(bool historic)
    {
        TlxReadOptions o;
        o.refuseDamaged = true;
        o.readHistoric = historic;
        return o;
    }
    // HistoricCount has to agree with the number of sources, here one. The four answers and type 2
    // are also what the damage test looks for as 4,2 in the written text, so changing them here
    // breaks its replacements.
    static VoteDefinition bar()
    {
        VoteDefinition def;
        def.AnswerCount = 4;
        def.VoteType = 2;
        def.ChartWidth = 0.5f;
        def.ChartHeight = 0.5f;
        def.ShowGraphs = true;
        def.Options.GradientOn = true;
        def.HistoricCount = 1;
        def.Historic.Sources = {HistoricSource{QString(), QStringLiteral("q0.tlx"), QStringLiteral("d"),
            QStringLiteral("t"), QStringLiteral("before"), 255}};
        return def;
    }

    QTemporaryDir m_dir;
    QStringList messages;
    ShowMessage show = [this](const QString &m) { messages << m; };
};

TEST_F(InsertionDefinition, TheHistoricBlockIsReadOnlyWhenAskedFor)
{
    const QString path = written(bar());
    VoteDefinition def;
    ASSERT_TRUE(ReadVoteDefinition(path, def, insertion(true), show));
    EXPECT_EQ(def.HistoricCount, 1);
    ASSERT_EQ(def.Historic.Sources.size(), 1);
    EXPECT_EQ(def.Historic.Sources[0].Label, QStringLiteral("before"));
    EXPECT_TRUE(def.Options.GradientOn);
    // A fresh definition, so that the zero count below cannot be confused with values left from
    // the first read.
    VoteDefinition other;
    ASSERT_TRUE(ReadVoteDefinition(path, other, insertion(false), show));
    EXPECT_EQ(other.HistoricCount, 0);
    EXPECT_TRUE(other.Historic.Sources.isEmpty());
    EXPECT_TRUE(other.ShowGraphs);
    EXPECT_TRUE(other.Options.GradientOn);  // the keyed lines are still in step
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('|')).toStdString();
}

TEST_F(InsertionDefinition, DamagedDefinitionsAreRefusedWhole)
{
    QString text = tallix::readWholeFile(written(bar())).text;
    struct Case
    {
        const char *name;
        QString text;
    };
    QString unknownType = text;
    unknownType.replace(QStringLiteral("\"3.5.9\",4,2,"), QStringLiteral("\"3.5.9\",4,8,"));
    // The same spot in the text holds the answer count and then the type: one copy turns 4,2 into
    // 4,8, the other into 12,2.
    QString twelve = text;
    twelve.replace(QStringLiteral("\"3.5.9\",4,2,"), QStringLiteral("\"3.5.9\",12,2,"));
    // Makes sure the pattern was found. Both copies search for the same text, so one check serves
    // for both.
    ASSERT_NE(unknownType, text);
    const Case cases[] = {{"unknown type", unknownType}, {"twelve answers", twelve}};
    for (const Case &c : cases) {
        const QString path = m_dir.path() + QStringLiteral("/bad.tlx");
        ASSERT_TRUE(tallix::writeWholeFile(path, c.text).ok);
        // Emptied for each case, so that a size of 1 means one message for this file.
        messages.clear();
        VoteDefinition def;
        EXPECT_FALSE(ReadVoteDefinition(path, def, insertion(true), show)) << c.name;
        EXPECT_EQ(messages.size(), 1) << c.name;
        // The runner's reading is unchanged: it reads on.
        VoteDefinition runner;
        // Default options and an empty callback: the same damaged text must still be accepted
        // here.
        EXPECT_TRUE(ReadVoteDefinition(path, runner, {}, {})) << c.name;
    }
}

}  // namespace
