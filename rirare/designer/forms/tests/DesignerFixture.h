/*
 * Sets up a complete designer for tests without the real program around it. The constructor fills
 * a process, registers the designer with a private registry over a fake host and puts a scripted
 * prompt in place of real dialogs. Tests then open an assessment by its number, change its design
 * or send mouse events and actions, and read the results from the process, the script and the
 * values the host was given pointers to. The prompt is set globally, so the destructor removes the
 * windows and then the prompt before the members go.
 */
#pragma once

#include "common/forms/ScriptedPrompt.h"
#include "platform/system/Wait.h"
#include "rirare/designer/forms/Criteria_Master.h"
#include "rirare/designer/forms/DesignerTools.h"
#include "rirare/designer/forms/tests/FakeDesignerHost.h"
#include "rirare/results/forms/FormRegistry.h"
#include "rirare/store/VoteData.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace tallix::rirare::testing {

// Assessment 2 a five-point likelihood scale, assessment 3 a two-sided choice.
inline void nameScales(RirareProcess &process)
{
    // Assessment numbers count from 1 and the arrays from 0, so index 1 is assessment 2. The
    // number of texts matters as well: DesignerEyes takes its point counts from these lists.
    process.assessmentNames[1] = QStringLiteral("Likelihood");
    process.scaleTexts[1] = {QStringLiteral("Rare"), QStringLiteral("Unlikely"), QStringLiteral("Possible"),
        QStringLiteral("Likely"), QStringLiteral("Certain")};
    process.assessmentNames[2] = QStringLiteral("Which matters more?");
    process.scaleTexts[2] = {QStringLiteral("A"), QStringLiteral("B")};
}

// A process of three items whose assessment 2 has a five-point scale and assessment 3 is a
// balance vote, with the designer registered and laid at 1280 x 720 pixels.
class DesignerFixture : public ::testing::Test
{
protected:
    DesignerFixture()
        : workshop{process, vote, {}}
    {
        // The folder ends in a slash because file names are appended to it directly, as in the
        // next line.
        process.resultsFolder = folder.path() + QLatin1Char('/');
        process.processPath = process.resultsFolder + QStringLiteral("risks.mtx");
        for (qint16 n = 0; n < 3; ++n) {
            RiskItem item;
            item.identifierIndex = n;
            item.itemNumber = qint16(n + 1);
            item.text = QStringLiteral("Item %1 of the list").arg(n + 1);
            item.selectedForVoting = true;
            process.items.append(item);
        }
        nameScales(process);
        // All ten screens get the same scalar design first; the lines after the loop turn index 2
        // into the balance screen. Moving those above the loop would lose their voteKind and
        // graphType.
        for (int a = 0; a < 10; ++a) {
            AssessmentScreen &s = process.screens[size_t(a)];
            s.voteKind = VoteKind::Scale;
            s.graphType = 3;
            s.showTitle = true;
            s.showScale = true;
            s.graphAxis = true;
            // At 15 units to the pixel on a 1280 x 720 screen, 15360 is pixel 1024 (0.8 of the
            // width), 1920 is 128 pixels wide and 540 is 36 high.
            s.itemRect = {15360, 0, 1920, 540};
            s.chartRect = {15360, 4320, 1920, 5940};
            s.voteWindowLeft = 0.46f;
            s.voteWindowTop = 0.9f;
            s.balanceTable = {1, 3, 1, 4, 6, 2, 7, 9, 3};
            s.balanceRows = 1;
            s.balancePrompt = QStringLiteral("Which do you prefer?");
            // Both boxes start at the same corner and differ in height: 2700 for the first, 2700 +
            // 4000 = 6700 for the second.
            for (size_t i = 0; i < 2; ++i)
                s.balanceItemRects[i] = {15360, 0, 1920, float(2700 + 4000 * i)};
            s.promptRect = {15360, 0, 1920, 4860};
            for (int i = 0; i < 10; ++i)
                s.optionColours[size_t(i)] = 0x2080f0 + i * 0x100010;
            s.scaleFont = {QStringLiteral("Arial"), 16, false, false, false, false, 0xffffff};
            s.titleFont = {QStringLiteral("Arial"), 20, true, false, false, false, 0xffffff};
            s.itemFont = {QStringLiteral("Arial"), 20, false, false, false, false, 0xffffff};
        }
        process.screens[1].pointCount = 5;
        process.screens[2].pointCount = 2;
        process.screens[2].voteKind = VoteKind::Balance;
        process.screens[2].graphType = 0;
        // Only assessments 2 and 3 are made active here. A test that wants the question about an
        // inactive assessment switches one off first.
        process.assessments[1].active = true;
        process.assessments[2].active = true;

        host->place = QRect(0, 0, 1280, 720);
        host->coverCalls = &coverCalls;
        host->selection = &listSelection;
        host->returnedItem = &returnedItem;
        host->install = install.path() + QLatin1Char('/');
        installDesignerForms(registry, workshop, host);
        setPrompt(&script);
    }
    ~DesignerFixture() override
    {
        // The windows are collected before any is deleted, since deleting changes the top-level
        // list. A QPointer turns null if its window goes along with an earlier one, and deleting
        // null does nothing.
        QList<QPointer<QWidget>> windows;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<Criteria_Master *>(w))
                windows.append(w);
        qDeleteAll(windows);
        // Comes after the windows, so a question asked while they go still meets the script, and
        // before script itself is destroyed.
        setPrompt(nullptr);
    }

    // The first designer window that is not hidden, or null. A closed window may still exist as an
    // object, so hidden ones do not count as open.
    Criteria_Master *designer() const
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *d = qobject_cast<Criteria_Master *>(w); d && !d->isHidden())
                return d;
        return nullptr;
    }

    // Opens assessment n and waits for its start-up to end.
    Criteria_Master &open(int n)
    {
        // The checks below are EXPECT and not ASSERT because googletest's ASSERT macros return
        // without a value, which a function returning a reference cannot do.
        registry.open(Form::ScreenDesigner, nullptr, {{QStringLiteral("assessment"), n}});
        Criteria_Master *w = designer();
        EXPECT_TRUE(w);
        EXPECT_TRUE(waitUntil([w] { return !w->startingUp() && !w->Timer2->isActive(); }, 5000));
        return *w;
    }

    // n is the assessment number from 1 to 10, so design(2) is process.screens[1]. Zero is not
    // allowed: it would wrap to a huge index.
    AssessmentScreen &design(int n) { return process.screens[size_t(n - 1)]; }

    // Opens assessment n with the finishing tools installed (a second install adds nothing).
    Criteria_Master &openWithTools(int n)
    {
        Criteria_Master &w = open(n);
        installDesignerTools(w);
        return w;
    }
    // Triggers the window's action of that name.
    static void trigger(Criteria_Master &w, const QString &name)
    {
        auto *action = w.findChild<QAction *>(name);
        // A failed ASSERT leaves only this helper; the calling test runs on.
        ASSERT_TRUE(action) << name.toStdString();
        action->trigger();
    }

    // A mouse event on a widget at a point in its pixels, the buttons held and the modifiers.
    static void mouse(QWidget *w, QEvent::Type type, QPoint at, Qt::MouseButton button = Qt::LeftButton,
        Qt::MouseButtons held = Qt::LeftButton, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // sendEvent() delivers at once, so the widget's handler has finished when this returns and
        // the event can live on the stack.
        QMouseEvent event(type, QPointF(at), QPointF(w->mapToGlobal(at)), button, held, modifiers);
        QApplication::sendEvent(w, &event);
    }
    // Hover, press, drag to, release: the drag gesture of the cursor that hovering at from shows.
    static void drag(QWidget *w, QPoint from, QPoint to, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // Follows Qt's rules for buttons: a move names no button and lists those held, and a
        // release no longer lists the released one. The modifiers go with the dragging move alone;
        // press and release are sent without them.
        mouse(w, QEvent::MouseMove, from, Qt::NoButton, Qt::NoButton);
        mouse(w, QEvent::MouseButtonPress, from);
        mouse(w, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton, modifiers);
        mouse(w, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    }

    // Declared first and so destroyed last: the directories are removed from disk only after the
    // process and the host are gone.
    QTemporaryDir folder;
    QTemporaryDir install;
    RirareProcess process;
    VoteData vote;
    Workshop workshop;
    FormRegistry registry;
    std::shared_ptr<FakeDesignerHost> host = std::make_shared<FakeDesignerHost>();
    ScriptedPrompt script;
    QList<bool> coverCalls;
    qsizetype listSelection = 0;
    // Starts at -2, which is neither an item index nor the -1 that stands for no selection, so an
    // untouched value can be told apart.
    qsizetype returnedItem = -2;
};

}  // namespace tallix::rirare::testing
