#pragma once

// The presenter's-eyes checks of what is painted rather than laid out: the charts' texts and
// points, an empty window, texts cut at one length (PresenterEyes.h).

#include "testing/PresenterEyes.h"

#include <QColor>
#include <QRect>

#include <functional>

namespace tallix::testing::eyes::detail {

struct Flagged
{
    QString control;
    Flag flag;
    QString detail;
    QRect mark;  // in window coordinates; empty for the window
};

using PathOf = std::function<QString(const QWidget *)>;

double contrastRatio(const QColor &a, const QColor &b);

// The texts and points of every chart shown in the window, itself or as its picture, and the
// lines of the labels beside it.
QList<Flagged> checkCharts(QWidget *window, const PathOf &pathOf);
// Whether the window shows anything beyond its background and its buttons.
QList<Flagged> checkEmpty(QWidget *window);
// Texts of one list, one column, one row of labels or one chart cut at one length, and texts that
// show only the start of one the window was given whole.
QList<Flagged> checkFixedCuts(QWidget *window, const PathOf &pathOf, const QStringList &wholeTexts = {});
// The controls of below (its descendants that show a text) that above lies over.
QList<Flagged> checkCovered(QWidget *window, const QWidget *below, const QWidget *above, const PathOf &pathOf);

}  // namespace tallix::testing::eyes::detail
