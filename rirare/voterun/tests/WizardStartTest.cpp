/*
 * Runs a presentation macro, waits for the window it brings up and follows that window's process
 * through /proc until it ends.
 */
#include "platform/desk/Desk.h"
#include "platform/ppt/PptApplication.h"
#include "platform/system/Wait.h"
#include "rirare/voterun/tests/RirareSuite.h"

#include <QFile>

#include <gtest/gtest.h>

namespace tallix::rirare {
namespace {

bool ended(qint64 pid)
{
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    // A zombie keeps its /proc entry until its parent reaps it, so state Z, as in "123 (name) Z
    // 1", also counts as ended.
    return !f.open(QIODevice::ReadOnly) || f.readAll().contains(") Z ");
}

// The presentation program's "New Matrix" starts rirare's process wizard; closing the wizard
// ends the program.
TEST(RirareWizard, NewMatrixStartsTheWizardAndClosingItEndsTheProgram)
{
    testing::RirareSuite r;
    ASSERT_TRUE(r.startEditing());
    ppt::Application::attach().Run(QStringLiteral("RirareWizard"));
    std::optional<desk::WindowInfo> w;
    // Each poll refills w; a window found but still hidden keeps the wait going.
    ASSERT_TRUE(waitUntil(
        [&] { return (w = desk::findWindowLike(QStringLiteral("tallixWizard"))).has_value() && w->visible; }, 60000, 50));
    const qint64 pid = w->pid;
    desk::closeWindowsByTitle(w->title);
    EXPECT_TRUE(waitUntil([&] { return ended(pid); }, 30000, 50));
}

}  // namespace
}  // namespace tallix::rirare
