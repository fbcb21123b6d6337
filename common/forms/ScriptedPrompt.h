#pragma once

#include "common/forms/ChooserPrompt.h"

#include <QStringList>

#include <functional>
#include <variant>

namespace tallix {

// Answers questions from a queue, in order, for tests. Each answer may carry a Like pattern
// that the question's text must match. A question whose kind or text does not fit the next
// answer (or that finds the queue empty) is unexpected: it gets the default answer, is listed
// in unexpected() and reported to the unexpected handler. Never blocks.
class ScriptedPrompt : public ChooserPrompt
{
public:
    using Answer = std::variant<MsgResult, std::optional<QString>, std::optional<QColor>, std::optional<QFont>,
        std::optional<PrintTarget>>;

    ScriptedPrompt &answerMsgBox(MsgResult result, const QString &textPattern = QStringLiteral("*"));
    ScriptedPrompt &answerInput(
        std::optional<QString> text, const QString &promptPattern = QStringLiteral("*"));
    ScriptedPrompt &answerOpenFile(
        std::optional<QString> path, const QString &titlePattern = QStringLiteral("*"));
    ScriptedPrompt &answerSaveFile(
        std::optional<QString> path, const QString &titlePattern = QStringLiteral("*"));
    ScriptedPrompt &answerColour(std::optional<QColor> colour);
    ScriptedPrompt &answerFont(std::optional<QFont> font);
    ScriptedPrompt &answerFolder(std::optional<QString> path);
    // The print dialog: printing into the PDF file, or Cancel.
    ScriptedPrompt &answerPrint(std::optional<QString> pdfFile, const QString &titlePattern = QStringLiteral("*"));

    const QList<PromptQuestion> &asked() const { return m_asked; }
    const QStringList &unexpected() const { return m_unexpected; }
    qsizetype pendingAnswers() const { return m_script.size(); }
    void setUnexpectedHandler(std::function<void(const QString &)> handler)
    {
        m_onUnexpected = std::move(handler);
    }

    MsgResult msgBox(const QString &text, Msg style = Msg::OkOnly, const QString &title = {}) override;
    std::optional<QString> inputBox(
        const QString &prompt, const QString &title = {}, const QString &defaultText = {}) override;
    std::optional<QString> openFileName(const FileDialogOptions &options) override;
    std::optional<QString> saveFileName(const FileDialogOptions &options) override;
    std::optional<QColor> colour(const QColor &initial, const QString &title = {}) override;
    std::optional<QFont> font(const QFont &initial, const QString &title = {}) override;
    std::optional<QString> folder(const QString &title, const QString &startFolder = {}) override;
    std::optional<PrintTarget> printDialog(const PrintDialogOptions &options) override;

private:
    struct Scripted
    {
        PromptKind kind;
        Answer answer;
        QString pattern;
    };
    // The next scripted answer when it fits the question, else the fallback (the question is
    // then unexpected); either way the question is recorded with its answer.
    template<typename T>
    T ask(PromptKind kind, const QString &text, const QString &title, Msg style, T fallback);

    QList<Scripted> m_script;
    QList<PromptQuestion> m_asked;
    QStringList m_unexpected;
    std::function<void(const QString &)> m_onUnexpected;
};

}  // namespace tallix
