// The matrix graph's filter caption: the demographic filter it draws on, or "Filtered View"
// while the matrix filter dialog is loaded.
#include "rirare/graph/forms/tests/GraphFixtures.h"

#include <QDialog>
#include <gtest/gtest.h>

#include <memory>

namespace tallix::rirare {
namespace {

using GraphFilterCaptionTest = testing::GraphFixture;

TEST_F(GraphFilterCaptionTest, TheDemographicFilterOrTheLoadedFilterDialogIsNamed)
{
    struct Case
    {
        bool demographicOn;
        const char *groups;
        bool joinedByOr;
        bool subgroupOn;
        bool filterDialogLoaded;
        const char *caption;  // nullptr: no caption
    };
    const Case cases[] = {
        {true, ":A:B:", false, false, false, "Filtered using: A AND B"},
        {true, ":A:B:", true, false, true, "Filtered using: A OR B"},
        {false, "", false, false, true, "Filtered View"},
        {false, "", false, false, false, nullptr},
        // The subgroup filter is not the graph's filter caption.
        {false, "", false, true, false, nullptr},
    };
    drawThree();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.caption ? c.caption : "none");
        process.demographicFilterOn = c.demographicOn;
        vote.demographicFilterText = QLatin1String(c.groups);
        vote.demographicFilterOr = c.joinedByOr;
        process.subgroupFilterOn = c.subgroupOn;
        process.subgroupFilterName = c.subgroupOn ? QStringLiteral("managers.grp") : QString();
        std::unique_ptr<QDialog> dialog;
        if (c.filterDialogLoaded) {
            // Loaded, and hidden as it stays between its uses.
            dialog = std::make_unique<QDialog>();
            dialog->setObjectName(QStringLiteral("xyVoteGraphFilter"));
        }
        window->drawGraph({1, 3, -1, -1, -1, -1, -1, -1});
        const GraphElement &label = at(QStringLiteral("labelFilter"));
        EXPECT_EQ(label.visible, c.caption != nullptr);
        if (c.caption) {
            EXPECT_EQ(label.caption, QLatin1String(c.caption));
            EXPECT_EQ(label.foreColour, process.graphMessageColour);
            EXPECT_NEAR(label.left + label.width, window->width() * kTwipsPerPixel - 200, 1);
        }
    }
}

}  // namespace
}  // namespace tallix::rirare
