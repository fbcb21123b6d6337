#pragma once

#include "columns/wizard/forms/WizardSection.h"
#include "platform/ppt/PptApplication.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <utility>
#include <vector>

class QPushButton;

namespace tallix::columns::wizard {

// Convert mode of the wizard: an existing slide becomes a voting slide. The wizard shrinks to an
// instruction strip that stays in front; the presenter clicks the question and then the answers
// in the presentation program's editing window, where the strip reads the selection every
// 0.2 s. The two shapes are tagged, the answers tidied and numbered, the chart placed beside
// them, and the full wizard opens with the texts as a preview. Save and Continue attaches the
// vote to the slide, replacing its old trigger.
class ConvertSlideSection : public WizardSection
{
    Q_OBJECT

public:
    enum class Outcome {
        Converted,  // the full wizard is open
        Cancelled,  // Cancel or Esc on the strip, or the wizard was closed
        HostGone,  // the presentation program went away
    };

    struct Links
    {
        // The running presentation program.
        std::function<ppt::Application()> attach;
        // Enables or disables the presentation program's windows.
        std::function<void(bool enable)> enablePowerPointWindows;
        std::function<void()> beep;
    };

    // Times of the strip; a wait without a presenter ends as a cancel.
    static constexpr int kPollMs = 200;
    static constexpr int kPauseMs = 500;
    static constexpr int kPollLimitMs = 30 * 60 * 1000;

    explicit ConvertSlideSection(Wizard &wizard, Links links = {});

    void build() override;
    // Save and Continue: the slide's old trigger goes just before the new one is attached.
    void voteAttaching() override;

    // The wizard takes the strip's look, so that it is first shown as the strip.
    void stripLook();
    // Runs the conversion; returns once the full wizard is open, or the strip was left.
    Outcome ConvertSlide();
    // Cancel on the strip.
    void cancel();
    // The strip is waiting for a click in the editing window.
    bool polling() const { return m_polling; }
    // The slide being converted (0 while none).
    int slideIndex() const { return m_slideIndex; }

protected:
    // Esc on the strip cancels.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Selected
    {
        Outcome outcome = Outcome::Converted;
        QString text;  // trimmed, lines ending in CR LF
        QString shapeName;
    };

    void showStrip(const ppt::Application &app);
    void placeAtHostCentre(const ppt::Application &app);
    void instruct(const QString &text);
    Selected pollSelection(const ppt::Application &app);
    void clearSelection(const ppt::Application &app);
    void tagShape(const QString &shapeName, const QString &tag);
    void untagShape(const QString &shapeName, const QString &tag);
    bool leaving() const;
    Outcome leave(Outcome outcome);
    void setQuestion(const QString &text);
    void fitAnswersShape(const ppt::Shape &shape);
    void takeChartFont(const ppt::Application &app, const ppt::Shape &shape, const QStringList &lines);
    QStringList fillAnswerBoxes(QStringList lines);
    ppt::Shape taggedShape(const QString &tag) const;
    void writeBackAnswers(const QStringList &lines);
    void placeQuestion(const QString &question);
    void showWizard();

    Links m_links;
    QPushButton *m_cancelButton = nullptr;
    ppt::Slide m_slide;
    int m_slideIndex = 0;
    bool m_polling = false;
    bool m_cancelled = false;
    // Tags this conversion added (shape name, tag), taken off again when it is cancelled.
    std::vector<std::pair<QString, QString>> m_addedTags;
};

}  // namespace tallix::columns::wizard
