/*
 * Turns key presses from the desk key stream into presenter actions. SetHook() settles the program
 * version and then calls HookKeyboard(), which connects the stream to KeyboardHookProc(). From
 * there V leads to the slide search callback, and the mode keys write the detector mode straight
 * into the core's shared state. Each callback is tested before its call, so a caller may leave
 * some empty.
 */
#include "controller/PresenterKeys.h"

#include "controller/ControllerCore.h"
#include "platform/desk/Desk.h"

namespace tallix::controller {

namespace {
const QColor kGreen(0, 255, 0);
const QColor kRed(255, 0, 0);
// The hook keeps the front of the log short; the log box itself keeps more.
constexpr qsizetype kHookLogLimit = 255;
constexpr int kOffice2000 = 9;

struct ModeKey
{
    int key;
    qint16 mode;
    const char *line;
};
// X stores -1 and not 0: at 0 KeyboardHookProc() ignores these keys, so F, D or S could not switch
// a mode on again.
constexpr ModeKey kModeKeys[] = {
    {Qt::Key_X, -1, "Listen Mode Disabled"},
    {Qt::Key_F, 1, "FallBack Mode Enabled 254s"},
    {Qt::Key_D, 2, "Detect Mode Enabled 30s"},
    {Qt::Key_S, 3, "Sentry Mode Enabled 5s"},
};
}  // namespace

PresenterKeys::PresenterKeys(ControllerCore &core, Callbacks callbacks, QObject *parent)
    : QObject(parent)
    , m_core(core)
    , m_callbacks(std::move(callbacks))
{ }

int PresenterKeys::leadingNumber(const QString &text)
{
    // Nine digits at most keep the number within an int. A text such as " 12b" gives 12, and one
    // that starts with another character gives 0.
    const QString t = text.trimmed();
    qsizetype n = 0;
    while (n < t.size() && n < 9 && t.at(n).isDigit())
        ++n;
    return n == 0 ? 0 : t.left(n).toInt();
}

bool PresenterKeys::SetHook(
    const QString &commandLine, const std::function<std::optional<QString>()> &pptVersion)
{
    const QString upper = commandLine.toUpper();
    if (upper.startsWith(QLatin1String("PPT"))) {
        // "ppt11" becomes "PPT11", then "11", and 11 >= 9 sets the flag. A bare "PPT" counts as 0:
        // the flag stays as it was, but the hook is still installed.
        if (leadingNumber(QString(upper).remove(QStringLiteral("PPT"))) >= kOffice2000)
            m_office2000OrLater = true;
    } else {
        // An empty function counts like a program that gives no answer; both leave before the hook
        // is installed.
        const std::optional<QString> version = pptVersion ? pptVersion() : std::nullopt;
        if (!version)
            return false;
        if (leadingNumber(*version) >= kOffice2000)
            m_office2000OrLater = true;
    }
    // The result is not passed on, so true here only means that the version was settled;
    // keyboardHookActive() tells about the hook.
    HookKeyboard();
    return true;
}

bool PresenterKeys::HookKeyboard()
{
    // A second connection would run KeyboardHookProc() twice for each press.
    if (m_keyboardHookActive)
        return true;
    // The key stream is heard only through the desk registry.
    if (!desk::joined()) {
        if (m_callbacks.osInfo)
            m_callbacks.osInfo(QStringLiteral("9x/ME Based System Detected"));
        if (m_callbacks.hookStatus)
            m_callbacks.hookStatus(QStringLiteral("Hot Key Disabled"), QColor());
        return false;
    }
    m_hook = connect(desk::keyStream(),
        &desk::KeyStream::keyPressed,
        this,
        [this](
            int key, Qt::KeyboardModifiers mods, const QString &, qint64) { KeyboardHookProc(key, mods); });
    m_keyboardHookActive = true;
    if (m_callbacks.hookStatus)
        m_callbacks.hookStatus(QStringLiteral("Hook Active"), kGreen);
    if (m_callbacks.osInfo)
        m_callbacks.osInfo(QStringLiteral("NT Based System Detected"));
    return true;
}

void PresenterKeys::UnhookKeyboard()
{
    disconnect(m_hook);
    m_hook = {};
    if (m_callbacks.hookStatus)
        m_callbacks.hookStatus(QStringLiteral("Hook Disabled"), kRed);
}

void PresenterKeys::log(const QString &line, bool hook)
{
    m_core.prependLog(line + QStringLiteral("\r\n"));
    if (hook)
        m_core.state().log.truncate(kHookLogLimit);
}

// Shared by the hook and the hot key; `hook` only decides whether the log is cut to kHookLogLimit.
void PresenterKeys::vKey(bool hook)
{
    if (m_callbacks.rirareOpen && m_callbacks.rirareOpen())
        return;
    if (m_callbacks.flash)
        m_callbacks.flash();
    log(QStringLiteral("V down"), hook);
    if (m_callbacks.searchSlide)
        m_callbacks.searchSlide();
}

void PresenterKeys::KeyboardHookProc(int key, Qt::KeyboardModifiers modifiers)
{
    // Shortcuts such as Ctrl+V in another program are not the presenter's V.
    if (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return;
    // Shift is not filtered out above, so a capital V counts too. V comes before the mode test and
    // therefore works in detector mode 0 as well.
    if (key == Qt::Key_V) {
        vKey(true);
        return;
    }
    // A reference, so the assignment in the loop changes the shared options themselves.
    qint16 &mode = m_core.state().options.detectorMode;
    if (mode == 0)
        return;
    for (const ModeKey &m : kModeKeys) {
        if (m.key != key)
            continue;
        mode = m.mode;
        if (m_callbacks.flash)
            m_callbacks.flash();
        log(QLatin1String(m.line), true);
        return;
    }
}

void PresenterKeys::hotKeyV()
{
    vKey(false);
}

}  // namespace tallix::controller
