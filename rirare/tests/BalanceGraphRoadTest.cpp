// The matrix graph of a balance assessment against an ordinary one, opened from the item list:
// the balance scores come from the stored pairs.
#include "rirare/tests/MatrixGraphRoad.h"

namespace tallix::rirare::testing {
namespace {

TEST_F(MatrixGraphRoad, ABalanceAssessmentIsPlottedFromItsStoredPairs)
{
    RirareProcess p = twoAssessmentProcess(r.file(QString()));
    p.screens[0].voteKind = VoteKind::Balance;
    // Each pair voted for its lower item; the second assessment voted 1, 2 and 3.
    QString lines;
    const auto line = [&](const QString &name, int options, const QString &answers) {
        lines += QStringLiteral("\"%1%2\",%3,3,\"%4\",\"10:00:00\",\"18/12/2026\",\"\",\"\"\r\n")
                     .arg(p.processPath, name, QString::number(options), answers);
    };
    for (const char *pair : {"PCA000P001C0", "PCA000P002C0", "PCA001P002C0"})
        line(QLatin1String(pair), 2, QStringLiteral("1;1;1;"));
    for (int i = 1; i <= 3; ++i)
        line(QStringLiteral("%1C2").arg(i), 3, QString(QStringLiteral("%1;")).arg(i).repeated(3));
    ASSERT_TRUE(writeWholeFile(votes(), lines).ok);
    ASSERT_NO_FATAL_FAILURE(start(p));

    xyVoteGraph *graph = graphFromList({{1, 2}}, {});
    ASSERT_TRUE(graph);
    EXPECT_TRUE(graph->state().data.firstLiveFound);
    EXPECT_TRUE(graph->state().data.secondLiveFound);
    EXPECT_EQ(visibleLabels(*graph), QStringLiteral("ABC"));
    writePicture(*graph, QStringLiteral("graph-of-a-balance"));
}

}  // namespace
}  // namespace tallix::rirare::testing
