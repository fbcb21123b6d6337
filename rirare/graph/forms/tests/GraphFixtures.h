#pragma once

#include "rirare/graph/GraphTexts.h"
#include "rirare/graph/forms/PairPlotter.h"
#include "rirare/graphwin/forms/xyVoteGraph.h"
#include "rirare/results/ItemTexts.h"
#include "rirare/results/tests/ResultsFixtures.h"
#include "testing/Pictures.h"

#include <QImage>

#include <memory>

namespace tallix::rirare::testing {

// A process of 5-point assessments 1 to 3 whose items carry their results, and a graph window of
// 1920 x 1080 pixels over it.
class GraphFixture : public WorkshopFixture
{
protected:
    void SetUp() override
    {
        WorkshopFixture::SetUp();
        for (int a = 0; a < 3; ++a) {
            process.assessments[size_t(a)].active = true;
            process.assessmentNames[size_t(a)] = QStringList{"Likelihood", "Speed", "Impact"}[a];
        }
        for (int a = 0; a < 9; ++a)
            process.screens[size_t(a)].titleFont = FontSpec{QStringLiteral("DejaVu Sans"), 16, true};
        process.listTitle = QStringLiteral("Project risks");
        process.itemPlotFont = FontSpec{QStringLiteral("DejaVu Sans"), 12, true};
        process.overlapLegendAuto = 1;
        window = std::make_unique<xyVoteGraph>(workshop, GraphHooks{});
        window->resize(1920, 1080);
    }

    // An item voted on the assessments given, with these averages (index = assessment - 1).
    RiskItem &addItem(std::initializer_list<float> averages)
    {
        addItems({qint16(process.items.size() + 1)});
        RiskItem &item = process.items.last();
        int a = 0;
        for (float v : averages) {
            item.savedAverage[size_t(a)] = v;
            item.votedOnAssessment[size_t(a)] = v > 0;
            ++a;
        }
        getItemIdentifier(process, process.items.size() - 1);
        return item;
    }

    // votes.rec lines that give every item one keypad voting its rounded averages.
    void writeItemVotes()
    {
        QStringList lines;
        for (const RiskItem &item : process.items)
            for (int a = 1; a <= 3; ++a)
                if (item.votedOnAssessment[size_t(a - 1)])
                    lines.append(line(QStringLiteral("risks.mtx%1C%2").arg(item.itemNumber).arg(a), 1,
                        QStringLiteral("%1;").arg(qRound(item.savedAverage[size_t(a - 1)]))));
        writeVotes(lines);
    }

    // Items A, B, C on pair 1 (assessments 1 and 3), drawn and shown.
    void drawThree()
    {
        addItem({2, 0, 2});
        addItem({3, 0, 4});
        addItem({4.5f, 0, 1.5f});
        writeItemVotes();
        process.plotPairs = {1, 3, -1, -1, -1, -1, -1, -1, -1};
        process.useSelectedPlotPairs = 1;
        window->show();
        window->Timer1_Timer();
    }

    const GraphScene &scene() const { return window->scene(); }
    const GraphElement &at(const QString &family, int i = 0) const { return scene().at(family, i); }
    int count(const QString &family) const { return scene().count(family); }

    // The label of pair p (0..3) whose caption starts with the identifier.
    const GraphElement *labelOf(int p, const QString &identifier) const
    {
        for (const GraphElement &e : scene().elements(pairFamilies(p).label))
            if (e.index > 0 && e.caption == identifier + pairMark(p + 1))
                return &e;
        return nullptr;
    }

    // The window's picture written for a person to look at.
    void writePicture(const QString &name)
    {
        const QImage image = window->picture();
        ASSERT_FALSE(image.isNull());
        image.save(tallix::testing::pictureFolder(QStringLiteral("rirare-graph")) + QLatin1Char('/') + name
            + QStringLiteral(".png"));
    }

    std::unique_ptr<xyVoteGraph> window;
};

}  // namespace tallix::rirare::testing
