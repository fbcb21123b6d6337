#include "quiz/setupforms/SetupControls.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tallix::setupforms {

namespace {
void applyShowScores(const ScoreControls &c)
{
    const bool on = c.showScoresCheckBox->isChecked();
    *c.fields.showScores = on ? 1 : 0;
    c.chkUseWeightings->setEnabled(on);
}

void applyFinish(const FinishControls &c, int index)
{
    *c.field = qint16(index);
    c.doOnFinishWarning->setVisible(index == 1);
}
}  // namespace

void ScoreControls::setShowScores(bool on) const
{
    showScoresCheckBox->setChecked(on);
    applyShowScores(*this);
}

ScoreControls AddScoreControls(
    QWidget *frame, QGridLayout *grid, int row, const ScoreFields &fields, const ScoreCaptions &captions)
{
    ScoreControls c;
    c.fields = fields;
    c.showScoresCheckBox = new QCheckBox(captions.showScores, frame);
    c.showScoresCheckBox->setObjectName(QStringLiteral("showScoresCheckBox"));
    c.showScoresCheckBox->setChecked(true);
    c.showScoresCheckBox->setToolTip(QStringLiteral(
        "Select this check box if you would like to display the scores as well as the keypad numbers"));
    c.chkUseWeightings = new QCheckBox(QStringLiteral("Show weighted scores"), frame);
    c.chkUseWeightings->setObjectName(QStringLiteral("chkUseWeightings"));
    grid->addWidget(c.showScoresCheckBox, row, 0);
    grid->addWidget(c.chkUseWeightings, row, 1);
    QObject::connect(c.showScoresCheckBox, &QCheckBox::toggled, frame, [c] { applyShowScores(c); });
    QObject::connect(c.chkUseWeightings, &QCheckBox::toggled, frame, [w = fields.useWeightings](bool on) {
        *w = on ? 1 : 0;
    });
    for (int i = 0; i < 2; ++i) {
        c.txt_addtext[i] = new QLineEdit(frame);
        c.txt_addtext[i]->setObjectName(QStringLiteral("txt_addtext_%1").arg(i));
        c.txt_addtext[i]->setAlignment(Qt::AlignCenter);
        grid->addWidget(new QLabel(captions.textToAdd.at(i), frame), row + 1, i);
        grid->addWidget(c.txt_addtext[i], row + 2, i);
        QObject::connect(c.txt_addtext[i], &QLineEdit::textChanged, frame, [t = fields.textToAdd[i]](const QString &text) {
            *t = text;
        });
    }
    return c;
}

void FinishControls::select(int index) const
{
    onFinish[index]->setChecked(true);
    applyFinish(*this, index);
}

FinishControls MakeFinishFrame(QWidget *parent, qint16 &onFinish)
{
    FinishControls c;
    c.field = &onFinish;
    c.frame = new QGroupBox(QStringLiteral("On finishing..."), parent);
    auto *layout = new QVBoxLayout(c.frame);
    const QStringList texts{
        QStringLiteral("Return to PowerPoint"), QStringLiteral("Return to PowerPoint and go to next slide")};
    for (int i = 0; i < 2; ++i) {
        c.onFinish[i] = new QRadioButton(texts.at(i), c.frame);
        c.onFinish[i]->setObjectName(QStringLiteral("onFinish_%1").arg(i));
        layout->addWidget(c.onFinish[i]);
    }
    c.onFinish[1]->setChecked(true);
    c.doOnFinishWarning = new QLabel(
        QStringLiteral("If last slide in show then select Tools, Options,  End with black slide, or don't use this option."),
        c.frame);
    c.doOnFinishWarning->setObjectName(QStringLiteral("doOnFinishWarning"));
    c.doOnFinishWarning->setWordWrap(true);
    layout->addWidget(c.doOnFinishWarning);
    for (int i = 0; i < 2; ++i)
        QObject::connect(c.onFinish[i], &QRadioButton::toggled, c.frame, [c, i](bool on) {
            if (on)
                applyFinish(c, i);
        });
    return c;
}

AutoStartControls MakeAutoStartFrame(QWidget *parent, bool &autoStart)
{
    AutoStartControls c;
    c.frame = new QGroupBox(QStringLiteral("Autostart"), parent);
    c.CheckAutoStart = new QCheckBox(QStringLiteral("Show results when slide displayed"), c.frame);
    c.CheckAutoStart->setObjectName(QStringLiteral("CheckAutoStart"));
    c.CheckAutoStart->setChecked(true);
    auto *note = new QLabel(QStringLiteral(
        "Note: The results will be displayed before any custom animations or other slide build-ups."), c.frame);
    note->setWordWrap(true);
    auto *layout = new QVBoxLayout(c.frame);
    layout->addWidget(c.CheckAutoStart);
    layout->addWidget(note);
    QObject::connect(c.CheckAutoStart, &QCheckBox::toggled, c.frame, [a = &autoStart](bool on) { *a = on; });
    return c;
}

}  // namespace tallix::setupforms
