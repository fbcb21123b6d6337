/*
 * Supplies the widget builders the tab classes share, the colour swatch, the helpers for radio
 * groups and font samples, and the class that joins the ten tabs into one. A builder creates a
 * control, puts it into the caller's layout and returns it; page then sets that layout on a
 * widget, which becomes the parent of the controls in it. PreferenceTabs passes build, fill and
 * read on to each tab in turn, with one PendingPreferences carrying the settings in and out.
 */
#include "rirare/prefs/forms/PreferenceTabs.h"

#include "rirare/prefs/forms/PreferenceTabParts.h"

#include "common/forms/ChooserPrompt.h"
#include "rirare/store/MatrixTitle.h"

#include <QSignalBlocker>

namespace tallix::rirare {

namespace prefparts {

// Without into, the box is placed nowhere and the caller must add it to a layout. This is the one
// builder here that accepts a null into.
QGroupBox *frame(const QString &caption, QLayout *into, QLayout *layout)
{
    auto *box = new QGroupBox(caption);
    box->setLayout(layout ? layout : new QVBoxLayout);
    if (into)
        into->addWidget(box);
    return box;
}

QCheckBox *check(const QString &caption, QLayout *into)
{
    auto *box = new QCheckBox(caption);
    into->addWidget(box);
    return box;
}

// The id is the caption's position, so selectedButton returns an index into captions. The layout
// takes care of the buttons, but the group needs owner to delete it.
QButtonGroup *options(const QStringList &captions, QLayout *into, QObject *owner)
{
    auto *group = new QButtonGroup(owner);
    for (int i = 0; i < captions.size(); ++i) {
        auto *button = new QRadioButton(captions[i]);
        group->addButton(button, i);
        into->addWidget(button);
    }
    return group;
}

QPushButton *button(const QString &caption, QLayout *into)
{
    auto *b = new QPushButton(caption);
    into->addWidget(b);
    return b;
}

QComboBox *combo(const QStringList &entries, QLayout *into)
{
    auto *c = new QComboBox;
    c->addItems(entries);
    into->addWidget(c);
    return c;
}

// A maxLength of 0 means no limit. Otherwise the width allows four digits more than the text: a
// maximum of 5 gives the width of nine zeros.
QLineEdit *line(QLayout *into, int maxLength)
{
    auto *edit = new QLineEdit;
    if (maxLength > 0) {
        edit->setMaxLength(maxLength);
        edit->setMaximumWidth(edit->fontMetrics().horizontalAdvance(QLatin1Char('0')) * (maxLength + 4));
    }
    into->addWidget(edit);
    return edit;
}

// The row is added only when into is a QBoxLayout; with a grid the swatch would not be placed.
ColourSwatch *swatch(const QString &caption, QLayout *into)
{
    auto *row = new QHBoxLayout;
    auto *s = new ColourSwatch;
    auto *label = new QLabel(caption);
    label->setBuddy(s);
    row->addWidget(s);
    row->addWidget(label);
    row->addStretch();
    if (auto *box = qobject_cast<QBoxLayout *>(into))
        box->addLayout(row);
    return s;
}

// The new tab goes to the end of tabs, so the order of calls decides the index. OptionsTab relies
// on this for its hidden page.
QWidget *page(QTabWidget *tabs, const QString &caption, QLayout *layout)
{
    auto *w = new QWidget;
    w->setLayout(layout);
    tabs->addTab(w, caption);
    return w;
}

QToolButton *fontSample(const QString &name)
{
    auto *sample = new QToolButton;
    sample->setText(QStringLiteral("abc"));
    sample->setAccessibleName(name);
    sample->setToolTip(QStringLiteral("Click to change font style"));
    return sample;
}

void hideControl(QWidget *w)
{
    w->setVisible(false);
}

void setChecked(QCheckBox *box, bool on)
{
    box->setChecked(on);
}

// A row of -1 leaves the list without a current row.
void setRow(QListWidget *list, int row)
{
    list->setCurrentRow(row);
}

// spec is written only after a font was chosen, so a cancelled dialog leaves it as it was. A size
// of 0 or less is not passed on, and the dialog starts from the default size.
bool pickFont(FontSpec &spec)
{
    QFont initial(spec.name);
    if (spec.size > 0)
        initial.setPointSizeF(spec.size);
    initial.setBold(spec.bold);
    initial.setItalic(spec.italic);
    const std::optional<QFont> chosen = chooserPrompt().font(initial);
    if (!chosen)
        return false;
    spec.name = chosen->family();
    spec.size = chosen->pointSizeF();
    spec.bold = chosen->bold();
    spec.italic = chosen->italic();
    return true;
}

QString ask(const QString &question, const QString &defaultText)
{
    return prompt().inputBox(question, kMatrixTitle, defaultText).value_or(QString());
}

// The blocker ends with the function, so later changes signal again. The old current row is lost,
// and handlers are not told.
void refill(QListWidget *list, const QStringList &texts)
{
    const QSignalBlocker block(list);
    list->clear();
    list->addItems(texts);
}

}  // namespace prefparts

ColourSwatch::ColourSwatch(QWidget *parent)
    : QToolButton(parent)
{
    setAutoRaise(false);
    setFixedSize(28, 20);
    setFocusPolicy(Qt::StrongFocus);
    // m_colour is 0 already, but the call is needed to set the first style sheet.
    setColour(0);
}

// Keeps the stored number as given and converts it only for display, so colour returns exactly
// what was set.
void ColourSwatch::setColour(qint32 colour)
{
    m_colour = colour;
    setStyleSheet(QStringLiteral("QToolButton { background-color: %1; border: 1px solid #404040; }")
                      .arg(colourOf(colour).name()));
}

int selectedButton(const QButtonGroup *group)
{
    return group->checkedId();
}

// An id that no button has, such as -1, clears the group. An exclusive group will not let its
// checked button be unchecked, so exclusivity is lifted for the loop and then put back.
void selectButton(QButtonGroup *group, int id)
{
    if (QAbstractButton *b = group->button(id)) {
        b->setChecked(true);
        return;
    }
    group->setExclusive(false);
    for (QAbstractButton *b : group->buttons())
        b->setChecked(false);
    group->setExclusive(true);
}

// The order of these calls is the order of the tabs on the strip. The class names are required:
// each base has its own build, and a plain build(tabs) would call this method again.
void PreferenceTabs::build(QTabWidget *tabs)
{
    SSTab1 = tabs;
    SSTab1->setUsesScrollButtons(false);  // every tab in sight: the window is as wide as its tabs
    AssessmentsTab::build(tabs);
    AverageBalanceTab::build(tabs);
    ScatterGraphTab::build(tabs);
    MatrixGraphTab::build(tabs);
    AutostartTab::build(tabs);
    SifterTab::build(tabs);
    OptionsTab::build(tabs);
    VotingTab::build(tabs);
    GeneralTab::build(tabs);
    ExternalDataTab::build(tabs);
}

// An empty name keeps the sample's present family, while the four style flags are always set.
void showFontSample(QWidget *sample, const FontSpec &spec)
{
    QFont f = sample->font();
    if (!spec.name.isEmpty())
        f.setFamily(spec.name);
    f.setBold(spec.bold);
    f.setItalic(spec.italic);
    f.setStrikeOut(spec.strikethrough);
    f.setUnderline(spec.underline);
    sample->setFont(f);
}

void PreferenceTabs::fill(const PendingPreferences &s)
{
    AssessmentsTab::fill(s);
    AverageBalanceTab::fill(s);
    ScatterGraphTab::fill(s);
    MatrixGraphTab::fill(s);
    AutostartTab::fill(s);
    SifterTab::fill(s);
    VotingTab::fill(s);
    GeneralTab::fill(s);
    ExternalDataTab::fill(s);
    OptionsTab::fill(s);
}

// Starts from a copy of base, so a field that no tab writes keeps its value. OptionsTab::read, for
// one, does not touch ownerTypeNames.
PendingPreferences PreferenceTabs::read(const PendingPreferences &base) const
{
    PendingPreferences s = base;
    AssessmentsTab::read(s);
    AverageBalanceTab::read(s);
    ScatterGraphTab::read(s);
    MatrixGraphTab::read(s);
    AutostartTab::read(s);
    SifterTab::read(s);
    VotingTab::read(s);
    GeneralTab::read(s);
    ExternalDataTab::read(s);
    OptionsTab::read(s);
    return s;
}

}  // namespace tallix::rirare
