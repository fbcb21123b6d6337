#pragma once

// Layout windows over a stand-in slide show: a fixed show rectangle, a scripted presentation
// program, vote definitions written into a temporary presentation folder, prompts answered from
// a script.

#include "common/forms/PowerPointWindows.h"
#include "common/forms/ScriptedPrompt.h"
#include "formats/TlxFile.h"
#include "formats/VoteDefinition.h"
#include "platform/system/Wait.h"
#include "zazude/forms/FormTChartSetup.h"
#include "zazude/forms/Zazude.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

namespace tallix::zazude::testing {

// The presentation program as a script: its show, its slide, what it was asked.
class FakeShow : public LayoutShow
{
public:
    QRect rect{100, 50, 800, 600};
    int count = 1;
    int slide = 3;
    bool startWorks = true;
    qint32 slideError = 0;  // a failure number for shownSlide()
    int starts = 0;
    int slideReads = 0;
    QList<int> gotos;
    QStringList macros;

    QRect showRect(Zazude &) override { return count > 0 ? rect : QRect(); }
    bool attach() override { return true; }
    int slideShowCount() override { return count; }
    int shownSlide() override
    {
        ++slideReads;
        if (slideError != 0) {
            m_error = {slideError, QStringLiteral("scripted failure")};
            return -1;
        }
        m_error = {};
        return slide;
    }
    bool startShow() override
    {
        ++starts;
        if (!startWorks) {
            m_error = {ppt::kErrRefused, QStringLiteral("The slide show could not start.")};
            return false;
        }
        count = 1;
        return true;
    }
    bool gotoSlide(int s) override
    {
        gotos.append(s);
        slide = s;
        return true;
    }
    bool runMacro(const QString &macro) override
    {
        macros.append(macro);
        return true;
    }
    void grabSlideShow(Zazude &) override { }
};

// A plain vote of a type with a few answers.
inline formats::VoteDefinition voteOfType(int type, int answers = 4)
{
    formats::VoteDefinition def;
    def.VoteType = qint16(type);
    def.AnswerCount = qint16(answers);
    def.GraphFontName = QStringLiteral("Arial");
    def.GraphFontSize = 14;
    def.AnswerColours = formats::DefaultPalette();
    def.ChartColours = def.AnswerColours;
    def.ChartLeft = 0.1f;
    def.ChartTop = 0.1f;
    def.ChartWidth = 0.4f;
    def.ChartHeight = 0.4f;
    def.ShowGraphs = true;
    return def;
}

// A stand-in for a set-up form: shown again by Close All and brought to the front by its timer.
class SetupFormStandIn : public QWidget
{
public:
    SetupFormStandIn()
    {
        setObjectName(QStringLiteral("VoteSetup"));
        makeMeTop = new QTimer(this);
        makeMeTop->setObjectName(QStringLiteral("tmr_MakeMeTop"));
        makeMeTop->setSingleShot(true);
        makeMeTop->setInterval(200);
        QObject::connect(makeMeTop, &QTimer::timeout, this, [this] { ++raised; });
    }
    QTimer *makeMeTop = nullptr;
    int raised = 0;
};

class LayoutFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        setLayoutShow(&show);
        setPrompt(&script);
        auto &st = zazude.state();
        st.PresentationFolder = folder.path();
        st.Run.DefaultPalette = formats::DefaultPalette();
        zazude.VoteSetupForm = &setupForm;
        zazude.ActiveSetupForm = &setupForm;
        zazude.exitProgram = [this](int) {
            exited = true;
        };
    }
    void TearDown() override
    {
        for (const auto &w : zazude.ChartSetupWindows)
            delete w.data();
        zazude.ChartSetupWindows.clear();
        QApplication::processEvents();
        setLayoutShow(nullptr);
        setPrompt(nullptr);
    }

    // Writes vote name.tlx into the presentation folder.
    void writeVote(const QString &name, const formats::VoteDefinition &def)
    {
        const auto result = formats::WriteVoteDefinition(folder.filePath(name + QStringLiteral(".tlx")), def);
        ASSERT_TRUE(result.ok) << result.error.toStdString();
    }

    // A reshow of the named votes, each slot at its fraction of the show.
    void reshowOf(const QStringList &votes, const QList<QRectF> &places = {})
    {
        auto &st = zazude.state();
        st.zazudeVotList = votes;
        st.ZazudeChartCount = int(votes.size());
        formats::SizeReshowArrays(st, int(votes.size()));
        for (int i = 0; i < votes.size(); ++i) {
            const QRectF r = places.value(i, QRectF(0.05 + 0.3 * i, 0.1, 0.28, 0.3));
            st.ZazudeChartSlots[i]
                = {votes[i], float(r.width()), float(r.height()), float(r.left()), float(r.top())};
        }
    }

    int open() { return OpenLayoutWindows(zazude); }
    FormTChartSetup *window(int k) const { return zazude.ChartSetupWindows.value(k).data(); }

    QTemporaryDir folder;
    FakeShow show;
    ScriptedPrompt script;
    Zazude zazude;
    SetupFormStandIn setupForm;
    bool exited = false;
};

}  // namespace tallix::zazude::testing
