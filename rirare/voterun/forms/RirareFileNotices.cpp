#include "rirare/voterun/forms/RirareFileNotices.h"

#include "platform/desk/Desk.h"
#include "platform/system/Wait.h"
#include "rirare/specialvotes/forms/blankForm.h"
#include "rirare/specialvotes/forms/infoForm.h"
#include "rirare/store/forms/InstalledFonts.h"
#include "rirare/voterun/RunServices.h"
#include "rirare/voterun/forms/Rirare.h"

#include <QApplication>
#include <QLoggingCategory>

namespace tallix::rirare {

Q_DECLARE_LOGGING_CATEGORY(lcInformation)

namespace {

// True when a window of the program of that form name is loaded (its object or class name).
bool formLoaded(const QString &name)
{
    const QString ofClass = QStringLiteral("::") + name;
    for (const QWidget *w : QApplication::topLevelWidgets()) {
        if (w->objectName() == name || QLatin1String(w->metaObject()->className()).endsWith(ofClass))
            return true;
    }
    return false;
}

}  // namespace

RirareFileNotices::RirareFileNotices(Rirare &program)
    : m_program(program)
{ }

bool RirareFileNotices::isFontInstalled(const QString &name) const
{
    return rirare::isFontInstalled(name);
}

void RirareFileNotices::showInfo(const QString &text)
{
    // A notice of the start-up load stays up while the program starts.
    if (!m_program.m_startedUp)
        m_program.m_loadNotice = text;
    m_program.showInformation(text);
}

void RirareFileNotices::afterCompleteRead()
{
    // The graph windows take the new process's background once the program shows them.
    if (m_program.m_blank && QApplication::topLevelWidgets().size() >= 3)
        m_program.m_blank->DoBackground(false, false);
    EnsureVotingOrder(m_program.m_process);
}

void RirareFileNotices::begin()
{
    qCInfo(lcInformation).noquote() << "information window: Saving...";
    m_program.information().setCaption(QStringLiteral("Saving..."));
    if (!formLoaded(QStringLiteral("xyVoteRuntime")) && !formLoaded(QStringLiteral("runningOrderFrm"))
        && !formLoaded(QStringLiteral("listExport")))
        m_program.m_info->show();
}

// The save is not entered again from inside its wait: the presenter's input, and what other
// processes send to these windows, waits for its end.
void RirareFileNotices::wait(int milliseconds)
{
    const desk::InputHold hold;
    waitUntil([] { return false; }, milliseconds, 10, UserInput::Held);
}

void RirareFileNotices::end()
{
    qCInfo(lcInformation).noquote() << "information window: saved";
    if (m_program.m_info && !formLoaded(QStringLiteral("xyVoteRuntime"))
        && !formLoaded(QStringLiteral("runningOrderFrm")) && !formLoaded(QStringLiteral("xyVoteCategories")))
        m_program.m_info->hide();
}

}  // namespace tallix::rirare
