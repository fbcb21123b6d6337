#pragma once

#include "charts/ChartWindow.h"
#include "quiz/leaderboard/BoardLayout.h"
#include "quiz/leaderboard/BoardShow.h"
#include "testing/Pictures.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>

namespace tallix::leaderboard::testing {

// A layout of n rows, none placed, Arial 20 in dark blue.
inline BoardLayout boardLayout(int rows)
{
    BoardLayout layout;
    layout.chartRows = rows;
    layout.boardFontSize = 20;
    layout.boardTextColour = QColor(20, 30, 120);
    for (int r = 0; r < rows; ++r)
        layout.rowTextLayout.append(RowTextPositions{});
    return layout;
}

inline chart::AnnotationTool &tool(charts::ChartWindow &w, int index)
{
    return w.TChart(0).Tools().Items(index).asAnnotation();
}

using tallix::testing::codedAt;
using tallix::testing::codedPicture;

// A show side that does nothing, with a fixed show rectangle and picture; records macros.
struct StandInShow
{
    QRect rect{0, 0, 800, 600};
    QImage picture = codedPicture(800, 600);
    QStringList macros;
    QList<bool> enables;

    StandInShow()
    {
        auto &side = showSide();
        side.showRect = [this] { return rect; };
        side.grabShow = [this] { return picture; };
        side.enablePowerPoint = [this](bool on) { enables.append(on); };
        side.runMacro = [this](const QString &macro, const QVariantList &) {
            macros.append(macro);
            return true;
        };
    }
    ~StandInShow() { resetShowSide(); }
};

}  // namespace tallix::leaderboard::testing
