// The overlays window and the matrix graph lay the same cells and boundaries out: each in its own
// rectangle, at the same places relative to it.

#include "rirare/graph/forms/tests/GraphFixtures.h"
#include "rirare/prefs/forms/overlays.h"
#include "rirare/prefs/tests/PrefsFixtures.h"
#include "testing/Pictures.h"

#include <QButtonGroup>
#include <QPushButton>

#include <gtest/gtest.h>

namespace tallix::rirare {
namespace {

// The two drawings use rectangles of different place and size, so positions are compared as
// fractions of the area around them. That area must have a width and height above zero.
class OverlayAgreement : public testing::GraphFixture
{
protected:
    // A rectangle as fractions of the area it lies in.
    static QRectF relative(const QRectF &r, const QRectF &area)
    {
        return QRectF((r.left() - area.left()) / area.width(),
            (r.top() - area.top()) / area.height(),
            r.width() / area.width(),
            r.height() / area.height());
    }
    static bool same(const QRectF &a, const QRectF &b)
    {
        // The tolerance applies to fractions, so it means a millionth of the area's side and not
        // of a pixel.
        return qAbs(a.left() - b.left()) < 1e-6 && qAbs(a.top() - b.top()) < 1e-6
            && qAbs(a.width() - b.width()) < 1e-6 && qAbs(a.height() - b.height()) < 1e-6;
    }
};

// Compares the graph's scene with the editor for both scale modes, then saves a picture of each
// side for either mode.
TEST_F(OverlayAgreement, EditorAndGraphPlaceTheSameCellsAndBoundaries)
{
    for (int i = 0; i < 3; ++i)
        addItem({1.5f + i, 2.0f + i, 3.0f});
    process.plotPairs = {1, 3, -1, -1, -1, -1, -1, -1, -1};
    process.overlaysShown = 1;
    process.boundariesShown = 1;
    testing::dressOverlays(process);

    for (qint16 mode : {qint16(1), qint16(2)}) {
        // The mode is set before the graph is drawn and the editor built, since both lay their
        // cells out for it.
        process.scaleMode = mode;
        window->drawGraph({1, 3, -1, -1, -1, -1, -1, -1});
        const GraphScene &scene = window->scene();
        overlays editor(process, QString());
        // Stops here on a difference, because the loop below uses the editor's count to index the
        // graph's elements.
        ASSERT_EQ(scene.count(QStringLiteral("overLayShape")), editor.cells().size()) << mode;
        const GraphElement &first = scene.at(QStringLiteral("overLayShape"), 0);
        const GraphElement &last = scene.at(QStringLiteral("overLayShape"), int(editor.cells().size()) - 1);
        // The graph's area is taken from the cells themselves, from the top left of the first to
        // the bottom right of the last. This relies on the cells running in that order.
        const QRectF plot(
            first.left, first.top, last.left + last.width - first.left, last.top + last.height - first.top);
        for (int k = 0; k < editor.cells().size(); ++k) {
            const GraphElement &s = scene.at(QStringLiteral("overLayShape"), k);
            EXPECT_TRUE(same(relative(QRectF(s.left, s.top, s.width, s.height), plot),
                relative(editor.cells()[k].rect, OverlayCanvas::frameRect())))
                << "cell " << k << " mode " << mode;
        }
        // Each shown segment starts on the same edge of the same cell.
        const QList<overlays::Segment> &segments = editor.segments();
        ASSERT_EQ(segments.size(), 5);
        // Vertical and horizontal bars are counted apart, each from element 1. The editor's
        // segments must therefore come in the graph's order within each direction.
        int vertical = 1, horizontal = 1;
        for (const overlays::Segment &seg : segments) {
            const GraphElement &bar = scene.at(
                seg.vertical ? QStringLiteral("boundaryVertical") : QStringLiteral("boundaryHorizontal"),
                seg.vertical ? vertical++ : horizontal++);
            const QPointF barAt(
                (bar.left - plot.left()) / plot.width(), (bar.top - plot.top()) / plot.height());
            const QRectF frame = OverlayCanvas::frameRect();
            const QPointF segAt((seg.rect.left() - frame.left()) / frame.width(),
                (seg.rect.top() - frame.top()) / frame.height());
            // Only the starting corner is compared; length and thickness may differ.
            EXPECT_NEAR(barAt.x(), segAt.x(), 1e-6);
            EXPECT_NEAR(barAt.y(), segAt.y(), 1e-6);
        }
        const QString name = mode == 1 ? QStringLiteral("overlays-regular") : QStringLiteral("overlays-skew");
        writePicture(QStringLiteral("matrix-") + name);
        editor.resize(editor.sizeHint());
        editor.show();
        EXPECT_TRUE(editor.grab().save(tallix::testing::pictureFolder(QStringLiteral("rirare-graph"))
            + QStringLiteral("/editor-") + name + QStringLiteral(".png")));
    }
}

}  // namespace
}  // namespace tallix::rirare
