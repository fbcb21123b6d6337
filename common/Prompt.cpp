/*
 * Decides who answers a program's questions and turns message box styles and file filters into
 * usable parts. prompt() chooses the answerer afresh at each call from the pointers the setters
 * leave here, with a fallback that gives default answers and logs them. An end signal reaches
 * answerQuestionsForEnd, which switches prompt() for good to an answerer that cancels. The default
 * and cancel answers are picked from msgButtons, so they are buttons the box really has.
 */
#include "common/Prompt.h"

#include "platform/system/EndSignals.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace tallix {

Q_LOGGING_CATEGORY(lcPrompt, "tallix.prompt")

namespace {

Prompt *g_prompt = nullptr;
ScreenPrompt g_screen = nullptr;
void (*g_answerOnScreen)() = nullptr;
// Set once an end signal has come; nothing here sets it back.
bool g_ending = false;

}  // namespace

const char *promptKindName(PromptKind kind)
{
    switch (kind) {
    case PromptKind::MsgBox:
        return "message box";
    case PromptKind::InputBox:
        return "input box";
    case PromptKind::OpenFile:
        return "open dialog";
    case PromptKind::SaveFile:
        return "save dialog";
    case PromptKind::Colour:
        return "colour dialog";
    case PromptKind::Font:
        return "font dialog";
    case PromptKind::Folder:
        return "folder dialog";
    case PromptKind::Print:
        return "print dialog";
    }
    return "question";
}

QString promptTitle(const QString &title)
{
    return title.isEmpty() ? QCoreApplication::applicationName() : title;
}

QList<MsgResult> msgButtons(Msg style)
{
    // The low three bits hold the button set. OkCancel | Question | DefaultButton2 is 1 + 32 + 256
    // = 289, and 289 & 7 is 1: OK and Cancel. Values without a case get OK alone, so the list is
    // never empty and first() may be called on it.
    switch (int(style) & 7) {
    case 1:
        return {MsgResult::Ok, MsgResult::Cancel};
    case 2:
        return {MsgResult::Abort, MsgResult::Retry, MsgResult::Ignore};
    case 3:
        return {MsgResult::Yes, MsgResult::No, MsgResult::Cancel};
    case 4:
        return {MsgResult::Yes, MsgResult::No};
    case 5:
        return {MsgResult::Retry, MsgResult::Cancel};
    default:
        return {MsgResult::Ok};
    }
}

Msg msgStyleOf(MsgIcon icon)
{
    switch (icon) {
    case MsgIcon::Critical:
        return Msg::Critical;
    case MsgIcon::Question:
        return Msg::Question;
    case MsgIcon::Exclamation:
        return Msg::Exclamation;
    case MsgIcon::Information:
        return Msg::Information;
    case MsgIcon::None:
        break;
    }
    // OkOnly is 0, so this is a box with neither icon nor extra button.
    return Msg::OkOnly;
}

MsgIcon msgIcon(Msg style)
{
    // The icon is a number in bits 4 to 6, not a set of flags: Exclamation, 48, has the bits of
    // Critical and Question together and must be compared whole.
    switch (int(style) & 0x70) {
    case 16:
        return MsgIcon::Critical;
    case 32:
        return MsgIcon::Question;
    case 48:
        return MsgIcon::Exclamation;
    case 64:
        return MsgIcon::Information;
    default:
        return MsgIcon::None;
    }
}

MsgResult msgDefault(Msg style)
{
    const QList<MsgResult> buttons = msgButtons(style);
    // Bits 8 and 9 count the default button from 0. For 289 this is 1, the second button; YesNo |
    // DefaultButton3 gives 2, past its two buttons, and falls back to Yes.
    const int index = (int(style) >> 8) & 3;
    return buttons.value(index, buttons.first());
}

MsgResult msgCancelAnswer(Msg style)
{
    const QList<MsgResult> buttons = msgButtons(style);
    // The order matters: YesNoCancel has both Cancel and No and must give Cancel.
    for (const MsgResult b : {MsgResult::Cancel, MsgResult::No, MsgResult::Abort})
        if (buttons.contains(b))
            return b;
    return buttons.first();
}

QString msgResultName(MsgResult result)
{
    // Indexed by the values of MsgResult, which start at 1; the empty name fills place 0. A new
    // result needs its name at its own number.
    static const char *const names[] = {"", "OK", "Cancel", "Abort", "Retry", "Ignore", "Yes", "No"};
    return QString::fromLatin1(names[int(result)]);
}

QString qtFileFilter(const QString &filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList out;
    // Goes by pairs, so a last description without patterns is dropped and an empty filter gives
    // an empty text. "Text (*.txt)|*.txt|All files|*.*" becomes "Text (*.txt);;All files (*)".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        // The dialog reads the patterns from the trailing brackets: ours replace any there.
        static const QRegularExpression trailingPatterns(QStringLiteral("\\s*\\([^()]*\\)$"));
        QString description = parts[i].trimmed();
        description.remove(trailingPatterns);
        QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (QString &p : patterns) {
            p = p.trimmed();
            if (p == QLatin1String("*.*"))
                p = QStringLiteral("*");  // any file, also one without a dot
        }
        out << description + QLatin1String(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    return out.join(QLatin1String(";;"));
}

namespace {

// Answers every question as its Cancel does, at once, once an end signal has come.
class EndingPrompt : public Prompt
{
public:
    MsgResult msgBox(const QString &text, Msg style, const QString &title) override
    {
        // Not the default button: a YesNo box that defaults to Yes answers No here.
        const MsgResult result = msgCancelAnswer(style);
        qCInfo(lcPrompt).noquote() << "message box while ending" << promptTitle(title) << ":" << text << "->"
                                   << msgResultName(result);
        return result;
    }
    std::optional<QString> inputBox(const QString &promptText, const QString &title, const QString &) override
    {
        return cancelled(PromptKind::InputBox, promptTitle(title) + QStringLiteral(" : ") + promptText);
    }
    std::optional<QString> openFileName(const FileDialogOptions &options) override
    {
        return cancelled(PromptKind::OpenFile, options.title);
    }
    std::optional<QString> saveFileName(const FileDialogOptions &options) override
    {
        return cancelled(PromptKind::SaveFile, options.title);
    }
    std::optional<QString> folder(const QString &title, const QString &) override
    {
        return cancelled(PromptKind::Folder, title);
    }

private:
    static std::optional<QString> cancelled(PromptKind kind, const QString &what)
    {
        qCInfo(lcPrompt).noquote() << promptKindName(kind) << "while ending" << what << "-> Cancel";
        return std::nullopt;
    }
};

// Every program's end signals answer its open questions first.
[[maybe_unused]] const bool g_endStepAdded = [] {
    // Runs during static initialisation, so no program has to add the step itself.
    addEndSignalStep(answerQuestionsForEnd);
    return true;
}();

}  // namespace

void answerQuestionsForEnd()
{
    // Set before the screen's questions are answered, so that a question asked in reaction to
    // those answers is cancelled too instead of being shown.
    g_ending = true;
    if (g_answerOnScreen)
        g_answerOnScreen();
}

bool endingOnSignal()
{
    return g_ending;
}

// The end comes before all else, even a prompt set with setPrompt. Ask anew at each question
// rather than keeping the reference, as the choice can change between two calls.
Prompt &prompt()
{
    static EndingPrompt ending;
    if (g_ending)
        return ending;
    if (g_prompt)
        return *g_prompt;
    if (g_screen) {
        if (Prompt *screen = g_screen())
            return *screen;
    }
    static UnattendedPrompt unattended;
    return unattended;
}

void setPrompt(Prompt *p)
{
    // Only the pointer is kept: the prompt must stay alive until another or nullptr is set.
    g_prompt = p;
}

void setScreenPrompt(ScreenPrompt screen)
{
    g_screen = screen;
}

void setScreenQuestionsEnd(void (*answerOnScreen)())
{
    g_answerOnScreen = answerOnScreen;
}

std::optional<PrintTarget> Prompt::printDialog(const PrintDialogOptions &options)
{
    qCInfo(lcPrompt).noquote() << "print dialog" << options.title << "-> Cancel";
    return std::nullopt;
}

// ---- unattended

MsgResult UnattendedPrompt::msgBox(const QString &text, Msg style, const QString &title)
{
    const MsgResult result = msgDefault(style);
    qCInfo(lcPrompt).noquote() << "message box" << promptTitle(title) << ":" << text << "->"
                               << msgResultName(result);
    return result;
}

std::optional<QString> UnattendedPrompt::inputBox(
    const QString &promptText, const QString &title, const QString &defaultText)
{
    qCInfo(lcPrompt).noquote() << "input box" << promptTitle(title) << ":" << promptText << "->"
                               << defaultText;
    // An empty default is still an answer; a cancelled box would give no value.
    return defaultText;
}

std::optional<QString> UnattendedPrompt::openFileName(const FileDialogOptions &options)
{
    qCInfo(lcPrompt).noquote() << "open dialog" << options.title << "-> Cancel";
    return std::nullopt;
}

std::optional<QString> UnattendedPrompt::saveFileName(const FileDialogOptions &options)
{
    qCInfo(lcPrompt).noquote() << "save dialog" << options.title << "-> Cancel";
    return std::nullopt;
}

std::optional<QString> UnattendedPrompt::folder(const QString &title, const QString &)
{
    qCInfo(lcPrompt).noquote() << "folder dialog" << title << "-> Cancel";
    return std::nullopt;
}

bool refuseUncPath(const QString &path, const QString &title)
{
    // One leading backslash is enough, but it takes two slashes, since a single one begins an
    // ordinary absolute path.
    if (!path.startsWith(QLatin1Char('\\')) && !path.startsWith(QLatin1String("//")))
        return false;
    prompt().msgBox(
        QStringLiteral("I am sorry, but we do not support UNC paths e.g. "
                       "\\\\myserver\\myshare\\myfolder\\mypres.ppt\r\n"
                       "Please either map a drive, or save the presentation locally\r\n\r\n"
                       "You must use a drive letter, e.g. C:, H: etc. for your tallix presentation"),
        Msg::Critical,
        title);
    return true;
}

}  // namespace tallix
