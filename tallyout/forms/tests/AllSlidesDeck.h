#pragma once

// A deck for tallyout's all-slides run, built on a copy of the sample presentation from a table
// of rows: each row adds one slide of its kind (with its definition and stored run) before the
// sample's last slide, and says which pictures the run leaves on it and on the slides it adds.
// Further slide kinds come as further rows.

#include "common/Files.h"
#include "platform/system/Folders.h"
#include "quiz/QuizSetupFile.h"
#include "tallyout/forms/tests/InsertionHostFixture.h"
#include "tallyout/forms/tests/MatrixReport.h"
#include "tallyout/forms/tests/ReshowDefinition.h"
#include "team/TeamSetupFile.h"

#include <QRectF>
#include <QSizeF>

#include <functional>

namespace tallix::tallyout::testing {

struct ExpectedPicture
{
    QString name;  // empty on an added slide: no picture of ours on it
    QRectF box;  // points; null: anywhere on the slide (placed by another program)
};

// What an all-slides run with both expansions on leaves: the pictures on the row's slide, and
// one picture on each slide added right after it, in order.
struct ExpectedPictures
{
    QList<ExpectedPicture> onSlide;
    QList<ExpectedPicture> onAddedSlides;
};

class AllSlidesDeck;

struct DeckRow
{
    QString name;
    // Adds the slide and what it reads; its slide id.
    std::function<int(AllSlidesDeck &)> add;
    // Given the chart box of the sample's definition on the slide and the slide's size (points).
    std::function<ExpectedPictures(const QRectF &whole, const QSizeF &page)> expected;
};

// One slide as it stands: its id and its shapes' names in order.
struct SlideShapes
{
    int id = 0;
    QStringList shapes;
    bool operator==(const SlideShapes &) const = default;
    friend void PrintTo(const SlideShapes &s, std::ostream *out)
    {
        *out << s.id << ": " << s.shapes.join(QStringLiteral(", ")).toStdString();
    }
};

class AllSlidesDeck : public InsertionHost
{
public:
    static constexpr int kItems = 3;
    static constexpr int kRounds = 3;

    // A copy of the sample's voting slide whose trigger names file, placed before the last
    // slide; its slide id.
    int appendVoteSlide(const QString &file, bool hiddenInShow = false)
    {
        const int id = addVoteSlide(file);
        const ppt::Slide slide = presentation.Slides().FindBySlideID(id);
        EXPECT_TRUE(slide.MoveTo(presentation.Slides().Count() - 1));
        if (hiddenInShow) {
            EXPECT_TRUE(slide.SlideShowTransition().setHidden(true));
        }
        return id;
    }

    // A vote slide of its own definition.
    int addVoteRow(const QString &file, const formats::VoteDefinition &def, bool hiddenInShow = false)
    {
        addVote(file, def);
        return appendVoteSlide(file, hiddenInShow);
    }

    // A copy of the sample's voting slide whose trigger is the named one of another program,
    // placed before the last slide; its slide id.
    int appendTriggerSlide(const QString &name, const QString &run)
    {
        const int id = addVoteSlide(QStringLiteral("q1.tlx"));
        const ppt::Slide slide = presentation.Slides().FindBySlideID(id);
        const ppt::Shape trigger = slide.Shapes().Item(QStringLiteral("vote"));
        EXPECT_TRUE(trigger.setName(name));
        EXPECT_TRUE(trigger.ActionSettings(1).setRun(run));
        EXPECT_TRUE(slide.MoveTo(presentation.Slides().Count() - 1));
        return id;
    }

    // Quiz, team and matrix slides, handed to Quiz, team and deckmaker (after the vote rows,
    // whose q1.tlx and its run they score).
    static QList<DeckRow> handOffRows()
    {
        QList<DeckRow> rows;
        rows.append({QStringLiteral("quiz"),
            [](AllSlidesDeck &d) {
                quiz::QuizSettings quiz;
                quiz.Votes = {QStringLiteral("q1.tlx")};
                EXPECT_TRUE(quiz::SaveQuizSetup(d.folder + QStringLiteral("/deck.quz"), quiz).ok);
                return d.appendTriggerSlide(QStringLiteral("quiz"), QStringLiteral("c:\\tallix\\Quiz.exe deck.quz,Display"));
            },
            [](const QRectF &, const QSizeF &) { return ExpectedPictures{{{chart(QStringLiteral("A")), QRectF()}}, {}}; }});
        rows.append({QStringLiteral("team"),
            [](AllSlidesDeck &d) {
                team::TeamQuizSettings team;
                team.QuizVotes = {QStringLiteral("q1.tlx")};
                team.Area = {0.6f, 0.6f, 0.2f, 0.2f};
                team.Teams = {{QStringLiteral("Red"), QStringLiteral(":1:2:3:"), 3},
                    {QStringLiteral("Blue"), QStringLiteral(":4:5:6:"), 3}};
                EXPECT_TRUE(team::SaveTeamQuizSetup(d.folder + QStringLiteral("/deck.tqz"), team).ok);
                // The presentation's list of voting slides, as its set-up leaves it.
                EXPECT_TRUE(writeWholeFile(d.folder + QStringLiteral("/quizslds.txt"), QStringLiteral("\"q1.tlx\"\r\n")).ok);
                return d.appendTriggerSlide(QStringLiteral("team"), QStringLiteral("c:\\tallix\\team.exe deck.tqz,Display"));
            },
            [](const QRectF &, const QSizeF &) { return ExpectedPictures{{{chart(QStringLiteral("A")), QRectF()}}, {}}; }});
        rows.append({QStringLiteral("matrix"),
            [](AllSlidesDeck &d) {
                EXPECT_TRUE(writeMatrixReport(d.folder));
                return d.appendTriggerSlide(QStringLiteral("rirare"), QStringLiteral("c:\\tallix\\rirare.exe my risks.mtx,DISPLAY"));
            },
            // The report deck's title slide follows the matrix slide.
            [](const QRectF &, const QSizeF &) { return ExpectedPictures{{}, {{QString(), QRectF()}}}; }});
        return rows;
    }

    // The item boxes of the rating row, as fractions of the chart box: one under another.
    static QList<formats::ChartBox> ratingBoxes()
    {
        QList<formats::ChartBox> boxes;
        for (int k = 0; k < kItems; ++k)
            boxes.append({0.05f, 0.02f + 0.33f * k, 0.9f, 0.28f});
        return boxes;
    }

    static QRectF inside(const QRectF &whole, const formats::ChartBox &b)
    {
        return QRectF(whole.left() + b.Left * whole.width(), whole.top() + b.Top * whole.height(),
            b.Width * whole.width(), b.Height * whole.height());
    }

    static QString chart(const QString &suffix) { return kChartNamePrefix + QStringLiteral("1") + suffix; }

    // The reshow row's votes, each on a picture of its own at its place.
    static QList<Entry> reshowEntries()
    {
        return {{QStringLiteral("qa.tlx"), QStringLiteral(":"), {0.42, 0.4, 0.05, 0.48}, {}},
            {QStringLiteral("qb.tlx"), QStringLiteral(":"), {0.42, 0.4, 0.53, 0.48}, {}}};
    }

    static QRectF onPage(const Box &b, const QSizeF &page)
    {
        return QRectF(b.left * page.width(), b.top * page.height(), b.width * page.width(), b.height * page.height());
    }

    // Vote, rating, hidden, sequence, reshow, not-shown and a last vote slide.
    static QList<DeckRow> voteRows()
    {
        QList<DeckRow> rows;
        rows.append({QStringLiteral("normal"),
            [](AllSlidesDeck &d) {
                d.addVote(QStringLiteral("q1.tlx"), d.sampleVote());
                return d.presentation.Slides().Item(2).SlideID();
            },
            [](const QRectF &whole, const QSizeF &) { return ExpectedPictures{{{chart(QString()), whole}}, {}}; }});
        rows.append({QStringLiteral("rating"),
            [](AllSlidesDeck &d) {
                formats::VoteDefinition def = d.ratingVote(kItems);
                def.RateBoxes = ratingBoxes();
                return d.addVoteRow(QStringLiteral("qr.tlx"), def);
            },
            [](const QRectF &whole, const QSizeF &) {
                ExpectedPictures e;
                for (int k = 0; k < kItems; ++k)
                    e.onSlide.append({chart(QChar(u'B' + k)), inside(whole, ratingBoxes().at(k))});
                for (int k = 0; k < kItems; ++k)
                    e.onAddedSlides.append({chart(QChar(u'A' + kItems)), whole});
                return e;
            }});
        rows.append({QStringLiteral("hidden"),
            [](AllSlidesDeck &d) { return d.addVoteRow(QStringLiteral("qh.tlx"), d.sampleVote(), true); },
            [](const QRectF &, const QSizeF &) { return ExpectedPictures{}; }});
        rows.append({QStringLiteral("sequence"),
            [](AllSlidesDeck &d) { return d.addVoteRow(QStringLiteral("qs.tlx"), d.sequenceVote(kRounds, 1)); },
            [](const QRectF &whole, const QSizeF &) {
                ExpectedPictures e;
                const double w = whole.width() / kRounds;
                for (int k = 0; k < kRounds; ++k)
                    e.onSlide.append(
                        {chart(QChar(u'C' + k)), QRectF(whole.left() + k * w, whole.top(), w, whole.height())});
                const QString last = chart(QChar(u'B' + kRounds));
                e.onAddedSlides = {{last, whole}, {last, whole}};
                return e;
            }});
        rows.append({QStringLiteral("reshow"),
            [](AllSlidesDeck &d) {
                for (const Entry &e : reshowEntries())
                    d.addVote(e.file, d.sampleVote());
                EXPECT_TRUE(writeWholeFile(d.folder + QStringLiteral("/pair.rsh"), definition(reshowEntries(), 1, false, 0)).ok);
                return d.appendTriggerSlide(QStringLiteral("vote"), QStringLiteral("c:\\tallix\\Zazude.exe pair.rsh,Display"));
            },
            [](const QRectF &, const QSizeF &page) {
                ExpectedPictures e;
                const QList<Entry> entries = reshowEntries();
                for (qsizetype k = 0; k < entries.size(); ++k)
                    e.onSlide.append({kChartNamePrefix + QString::number(k + 1), onPage(entries[k].box, page)});
                return e;
            }});
        rows.append({QStringLiteral("not-shown"),
            [](AllSlidesDeck &d) {
                formats::VoteDefinition def = d.sampleVote();
                def.ShowGraphs = false;
                return d.addVoteRow(QStringLiteral("qn.tlx"), def);
            },
            [](const QRectF &, const QSizeF &) { return ExpectedPictures{}; }});
        rows.append({QStringLiteral("normal-last"),
            [](AllSlidesDeck &d) { return d.addVoteRow(QStringLiteral("q2.tlx"), d.sampleVote()); },
            [](const QRectF &whole, const QSizeF &) { return ExpectedPictures{{{chart(QString()), whole}}, {}}; }});
        return rows;
    }

    // Builds the rows' slides in order; their slide ids.
    QList<int> build(const QList<DeckRow> &rows)
    {
        QList<int> ids;
        for (const DeckRow &row : rows)
            ids << row.add(*this);
        return ids;
    }

    // The chart box of the sample's definition on the slide.
    QRectF wholeBox() const
    {
        const formats::VoteDefinition def = sampleVote();
        return onPage({def.ChartWidth, def.ChartHeight, def.ChartLeft, def.ChartTop}, pageSize());
    }

    QSizeF pageSize() const
    {
        const ppt::PageSetup page = presentation.PageSetup();
        return QSizeF(page.SlideWidth(), page.SlideHeight());
    }

    // What tallyout last wrote for its starter.
    static QString marker()
    {
        return readWholeFile(tallix::installFolder() + QStringLiteral("tallyoutTerminated.txt")).text;
    }

    QList<SlideShapes> snapshot() const
    {
        QList<SlideShapes> all;
        for (const ppt::Slide &slide : presentation.Slides().all()) {
            SlideShapes s{slide.SlideID(), {}};
            for (const ppt::Shape &shape : slide.Shapes().all())
                s.shapes << shape.Name();
            all << s;
        }
        return all;
    }

    void expectPicture(const ppt::Slide &slide, const ExpectedPicture &e) const
    {
        const ppt::Shape p = slide.Shapes().Item(e.name);
        ASSERT_TRUE(p.isValid()) << e.name.toStdString();
        EXPECT_EQ(p.Visible(), -1) << e.name.toStdString();
        if (e.box.isNull()) {
            const ppt::PageSetup setup = presentation.PageSetup();
            const QRectF page(0, 0, setup.SlideWidth(), setup.SlideHeight());
            EXPECT_TRUE(page.adjusted(-1, -1, 1, 1).contains(QRectF(p.Left(), p.Top(), p.Width(), p.Height())))
                << e.name.toStdString() << " at " << p.Left() << "," << p.Top() << " " << p.Width() << "x"
                << p.Height() << " on " << page.width() << "x" << page.height();
            return;
        }
        EXPECT_NEAR(p.Left(), e.box.left(), 0.5) << e.name.toStdString();
        EXPECT_NEAR(p.Top(), e.box.top(), 0.5) << e.name.toStdString();
        EXPECT_NEAR(p.Width(), e.box.width(), 0.5) << e.name.toStdString();
        EXPECT_NEAR(p.Height(), e.box.height(), 0.5) << e.name.toStdString();
    }

    static QStringList names(const QList<ExpectedPicture> &pictures)
    {
        QStringList n;
        for (const ExpectedPicture &p : pictures)
            n << p.name;
        return n;
    }

    static QStringList chartNames(const ppt::Slide &slide)
    {
        QStringList n;
        for (const ppt::Shape &shape : charts(slide))
            n << shape.Name();
        return n;
    }

    // After an all-slides run: each row's slide holds its pictures, followed by its added
    // slides, followed by the next row's slide.
    void expectInserted(const QList<DeckRow> &rows, const QList<int> &ids)
    {
        const QRectF whole = wholeBox();
        for (qsizetype r = 0; r < rows.size(); ++r) {
            SCOPED_TRACE(rows[r].name.toStdString());
            const ExpectedPictures e = rows[r].expected(whole, pageSize());
            const ppt::Slide slide = presentation.Slides().FindBySlideID(ids[r]);
            ASSERT_TRUE(slide.isValid());
            EXPECT_EQ(chartNames(slide), names(e.onSlide));
            for (const ExpectedPicture &p : e.onSlide)
                expectPicture(slide, p);
            const QList<ppt::Slide> extra = extraSlidesAfter(ids[r]);
            ASSERT_EQ(extra.size(), e.onAddedSlides.size());
            for (qsizetype k = 0; k < extra.size(); ++k) {
                if (e.onAddedSlides[k].name.isEmpty()) {
                    // Added by another program: no picture of ours.
                    EXPECT_TRUE(chartNames(extra[k]).isEmpty());
                    continue;
                }
                expectCleanExtraSlide(extra[k]);
                EXPECT_EQ(chartNames(extra[k]), QStringList{e.onAddedSlides[k].name});
                expectPicture(extra[k], e.onAddedSlides[k]);
            }
            if (r + 1 < rows.size()) {
                EXPECT_EQ(presentation.Slides().Item(slide.SlideIndex() + int(extra.size()) + 1).SlideID(), ids[r + 1]);
            }
        }
    }
};

}  // namespace tallix::tallyout::testing
