/*
 * Builds the small controls the wizard's pages share and ties option buttons and font samples to
 * stored settings. optionGroup writes a choice straight into the setting it was given, while
 * editFont runs the font dialog, copies the answer into the stored font and ends in showSample to
 * repaint the button. Settings are passed by reference, so one given to optionGroup has to outlive
 * its buttons.
 */
#include "rirare/setup/forms/WizardControls.h"

#include "common/forms/ChooserPrompt.h"
#include "rirare/store/forms/StoredColour.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QLabel>
#include <QRadioButton>
#include <QToolButton>

namespace tallix::rirare::wizardparts {

QLabel *wrapped(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

QButtonGroup *optionGroup(const QStringList &captions, QBoxLayout *into, QWidget *parent, qint16 &setting)
{
    auto *group = new QButtonGroup(parent);
    for (int i = 0; i < captions.size(); ++i) {
        auto *button = new QRadioButton(captions[i], parent);
        group->addButton(button, i);
        into->addWidget(button);
    }
    // idToggled fires for the button going off as well as the one going on, so a move from 0 to 1
    // must store 1 and ignore the report for 0. No button is ticked here, so setting keeps its
    // value until one is selected.
    QObject::connect(group, &QButtonGroup::idToggled, parent, [&setting](int id, bool on) {
        if (on)
            setting = qint16(id);
    });
    return group;
}

QToolButton *fontSample(QWidget *parent)
{
    auto *sample = new QToolButton(parent);
    sample->setText(QStringLiteral("abc"));
    sample->setToolTip(QStringLiteral("Click to change font style"));
    sample->setAutoRaise(true);
    return sample;
}

void showSample(QToolButton *sample, const QString &fontName, qint32 colour)
{
    QFont f = sample->font();
    if (!fontName.isEmpty())
        f.setFamily(fontName);
    sample->setFont(f);
    QPalette palette = sample->palette();
    palette.setColor(QPalette::ButtonText, colourOf(colour));
    sample->setPalette(palette);
}

void editFont(FontSpec &target, QToolButton *sample, QWidget *owner, qint32 *colour)
{
    QFont font;
    font.setFamily(target.name);
    if (target.size > 0)
        font.setPointSizeF(target.size);
    font.setBold(target.bold);
    font.setItalic(target.italic);
    font.setStrikeOut(target.strikethrough);
    font.setUnderline(target.underline);
    const FontChoice opened{font, colourOf(colour ? *colour : target.colour)};
    const FontChoice chosen = chooserPrompt().fontDialog(opened, QString(), owner).value_or(opened);
    target.name = chosen.font.family();
    // pointSizeF is -1 for a font sized in pixels; the stored size is kept then.
    target.size = chosen.font.pointSizeF() > 0 ? chosen.font.pointSizeF() : target.size;
    target.bold = chosen.font.bold();
    target.italic = chosen.font.italic();
    target.strikethrough = chosen.font.strikeOut();
    target.underline = chosen.font.underline();
    target.colour = storedColour(chosen.colour);
    if (colour)
        *colour = target.colour;
    showSample(sample, target.name, target.colour);
}

void msg(const QString &text, Msg style, const QString &title)
{
    prompt().msgBox(text, style, title);
}

}  // namespace tallix::rirare::wizardparts
