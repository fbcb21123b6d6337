#pragma once

// What the set-up forms' process tests of both quizzes look at: the forms of this process, the
// presentation program's windows and slides, the layout editor over the show and the controller's
// answer to EndWizard.

#include "platform/desk/Desk.h"
#include "platform/ppt/PptApplication.h"
#include "platform/system/Wait.h"
#include "quiz/leaderboard/FrmTChartSetup.h"
#include "testing/DeskWindow.h"
#include "vote/tests/SuiteProcesses.h"

#include <QApplication>
#include <QImage>
#include <QStringList>
#include <gtest/gtest.h>

namespace tallix::setupforms::testing {

// The visible top-level form of the type in this process.
template<class T> T *openForm()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *form = qobject_cast<T *>(w); form && form->isVisible())
            return form;
    return nullptr;
}

// The presentation program's windows that are not enabled, for a failure's message.
inline std::string disabledWindows()
{
    QStringList titles;
    for (const desk::WindowInfo &w : desk::windows())
        if (w.program == QLatin1String("slidehost") && w.visible && !w.enabled)
            titles << w.title;
    return titles.join(QStringLiteral("; ")).toStdString();
}

// After a wizard's end: the presentation's windows all take input, or the wizard the controller
// started on "EndWizard" (the presenter answered Yes to another slide) has taken them in its turn.
inline bool presentationBackOrWithTheNextWizard()
{
    bool any = false;
    bool locked = false;
    for (const desk::WindowInfo &w : desk::windows()) {
        if (w.program == QLatin1String("Columns") && w.visible)
            return true;
        if (w.program == QLatin1String("slidehost") && w.visible) {
            any = true;
            locked = locked || !w.enabled;
        }
    }
    return any && !locked;
}

// The slide show window is there but locked while a form of the suite works.
inline bool showLocked()
{
    for (const desk::WindowInfo &w : desk::windows())
        if (w.program == QLatin1String("slidehost") && w.visible && w.title.contains(QLatin1String("Slide Show"))
            && !w.enabled)
            return true;
    return false;
}

// The layout editor stands over the slide show with the presentation locked; the presenter
// closes it and the show ends. picturePath: the editor's picture is saved there first.
inline void closeLayoutEditorOverTheShow(const QString &picturePath = {})
{
    auto *editor = openForm<leaderboard::FrmTChartSetup>();
    ASSERT_NE(editor, nullptr);
    const std::optional<desk::WindowInfo> show = desk::findWindowLike(QStringLiteral("*PowerPoint Slide Show -*"));
    ASSERT_TRUE(show);
    EXPECT_TRUE(show->rect.contains(editor->frameGeometry().center()));
    EXPECT_TRUE(waitUntil(showLocked, 10000));
    if (!picturePath.isEmpty())
        editor->grab().save(picturePath);
    editor->close();
    EXPECT_TRUE(waitUntil([] { return !desk::findWindowLike(QStringLiteral("*PowerPoint Slide Show -*")); }, 10000, 50));
}

// The controller took EndWizard: it had the presentation program ask about another slide. No,
// through the box (a Yes starts the vote wizard, which takes the presentation); then the
// controller has carried out the wizard's end, so that a show started next is not ended by it.
// The presentation program runs with questionsInWindows().
inline ::testing::AssertionResult answeredNoToAnotherSlide()
{
    const ::testing::AssertionResult answered = tallix::testing::answerSlidehostQuestion(
        QStringLiteral("Would you like to add another voting slide?"), QStringLiteral("%n"));
    if (!answered)
        return answered;
    if (!vote::testing::ControllerLink().tookEarlierCommands())
        return ::testing::AssertionFailure() << "the controller did not answer after the question";
    return ::testing::AssertionSuccess();
}

// The ids of the active presentation's slides, in order.
inline QList<int> slideIds()
{
    QList<int> ids;
    for (const ppt::Slide &s : ppt::Application::attach().ActivePresentation().Slides().all())
        ids << s.SlideID();
    return ids;
}

}  // namespace tallix::setupforms::testing
