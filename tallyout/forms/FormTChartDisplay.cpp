/*
 * Draws a vote's stored run on a window that never appears and pastes its charts into a
 * presentation as pictures. DrawResults comes first: it loads the run into the slide's work and
 * builds the charts that ExportAndCloseTLX then turns into pictures. The export makes the copies
 * of the trigger slide, fills them in order and removes those left without a picture. The steps
 * share kExtraSlideTag: clearCopy clears all tags, a placed picture earns a copy this one, and the
 * clean-up goes by it.
 */
#include "tallyout/forms/FormTChartDisplay.h"

#include "charts/ChartPicture.h"
#include "charts/CorrectAnswerMarks.h"
#include "charts/HistoricSeries.h"
#include "charts/RankChart.h"
#include "charts/ReshowSeries.h"
#include "charts/TextChart.h"
#include "charts/VoteChartBuilder.h"
#include "common/forms/Clipboard.h"
#include "platform/chart/ChartSeries.h"
#include "platform/ppt/PptErrors.h"
#include "tallyout/Removal.h"

namespace tallix::tallyout {

namespace {

const QStringList kTriggerNames{QStringLiteral("vote"), QStringLiteral("quiz"), QStringLiteral("team"),
    QStringLiteral("rirare"), QStringLiteral("revote"), QStringLiteral("chainpoll")};

QString failure(const QString &what, const ppt::Object &object)
{
    return what + QStringLiteral(": ") + object.lastError().description;
}

// An added slide holds no trigger, no earlier picture and no tag but its own.
bool clearCopy(const ppt::Slide &copy)
{
    const ppt::Shapes shapes = copy.Shapes();
    // Runs from the last shape to the first, since a deletion moves the later ones down a number.
    for (int i = shapes.Count(); i >= 1; --i) {
        const ppt::Shape shape = shapes.Item(i);
        const QString name = shape.Name();
        if (kTriggerNames.contains(name) || name.startsWith(kChartNamePrefix))
            shape.Delete();
    }
    const ppt::Tags tags = copy.Tags();
    // The copy has to start without tags: a missing kExtraSlideTag marks it as not yet filled, and
    // the tag added later must be its first for IsExtraSlide to know the slide.
    for (int i = tags.Count(); i >= 1; --i)
        tags.Delete(tags.Name(i));
    return tags.Count() == 0;
}

// Pastes the picture and gives it its place and then its name; nothing stays of a picture that
// could not be placed and named.
// The size in points of the smallest text the chart draws.
double smallestTextPoints(chart::TChart &c)
{
    // 0 means no text found yet. Only text that is drawn counts: an 18 point header, 9 point
    // labels and a hidden 8 point legend give 9.
    int smallest = 0;
    const auto take = [&](bool drawn, const chart::ChartFont &font) {
        if (drawn && font.Size() > 0)
            smallest = smallest == 0 ? font.Size() : qMin(smallest, font.Size());
    };
    take(c.Header().drawn(), c.Header().Font());
    take(c.Foot().drawn(), c.Foot().Font());
    take(c.Legend().Visible(), c.Legend().Font());
    for (chart::ChartAxis *axis : {&c.Axis().Bottom(), &c.Axis().Left()}) {
        take(c.Axis().Visible() && axis->Visible() && axis->Labels().Visible(), axis->Labels().Font());
        take(c.Axis().Visible() && axis->Visible() && axis->Title().drawn(), axis->Title().Font());
    }
    for (int k = 0; k < c.SeriesCount(); ++k) {
        chart::ChartSeries &series = c.Series(k);
        take(series.Active() && series.Marks().Visible(), series.Marks().Font());
    }
    return smallest > 0 ? smallest : 10;
}

// Returns an empty string on success, otherwise the reason. The picture is hidden while it is
// placed and named, and shown last.
QString placePicture(const ppt::Slide &slide, const QImage &picture, const QRectF &box, const QString &name)
{
    const ppt::Shapes shapes = slide.Shapes();
    const ppt::ShapeRange pasted = forms::pastePicture(shapes, picture);
    if (!pasted.isValid())
        return failure(QStringLiteral("the chart could not be pasted"), shapes);
    // The aspect ratio is unlocked before the sizes are set, as a locked one would make the width
    // change the height too. The first step that fails ends the chain.
    const bool placed = pasted.setVisible(false) && pasted.setLockAspectRatio(false) && pasted.setTop(box.top())
        && pasted.setLeft(box.left()) && pasted.setWidth(box.width()) && pasted.setHeight(box.height());
    if (!placed) {
        // The reason is read before Delete, so that it is the one of the failed placing.
        const QString why = failure(QStringLiteral("the chart could not be placed"), pasted);
        pasted.Delete();
        return why;
    }
    if (!pasted.setName(name)) {
        // An earlier insertion's picture of that name gives way to the new one.
        const bool retried = pasted.lastError().code == ppt::kErrPermissionDenied
            && shapes.Item(name).Delete() && pasted.setName(name);
        // PowerPoint answers a name already taken on the slide with a permission error; after any
        // other error the older picture is left alone.
        if (!retried) {
            const QString why = failure(QStringLiteral("the chart could not be named"), pasted);
            pasted.Delete();
            return why;
        }
    }
    if (!pasted.setVisible(true)) {
        const QString why = failure(QStringLiteral("the chart could not be shown"), pasted);
        pasted.Delete();
        return why;
    }
    return QString();
}

}  // namespace

FormTChartDisplay::FormTChartDisplay(QWidget *parent)
    : charts::ChartWindow(parent)
{
    setObjectName(QStringLiteral("FormTChartDisplay"));
    setWindowTitle(QStringLiteral("Form1"));
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    // Drawn, laid out and "shown" for the builder, never on the screen.
    setAttribute(Qt::WA_DontShowOnScreen);
    m_lblVoteType = new QLabel(this);
    m_lblVoteType->setObjectName(QStringLiteral("lblVoteType"));
    m_lblVoteType->hide();
}

// A fade in becomes a plain show, which lays the window out; a fade out is ignored.
void FormTChartDisplay::FadeWindow(int, int, bool show)
{
    if (show)
        setVisible(true);
}

void FormTChartDisplay::RefreshChartBackground(bool, bool, int, bool) { }

bool FormTChartDisplay::DrawResults(SlideWork &work, const StoredRuns &runs, int run,
    const QString &presentationFolder, QStringList *missing)
{
    bool found = true;
    QString kind;
    const formats::VoteDefinition &def = work.Vote;
    charts::ChartData data{work.Vote, work.Run};
    // Text and rating votes are sorted out before isSequence() is asked, the same precedence as in
    // PlanVotePictures, so that the charts drawn are the ones planned for.
    if (def.VoteType == charts::kTextVote) {
        kind = QStringLiteral("TEXT");
        charts::TextChartFlags flags;
        flags.keepKeypadSelection = true;
        flags.forPicture = true;
        found = charts::BuildTextChartSets(data, *this, flags, qMax(1, int(def.TextSetCount)),
            [&](int s) { return LoadRunLine(runs, run, s, work); });
    } else if (def.VoteType == charts::kRankVote) {
        kind = QStringLiteral("RANK");
        charts::RankChartFlags flags;
        flags.keepKeypadSelection = true;
        flags.hidden = true;
        // The first item decides the result. A later one that is not stored is passed over: with
        // item 2 of 3 missing, 1 and 3 are drawn and the result is true.
        found = LoadRatingItemResults(runs, run, 1, work);
        if (found) {
            charts::BuildRankChart(data, *this, 1, flags);
            for (int k = 2; k <= def.RateItemCount; ++k)
                if (LoadRatingItemResults(runs, run, k, work))
                    charts::BuildRankChart(data, *this, k, flags);
            charts::ApplyPointColours(data, *this);
        }
    } else if (def.isSequence()) {
        kind = QStringLiteral("MULTISERIES");
        found = LoadSequenceResults(runs, run, work, missing);
        if (found) {
            charts::BuildMultiSeriesChart(data, *this, def.SequenceDisplay,
                formats::RunPartCount(def, formats::RunKind::Sequence), false, true, true);
            charts::NameIterations(*this, def);
        }
    } else {
        kind = QStringLiteral("NORMAL");
        found = LoadRunLine(runs, run, 0, work);
        if (found) {
            const formats::HistoricSettings &historic = def.Historic;
            // Never more sources than the list holds: a count of 5 with 3 in the list gives 3.
            const int sources = qMin<int>(def.HistoricCount, historic.Sources.size());
            if (sources > 0)
                charts::SetSeriesColours(data, 0, historic.LiveVotesColour);
            charts::VoteChartFlags flags;
            flags.keepKeypadSelection = true;
            flags.forPicture = true;
            flags.fadeIn = false;
            charts::BuildVoteChart(data, *this, flags);
            // Has to follow BuildVoteChart, as it titles series 0 of chart 0 and adds the earlier
            // runs beside it.
            if (sources > 0)
                AddEarlierResults(data, historic.Sources, sources, historic.StackingOption, historic.Legend,
                    presentationFolder, missing);
        }
    }
    m_lblVoteType->setText(kind);
    return found;

}

void FormTChartDisplay::ShowLegend(charts::ChartData data, const formats::LegendSettings &settings)
{
    auto &legend = TChart(0).Legend();
    legend.setVisible(true);
    legend.setLegendStyle(int(chart::LegendStyle::Series));
    data.run.CurrentLegend = settings;
    charts::ApplyLegendSettings(data, *this, 0, 0, false);
}

void FormTChartDisplay::AddEarlierResults(charts::ChartData data, const QList<formats::HistoricSource> &sources,
    int count, int stacking, const formats::LegendSettings &legend, const QString &presentationFolder,
    QStringList *missing)
{
    ShowLegend(data, legend);
    TChart(0).Series(0).setTitle(QStringLiteral("Live Votes"));
    charts::HistoricFlags flags;
    flags.noAnimation = true;
    flags.stayHidden = true;
    charts::AddSourceSeries(
        data, *this, sources, count, stacking, flags, InsertionRunLoader(presentationFolder, missing));
    // One text for the live votes and one for each source: with 3 sources a fifth entry hides the
    // legend.
    HideOverfullLegend(1 + count);
}

void FormTChartDisplay::HideOverfullLegend(int named)
{
    chart::TChart &c = TChart(0);
    if (c.Legend().Visible() && int(c.legendItems().size()) > named)
        c.Legend().setVisible(false);
}

// Expects the charts DrawResults drew from the same work. An error or a cancel ends the pasting,
// but pictures already placed stay, and picturesPlaced counts them.
FormTChartDisplay::Export FormTChartDisplay::ExportAndCloseTLX(const ppt::Presentation &presentation,
    int whichSlide, int whichChart, SlideWork &work, const InsertOptions &options,
    const std::function<bool()> &cancelled)
{
    Export result;
    const ppt::PageSetup page = presentation.PageSetup();
    const QSizeF slideSize(page.SlideWidth(), page.SlideHeight());
    // Written as not greater than 0, so that a size that is not a number is refused as well.
    if (!(slideSize.width() > 0) || !(slideSize.height() > 0)) {
        result.error = failure(QStringLiteral("the slide size could not be read"), page);
        return result;
    }
    QList<QRectF> rects;
    // At least 1 by 1, as the size is divided by below. A chart at x 200 on a form 800 wide gets a
    // left of 0.25.
    const QSizeF form = size().expandedTo(QSize(1, 1));
    for (int k = 0; k < chartCount(); ++k) {
        const QRect g = TChart(k).geometry();
        rects.append(QRectF(g.x() / form.width(), g.y() / form.height(), g.width() / form.width(),
            g.height() / form.height()));
    }
    const formats::ZazudeChartSlot slot = work.Slots.value(whichChart);
    const VotePictures plan
        = PlanVotePictures(work.Vote, slot, whichChart, chartCount(), rects, slideSize, options);

    const ppt::Slides slides = presentation.Slides();
    const ppt::Slide trigger = slides.Item(whichSlide);
    if (!trigger.isValid()) {
        result.error = failure(QStringLiteral("the slide could not be found"), slides);
        return result;
    }
    // The copies are made before any picture is pasted, so they hold what the slide held.
    for (int k = 0; k < plan.copies; ++k) {
        // PowerPoint puts a duplicate right after its source, so the copies stand from whichSlide
        // + 1 on; being alike, their order among themselves does not matter.
        const ppt::SlideRange copy = trigger.Duplicate();
        if (!copy.isValid() || !clearCopy(copy)) {
            result.error = failure(QStringLiteral("the slide could not be copied"), trigger);
            break;
        }
        ++result.slidesAdded;
    }
    const auto removeUnfilled = [&] {
        // Copies are filled from the first on, so the unfilled ones stand at the end. With 3
        // copies and one filled, the third and second go and the walk stops at the first. Deleting
        // from the end keeps the lower numbers right.
        for (int k = result.slidesAdded; k >= 1; --k) {
            const ppt::Slide copy = slides.Item(whichSlide + k);
            if (copy.Tags().Item(kExtraSlideTag).isEmpty())
                copy.Delete();
            else
                break;
        }
    };
    if (!result.error.isEmpty()) {
        removeUnfilled();
        return result;
    }

    auto &c0 = TChart(0);
    for (const PicturePlace &place : plan.pictures) {
        if (cancelled && cancelled()) {
            result.cancelled = true;
            break;
        }
        // All distribution slides are drawn from chart 0, so just the one series is switched on
        // and its item marked before the picture is taken.
        if (place.series >= 0) {
            for (int s = 0; s < c0.SeriesCount(); ++s)
                c0.Series(s).setActive(s == place.series);
            charts::MarkRankItem({work.Vote, work.Run}, *this, 0, place.series);
        }
        // Drawn at the shape of its place, never at the window's shape and stretched.
        chart::TChart &chart = TChart(place.chart);
        const QSize drawnAt = chart.size();
        chart.resize(ChartPixelsForBox(place.box.size(), smallestTextPoints(chart)));
        const QImage picture = charts::ChartSlidePicture(chart);
        chart.resize(drawnAt);
        const int at = whichSlide + place.slide;
        const ppt::Slide target = slides.Item(at);
        result.error = target.isValid() ? placePicture(target, picture, place.box, place.name)
                                        : failure(QStringLiteral("the slide could not be found"), slides);
        if (!result.error.isEmpty())
            break;
        // Tagged only once the picture stands. If tagging fails, the picture goes again and the
        // untagged copy is left to removeUnfilled. The trigger slide, place 0, gets no tag here.
        if (place.slide > 0 && !target.Tags().Add(kExtraSlideTag, QString::number(at))) {
            result.error = failure(QStringLiteral("the added slide could not be tagged"), target);
            target.Shapes().Item(place.name).Delete();
            break;
        }
        ++result.picturesPlaced;
    }
    removeUnfilled();
    if (result.error.isEmpty() && !result.cancelled)
        result.ok = true;
    // Only the copies that hold their picture stay.
    int kept = 0;
    for (int k = 1; k <= result.slidesAdded; ++k)
        if (!slides.Item(whichSlide + k).Tags().Item(kExtraSlideTag).isEmpty())
            ++kept;
    // Until here slidesAdded counted the copies made, which removeUnfilled needs; the caller gets
    // the copies kept.
    result.slidesAdded = kept;
    return result;
}

int RemoveExtraSlidesAfter(const ppt::Presentation &presentation, int slide)
{
    const ppt::Slides slides = presentation.Slides();
    int removed = 0;
    // Each deletion brings the next slide to the same number, so slide + 1 is looked at again.
    // From slide 4, with added slides at 5, 6 and 8, two are removed and the ordinary slide 7 ends
    // the walk.
    while (slide + 1 <= slides.Count()) {
        const ppt::Slide next = slides.Item(slide + 1);
        if (!next.isValid() || !IsExtraSlide(next) || !next.Delete())
            break;
        ++removed;
    }
    return removed;
}

}  // namespace tallix::tallyout
