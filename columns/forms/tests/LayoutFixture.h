/*
 * Supplies the base for the layout tests: a fake set-up window, a show made of a rectangle and a
 * painted picture, and hooks that write what the editor asks for into a list. A test changes
 * def(), calls open() and then works through w() and chart(); before open() there is no editor to
 * refer to. The hooks are global, so the fixture saves them first and restores them after the
 * editor is gone. WatchingPrompt adds scripted dialogs that also note whether the asking window
 * was in front.
 */
#pragma once

#include "charts/ChartTally.h"
#include "columns/ColumnsState.h"
#include "columns/forms/SetupForm.h"
#include "columns/forms/layout/FrmTChart.h"
#include "columns/forms/layout/ShowLink.h"
#include "columns/forms/tests/ChartSamples.h"
#include "common/forms/ScriptedPrompt.h"
#include "testing/ScopedPrompt.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <memory>

namespace tallix::columns::testing {

// A set-up window with the controls the layout windows reach by name.
class FakeCaller
    : public QWidget
    , public SetupForm
{
public:
    // QWidget is listed first among the bases, so it is already built when SetupForm receives a
    // reference to it. The child controls belong to this window and go with it.
    FakeCaller()
        : SetupForm(static_cast<QWidget &>(*this))
    {
        setObjectName(QStringLiteral("VoteSetup"));
        auto *layout = new QVBoxLayout(this);
        iterations = new QLineEdit(this);
        iterations->setObjectName(QStringLiteral("chainpollIterationsText"));
        layout->addWidget(iterations);
        // Two radio buttons under one parent exclude each other, so checking one clears the other.
        for (int i = 0; i < 2; ++i) {
            stack[i] = new QRadioButton(this);
            stack[i]->setObjectName(controlName(QStringLiteral("optHistStack"), i));
            layout->addWidget(stack[i]);
        }
        // Named and set up but not started, so a test that finds it active knows the editor
        // started it.
        makeMeTop = new QTimer(this);
        makeMeTop->setObjectName(QStringLiteral("tmr_MakeMeTop"));
        makeMeTop->setInterval(200);
        makeMeTop->setSingleShot(true);
    }
    QLineEdit *iterations;
    QRadioButton *stack[2];
    QTimer *makeMeTop;
};

// The editor over a stand-in show at (100, 80), 800 by 600 pixels, whose picture has a
// different colour in each quarter. Macros and window changes are recorded, not sent.
class LayoutFixture : public ::testing::Test
{
protected:
    LayoutFixture()
    {
        m_saved = layoutHooks();
        auto &h = layoutHooks();
        // Captures this and reads the member at each call, so a test can move or empty the show
        // while the editor is open.
        h.showRect = [this] {
            return show;
        };
        h.windowExists = [](const QString &) {
            return false;
        };
        // Reports success for any macro and leaves its arguments out of the record.
        h.runMacro = [this](const QString &macro, const QVariantList &) {
            calls << macro;
            return true;
        };
        h.enablePowerPointWindows = [this](bool on) {
            calls << (on ? "enable" : "disable");
        };
        h.refreshSetupPreview = [this](QWidget *, bool keep, bool option) {
            calls << QStringLiteral("preview %1 %2").arg(keep).arg(option);
        };
        picture = QImage(800, 600, QImage::Format_RGB32);
        QPainter p(&picture);
        p.fillRect(0, 0, 400, 300, QColor(200, 40, 40));
        p.fillRect(400, 0, 400, 300, QColor(40, 200, 40));
        p.fillRect(0, 300, 400, 300, QColor(40, 40, 200));
        p.fillRect(400, 300, 400, 300, QColor(220, 220, 60));
        p.end();
        auto &def = state.VoteDefinition;
        setChartVote(def, 4);
        def.ChartWidth = 0.5f;
        def.ChartHeight = 0.5f;
        def.ChartLeft = 0.25f;
        def.ChartTop = 0.25f;
    }
    ~LayoutFixture() override
    {
        // The editor goes before the hooks are put back, so anything it calls on its way out still
        // reaches the recorders and not PowerPoint.
        editor.reset();
        layoutHooks() = m_saved;
    }

    // Builds and loads the editor from the current definition. Animation is switched off and
    // Timer1 stopped after loading, so the window changes when a test calls a handler and not at
    // some later tick.
    FrmTChart &open()
    {
        editor = std::make_unique<FrmTChart>(state, &caller);
        editor->setAnimationInterval(0);
        editor->Form_Load(show, picture);
        editor->Timer1()->stop();
        return *editor;
    }
    FrmTChart &w() { return *editor; }
    chart::TChart &chart(int i) { return editor->TChart(i); }
    formats::VoteDefinition &def() { return state.VoteDefinition; }

    ColumnsState state;
    FakeCaller caller;
    // The painted picture has this same size, so one picture pixel stands for one show pixel.
    QRect show{100, 80, 800, 600};
    QImage picture;
    QStringList calls;
    std::unique_ptr<FrmTChart> editor;

private:
    LayoutHooks m_saved;
    FixedSampleCounts m_counts;
};

}  // namespace tallix::columns::testing

namespace tallix::columns::testing {

// A scripted prompt that notes, at each question, whether the asking window was top-most.
class WatchingPrompt : public tallix::testing::ScopedPrompt
{
public:
    // May stay empty; then questions are answered without a note.
    std::function<bool()> topMost;
    QList<bool> topMostWhenAsked;

    // Notes the state before the scripted answer is given, because the window may return to the
    // front as soon as the dialog ends.
    MsgResult msgBox(const QString &text, Msg style, const QString &title) override
    {
        note();
        return ScriptedPrompt::msgBox(text, style, title);
    }
    std::optional<QColor> colour(const QColor &initial, const QString &title) override
    {
        note();
        startColours << initial;
        return ScriptedPrompt::colour(initial, title);
    }
    std::optional<QFont> font(const QFont &initial, const QString &title) override
    {
        note();
        presets << initial;
        return ScriptedPrompt::font(initial, title);
    }
    // The colours and fonts the dialogs were opened with, for checking what a user would see
    // preselected.
    QList<QColor> startColours;
    QList<QFont> presets;

private:
    void note()
    {
        if (topMost)
            topMostWhenAsked << topMost();
    }
};

}  // namespace tallix::columns::testing
