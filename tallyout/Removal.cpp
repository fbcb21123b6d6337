/*
 * Takes inserted result charts out of a presentation again. The full removal visits each slide
 * once, deletes slides marked as extra as a whole, and on the others deletes the shapes whose
 * names carry the chart prefix. The deleting, progress and cancelling are done by the caller's
 * steps, and failures are collected without stopping the walk. A smaller function clears a single
 * slide directly and only counts.
 */
#include "tallyout/Removal.h"

#include "tallyout/SlidePictures.h"

namespace tallix::tallyout {

namespace {

QString why(const ppt::Object &object)
{
    // Reads the error kept by the object itself, so it must be asked right after the refused call
    // and on the same object.
    const QString description = object.lastError().description;
    return description.isEmpty() ? QStringLiteral("refused") : description;
}

}  // namespace

bool IsInsertedChart(const QString &shapeName)
{
    return shapeName.startsWith(kInsertedChartPrefix, Qt::CaseSensitive);
}

bool IsExtraSlide(const ppt::Slide &slide)
{
    const ppt::Tags tags = slide.Tags();
    // Tag names are kept in capitals by the presentation program.
    return tags.Count() > 0 && tags.Name(1).toUpper() == kExtraSlideTag;
}

// deleteSlide and deleteShape are called without a test and must be set; advance, cancelled and
// visiting may be left empty.
RemovalResult RemoveInsertedCharts(const ppt::Presentation &presentation, const RemovalSteps &steps)
{
    RemovalResult result;
    const ppt::Slides slides = presentation.Slides();
    // The slides by identity: deleting one does not move the walk past its neighbour.
    QList<int> ids;
    for (const ppt::Slide &slide : slides.all())
        ids << slide.SlideID();
    const auto advance = [&] {
        if (steps.advance)
            steps.advance();
    };
    for (const int id : ids) {
        // Asked only between slides, so a slide is never left half done by a cancel. What was
        // removed before stays removed and counted.
        if (steps.cancelled && steps.cancelled()) {
            result.cancelled = true;
            break;
        }
        const ppt::Slide slide = slides.FindBySlideID(id);
        if (!slide.isValid()) {
            // Gone meanwhile (not by this walk): nothing left to remove there.
            advance();
            advance();
            advance();
            continue;
        }
        ++result.slidesVisited;
        if (IsExtraSlide(slide)) {
            // Taken before the delete, while the slide is certain to have an index.
            const int number = slide.SlideIndex();
            if (steps.deleteSlide(slide))
                ++result.slidesRemoved;
            else
                result.failures << QStringLiteral("The added slide %1 could not be removed: %2").arg(number).arg(why(slide));
            advance();
            continue;
        }
        advance();
        if (steps.visiting)
            steps.visiting(slide.SlideNumber(), slides.Count());
        advance();
        const QList<ppt::Shape> shapes = slide.Shapes().all();
        // Backwards through a list taken beforehand, so a deletion does not shift the shapes still
        // to come.
        for (qsizetype i = shapes.size() - 1; i >= 0; --i) {
            const ppt::Shape &shape = shapes.at(i);
            const QString name = shape.Name();
            if (!IsInsertedChart(name))
                continue;
            if (steps.deleteShape(shape))
                ++result.picturesRemoved;
            else
                result.failures << QStringLiteral("The picture \"%1\" on slide %2 could not be removed: %3")
                                       .arg(name)
                                       .arg(slide.SlideIndex())
                                       .arg(why(shape));
        }
        advance();
    }
    return result;
}

int RemoveInsertedPictures(const ppt::Slide &slide)
{
    const ppt::Shapes shapes = slide.Shapes();
    int removed = 0;
    // Shapes are numbered from 1 and close up after a deletion. Going down is what keeps any from
    // being skipped: when item 3 of 5 goes, only the items already seen move.
    for (int i = shapes.Count(); i >= 1; --i) {
        const ppt::Shape shape = shapes.Item(i);
        // A refused deletion is left out of the count and not reported otherwise.
        if (IsInsertedChart(shape.Name()) && shape.Delete())
            ++removed;
    }
    return removed;
}

}  // namespace tallix::tallyout
