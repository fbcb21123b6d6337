#include "testing/PresenterEyesPaint.h"

#include "platform/chart/ChartContrast.h"
#include "platform/chart/ChartRenderer.h"
#include "platform/chart/ChartTextLog.h"
#include "platform/chart/TChart.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSet>
#include <QTabBar>
#include <QTextEdit>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <map>

namespace tallix::testing::eyes::detail {

using chart::PaintedText;
using chart::PaintedTextLog;
using chart::TChart;

namespace {

QString kindName(PaintedText::Kind kind)
{
    switch (kind) {
    case PaintedText::Kind::Title:
        return QStringLiteral("title");
    case PaintedText::Kind::AxisLabel:
        return QStringLiteral("axis-label");
    case PaintedText::Kind::AxisTitle:
        return QStringLiteral("axis-title");
    case PaintedText::Kind::Legend:
        return QStringLiteral("legend");
    case PaintedText::Kind::Mark:
        return QStringLiteral("mark");
    case PaintedText::Kind::Annotation:
        return QStringLiteral("annotation");
    }
    return {};
}

// A name for a text in a control path: its characters, blanks and slashes as "_".
QString pathSafe(const QString &text)
{
    static const QRegularExpression odd(QStringLiteral("[\\s/]+"));
    QString s = text.simplified();
    s.replace(odd, QStringLiteral("_"));
    return s.left(40);
}

QString quoted(const QString &text)
{
    const QString s = text.simplified();
    return QLatin1Char('"') + (s.size() > 80 ? s.left(79) + QChar(0x2026) : s) + QLatin1Char('"');
}

bool shownIn(const QWidget *w, const QWidget *window)
{
    return w->isVisibleTo(window) && w->isVisible();
}

// A text as laid in the window, with the chart that painted it.
struct Run
{
    PaintedText text;
    QWidget *owner;  // the chart or graph widget that painted it
    QRect rect;  // window coordinates, within the owner
    QString path;
    bool label = false;  // a line of a label beside the chart
    const QWidget *surface = nullptr;  // what a label stands on; null for a chart's own text
};

// The chart widgets of the window, the window itself included, that are shown.
QList<TChart *> chartsOf(QWidget *window)
{
    QList<TChart *> out;
    if (auto *self = qobject_cast<TChart *>(window))
        out << self;
    for (TChart *c : window->findChildren<TChart *>())
        if (shownIn(c, window) && !c->size().isEmpty())
            out << c;
    return out;
}

// The hidden charts the window shows as their pictures: a label with a picture over each.
QList<TChart *> picturedCharts(QWidget *window)
{
    QList<TChart *> out;
    for (TChart *c : window->findChildren<TChart *>()) {
        if (shownIn(c, window) || !c->parentWidget() || !shownIn(c->parentWidget(), window) || c->size().isEmpty())
            continue;
        const auto labels = c->parentWidget()->findChildren<QLabel *>(Qt::FindDirectChildrenOnly);
        if (std::any_of(labels.cbegin(), labels.cend(), [&](const QLabel *l) {
                return shownIn(l, window) && !l->pixmap().isNull() && l->geometry() == c->geometry();
            }))
            out << c;
    }
    return out;
}

QRect inWindow(const QWidget *window, const QWidget *w, const QRect &local)
{
    return local.translated(w == window ? QPoint() : w->mapTo(window, QPoint(0, 0)));
}

// What a widget over the chart is: later siblings of the chart or of its parents, and the
// chart's own children, each as one panel.
QList<QWidget *> panelsOver(QWidget *window, QWidget *chart)
{
    QList<QWidget *> out;
    for (QObject *o : chart->children())
        if (auto *w = qobject_cast<QWidget *>(o); w && !w->isWindow() && shownIn(w, window))
            out << w;
    for (QWidget *w = chart; w && w != window; w = w->parentWidget()) {
        QWidget *parent = w->parentWidget();
        if (!parent)
            break;
        const QObjectList &kids = parent->children();
        for (qsizetype i = kids.indexOf(w) + 1; i < kids.size(); ++i)
            if (auto *s = qobject_cast<QWidget *>(kids[i]); s && !s->isWindow() && shownIn(s, window))
                out << s;
    }
    return out;
}

// The contrast that four fifths of the pixels under a text reach with its ink (or its outline),
// as the chart control measures it before it lays a plate.
double contrastUnder(const QImage &under, const QRect &rect, const PaintedText &t)
{
    const QRect r = rect.intersected(under.rect());
    std::vector<QRgb> ground;
    ground.reserve(size_t(r.width()) * size_t(r.height()));
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            ground.push_back(under.pixel(x, y));
    return chart::contrastOverMost(t.color, ground, t.outline);
}

// The colour most pixels in r have.
QColor commonColour(const QImage &image, const QRect &rect)
{
    const QRect r = rect.intersected(image.rect());
    std::map<QRgb, int> count;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            ++count[image.pixel(x, y) | 0xff000000u];
    QRgb best = 0;
    int most = -1;
    for (const auto &[rgb, n] : count)
        if (n > most) {
            most = n;
            best = rgb;
        }
    return QColor(best);
}

QRect overlapOf(const QRect &a, const QRect &b)
{
    const QRect both = a.intersected(b);
    return both.width() >= 3 && both.height() >= 3 ? both : QRect();
}

// Where a plain label draws each line of its text, in its own pixels.
std::vector<std::pair<QRect, QString>> labelLines(const QLabel *label)
{
    const int m = label->margin();
    const QRect room = label->contentsRect().adjusted(m, m, -m, -m);
    QString text = label->text();
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(text, label->font());
    QTextOption option(label->alignment() & Qt::AlignHorizontal_Mask);
    option.setWrapMode(label->wordWrap() ? QTextOption::WordWrap : QTextOption::NoWrap);
    layout.setTextOption(option);
    std::vector<std::pair<QRectF, QString>> lines;
    qreal height = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(room.width());
        line.setPosition(QPointF(0, height));
        height += line.height();
        const QString shown = text.mid(line.textStart(), line.textLength()).trimmed();
        if (!shown.isEmpty())
            lines.emplace_back(line.naturalTextRect(), shown);
    }
    layout.endLayout();
    const Qt::Alignment v = label->alignment() & Qt::AlignVertical_Mask;
    const qreal down = v & Qt::AlignTop ? 0 : v & Qt::AlignBottom ? room.height() - height : (room.height() - height) / 2;
    std::vector<std::pair<QRect, QString>> out;
    for (const auto &[r, shown] : lines) {
        const QRect at = r.translated(room.topLeft() + QPointF(0, down)).toAlignedRect().intersected(label->rect());
        if (!at.isEmpty())
            out.emplace_back(at, shown);
    }
    return out;
}

}  // namespace

double contrastRatio(const QColor &a, const QColor &b)
{
    return chart::contrastRatio(a, b);
}

QList<Flagged> checkCharts(QWidget *window, const PathOf &pathOf)
{
    QList<Flagged> out;
    std::vector<PaintedText> noted;
    {
        PaintedTextLog log;
        window->grab();
        noted = log.texts();
    }
    const QList<TChart *> charts = chartsOf(window);
    const QList<TChart *> pictured = picturedCharts(window);
    if (noted.empty() && charts.isEmpty() && pictured.isEmpty())
        return out;
    // A chart shown as its picture paints its texts again where the picture stands; under them
    // lies the picture without its texts.
    std::vector<std::pair<QLabel *, QPixmap>> shownPictures;
    for (TChart *c : pictured) {
        {
            PaintedTextLog log;
            chart::ChartRenderer::picture(*c, c->size());
            noted.insert(noted.end(), log.texts().cbegin(), log.texts().cend());
        }
        for (QLabel *l : c->parentWidget()->findChildren<QLabel *>(Qt::FindDirectChildrenOnly))
            if (shownIn(l, window) && !l->pixmap().isNull() && l->geometry() == c->geometry()) {
                PaintedTextLog log(true);
                shownPictures.emplace_back(l, l->pixmap());
                l->setPixmap(QPixmap::fromImage(chart::ChartRenderer::picture(*c, c->size())));
                break;
            }
    }
    const QRect windowRect(QPoint(), window->size());
    const QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    const QSize screenSize = screen ? screen->size() : QSize(1280, 800);

    // The widget of each text: a chart by its model, any other by itself.
    QHash<const void *, QWidget *> ownerOf;
    for (TChart *c : charts)
        ownerOf.insert(static_cast<const chart::ChartModel *>(c), c);
    for (TChart *c : pictured)
        ownerOf.insert(static_cast<const chart::ChartModel *>(c), c);
    ownerOf.insert(window, window);
    for (QWidget *w : window->findChildren<QWidget *>())
        if (shownIn(w, window))
            ownerOf.insert(w, w);
    QList<QWidget *> owners(charts.cbegin(), charts.cend());
    std::vector<Run> runs;
    for (const PaintedText &t : noted) {
        QWidget *owner = ownerOf.value(t.source);
        if (!owner)
            continue;
        if (!owners.contains(owner))
            owners << owner;
        const QRect local = t.rect.toAlignedRect().intersected(owner->rect());
        if (local.isEmpty())
            continue;
        const QRect r = inWindow(window, owner, local).intersected(windowRect);
        if (r.isEmpty())
            continue;
        runs.push_back({t, owner, r, pathOf(owner) + QLatin1Char('/') + kindName(t.kind) + QLatin1Char('/') + pathSafe(t.text)});
    }

    // The lines of the labels that share a surface with a chart (the item, the title, the scale,
    // the statistics over a result chart) are read as the chart's own texts: their ink against
    // what lies under them, their size over the show, and texts over texts.
    QSet<const QWidget *> surfaces;
    for (QWidget *owner : std::as_const(owners)) {
        surfaces.insert(owner);
        if (owner != window && owner->parentWidget())
            surfaces.insert(owner->parentWidget());
    }
    for (TChart *c : pictured)
        surfaces.insert(c->parentWidget());
    QList<QLabel *> besideCharts;
    for (QLabel *l : window->findChildren<QLabel *>()) {
        if (!shownIn(l, window) || !surfaces.contains(l->parentWidget()) || !l->pixmap().isNull()
            || l->text().trimmed().isEmpty() || Qt::mightBeRichText(l->text()))
            continue;
        const QColor ink = l->palette().color(l->isEnabled() ? QPalette::Active : QPalette::Disabled, l->foregroundRole());
        if (ink.alpha() < 16)
            continue;  // a text kept out of sight
        besideCharts << l;
        for (const auto &[line, shown] : labelLines(l)) {
            PaintedText t;
            t.kind = PaintedText::Kind::Annotation;
            t.text = shown;
            t.color = ink;
            t.pixelSize = QFontInfo(l->font()).pixelSize();
            const QRect r = inWindow(window, l, line).intersected(windowRect);
            if (!r.isEmpty())
                runs.push_back({t, l, r, pathOf(l), true, l->parentWidget()});
        }
    }

    // What lies under the texts: the window painted without the charts' texts and with the
    // labels' ink see-through.
    QImage under;
    {
        std::vector<std::pair<QLabel *, QPalette>> inks;
        for (QLabel *l : std::as_const(besideCharts)) {
            inks.emplace_back(l, l->palette());
            QPalette clear = l->palette();
            for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
                clear.setColor(group, l->foregroundRole(), Qt::transparent);
            l->setPalette(clear);
        }
        PaintedTextLog log(true);
        under = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
        for (const auto &[l, palette] : inks)
            l->setPalette(palette);
    }
    for (const auto &[l, picture] : shownPictures)
        l->setPixmap(picture);

    // A scale text or mark hidden under a filled panel is flagged as covered below: its contrast
    // with the panel says nothing more. Through an unfilled one it is still seen.
    QHash<QWidget *, QList<QRect>> panelRects;
    for (QWidget *owner : std::as_const(owners))
        for (QWidget *panel : panelsOver(window, owner))
            if (panel->autoFillBackground())
                panelRects[owner] << inWindow(window, panel, panel->rect());
    const auto underPanel = [&](const Run &run) {
        if (run.text.kind != PaintedText::Kind::AxisLabel && run.text.kind != PaintedText::Kind::Mark)
            return false;
        const QList<QRect> rects = panelRects.value(run.owner);
        return std::any_of(rects.cbegin(), rects.cend(), [&](const QRect &r) { return !overlapOf(r, run.rect).isEmpty(); });
    };

    // Contrast, and size over the show: a text on a chart or surface as large as half the
    // screen, or on any chart of a window drawn over the show (frameless or full screen, as
    // large as half the screen).
    const auto halfScreen = [&](const QWidget *w) {
        return w->width() * 2 >= screenSize.width() && w->height() * 2 >= screenSize.height();
    };
    const bool showWindow = ((window->windowFlags() & Qt::FramelessWindowHint) || window->isFullScreen()) && halfScreen(window);
    for (const Run &run : runs) {
        const double need = run.text.pixelSize >= 24 ? 3.0 : 4.5;
        const double ratio = contrastUnder(under, run.rect, run.text);
        if (ratio < need && !underPanel(run))
            out << Flagged{run.path, Flag::PaintedContrast,
                QStringLiteral("%1 %2 on %3: %4:1, needs %5:1")
                    .arg(quoted(run.text.text), run.text.color.name(), commonColour(under, run.rect).name())
                    .arg(ratio, 0, 'f', 2)
                    .arg(need, 0, 'f', 1),
                run.rect};
        const bool overShow = showWindow || halfScreen(run.surface ? run.surface : run.owner);
        // 2% of the screen's height, to the whole pixel (font heights are whole pixels).
        const int least = int(screenSize.height() * 0.02);
        if (overShow && run.text.pixelSize < least)
            out << Flagged{run.path, Flag::SmallText,
                QStringLiteral("%1 is %2 px high on a chart over the show, under %3 px")
                    .arg(quoted(run.text.text)).arg(run.text.pixelSize).arg(least),
                run.rect};
    }

    // Texts over texts.
    for (size_t i = 0; i < runs.size(); ++i)
        for (size_t j = i + 1; j < runs.size(); ++j) {
            // A text drawn twice a pixel or two apart is one text with its shadow.
            const QPoint apart = runs[i].rect.topLeft() - runs[j].rect.topLeft();
            if (runs[i].text.text == runs[j].text.text && std::abs(apart.x()) <= 3 && std::abs(apart.y()) <= 3)
                continue;
            // The lines of one label lie apart by their own layout.
            if (runs[i].label && runs[i].owner == runs[j].owner)
                continue;
            const QRect both = overlapOf(runs[i].rect, runs[j].rect);
            if (both.isEmpty())
                continue;
            out << Flagged{runs[j].path, Flag::TextOverText,
                QStringLiteral("%1 lies over %2 by %3x%4 px")
                    .arg(quoted(runs[j].text.text), quoted(runs[i].text.text))
                    .arg(both.width())
                    .arg(both.height()),
                both};
        }

    // A chart shown as its picture (a label over the hidden chart): its bars stand where the
    // chart lays them, its scale is the window's labels under it.
    QList<QWidget *> measured = owners;
    std::map<const QWidget *, std::vector<Run>> labelsUnder;
    for (TChart *c : pictured) {
        if (!measured.contains(c))
            measured << c;
        std::vector<Run> &scale = labelsUnder[c];
        for (QLabel *l : c->parentWidget()->findChildren<QLabel *>(Qt::FindDirectChildrenOnly)) {
            const QString text = l->text().trimmed();
            if (!shownIn(l, window) || text.isEmpty() || Qt::mightBeRichText(text) || l->geometry().top() < c->geometry().center().y())
                continue;
            PaintedText t;
            t.kind = PaintedText::Kind::AxisLabel;
            t.horizontal = true;
            t.text = text;
            const int flags = int(l->alignment()) | (l->wordWrap() ? Qt::TextWordWrap : 0);
            const QRect r = QFontMetrics(l->font()).boundingRect(l->contentsRect(), flags, l->text());
            scale.push_back({t, l, inWindow(window, l, r.intersected(l->rect())), pathOf(l)});
        }
    }

    for (QWidget *owner : std::as_const(measured)) {
        TChart *c = qobject_cast<TChart *>(owner);
        // The points, in window coordinates.
        struct Point
        {
            QRect box;
            bool bar;
            bool horizontal;
            double position;
            QString label;
        };
        std::vector<Point> points;
        for (int s = 0; c && s < c->SeriesCount(); ++s) {
            chart::ChartSeries &series = c->Series(s);
            if (!series.Active() || series.isPieFamily())
                continue;
            const auto &boxes = series.geometry().boxes;
            for (int i = 0; i < series.Count() && i < int(boxes.size()); ++i) {
                if (series.IsNull(i))
                    continue;
                const QRect local = boxes[size_t(i)].toAlignedRect();
                if (local.width() <= 0 && local.height() <= 0)
                    continue;
                const QRect box = inWindow(window, c, local.intersected(c->rect().adjusted(-1, -1, 1, 1)));
                if (box.isNull())
                    continue;
                points.push_back({box, series.isBarFamily(), series.isHorizontal(), series.position(i),
                    series.PointLabel(i)});
            }
        }
        // The bars of one category side by side (or stacked) stand over it as one.
        std::vector<Point> groups;
        for (const Point &p : points) {
            if (!p.bar)
                continue;
            auto same = std::find_if(groups.begin(), groups.end(), [&](const Point &g) {
                return g.horizontal == p.horizontal && std::abs(g.position - p.position) < 1e-6;
            });
            if (same == groups.end())
                groups.push_back(p);
            else
                same->box = same->box.united(p.box);
        }

        // Panels over the points, axis labels and value texts; a pictured chart's picture is
        // the chart itself.
        const QList<QWidget *> panels = labelsUnder.count(owner) ? QList<QWidget *>() : panelsOver(window, owner);
        for (QWidget *panel : panels) {
            const QRect pr = inWindow(window, panel, panel->rect());
            QStringList under;
            for (const Run &run : runs) {
                if (run.owner != owner || (run.text.kind != PaintedText::Kind::AxisLabel && run.text.kind != PaintedText::Kind::Mark))
                    continue;
                if (!overlapOf(pr, run.rect).isEmpty())
                    under << QStringLiteral("the %1 %2").arg(kindName(run.text.kind), quoted(run.text.text));
            }
            int hidden = 0;
            for (const Point &p : points)
                if (!overlapOf(pr, p.box).isEmpty() || (p.box.width() < 3 && pr.intersects(p.box)))
                    ++hidden;
            if (hidden > 0)
                under << QStringLiteral("%1 point(s)").arg(hidden);
            if (!under.isEmpty())
                out << Flagged{pathOf(panel), Flag::Covered,
                    QStringLiteral("lies over %1 of %2").arg(under.join(QStringLiteral(", ")), pathOf(owner)), pr};
        }

        // Each bar over its category's label: the chart's own labels at its position, or, where the
        // chart draws none, the labels another chart draws under it; a pictured chart's bars over
        // the window's scale under it, where it has one.
        const auto scale = labelsUnder.find(owner);
        const bool windowScale = scale != labelsUnder.end() && !scale->second.empty();
        std::vector<const Run *> own, others;
        for (const Run &run : runs) {
            if (run.text.kind != PaintedText::Kind::AxisLabel)
                continue;
            if (run.owner != owner)
                others.push_back(&run);
            else if (!windowScale)
                own.push_back(&run);
        }
        if (windowScale)
            for (const Run &run : scale->second)
                others.push_back(&run);
        const QRect chartRect = inWindow(window, owner, owner->rect());
        for (const Point &p : groups) {
            const bool across = !p.horizontal;  // category labels along a horizontal axis
            std::vector<const Run *> labels;
            for (const Run *run : own)
                if (run->text.horizontal == across && std::abs(run->text.value - p.position) < 1e-6)
                    labels.push_back(run);
            bool sameChart = !labels.empty();
            if (!sameChart) {
                const bool anyOwn = std::any_of(own.cbegin(), own.cend(),
                    [&](const Run *r) { return r->text.horizontal == across; });
                if (anyOwn)
                    continue;  // the category's label is not drawn: left out for room
                for (const Run *run : others) {
                    if (run->text.horizontal != across)
                        continue;
                    const bool beside = across ? run->rect.top() >= p.box.bottom() - 2
                            && run->rect.right() >= chartRect.left() && run->rect.left() <= chartRect.right()
                                               : run->rect.right() <= p.box.left() + 2
                            && run->rect.bottom() >= chartRect.top() && run->rect.top() <= chartRect.bottom();
                    if (beside)
                        labels.push_back(run);
                }
            }
            if (labels.empty())
                continue;
            const double centre = across ? p.box.center().x() : p.box.center().y();
            const Run *nearest = nullptr;
            double bestGap = 1e9;
            for (const Run *run : labels) {
                const double lo = across ? run->rect.left() : run->rect.top();
                const double hi = across ? run->rect.right() : run->rect.bottom();
                const double barLo = across ? p.box.left() : p.box.top();
                const double barHi = across ? p.box.right() : p.box.bottom();
                const double labelCentre = (lo + hi) / 2;
                const bool over = (centre >= lo - 3 && centre <= hi + 3) || (labelCentre >= barLo && labelCentre <= barHi);
                const double gap = over ? 0 : std::min(std::abs(centre - lo), std::abs(centre - hi));
                if (gap < bestGap) {
                    bestGap = gap;
                    nearest = run;
                }
            }
            const QString what = p.label.isEmpty() ? QStringLiteral("the bar at %1").arg(p.position)
                                                   : QStringLiteral("the bar %1").arg(quoted(p.label));
            if (bestGap > 0) {
                out << Flagged{pathOf(c) + QStringLiteral("/bar/") + pathSafe(p.label.isEmpty() ? QString::number(p.position) : p.label),
                    Flag::OffCategory,
                    QStringLiteral("%1 stands %2 px beside %3%4").arg(what).arg(int(bestGap)).arg(quoted(nearest->text.text))
                        .arg(sameChart ? QStringLiteral(", its category") : QStringLiteral(", the nearest category")),
                    p.box};
                continue;
            }
            // And near it: the bar's foot by its label, not hanging far above it.
            const int far = std::max(24, window->height() / 16);
            const int gap = across ? nearest->rect.top() - p.box.bottom() : p.box.left() - nearest->rect.right();
            if (gap > far)
                out << Flagged{pathOf(c) + QStringLiteral("/bar/") + pathSafe(p.label.isEmpty() ? QString::number(p.position) : p.label),
                    Flag::OffCategory,
                    QStringLiteral("%1 ends %2 px away from its label %3").arg(what).arg(gap).arg(quoted(nearest->text.text)),
                    p.box};
        }
    }
    return out;
}

namespace {

// A chart shows something when it has points, or paints a text beyond the numbers of its axes.
bool chartShows(TChart *c)
{
    for (int s = 0; s < c->SeriesCount(); ++s)
        if (c->Series(s).Active() && c->Series(s).Count() > 0)
            return true;
    PaintedTextLog log;
    c->grab();
    return std::any_of(log.texts().cbegin(), log.texts().cend(), [](const PaintedText &t) {
        return t.kind != PaintedText::Kind::AxisLabel;
    });
}

// A widget of the product that paints by itself: content where what it paints, without its
// children, has more than its background.
bool paintsItself(QWidget *w)
{
    if (QByteArray(w->metaObject()->className()).startsWith('Q') || qobject_cast<TChart *>(w))
        return false;
    QImage picture(w->size(), QImage::Format_RGB32);
    picture.fill(Qt::transparent);
    w->render(&picture, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    QSet<QRgb> colours;
    for (int y = 0; y < picture.height() && colours.size() < 3; y += 2)
        for (int x = 0; x < picture.width() && colours.size() < 3; x += 2)
            colours.insert(picture.pixel(x, y));
    return colours.size() >= 3;
}

}  // namespace

QList<Flagged> checkEmpty(QWidget *window)
{
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (w->isWindow() || !shownIn(w, window) || w->size().isEmpty())
            continue;
        if (qobject_cast<QCheckBox *>(w) || qobject_cast<QRadioButton *>(w))
            return {};
        if (qobject_cast<QAbstractButton *>(w) || qobject_cast<QTabBar *>(w))
            continue;
        if (auto *label = qobject_cast<QLabel *>(w)) {
            if (!label->text().trimmed().isEmpty() || !label->pixmap().isNull() || label->movie())
                return {};
            continue;
        }
        if (auto *box = qobject_cast<QGroupBox *>(w)) {
            if (!box->title().trimmed().isEmpty())
                return {};
            continue;
        }
        if (auto *c = qobject_cast<TChart *>(w)) {
            if (chartShows(c))
                return {};
            continue;
        }
        if (qobject_cast<QAbstractItemView *>(w) || qobject_cast<QComboBox *>(w) || qobject_cast<QAbstractSpinBox *>(w)
            || qobject_cast<QLineEdit *>(w) || qobject_cast<QTextEdit *>(w) || qobject_cast<QPlainTextEdit *>(w)
            || qobject_cast<QAbstractSlider *>(w) || qobject_cast<QProgressBar *>(w))
            return {};
        if (paintsItself(w))
            return {};
    }
    if (paintsItself(window))
        return {};
    if (auto *c = qobject_cast<TChart *>(window); c && chartShows(c))
        return {};
    return {Flagged{QStringLiteral("(window)"), Flag::Empty,
        QStringLiteral("the window shows nothing beyond its background and buttons"), QRect()}};
}

namespace {

QStringList wordsOf(const QString &text)
{
    static const QRegularExpression word(QStringLiteral("[\\p{L}\\p{N}]+"));
    QStringList out;
    for (auto it = word.globalMatch(text); it.hasNext();)
        out << it.next().captured(0).toLower();
    return out;
}

// The word a text ends in, when it ends in a letter; else "".
QString lastWord(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty() || !t.back().isLetter())
        return {};
    const QStringList words = wordsOf(t);
    return words.isEmpty() ? QString() : words.back();
}

// A caption as shown: mnemonic ampersands dropped.
QString shownCaption(const QString &text)
{
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('&') && i + 1 < text.size())
            ++i;
        out += text.at(i);
    }
    return out;
}

struct TextSet
{
    QString path;
    QStringList texts;
};

}  // namespace

QList<Flagged> checkFixedCuts(QWidget *window, const PathOf &pathOf, const QStringList &wholeTexts)
{
    std::vector<TextSet> sets;
    std::map<const QWidget *, size_t> labelSets;
    QHash<QString, QString> paths;  // a shown text's control
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (w->isWindow() || !shownIn(w, window))
            continue;
        if (auto *combo = qobject_cast<QComboBox *>(w)) {
            TextSet set{pathOf(combo), {}};
            for (int i = 0; i < combo->count() && i < 400; ++i)
                set.texts << combo->itemText(i);
            paths[combo->currentText()] = pathOf(combo);
            sets.push_back(set);
        } else if (auto *view = qobject_cast<QAbstractItemView *>(w); view && view->model()) {
            const QAbstractItemModel *model = view->model();
            const QModelIndex root = view->rootIndex();
            for (int c = 0; c < model->columnCount(root) && c < 40; ++c) {
                TextSet set{pathOf(view) + QStringLiteral("/column%1").arg(c), {}};
                for (int r = 0; r < model->rowCount(root) && r < 400; ++r)
                    set.texts << model->index(r, c, root).data().toString();
                sets.push_back(set);
            }
            TextSet headings{pathOf(view) + QStringLiteral("/headings"), {}};
            for (int c = 0; c < model->columnCount(root) && c < 400; ++c)
                headings.texts << model->headerData(c, Qt::Horizontal).toString();
            sets.push_back(headings);
        } else {
            // Labels and buttons side by side: one set for each parent.
            QString text;
            if (auto *label = qobject_cast<QLabel *>(w); label && !Qt::mightBeRichText(label->text()))
                text = label->text();
            else if (auto *button = qobject_cast<QAbstractButton *>(w))
                text = shownCaption(button->text());
            else if (auto *box = qobject_cast<QGroupBox *>(w))
                text = shownCaption(box->title());
            if (text.isEmpty())
                continue;
            const QWidget *parent = w->parentWidget();
            auto it = labelSets.find(parent);
            if (it == labelSets.end()) {
                it = labelSets.emplace(parent, sets.size()).first;
                sets.push_back({parent == window ? QStringLiteral("(window)") : pathOf(parent), {}});
            }
            sets[it->second].texts << text;
            paths[text] = pathOf(w);
        }
    }
    if (auto *self = qobject_cast<TChart *>(window); self || !window->findChildren<TChart *>().isEmpty()) {
        PaintedTextLog log;
        window->grab();
        std::map<std::pair<const void *, int>, size_t> runSets;
        for (const PaintedText &t : log.texts()) {
            const auto key = std::make_pair(t.source, int(t.kind));
            auto it = runSets.find(key);
            if (it == runSets.end()) {
                it = runSets.emplace(key, sets.size()).first;
                sets.push_back({QStringLiteral("chart-") + kindName(t.kind), {}});
            }
            sets[it->second].texts << t.text;
        }
    }

    // Every word the window shows or was given, to know a broken one by.
    QSet<QString> corpus;
    for (const TextSet &set : sets)
        for (const QString &t : set.texts)
            for (const QString &word : wordsOf(t))
                corpus.insert(word);
    for (const QString &t : wholeTexts)
        for (const QString &word : wordsOf(t))
            corpus.insert(word);
    // A word shown whole somewhere (not at the end of a text) is no fragment.
    QSet<QString> inner;
    for (const TextSet &set : sets)
        for (const QString &t : set.texts) {
            QStringList words = wordsOf(t);
            if (!words.isEmpty() && !lastWord(t).isEmpty())
                words.removeLast();
            for (const QString &word : std::as_const(words))
                inner.insert(word);
        }
    auto broken = [&](const QString &text) {
        const QString w = lastWord(text);
        if (w.isEmpty() || inner.contains(w))
            return false;
        for (const QString &whole : corpus)
            if (whole.size() > w.size() && whole.startsWith(w))
                return true;
        return false;
    };

    QList<Flagged> out;
    // The start of a whole text, where more than blanks and stops were left off.
    static const QRegularExpression onlyStops(QStringLiteral("^[\\s:.;,]*$"));
    QSet<QString> reported;
    for (const TextSet &set : sets)
        for (const QString &shown : set.texts) {
            const QString t = shown.trimmed();
            if (t.size() < 3 || t.endsWith(QChar(0x2026)) || t.endsWith(QLatin1String("...")) || reported.contains(t))
                continue;
            for (const QString &whole : wholeTexts) {
                if (whole.size() <= t.size() || !whole.startsWith(t) || onlyStops.match(whole.mid(t.size())).hasMatch())
                    continue;
                reported.insert(t);
                out << Flagged{paths.value(shown, set.path), Flag::FixedCut,
                    QStringLiteral("%1 shows the first %2 characters of %3").arg(quoted(t)).arg(t.size()).arg(quoted(whole)),
                    QRect()};
                break;
            }
        }
    for (const TextSet &set : sets) {
        // By length: the longest texts when one of them ends in a broken word, or any length at
        // which two texts do.
        std::map<qsizetype, QStringList> byLength;
        for (const QString &t : set.texts)
            if (t.size() >= 8 && !t.endsWith(QChar(0x2026)) && !t.endsWith(QLatin1String("...")))
                byLength[t.size()] << t;
        for (auto it = byLength.rbegin(); it != byLength.rend(); ++it) {
            QStringList atLength = it->second;
            atLength.removeDuplicates();
            int brokenCount = 0;
            // Texts of one pattern ("End of 1st assessment", "End of 2nd assessment") end alike;
            // a cut leaves different ends.
            QSet<QString> ends;
            for (const QString &t : std::as_const(atLength)) {
                brokenCount += broken(t) ? 1 : 0;
                ends.insert(lastWord(t));
            }
            const bool longest = it == byLength.rbegin();
            if (atLength.size() < 2 || ends.size() < 2 || brokenCount < (longest ? 1 : 2))
                continue;
            QStringList shown;
            for (const QString &t : std::as_const(atLength))
                shown << quoted(t);
            out << Flagged{set.path, Flag::FixedCut,
                QStringLiteral("%1 texts end at %2 characters, a word broken off: %3")
                    .arg(atLength.size()).arg(it->first).arg(shown.join(QStringLiteral(", "))),
                QRect()};
            break;
        }
    }
    return out;
}

QList<Flagged> checkCovered(QWidget *window, const QWidget *below, const QWidget *above, const PathOf &pathOf)
{
    QList<Flagged> out;
    const QRect ar = inWindow(window, above, above->rect());
    for (QWidget *d : below->findChildren<QWidget *>()) {
        if (d->isWindow() || !shownIn(d, window))
            continue;
        QString text;
        if (auto *label = qobject_cast<QLabel *>(d))
            text = label->text();
        else if (auto *button = qobject_cast<QAbstractButton *>(d))
            text = button->text();
        else if (auto *box = qobject_cast<QGroupBox *>(d))
            text = box->title();
        if (text.trimmed().isEmpty())
            continue;
        const QRect both = overlapOf(ar, inWindow(window, d, d->rect()));
        if (both.isEmpty())
            continue;
        out << Flagged{pathOf(d), Flag::Covered,
            QStringLiteral("%1 lies %2x%3 px under %4").arg(quoted(text)).arg(both.width()).arg(both.height()).arg(pathOf(above)),
            both};
    }
    return out;
}

}  // namespace tallix::testing::eyes::detail
