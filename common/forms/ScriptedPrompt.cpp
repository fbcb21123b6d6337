/*
 * Plays the user's part: answers queued beforehand are handed out as the program puts its
 * questions. The answer methods append to one queue and return the prompt itself, so a script can
 * be written as a chain of calls. The overridden question methods all pass through ask, which
 * compares the question with the front entry alone and logs the exchange. An entry leaves the
 * queue only when it fits, so an unexpected question does not use up the answer meant for a later
 * one.
 */
#include "common/forms/ScriptedPrompt.h"

#include "platform/system/Like.h"

namespace tallix {

ScriptedPrompt &ScriptedPrompt::answerMsgBox(MsgResult result, const QString &textPattern)
{
    m_script.append({PromptKind::MsgBox, result, textPattern});
    return *this;
}

ScriptedPrompt &ScriptedPrompt::answerInput(std::optional<QString> text, const QString &promptPattern)
{
    m_script.append({PromptKind::InputBox, std::move(text), promptPattern});
    return *this;
}

ScriptedPrompt &ScriptedPrompt::answerOpenFile(std::optional<QString> path, const QString &titlePattern)
{
    m_script.append({PromptKind::OpenFile, std::move(path), titlePattern});
    return *this;
}

ScriptedPrompt &ScriptedPrompt::answerSaveFile(std::optional<QString> path, const QString &titlePattern)
{
    m_script.append({PromptKind::SaveFile, std::move(path), titlePattern});
    return *this;
}

ScriptedPrompt &ScriptedPrompt::answerColour(std::optional<QColor> colour)
{
    // The pattern fits any title, so for a colour only the kind and the place in the queue are
    // checked; the font and the folder work the same way.
    m_script.append({PromptKind::Colour, colour, QStringLiteral("*")});
    return *this;
}

ScriptedPrompt &ScriptedPrompt::answerFont(std::optional<QFont> font)
{
    m_script.append({PromptKind::Font, std::move(font), QStringLiteral("*")});
    return *this;
}

ScriptedPrompt &ScriptedPrompt::answerFolder(std::optional<QString> path)
{
    m_script.append({PromptKind::Folder, std::move(path), QStringLiteral("*")});
    return *this;
}

ScriptedPrompt &ScriptedPrompt::answerPrint(std::optional<QString> pdfFile, const QString &titlePattern)
{
    // The file name is turned into a print target because ask fetches the answer by its exact
    // type; a plain optional string queued under this kind would make std::get throw. No file
    // leaves the target empty, which means Cancel.
    std::optional<PrintTarget> target;
    if (pdfFile)
        target = PrintTarget{QString(), *pdfFile, 1};
    m_script.append({PromptKind::Print, target, titlePattern});
    return *this;
}

namespace {

// The describe overloads put an answer into words for the record. The type of the result in ask
// picks the overload, so each type that ask is used with needs one.
QString describe(MsgResult result)
{
    return msgResultName(result);
}

QString describe(const std::optional<QString> &text)
{
    // An accepted empty text stays empty here and so differs from a cancelled box.
    return text ? *text : QStringLiteral("Cancel");
}

QString describe(const std::optional<QColor> &colour)
{
    return colour ? colour->name() : QStringLiteral("Cancel");
}

QString describe(const std::optional<QFont> &font)
{
    return font ? font->toString() : QStringLiteral("Cancel");
}

QString describe(const std::optional<PrintTarget> &target)
{
    if (!target)
        return QStringLiteral("Cancel");
    // A target with a PDF file is known by that file, any other by its printer.
    return target->pdfFile.isEmpty() ? target->printerName : target->pdfFile;
}

}  // namespace

// T must be the type that the answer method of the same kind queues. The kind is compared before
// std::get runs, so the two stay matched as long as each kind keeps one type.
template<typename T>
T ScriptedPrompt::ask(PromptKind kind, const QString &text, const QString &title, Msg style, T fallback)
{
    PromptQuestion question;
    question.kind = kind;
    question.text = text;
    question.title = title;
    question.style = style;
    T result = fallback;
    // The test for an empty queue comes first because first() needs an entry. A fitting answer
    // further back is not looked for.
    if (!m_script.isEmpty() && m_script.first().kind == kind && like(text, m_script.first().pattern)) {
        result = std::get<T>(m_script.takeFirst().answer);
        question.scripted = true;
    } else {
        QString why = QStringLiteral("unexpected %1 \"%2\" (%3)")
                          .arg(QString::fromLatin1(promptKindName(kind)), text, title);
        // Naming the entry still waiting shows where script and program parted; with an empty
        // queue the message ends after the title.
        if (!m_script.isEmpty()) {
            why += QStringLiteral("; the script expected a %1 matching \"%2\"")
                       .arg(QString::fromLatin1(promptKindName(m_script.first().kind)), m_script.first().pattern);
        }
        m_unexpected << why;
        qCWarning(lcPrompt).noquote() << why;
        // The handler runs after the message is in unexpected() but before the question is in
        // asked().
        if (m_onUnexpected)
            m_onUnexpected(why);
    }
    question.answer = describe(result);
    m_asked << question;
    return result;
}

MsgResult ScriptedPrompt::msgBox(const QString &text, Msg style, const QString &title)
{
    return ask(PromptKind::MsgBox, text, title, style, msgDefault(style));
}

std::optional<QString> ScriptedPrompt::inputBox(
    const QString &promptText, const QString &title, const QString &defaultText)
{
    // An unexpected input box returns its default text, as if OK had been pressed on it unchanged;
    // the choosers below return Cancel instead.
    return ask(PromptKind::InputBox, promptText, title, Msg::OkOnly, std::optional<QString>(defaultText));
}

std::optional<QString> ScriptedPrompt::openFileName(const FileDialogOptions &options)
{
    // The dialog's title is the text that the pattern is matched against, and the proposed file
    // name is recorded in the title's place.
    return ask(PromptKind::OpenFile, options.title, options.fileName, Msg::OkOnly, std::optional<QString>());
}

std::optional<QString> ScriptedPrompt::saveFileName(const FileDialogOptions &options)
{
    return ask(PromptKind::SaveFile, options.title, options.fileName, Msg::OkOnly, std::optional<QString>());
}

std::optional<QColor> ScriptedPrompt::colour(const QColor &, const QString &title)
{
    return ask(PromptKind::Colour, title, QString(), Msg::OkOnly, std::optional<QColor>());
}

std::optional<QFont> ScriptedPrompt::font(const QFont &, const QString &title)
{
    return ask(PromptKind::Font, title, QString(), Msg::OkOnly, std::optional<QFont>());
}

std::optional<QString> ScriptedPrompt::folder(const QString &title, const QString &startFolder)
{
    // The start folder is only recorded, in the title's place; it plays no part in the match.
    return ask(PromptKind::Folder, title, startFolder, Msg::OkOnly, std::optional<QString>());
}

std::optional<PrintTarget> ScriptedPrompt::printDialog(const PrintDialogOptions &options)
{
    return ask(PromptKind::Print, options.title, options.pdfFile, Msg::OkOnly, std::optional<PrintTarget>());
}

}  // namespace tallix
