#pragma once

// The wizard in convert mode in this process over a real slidehost: a presenter that selects
// shapes through platform/ppt whenever the strip asks for them.

#include "columns/wizard/forms/ConvertSlide.h"
#include "columns/wizard/forms/tests/WizardFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QTimer>

#include <functional>
#include <utility>
#include <vector>

namespace tallix::columns::wizard::testing {

// Acts on the strip's requests: each step waits until the strip polls with its instruction, then
// acts once (selects a shape, presses Cancel, ...).
class StripPresenter
{
public:
    struct Step
    {
        QString instruction;
        std::function<void()> act;
    };

    StripPresenter(Wizard &wizard, ConvertSlideSection &conversion, std::vector<Step> steps)
        : m_wizard(wizard)
        , m_conversion(conversion)
        , m_steps(std::move(steps))
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { tick(); });
        m_timer.start(20);
    }

    // The steps done.
    size_t done() const { return m_next; }

private:
    void tick()
    {
        if (m_next >= m_steps.size() || !m_conversion.polling())
            return;
        if (m_wizard.text(QStringLiteral("lbl_ConvertSlideInstructions")) != m_steps[m_next].instruction)
            return;
        const std::function<void()> act = m_steps[m_next].act;
        ++m_next;
        act();
    }

    Wizard &m_wizard;
    ConvertSlideSection &m_conversion;
    std::vector<Step> m_steps;
    size_t m_next = 0;
    QTimer m_timer;
};

inline const QString kAskQuestion = QStringLiteral("Please click on the question");
inline const QString kAskAnswers = QStringLiteral("Now... Please click on the ANSWERS");

class ConvertSlideFixture : public WizardFixture
{
protected:
    void TearDown() override
    {
        QDir::setCurrent(QCoreApplication::applicationDirPath());
        WizardFixture::TearDown();
    }

    // Opens the wizard in convert mode; its closing command and end are recorded.
    ConvertSlideSection &openConvert()
    {
        state.LaunchOption = QStringLiteral("CONVERTSLIDE");
        Wizard::Links links;
        links.sendCommand = [this](const QString &command) {
            commands << command;
        };
        links.releaseAndEnd = [this] {
            ++ends;
        };
        links.screenHeight = [] {
            return 768;
        };
        wizard = std::make_unique<Wizard>(state, links);
        ConvertSlideSection::Links convertLinks;
        convertLinks.enablePowerPointWindows = [this](bool enable) {
            windowsEnabled << enable;
        };
        convertLinks.beep = [this] {
            ++beeps;
        };
        auto section = std::make_unique<ConvertSlideSection>(*wizard, convertLinks);
        conversion = section.get();
        wizard->addSection(std::move(section));
        EXPECT_TRUE(wizard->Form_Load());
        return *conversion;
    }

    // A new slide after the last with the layout's title and body (shapes 1 and 2), shown in the
    // editing window; its index.
    int addSlide(const QString &title, const QString &body)
    {
        const ppt::Slides slides = m_app.ActivePresentation().Slides();
        const int index = slides.Count() + 1;
        const ppt::Slide slide = slides.Add(index, 2);
        EXPECT_TRUE(slide.isValid());
        slide.Shapes().Item(1).TextFrame().TextRange().setText(title);
        slide.Shapes().Item(2).TextFrame().TextRange().setText(body);
        EXPECT_TRUE(m_app.ActiveWindow().View().GotoSlide(index));
        return index;
    }
    ppt::Shape shape(int slide, int index) const
    {
        return m_app.ActivePresentation().Slides().Item(slide).Shapes().Item(index);
    }
    ppt::Shape shape(int slide, const QString &name) const
    {
        return m_app.ActivePresentation().Slides().Item(slide).Shapes().Item(name);
    }
    // A select of the shape, as a click in the editing window makes it.
    std::function<void()> select(int slide, int index)
    {
        return [this, slide, index] {
            EXPECT_TRUE(shape(slide, index).Select());
        };
    }

    static QStringList tagsOf(const ppt::Shape &s)
    {
        QStringList names;
        const ppt::Tags tags = s.Tags();
        for (int i = 1; i <= tags.Count(); ++i)
            names << tags.Name(i).toLower();
        return names;
    }

    ConvertSlideSection *conversion = nullptr;
    QList<bool> windowsEnabled;
    int beeps = 0;
};

}  // namespace tallix::columns::wizard::testing
