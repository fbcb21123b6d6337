/*
 * Finds the votes of a presentation and reads their definitions for the results tables. For each
 * slide the search goes from a trigger shape to its click action, from the action text to a vote
 * file name, and from that file to a TableVote, to which the slide's title and body are then
 * added. A missing file lets the search go on to the slide's next shape, while a damaged one still
 * yields an entry, recognised by its empty Name.
 */
#include "quiz/resultstable/TableVote.h"

#include "common/Files.h"
#include "formats/TlxFile.h"
#include "formats/VoteDefinition.h"
#include "platform/ppt/PptApplication.h"

namespace tallix::results {

namespace {
// PowerPoint's own enumeration values. The first is compared with AutoShapeType, the next three
// with the placeholder type and the last with the shape type, so the equal 1s are not
// interchangeable.
constexpr int kRectangle = 1;
constexpr int kTitlePlaceholder = 1;
constexpr int kCentreTitlePlaceholder = 3;
constexpr int kBodyPlaceholder = 2;
constexpr int kPlaceholderShape = 14;

SlideTexts readSlideTexts(const ppt::Slide &slide)
{
    SlideTexts texts;
    for (const ppt::Shape &shape : slide.Shapes().all()) {
        // The shape type is tested first because PowerPoint offers PlaceholderFormat only on
        // placeholders.
        if (shape.Type() != kPlaceholderShape || shape.AutoShapeType() != kRectangle)
            continue;
        const int type = shape.PlaceholderFormat().Type();
        // The flags, not the texts, tell whether a title or body was found, so an empty first
        // title still keeps a later one out.
        if (!texts.hasTitle && (type == kTitlePlaceholder || type == kCentreTitlePlaceholder)) {
            texts.hasTitle = true;
            texts.title = shape.TextFrame().TextRange().Text();
        } else if (!texts.hasBody && type == kBodyPlaceholder) {
            texts.hasBody = true;
            texts.body = shape.TextFrame().TextRange().Text();
        }
    }
    return texts;
}
}  // namespace

QString VoteFileOfAction(const QString &runText)
{
    // Only the search uses the upper-case copy; the name is cut from the original text. In
    // "run.exe q1.tlx,2" the ".EXE" is at 3, the name starts at 8 and the comma is at 14, giving
    // "q1.tlx". A start beyond the end gives an empty text and so an empty result.
    const qsizetype exe = runText.toUpper().indexOf(QLatin1String(".EXE"));
    if (exe < 0)
        return QString();
    const qsizetype start = exe + 5;
    const qsizetype comma = runText.indexOf(QLatin1Char(','), start);
    const QString file = comma < 0 ? runText.mid(start) : runText.mid(start, comma - start);
    return file.right(4).toUpper() == QLatin1String(".TLX") ? file : QString();
}

std::optional<TableVote> LoadTableVote(const QString &voteFileText, const QString &presentationFolder)
{
    // Only the name counts: an action text never leads the read out of the presentation folder.
    const QString name = fileNameOf(QString(voteFileText).replace(QLatin1Char('\\'), QLatin1Char('/')));
    if (!isBareFileName(name))
        return std::nullopt;
    const QString path = joinPath(presentationFolder, name);
    if (!fileExists(path))
        return std::nullopt;
    formats::VoteDefinition def;
    TableVote vote;
    if (!formats::ReadVoteDefinition(path, def, {formats::TlxRules::Editor, true, false, false, true}))
        return vote;  // damaged: an entry the tables skip
    vote.AnswerCount = def.AnswerCount;
    vote.QuestionType = QString::number(def.VoteType);
    vote.FirstValue = def.StartFrom;
    // The order decides mixed cases: a rate vote is "RANK" whatever its VoteKind, and a text vote
    // run as a sequence is "SERIES", not "TEXT".
    if (def.VoteType == formats::vote_type::Rate) {
        vote.Kind = QStringLiteral("RANK");
        vote.SubVoteCount = def.RateItemCount;
    } else if (def.VoteKind == formats::vote_kind::Sequence) {
        vote.Kind = QStringLiteral("SERIES");
        vote.SubVoteCount = def.SequenceIterations;
    } else if (def.VoteType != formats::vote_type::Text) {
        vote.Kind = QString::number(def.VoteKind);
        vote.SubVoteCount = 1;
    } else {
        vote.Kind = QStringLiteral("TEXT");
        vote.SubVoteCount = 1;
    }
    if (def.VoteType != formats::vote_type::Rate) {
        vote.CorrectAnswer = def.CorrectAnswers;
        vote.Weightings = def.WeightingTexts;
    }
    // Without weightings each answer counts 1. Entries are indexed by answer value, so 4 answers
    // need 5 entries, 0 to 4; qMax keeps a negative count from giving a negative size.
    if (vote.Weightings.isEmpty())
        vote.Weightings = QStringList(qMax<qsizetype>(0, qsizetype(def.AnswerCount) + 1), QStringLiteral("1"));
    // Set last, since a filled Name marks the entry as read.
    vote.Name = name;
    return vote;
}

QList<TableVote> FindQuizVotesInShow(const ppt::Presentation &presentation, const QString &presentationFolder,
    const std::function<void(const QString &)> &progress)
{
    QList<TableVote> votes;
    const QList<ppt::Slide> slides = presentation.Slides().all();
    for (qsizetype s = 0; s < slides.size(); ++s) {
        if (progress)
            progress(QStringLiteral("Checking slide %1 of %2").arg(s + 1).arg(slides.size()));
        const ppt::Slide &slide = slides.at(s);
        for (const ppt::Shape &shape : slide.Shapes().all()) {
            if (shape.Name().toUpper() != QLatin1String("VOTE"))
                continue;
            const QString file = VoteFileOfAction(shape.ActionSettings(1).Run());
            if (file.isEmpty())
                continue;
            std::optional<TableVote> vote = LoadTableVote(file, presentationFolder);
            if (!vote)
                continue;
            const SlideTexts texts = readSlideTexts(slide);
            vote->hasTitle = texts.hasTitle;
            vote->SlideTitle = texts.title;
            vote->hasBody = texts.hasBody;
            vote->BodyText = texts.body;
            votes.append(*vote);
            // One vote per slide: the first entry, even a damaged one, ends the search of this
            // slide.
            break;
        }
    }
    return votes;
}

}  // namespace tallix::results
