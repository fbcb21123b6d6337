#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace tallix::columns::wizard {

// The question box's text before anything was typed.
inline const QString kQuestionPlaceholder = QStringLiteral("Click to enter text here");

// Answer boxes of the wizard: 0 to 10.
inline constexpr int kAnswerBoxes = 11;

// What keeps a question from being saved, as the save button's tool tip lists them.
struct Readiness
{
    QString reasons;  // ", "-separated; empty when ready
    bool displayOnly = false;  // the display is the only thing missing
    bool ready() const { return reasons.isEmpty(); }
};
// question: the question box's text; count: answers counted (items to rate for a rate vote);
// chartKind 6 and 7 need their display set.
Readiness CheckReadiness(const QString &question, int count, int chartKind, bool displaySet);

// The reasons one a line, for the message of the red button.
QString ReasonsMessage(const QString &reasons);

// The longest beginning of text whose width, as measured, is not above maxWidth.
QString CutToFit(QString text, int maxWidth, const std::function<int(const QString &)> &width);

// One entry of the template list: the template's name, followed by "  *" when a style sheet of
// that name lies beside it.
struct TemplateList
{
    QStringList entries;  // sorted as the list shows them
    bool anyStyleSheet = false;
};
// The templates of the install folder's template folder: files whose extension is exactly
// "fpq", listed without a leading "gen_" (any case), each name once, or once per file (a template
// and the rapid template of its name then both show). A missing folder lists none.
TemplateList ListTemplates(const QString &installFolder, bool oncePerFile = false);
// The text that introduces the list, and the note shown when an entry has a style sheet.
QString TemplateListIntroduction();
QString StyleSheetNote();

// The template's name of a list entry: the text before "  *" (any case).
QString TemplateNameOfEntry(const QString &entry);
// The template file of a name: <name>.fpq, else gen_<name>.fpq (names matched without regard
// to case); empty when neither exists.
QString TemplateFileOf(const QString &installFolder, const QString &name);
// The style sheet beside a template: <name>.tlx in the template folder; empty when missing.
QString StyleSheetOf(const QString &installFolder, const QString &name);

// Answer line k of a template (k from 0) without its label: "1." or "a)" or "B." and the like
// before the text. A label is the position's digit or letter followed by ".", ")", "/" or a
// blank; a line that only begins with the digit ("1984") keeps it.
QString CleanAnswerLabel(const QString &line, int k);

// The clipboard's text as the paste button takes it: a question when the second line is blank,
// then the answers (trimmed), at most kAnswerBoxes of them.
struct PasteParts
{
    std::optional<QString> question;
    QStringList answers;
};
std::optional<PasteParts> SplitPaste(const QString &text);

// The group file name offered for an answer: the caption cleaned and cut to 15 characters,
// then, while <folder>/<name>.grp exists, the numbers 1, 2, 3 ... appended in turn.
QString SuggestGroupName(const QString &caption, const QString &folder);

}  // namespace tallix::columns::wizard
