#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace tallix::ppt {
class Presentation;
}

namespace tallix::results {

// One voting slide's vote as the results tables use it, with the slide's texts read when the
// slide was found (the tables never go back to the slides).
struct TableVote
{
    QString Name;  // the vote file's name; empty: the file failed to read, the entry is skipped
    qint16 AnswerCount = 0;
    qint16 SubVoteCount = 1;
    QString Kind;  // "RANK", "SERIES", "TEXT", else the vote kind as a number
    QString QuestionType;
    qint16 FirstValue = 0;
    QString CorrectAnswer;
    QStringList Weightings;  // entry v belongs to answer value v, as the file spells it

    bool hasTitle = false;
    QString SlideTitle;
    bool hasBody = false;
    QString BodyText;
};

// The vote file text of a trigger shape's click action: from the second character after ".EXE"
// to the first ",", or to the end. Empty when it names no ".tlx" file.
QString VoteFileOfAction(const QString &runText);

// Reads the vote file that the action text names. Only its file name is used, in the
// presentation folder, whatever folder the text gives. Nothing when the file does not exist;
// an entry with an empty Name when it cannot be read.
std::optional<TableVote> LoadTableVote(const QString &voteFileText, const QString &presentationFolder);

// The slide's texts as the text table wants them: the first rectangle title placeholder and
// the first rectangle body placeholder.
struct SlideTexts
{
    bool hasTitle = false;
    QString title;
    bool hasBody = false;
    QString body;
};

// Every voting slide's vote, in slide order: per slide the first shape named "vote" (any
// case) whose vote file loads. Nothing is written to the presentation.
QList<TableVote> FindQuizVotesInShow(const ppt::Presentation &presentation, const QString &presentationFolder,
    const std::function<void(const QString &)> &progress = {});

}  // namespace tallix::results
