#pragma once

// tallyout's insertion run in the test's process over a real slidehost on a copy of the sample
// presentation: vote definitions of each kind and their stored runs beside it, and voting slides
// made from the sample's one.

#include "formats/TlxFile.h"
#include "formats/VotesRec.h"
#include "platform/ppt/tests/SampleSlideHost.h"
#include "slidehost/PresentationFile.h"
#include "slidehost/SlideRenderer.h"
#include "tallyout/SlidePictures.h"
#include "tallyout/forms/Tallyout.h"
#include "testing/ScopedPrompt.h"

#include <QDateTime>
#include <QDir>
#include <QImage>

namespace tallix::tallyout::testing {

inline const QStringList kTriggerNames{QStringLiteral("vote"), QStringLiteral("quiz"), QStringLiteral("team"),
    QStringLiteral("rirare"), QStringLiteral("revote"), QStringLiteral("chainpoll")};

// The pixels that differ clearly between two drawings of one size.
// The shapes of a slide whose names start as the inserted pictures' do.
inline QList<ppt::Shape> chartPictures(const ppt::Slide &slide)
{
    QList<ppt::Shape> found;
    for (const ppt::Shape &shape : slide.Shapes().all())
        if (shape.Name().startsWith(kChartNamePrefix))
            found << shape;
    return found;
}

inline QRect changedBox(const QImage &a, const QImage &b)
{
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    QRect box;
    for (int j = 0; j < x.height() && j < y.height(); ++j)
        for (int i = 0; i < x.width() && i < y.width(); ++i) {
            const QRgb p = x.pixel(i, j);
            const QRgb q = y.pixel(i, j);
            if (qAbs(qRed(p) - qRed(q)) + qAbs(qGreen(p) - qGreen(q)) + qAbs(qBlue(p) - qBlue(q)) > 60)
                box |= QRect(i, j, 1, 1);
        }
    return box;
}

inline const slidehost::Slide *slideWithId(const slidehost::Presentation &p, int id)
{
    for (const slidehost::Slide &s : p.slides)
        if (s.id == id)
            return &s;
    return nullptr;
}

// A slide as saved before and after an insertion, drawn as the show draws it (null pictures
// when either save lacks it).
inline std::pair<QImage, QImage> drawnBeforeAndAfter(
    const slidehost::Presentation &before, const slidehost::Presentation &after, int slideId, const QSize &size)
{
    const slidehost::Slide *was = slideWithId(before, slideId);
    const slidehost::Slide *is = slideWithId(after, slideId);
    if (!was || !is)
        return {};
    return {slidehost::renderSlide(before, *was, size), slidehost::renderSlide(after, *is, size)};
}

class InsertionHost : public ppt::testing::SampleSlideHost
{
protected:
    static constexpr int kKeypads = 6;

    void SetUp() override
    {
        SampleSlideHost::SetUp();
        folder = QFileInfo(m_file).absolutePath();
        presentation = m_app.ActivePresentation();
    }

    // How tallyout reads a definition.
    static formats::TlxReadOptions insertionRead()
    {
        formats::TlxReadOptions read;
        read.refuseDamaged = true;
        read.readHistoric = true;
        return read;
    }

    // The sample's definition, as tallyout reads it.
    formats::VoteDefinition sampleVote() const
    {
        formats::VoteDefinition def;
        EXPECT_TRUE(formats::ReadVoteDefinition(folder + QStringLiteral("/q1.tlx"), def, insertionRead()));
        return def;
    }

    // A rating vote of the sample's look; the first item's box stored, the others laid out by
    // the chart (as the set-up editor leaves them).
    formats::VoteDefinition ratingVote(int items) const
    {
        formats::VoteDefinition def = sampleVote();
        def.VoteType = formats::vote_type::Rate;
        def.AnswerCount = 5;
        def.RateItemCount = qint16(items);
        def.RateBarColour = 0x00CC6633;  // blue
        def.RateBoxes = QList<formats::ChartBox>(items, formats::ChartBox{0, 0, -1, 0});
        def.RateBoxes[0] = kFirstItemBox;
        return def;
    }
    static constexpr formats::ChartBox kFirstItemBox{0.05f, 0.02f, 0.9f, 0.28f};

    // A sequence vote in columns.
    formats::VoteDefinition sequenceVote(int rounds, int display) const
    {
        formats::VoteDefinition def = sampleVote();
        def.VoteKind = formats::vote_kind::Sequence;
        def.VoteType = 2;
        def.AnswerCount = 4;
        def.SequenceIterations = qint16(rounds);
        def.SequenceDisplay = qint16(display);
        return def;
    }

    // Writes def as file into the presentation's folder, with one stored run of it.
    void addVote(const QString &file, const formats::VoteDefinition &def)
    {
        ASSERT_TRUE(formats::WriteVoteDefinition(folder + QLatin1Char('/') + file, def).ok);
        const int parts = formats::RunPartCount(def, formats::RunKindOf(def));
        const bool suffixed = def.isSequence() || def.VoteType == formats::vote_type::Rate;
        const int answers = qMax(1, int(def.AnswerCount));
        QString records;
        const QDateTime when(QDate(2026, 3, 4), QTime(10, 0, 0));
        for (int p = 1; p <= parts; ++p) {
            QList<float> values;
            for (int k = 0; k < kKeypads; ++k)
                values << float(1 + (k + p) % answers);
            const QString name = suffixed ? file + QStringLiteral(";%1of%2").arg(p).arg(parts) : file;
            records += formats::ResultsLine(name, qint16(answers), kKeypads,
                formats::EncodeEntries(values, kKeypads, formats::EntryEncoding::Compact), when);
        }
        ASSERT_TRUE(formats::AppendResultsRecords(folder + QStringLiteral("/votes.rec"), records).saved());
    }

    // A copy of the sample's voting slide right after it, its trigger naming file; its slide id.
    int addVoteSlide(const QString &file)
    {
        const ppt::SlideRange copy = presentation.Slides().Item(2).Duplicate();
        EXPECT_TRUE(copy.isValid());
        EXPECT_TRUE(copy.Shapes().Item(QStringLiteral("vote")).ActionSettings(1).setRun(
            QStringLiteral("c:\\tallix\\vote.exe %1,Display").arg(file)));
        return copy.SlideID();
    }

    // Runs tallyout's single mode on that slide, with the insert options given.
    TallyoutEnd insert(int slideId, const InsertOptions &options = {})
    {
        EXPECT_TRUE(presentation.Slides().FindBySlideID(slideId).Select());
        Tallyout tallyout;
        tallyout.quit = [](int) { };
        tallyout.state().Options = options;
        tallyout.TallyoutMain(QStringLiteral("single,NULL"));
        EXPECT_TRUE(tallyout.ended());
        return tallyout.endedWith();
    }

    // The added slides that follow the slide (tagged as such).
    QList<ppt::Slide> extraSlidesAfter(int slideId) const
    {
        QList<ppt::Slide> extra;
        const ppt::Slides slides = presentation.Slides();
        for (int i = presentation.Slides().FindBySlideID(slideId).SlideIndex() + 1; i <= slides.Count(); ++i) {
            const ppt::Slide next = slides.Item(i);
            if (next.Tags().Item(kExtraSlideTag).isEmpty())
                break;
            extra << next;
        }
        return extra;
    }

    static QList<ppt::Shape> charts(const ppt::Slide &slide) { return chartPictures(slide); }

    // An added slide: no trigger shape and only its own tag.
    static void expectCleanExtraSlide(const ppt::Slide &slide)
    {
        for (const ppt::Shape &shape : slide.Shapes().all())
            EXPECT_FALSE(kTriggerNames.contains(shape.Name())) << shape.Name().toStdString();
        const ppt::Tags tags = slide.Tags();
        ASSERT_EQ(tags.Count(), 1);
        EXPECT_EQ(tags.Name(1).toUpper(), kExtraSlideTag);
        // Its value: the slide's own position.
        EXPECT_EQ(tags.Value(1), QString::number(slide.SlideIndex()));
    }

    // Every picture the slide holds is named as an inserted chart and visible.
    static void expectOnlyNamedVisiblePictures(const ppt::Slide &slide, const QStringList &samplePictures)
    {
        for (const ppt::Shape &shape : slide.Shapes().all()) {
            if (shape.Type() != kPictureType || samplePictures.contains(shape.Name()))
                continue;
            EXPECT_TRUE(shape.Name().startsWith(kChartNamePrefix)) << shape.Name().toStdString();
            EXPECT_EQ(shape.Visible(), -1) << shape.Name().toStdString();
        }
    }

    static constexpr int kPictureType = 13;

    QString folder;
    ppt::Presentation presentation;
    tallix::testing::ScopedPrompt prompt;
};

}  // namespace tallix::tallyout::testing
