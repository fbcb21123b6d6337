#pragma once

// One import file holding the cases of the format, and what importing it leaves in the
// presentation's folder; for the import in this process and in the Columns process.

#include "common/Files.h"
#include "formats/GroupFile.h"
#include "formats/TlxFile.h"
#include "formats/VoteDefinition.h"

#include <QDir>
#include <QString>
#include <gtest/gtest.h>

namespace tallix::columns::import::testing {

// Options of the question and of the answers, a question with one answer and one after two
// empty lines (both dropped), malformed items, a question the wizard cannot save (a rate
// question without its display), a line break inside an answer, twelve answers. Five questions
// survive; the third is the one that cannot be saved.
inline QString importCases()
{
    QString text = QStringLiteral(
        "Which fruit?/o:d:pie;2d;both,v:d:20,c:y,n:Meeting\r\nApples/o:C,d:0;128;0\r\nPears/o:g:Sales\r\nPlums\r\n\r\n"
        "Where next?/o:g:13a,d:fc:255;0;0;layout:w:0.5;layout:lr\r\n"
        "North\r\nSouth\r\nEast\r\nWest\r\nUp\r\nDown\r\nLeft\r\nRight\r\nIn\r\nOut\r\n\r\n"
        "Lonely\r\nOnly one\r\n\r\n\r\n"
        "Dropped\r\nA\r\nB\r\n\r\n"
        "Rate it/o:d:rate:1-5\r\nA\r\nB\r\n\r\n"
        "Two lines/o:n:../up,x,s:0\r\nOne\\ntwo\r\nB/o:d:9;x;9\r\n\r\n"
        "Pick one\r\n");
    for (int i = 1; i <= 12; ++i)
        text += QStringLiteral("Choice %1\r\n").arg(i);
    return text;
}

// The vote files in file order of the questions imported, as their slides start them.
inline QStringList importedVoteFiles()
{
    return {QStringLiteral("meeting.tlx"), QStringLiteral("Where next.tlx"), QStringLiteral("Two lines.tlx"),
        QStringLiteral("Pick one.tlx")};
}

// The votes and groups importCases() leaves in the folder; "Sales.grp" stood there before.
inline void expectImportedCases(const QDir &folder)
{
    for (const QString &name : importedVoteFiles())
        EXPECT_TRUE(fileExists(folder.filePath(name))) << name.toStdString();
    for (const char *name : {"Rate it.tlx", "Dropped.tlx", "Lonely.tlx", "../up.tlx", "up.tlx"})
        EXPECT_FALSE(fileExists(folder.filePath(QString::fromLatin1(name)))) << name;

    formats::VoteDefinition meeting;
    ASSERT_TRUE(formats::ReadVoteDefinition(folder.filePath(QStringLiteral("meeting.tlx")), meeting));
    EXPECT_EQ(meeting.VoteType, 0);  // pie 2D
    EXPECT_EQ(meeting.MarksStyle, 2);
    EXPECT_EQ(meeting.VoteKind, formats::vote_kind::CountDown);
    EXPECT_EQ(meeting.CountdownSeconds, 20);
    EXPECT_EQ(meeting.TickDisplay, 2);
    EXPECT_EQ(meeting.CorrectAnswers, QStringLiteral("1"));
    EXPECT_EQ(meeting.AnswerColours[0], 128 * 256);
    EXPECT_EQ(meeting.AnswerCount, 3);
    // The old group file replaced, named as the import file names it (values are taken in lower
    // case).
    EXPECT_FALSE(fileExists(folder.filePath(QStringLiteral("Sales.grp"))));
    const std::optional<formats::KeypadGroup> sales = formats::ReadGroupFile(folder.filePath(QStringLiteral("sales.grp")));
    ASSERT_TRUE(sales.has_value());
    EXPECT_EQ(sales->VoteFile, QStringLiteral("meeting.tlx"));
    EXPECT_EQ(sales->AnswerValue, 2);

    formats::VoteDefinition where;
    ASSERT_TRUE(formats::ReadVoteDefinition(folder.filePath(QStringLiteral("Where next.tlx")), where));
    EXPECT_EQ(where.GraphFontColour, 255);
    EXPECT_FLOAT_EQ(where.ChartWidth, 0.5f);
    EXPECT_EQ(where.LayoutTemplate, 1);
    EXPECT_EQ(where.AnswerCount, 10);
    for (const auto &[name, value] : {std::pair{"North.grp", 1}, std::pair{"East.grp", 3}, std::pair{"Out.grp", 10}}) {
        const std::optional<formats::KeypadGroup> g = formats::ReadGroupFile(folder.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(g.has_value()) << name;
        EXPECT_EQ(g->VoteFile, QStringLiteral("Where next.tlx")) << name;
        EXPECT_EQ(g->AnswerValue, value) << name;
    }
    EXPECT_FALSE(fileExists(folder.filePath(QStringLiteral("South.grp"))));

    // Numbered from 0, its malformed colour left out.
    formats::VoteDefinition twoLines;
    ASSERT_TRUE(formats::ReadVoteDefinition(folder.filePath(QStringLiteral("Two lines.tlx")), twoLines));
    EXPECT_EQ(twoLines.StartFrom, 0);
    // Eleven of the twelve answers reach the vote.
    formats::VoteDefinition pick;
    ASSERT_TRUE(formats::ReadVoteDefinition(folder.filePath(QStringLiteral("Pick one.tlx")), pick));
    EXPECT_EQ(pick.AnswerCount, 11);
}

}  // namespace tallix::columns::import::testing
