#pragma once

#include "common/Files.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace tallix::formats {

// The place and font of a slide's title or answers text, as a template stores them.
struct FlashpollFormat
{
    QString FontName = QStringLiteral("0");  // empty or "0": the template gives no formats
    double FontSize = 0;  // points
    double LeftFactor = 0;  // of the presentation window's width
    double TopFactor = 0;  // of its height
    double MarginLeft = 0;  // points
    qint32 MarginTop = 0;  // points
    qint32 Alignment = 0;  // the paragraph alignment code

    bool givesFormats() const { return !FontName.isEmpty() && FontName != QLatin1String("0"); }
};

// A quick-question template (.fpq in the install folder's "template/flashpoll/"): the first key
// value, the answers, the formats of the title and of the answers, and the question.
struct FlashpollTemplate
{
    qint16 StartFrom = 1;  // 0 or 1; -1 when read from a first line other than "0" or "1"
    QString StartFromText;  // the first line as read
    QStringList Answers;
    FlashpollFormat TitleFormat;
    FlashpollFormat BodyFormat;
    QString Question;  // line breaks as "\n"; empty when the file has no question line
    bool HasQuestion = false;  // the file holds a question line
    std::optional<qint16> CorrectAnswer;  // counted from 1; a further line some templates carry
};

// How reading a template ended.
struct FlashpollRead
{
    enum Status {
        Ok,
        Missing,  // no such file, or it cannot be read
        Corrupt,  // it ends before its formats
        Invalid,  // a value that cannot stand: more answers than boxes, a short or non-numeric format
    };
    Status status = Ok;
    FlashpollTemplate Template;  // what was read; partly filled when corrupt
    qint32 ErrorNumber = 0;  // the number and text of the fault
    QString ErrorText;
    // Lines read of the fixed part: the first key value (1), the answer count (2), the answers,
    // then the two formats.
    int LinesRead = 0;
    // For the presenter: what is wrong, naming the file and the line.
    QString Message;
    bool ok() const { return status == Ok; }
};

// The folder of the templates below the install folder.
QString FlashpollFolder(const QString &installFolder);

// The file of a template: "gen_" in front of the name for a rapid template.
QString FlashpollTemplatePath(const QString &installFolder, const QString &name, bool rapid);

// The names of the rapid templates of the install folder (files "gen_<name>.fpq", any case),
// without "gen_" and the extension, in name order.
QStringList RapidTemplateNames(const QString &installFolder);

// The text of a template. The answers up to the last one with text are written, one a line (an
// empty answer before it stays an empty line); a question still holding the placeholder "Click
// to enter text here" is written empty. A line break in the question is written as the
// character 11, in an answer as a blank, so that every line keeps its place. Formats written
// as their seven values ("0,0,0,0,0,0,0" for none).
QString FlashpollTemplateText(const FlashpollTemplate &t);

// Reads a template: its fixed lines strictly in order, then the question and the correct answer
// when present; the character 11 in the question becomes a line break.
FlashpollRead ReadFlashpollTemplate(const QString &path);

// Writes a template whole, creating the template folder when it is missing.
FileResult WriteFlashpollTemplate(const QString &path, const FlashpollTemplate &t);

}  // namespace tallix::formats
