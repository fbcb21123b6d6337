#include "rirare/prefs/forms/PreferenceTabs.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace tallix::rirare {

namespace {

QGroupBox *frame(const QString &caption, QLayout *into, QLayout *layout = nullptr)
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

QLineEdit *line(QLayout *into, int maxLength = 0)
{
    auto *edit = new QLineEdit;
    if (maxLength > 0) {
        edit->setMaxLength(maxLength);
        edit->setMaximumWidth(edit->fontMetrics().horizontalAdvance(QLatin1Char('0')) * (maxLength + 4));
    }
    into->addWidget(edit);
    return edit;
}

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

QWidget *page(QTabWidget *tabs, const QString &caption, QLayout *layout)
{
    auto *w = new QWidget;
    w->setLayout(layout);
    tabs->addTab(w, caption);
    return w;
}

// A bordered "abc" that shows a font's face and style; a click changes the font.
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

void setRow(QListWidget *list, int row)
{
    list->setCurrentRow(row);
}

}  // namespace

ColourSwatch::ColourSwatch(QWidget *parent)
    : QToolButton(parent)
{
    setAutoRaise(false);
    setFixedSize(28, 20);
    setFocusPolicy(Qt::StrongFocus);
    setColour(0);
}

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

void PreferenceTabs::build(QTabWidget *tabs)
{
    SSTab1 = tabs;
    SSTab1->setUsesScrollButtons(false);  // every tab in sight: the window is as wide as its tabs
    QObject *owner = tabs;

    // 0 Assessments.
    {
        auto *grid = new QGridLayout;
        auto *voteLayout = new QVBoxLayout;
        auto *voteFrame = new QGroupBox(QStringLiteral("Vote on assessments..."));
        voteFrame->setLayout(voteLayout);
        listVotingOrder = new QListWidget;
        voteLayout->addWidget(listVotingOrder);
        auto *voteButtons = new QHBoxLayout;
        voteLayout->addLayout(voteButtons);
        Command29 = button(QStringLiteral("Weightings"), voteButtons);
        Cmd_NextWorkshop = button(QStringLiteral("Next w'shop"), voteButtons);
        Command30 = button(QStringLiteral("MultiPlot"), voteButtons);
        Command5 = button(QStringLiteral("Graph properties"), voteButtons);
        Command5->hide();
        grid->addWidget(voteFrame, 0, 0, 2, 1);

        auto *messageFrame = new QGroupBox(QStringLiteral("End of voting messages..."));
        messageFrame->setLayout(new QVBoxLayout);
        listVotingMessages = new QListWidget;
        listVotingMessages->setToolTip(QStringLiteral("F2 edits the selected message"));
        messageFrame->layout()->addWidget(listVotingMessages);
        grid->addWidget(messageFrame, 0, 1, 2, 1);

        auto *right = new QVBoxLayout;
        auto *circles = new QGridLayout;
        auto *circleFrame = new QGroupBox(QStringLiteral("Circles of influence..."));
        circleFrame->setLayout(circles);
        for (int c = 0; c < 2; ++c) {
            ComboListCircleOf[size_t(c)] = new QComboBox;
            ComboListCircleOf[size_t(c)]->setAccessibleName(
                c == 0 ? QStringLiteral("1st circle of influence") : QStringLiteral("2nd circle of influence"));
            Cmd_CoISettings[size_t(c)] = new QPushButton(QStringLiteral("Settings"));
            CheckuseCofIList[size_t(c)] = new QCheckBox(c == 0 ? QStringLiteral("Enable 1st") : QStringLiteral("Enable 2nd"));
            circles->addWidget(ComboListCircleOf[size_t(c)], c, 0);
            circles->addWidget(Cmd_CoISettings[size_t(c)], c, 1);
            circles->addWidget(CheckuseCofIList[size_t(c)], c, 2);
            hideControl(CheckuseCofIList[size_t(c)]);
        }
        right->addWidget(circleFrame);
        auto *bandLayout = new QHBoxLayout;
        frame(QStringLiteral("Colour banding"), right, bandLayout);
        auto *bandOptions = new QVBoxLayout;
        bandLayout->addLayout(bandOptions);
        OptionRAGSeverity = options({QStringLiteral("3 colour (RAG'ing)"), QStringLiteral("4 colour")}, bandOptions, owner);
        Command8 = button(QStringLiteral("Set"), bandLayout);
        right->addStretch();
        grid->addLayout(right, 0, 2, 2, 1);
        grid->setColumnStretch(0, 3);
        grid->setColumnStretch(1, 3);
        page(tabs, QStringLiteral("Assessments"), grid);
    }

    // 1 Average/Balance.
    {
        auto *grid = new QGridLayout;
        auto *left = new QVBoxLayout;
        auto *display = new QVBoxLayout;
        frame(QStringLiteral("Display graph..."), left, display);
        averageDisplayOption = options({QStringLiteral("Hi->Lo"), QStringLiteral("Lo->Hi"), QStringLiteral("Alphabetic")}, display, owner);
        auto *bars = new QVBoxLayout;
        frame(QStringLiteral("Bars"), left, bars);
        Label3 = new QLabel;
        bars->addWidget(Label3);
        auto *countRow = new QHBoxLayout;
        bars->addLayout(countRow);
        runByAverageBarCount = line(countRow, 3);
        Label3->setBuddy(runByAverageBarCount);
        Command9 = button(QStringLiteral("Show all"), countRow);
        countRow->addStretch();
        auto *style = new QVBoxLayout;
        frame(QStringLiteral("Style"), bars, style);
        checkOverrideRagging = check(QStringLiteral("Override RAG'ing"), style);
        runByAverageGraphBarColour = swatch(QStringLiteral("Colour"), style);
        chk_avgradient = check(QStringLiteral("Gradient Fill"), style);
        auto *gradientRow = new QHBoxLayout;
        style->addLayout(gradientRow);
        GradientFillStartColour = new ColourSwatch;
        lbl_gradient = new QLabel(QStringLiteral("\u2192"));
        gradientRow->addWidget(GradientFillStartColour);
        gradientRow->addWidget(lbl_gradient);
        gradientRow->addStretch();
        opt_avbarstyle = options({QStringLiteral("2D Column"), QStringLiteral("2D Pyramid"), QStringLiteral("3D Column"),
                                     QStringLiteral("3D Pyramid"), QStringLiteral("3D Cylinder")},
            style, owner);
        grid->addLayout(left, 0, 0, 3, 1);

        auto *after = new QGridLayout;
        auto *afterFrame = new QGroupBox(QStringLiteral("Display average graph..."));
        afterFrame->setLayout(after);
        after->addWidget(new QLabel(QStringLiteral("At end of list after...")), 0, 0, 1, 2);
        for (int i = 0; i < 9; ++i) {
            runByShowAverages[size_t(i)] = new QCheckBox(QStringLiteral("Assessment %1").arg(i + 1));
            after->addWidget(runByShowAverages[size_t(i)], 1 + i % 5, i / 5);
        }
        runByShowAverages[9] = new QCheckBox(QStringLiteral("Show multiplot at end"));
        after->addWidget(runByShowAverages[9], 6, 0, 1, 2);
        runByShowAveragesEnd = new QCheckBox(QStringLiteral("Show at end of voting for ALL assessments"));
        after->addWidget(runByShowAveragesEnd, 7, 0, 1, 2);
        grid->addWidget(afterFrame, 0, 1);

        auto *cutterRow = new QHBoxLayout;
        auto *cutterFrame = new QGroupBox;
        cutterFrame->setLayout(cutterRow);
        theCutter = new ColourSwatch;
        auto *cutterLabel = new QLabel(QStringLiteral("List reduction marker colour"));
        cutterLabel->setBuddy(theCutter);
        cutterRow->addWidget(cutterLabel);
        cutterRow->addWidget(theCutter);
        cutterRow->addStretch();
        grid->addWidget(cutterFrame, 1, 1);

        auto *stats = new QGridLayout;
        auto *statsFrame = new QGroupBox(QStringLiteral("Statistics"));
        statsFrame->setLayout(stats);
        CheckAverageScoreIndicator = new QCheckBox(QStringLiteral("On/off"));
        stats->addWidget(CheckAverageScoreIndicator, 0, 0, 1, 2);
        opt_StatsBoxPosition = new QButtonGroup(owner);
        const QStringList corners{QStringLiteral("Top Left"), QStringLiteral("Top Right"), QStringLiteral("Bottom Left"),
            QStringLiteral("Bottom Right")};
        for (int i = 0; i < 4; ++i) {
            auto *b = new QRadioButton(corners[i]);
            b->setEnabled(false);
            opt_StatsBoxPosition->addButton(b, i);
            stats->addWidget(b, 1 + i / 2, i % 2);
        }
        grid->addWidget(statsFrame, 2, 1);
        page(tabs, QStringLiteral("Average/Balance "), grid);
    }

    // 2 Scatter graph.
    {
        auto *v = new QVBoxLayout;
        auto *display = new QVBoxLayout;
        frame(QStringLiteral("Display..."), v, display);
        runByShowScatter = check(QStringLiteral("Scatter graph after each pair of assessment votes"), display);
        runByShowScatterOption = options({QStringLiteral("Most recent 2 assessments (1 pair) excluding C of I"),
                                             QStringLiteral("Cumulative assessments     (Multi pair)  excluding C of I")},
            display, owner);
        auto *points = new QHBoxLayout;
        frame(QStringLiteral("Vote plot points"), v, points);
        auto *size = new QVBoxLayout;
        frame(QStringLiteral("Size"), points, size);
        blobSizeOption = options({QStringLiteral("Small"), QStringLiteral("Medium"), QStringLiteral("Large")}, size, owner);
        ComboBlob = combo({}, size);
        ComboBlob->setAccessibleName(QStringLiteral("Shape"));
        auto *show = new QVBoxLayout;
        frame(QStringLiteral("Display"), points, show);
        blobShowHide = options({QStringLiteral("Show"), QStringLiteral("Hide")}, show, owner);
        v->addStretch();
        page(tabs, QStringLiteral("Scatter Graph"), v);
    }

    // 3 Matrix graph.
    {
        auto *grid = new QGridLayout;
        auto *left = new QVBoxLayout;
        auto *accuracy = new QHBoxLayout;
        frame(QStringLiteral("Plotting accuracy"), left, accuracy);
        optionPlottingAccuracy = options({QStringLiteral("Precise"), QStringLiteral("Snap")}, accuracy, owner);
        auto *navigation = new QHBoxLayout;
        frame(QStringLiteral("Rirare item navigation"), left, navigation);
        OptionRirareItemNavigation = options({QStringLiteral("Show single plot"), QStringLiteral("Go to scatter")}, navigation, owner);
        auto *reorder = new QVBoxLayout;
        frame(QStringLiteral("On return to list editor"), left, reorder);
        CheckReOrder = check(QStringLiteral("Reorder list averages"), reorder);
        auto *reorderOptions = new QHBoxLayout;
        FrameReOrder = frame(QString(), reorder, reorderOptions);
        OptionReOrder = options({QStringLiteral("Alphabetic"), QStringLiteral("Ascending"), QStringLiteral("Descending")},
            reorderOptions, owner);
        ComboReOrder = combo({}, reorderOptions);
        ComboReOrder->setAccessibleName(QStringLiteral("Reorder by"));
        left->addStretch();
        grid->addLayout(left, 0, 0);

        auto *pairs = new QVBoxLayout;
        grid->addWidget(frame(QStringLiteral("Rirare averages display settings"), nullptr, pairs), 0, 1);
        optionAveragePairing = new QButtonGroup(owner);
        const QStringList pairCaptions{QStringLiteral("1 pair of averages"), QStringLiteral("2 pairs of averages"),
            QStringLiteral("3 pairs of averages"), QStringLiteral("4 pairs of averages")};
        const QStringList lineCaptions{QStringLiteral("Draw line, 1st -> 2nd"), QStringLiteral("Draw line, 2nd -> 3rd"),
            QStringLiteral("Draw line, 3rd -> 4th")};
        for (int k = 0; k < 4; ++k) {
            auto *row = new QWidget;
            auto *rowLayout = new QHBoxLayout(row);
            rowLayout->setContentsMargins(0, 0, 0, 0);
            checkBlobColor[size_t(k)] = new ColourSwatch;
            checkBlobColor[size_t(k)]->setAccessibleName(QStringLiteral("Plot colour of pair %1").arg(k + 1));
            rowLayout->addWidget(checkBlobColor[size_t(k)]);
            auto *option = new QRadioButton(pairCaptions[k]);
            optionAveragePairing->addButton(option, k);
            rowLayout->addWidget(option);
            if (k > 0) {
                checkDrawLine[size_t(k - 1)] = new QCheckBox(lineCaptions[k - 1]);
                checkDrawLineColor[size_t(k - 1)] = new ColourSwatch;
                checkDrawLineColor[size_t(k - 1)]->setAccessibleName(lineCaptions[k - 1]);
                rowLayout->addWidget(checkDrawLine[size_t(k - 1)]);
                rowLayout->addWidget(checkDrawLineColor[size_t(k - 1)]);
            }
            rowLayout->addStretch();
            Frame20[size_t(k)] = row;
            pairs->addWidget(row);
        }
        auto *overlap = new QHBoxLayout;
        frame(QStringLiteral("Overlap Legend"), pairs, overlap);
        chk_OverlapLegend = check(QStringLiteral("Auto Display"), overlap);
        pairs->addStretch();

        auto *buttons = new QHBoxLayout;
        Command10 = button(QStringLiteral("Display matrix graph"), buttons);
        Command28 = button(QStringLiteral("Pair plotting"), buttons);
        Command2 = button(QStringLiteral("Overlays"), buttons);
        Command38 = button(QStringLiteral("Background"), buttons);
        Command4 = button(QStringLiteral("Layout"), buttons);
        Command4->hide();
        buttons->addStretch();
        grid->addLayout(buttons, 1, 0, 1, 2);
        page(tabs, QStringLiteral("Rirare Graph"), grid);
    }

    // 4 Autostart.
    {
        auto *grid = new QGridLayout;
        auto *left = new QVBoxLayout;
        auto *runBy = new QVBoxLayout;
        frame(QStringLiteral("Run by..."), left, runBy);
        runByOption = options({QStringLiteral("Item list"), QStringLiteral("Assessment")}, runBy, owner);
        runByOption->button(0)->setToolTip(
            QStringLiteral("Vote on assessment 1 for each item in the list followed by assessment 2 for each item"));
        runByOption->button(1)->setToolTip(QStringLiteral("Vote on assessment 1 and assessment 2 for the first item in "
                                                          "the list, assessment 1 & assessment 2 for the second item in "
                                                          "the list etc"));
        auto *categoryLayout = new QVBoxLayout;
        QGroupBox *frame33 = frame(QString(), runBy, categoryLayout);
        CheckrunByCategory = check(QStringLiteral("Run event by categories"), categoryLayout);
        button(QStringLiteral("Behaviours"), categoryLayout);
        hideControl(frame33);
        auto *finish = new QVBoxLayout;
        frame(QStringLiteral("On finishing..."), left, finish);
        onFinish = options({QStringLiteral("Return to PowerPoint"), QStringLiteral("Return to PowerPoint and go to next slide")},
            finish, owner);
        doOnFinishWarning = new QLabel(QStringLiteral(
            "If last slide in show then select Tools, Options,  End with black slide, or don't use this option."));
        doOnFinishWarning->setWordWrap(true);
        finish->addWidget(doOnFinishWarning);
        CheckAutoSave = check(QStringLiteral("Save process on start"), left);
        left->addStretch();
        grid->addLayout(left, 0, 0);

        auto *display = new QVBoxLayout;
        auto *displayFrame = frame(QStringLiteral("Display..."), nullptr, display);
        grid->addWidget(displayFrame, 0, 1);
        runByShowListTitle = check(QStringLiteral("List title at start"), display);
        runByShowListBeforePolling = check(QStringLiteral("List before polling"), display);
        runByShowBarGraph = check(QStringLiteral("Display Distribution Graph after each vote"), display);
        CheckShowListItemIdentifier = check(QStringLiteral("Show list item identifier"), display);
        resultsTable[0] = check(QStringLiteral("Show results table after each item"), display);
        resultsTable[1] = check(QStringLiteral("Show average result"), display);
        resultsTable[2] = check(QStringLiteral("Show individual votes"), display);
        resultsTable[3] = check(QStringLiteral("Colour cells using chart colours"), display);
        runByShowSelectedBeforePolling = check(QStringLiteral("Show selected voting items before polling"), display);
        runByVoteItemsLeft = check(QStringLiteral("List items yet to vote"), display);
        hideControl(runByShowSelectedBeforePolling);
        hideControl(runByVoteItemsLeft);
        display->addStretch();
        page(tabs, QStringLiteral("Autostart"), grid);
    }

    // 5 Sifter/Sorter.
    {
        auto *v = new QVBoxLayout;
        auto *title = new QVBoxLayout;
        frame(QStringLiteral("Title"), v, title);
        sifterTitleText = line(title);
        sifterTitleText->setAccessibleName(QStringLiteral("Title"));
        auto *opts = new QGridLayout;
        auto *optsFrame = new QGroupBox(QStringLiteral("Options"));
        optsFrame->setLayout(opts);
        v->addWidget(optsFrame);
        const QStringList optionCaptions{QStringLiteral("Include option text"), QStringLiteral("Exclude option text")};
        for (int i = 0; i < 2; ++i) {
            auto *keys = new QComboBox;
            keys->addItems(i == 0 ? QStringList{QStringLiteral("1"), QStringLiteral("A")}
                                  : QStringList{QStringLiteral("2"), QStringLiteral("B")});
            Combo1[size_t(i)] = keys;
            sifterOptionText[size_t(i)] = new QLineEdit;
            sifterOptionText[size_t(i)]->setAccessibleName(optionCaptions[i]);
            sifterOptionText[size_t(i)]->setPlaceholderText(optionCaptions[i]);
            Combo2[size_t(i)] = new QComboBox;
            Combo2[size_t(i)]->addItems({QStringLiteral("Left"), QStringLiteral("Right"), QStringLiteral("Top"),
                QStringLiteral("Bottom"), QStringLiteral("Centre")});
            opts->addWidget(keys, i, 0);
            opts->addWidget(sifterOptionText[size_t(i)], i, 1);
            opts->addWidget(Combo2[size_t(i)], i, 2);
        }
        auto *switches = new QVBoxLayout;
        frame(QString(), v, switches);
        sifterCheck[0] = check(QStringLiteral("Display list after sifting"), switches);
        sifterCheck[1] = check(QStringLiteral("Show graph after each vote"), switches);
        sifterCheck[2] = check(QStringLiteral("Use Autostart to execute sifter process"), switches);
        hideControl(sifterCheck[0]);
        auto *graphic = new QHBoxLayout;
        frame(QStringLiteral("Graphic"), v, graphic);
        ComboSifter = combo(sifterGraphics(), graphic);
        ComboSifter->setAccessibleName(QStringLiteral("Graphic"));
        for (int i = 0; i < 2; ++i) {
            imagesifter[size_t(i)] = new QLabel;
            imagesifter[size_t(i)]->setFixedSize(64, 64);
            imagesifter[size_t(i)]->setAccessibleName(i == 0 ? QStringLiteral("First option picture")
                                                             : QStringLiteral("Second option picture"));
            graphic->addWidget(imagesifter[size_t(i)]);
        }
        graphic->addStretch();
        v->addStretch();
        page(tabs, QStringLiteral("Sifter/Sorter"), v);
    }

    // 6 Options.
    {
        auto *v = new QVBoxLayout;
        SSTab2 = new QTabWidget;
        v->addWidget(SSTab2);
        // Two lists side by side, each with its Add, Delete and Edit buttons underneath.
        const auto listPair = [](const QString &leftCaption, const QString &rightCaption, QListWidget *&left,
                                  QListWidget *&right, std::array<QPushButton *, 3> &leftButtons,
                                  std::array<QPushButton *, 3> &rightButtons, QGridLayout *grid) {
            const auto column = [grid](int col, const QString &caption, QListWidget *&list,
                                    std::array<QPushButton *, 3> &buttons) {
                auto *label = new QLabel(caption);
                list = new QListWidget;
                list->setAccessibleName(QString(caption).remove(QLatin1Char(':')));
                label->setBuddy(list);
                grid->addWidget(label, 0, col);
                grid->addWidget(list, 1, col);
                auto *row = new QHBoxLayout;
                buttons = {button(QStringLiteral("Add"), row), button(QStringLiteral("Delete"), row),
                    button(QStringLiteral("Edit"), row)};
                grid->addLayout(row, 2, col);
            };
            column(0, leftCaption, left, leftButtons);
            column(1, rightCaption, right, rightButtons);
        };
        auto *owners = new QGridLayout;
        listPair(QStringLiteral("Type of owner:"), QStringLiteral("Define owner:"), List2, List1, ownerTypeButtons,
            ownerButtons, owners);
        auto *ownerRow = new QHBoxLayout;
        chk_OwnerEnabled = check(QStringLiteral("Display Owner"), ownerRow);
        ownerRow->addStretch();
        Command27 = button(QStringLiteral("Populate to all types"), ownerRow);
        owners->addLayout(ownerRow, 3, 0, 1, 2);
        page(SSTab2, QStringLiteral("Owner         "), owners);
        auto *sublists = new QGridLayout;
        listPair(QStringLiteral("Define sublist name:"), QStringLiteral("Defined sublist members:"), List3, List4,
            sublistButtons, memberButtons, sublists);
        auto *sublistRow = new QHBoxLayout;
        chk_SublistEnabled = check(QStringLiteral("Display Sublist"), sublistRow);
        sublistRow->addStretch();
        sublists->addLayout(sublistRow, 3, 0, 1, 2);
        page(SSTab2, QStringLiteral("Sublist           "), sublists);

        auto *editor = new QGridLayout;
        auto *captionFrame = new QGroupBox(QStringLiteral("Caption"));
        auto *captions = new QGridLayout(captionFrame);
        opt_short = new QButtonGroup(owner);
        opt_zoom = new QButtonGroup(owner);
        captions->addWidget(new QLabel(QStringLiteral("Use Text Box")), 0, 1);
        captions->addWidget(new QLabel(QStringLiteral("Use As Short Name")), 0, 2);
        captions->addWidget(new QLabel(QStringLiteral("Default Zoom")), 0, 3);
        for (int b = 0; b < 6; ++b) {
            boxCaption[size_t(b)] = new QLineEdit;
            boxCaption[size_t(b)]->setAccessibleName(QStringLiteral("Caption of box %1").arg(b + 1));
            CheckUseBox[size_t(b)] = new QCheckBox;
            CheckUseBox[size_t(b)]->setAccessibleName(QStringLiteral("Use box %1").arg(b + 1));
            auto *shortName = new QRadioButton;
            shortName->setAccessibleName(QStringLiteral("Box %1 as short name").arg(b + 1));
            auto *zoom = new QRadioButton;
            zoom->setAccessibleName(QStringLiteral("Zoom box %1").arg(b + 1));
            opt_short->addButton(shortName, b);
            opt_zoom->addButton(zoom, b);
            captions->addWidget(boxCaption[size_t(b)], b + 1, 0);
            captions->addWidget(CheckUseBox[size_t(b)], b + 1, 1, Qt::AlignCenter);
            captions->addWidget(shortName, b + 1, 2, Qt::AlignCenter);
            captions->addWidget(zoom, b + 1, 3, Qt::AlignCenter);
        }
        CheckUseBox[0]->setChecked(true);
        CheckUseBox[0]->setEnabled(false);
        editor->addWidget(captionFrame, 0, 0);
        chk_shortTextAuto = new QCheckBox(QStringLiteral("Auto Display Short Name"));
        editor->addWidget(chk_shortTextAuto, 1, 0);
        editor->setRowStretch(2, 1);
        page(SSTab2, QStringLiteral("List item editor"), editor);

        auto *lookUps = new QGridLayout;
        auto *pairFrame = new QGroupBox;
        auto *pairs = new QGridLayout(pairFrame);
        const auto lookUpColumn = [pairs](int col, const QString &caption, QComboBox *&box) {
            auto *label = new QLabel(caption);
            box = new QComboBox;
            box->setAccessibleName(caption);
            box->setMinimumContentsLength(16);
            label->setBuddy(box);
            pairs->addWidget(label, 0, col);
            pairs->addWidget(box, 1, col);
        };
        lookUpColumn(0, QStringLiteral("Look up name"), comboLookUpName);
        lookUpColumn(1, QStringLiteral("Look up text"), comboLookUpText);
        auto *nameButtons = new QHBoxLayout;
        Command33 = button(QStringLiteral("Add"), nameButtons);
        Command34 = button(QStringLiteral("Delete"), nameButtons);
        Command35 = button(QStringLiteral("Edit"), nameButtons);
        pairs->addLayout(nameButtons, 2, 0);
        auto *textButtons = new QHBoxLayout;
        Command36 = button(QStringLiteral("Edit"), textButtons);
        textButtons->addStretch();
        pairs->addLayout(textButtons, 2, 1);
        lookUps->addWidget(pairFrame, 0, 0);
        listLookup = new QListWidget;
        listLookup->setAccessibleName(QStringLiteral("Look ups"));
        lookUps->addWidget(listLookup, 1, 0);
        page(SSTab2, QStringLiteral("Look ups"), lookUps);

        auto *custom = new QVBoxLayout;
        auto *filter = new QVBoxLayout;
        frame(QStringLiteral("Upper subgroup filter"), custom, filter);
        CheckFilter = check(QStringLiteral("Subgroup filter"), filter);
        lst_SubgroupFilter = new QListWidget;
        filter->addWidget(lst_SubgroupFilter);
        page(SSTab2, QStringLiteral("Custom"), custom);
        SSTab2->setTabVisible(4, false);
        page(tabs, QStringLiteral("Options"), v);
    }

    // 7 Voting.
    {
        auto *grid = new QGridLayout;
        auto *left = new QVBoxLayout;
        auto *graphAs = new QVBoxLayout;
        frame(QStringLiteral("Show graph as..."), left, graphAs);
        graphPercentOrNumber = options({QStringLiteral("Percentages"), QStringLiteral("Numbers"), QStringLiteral("Both")}, graphAs, owner);
        auto *scale = new QVBoxLayout;
        frame(QStringLiteral("Graph Scale"), left, scale);
        OptionScatterScale = new QButtonGroup(owner);
        auto *full = new QRadioButton(QStringLiteral("Show in full"));
        auto *abbreviate = new QRadioButton(QStringLiteral("Abbreviate to"));
        auto *numbers = new QRadioButton(QStringLiteral("Use numbers"));
        OptionScatterScale->addButton(full, 0);
        OptionScatterScale->addButton(abbreviate, 1);
        OptionScatterScale->addButton(numbers, 2);
        scale->addWidget(full);
        auto *abbreviateRow = new QHBoxLayout;
        abbreviateRow->addWidget(abbreviate);
        TextScatterScaleAbbreviate = line(abbreviateRow, 3);
        TextScatterScaleAbbreviate->setAccessibleName(QStringLiteral("Letters"));
        abbreviateRow->addWidget(new QLabel(QStringLiteral("letters")));
        abbreviateRow->addStretch();
        scale->addLayout(abbreviateRow);
        scale->addWidget(numbers);
        left->addStretch();
        grid->addLayout(left, 0, 0);

        auto *right = new QVBoxLayout;
        auto *source = new QVBoxLayout;
        frame(QStringLiteral("When displaying results use..."), right, source);
        CheckUseLivePostal = options({QStringLiteral("Live votes only"), QStringLiteral("Postal votes only"),
                                         QStringLiteral("Live and postal votes")},
            source, owner);
        auto *voting = new QVBoxLayout;
        frame(QStringLiteral("Voting"), right, voting);
        opt_abstain = check(QStringLiteral("Use 0 for Abstain"), voting);
        auto *startRow = new QHBoxLayout;
        voting->addLayout(startRow);
        startFromOptionButton = options({QStringLiteral("0"), QStringLiteral("1")}, startRow, owner);
        for (QAbstractButton *b : startFromOptionButton->buttons())
            hideControl(b);
        runningOrderTrapMouse = check(QStringLiteral("Trap mouse"), voting);
        hideControl(runningOrderTrapMouse);
        auto *sound = new QVBoxLayout;
        frame(QStringLiteral("Sound"), right, sound);
        chk_EndOfVoteSound = check(QStringLiteral("Play End Of Vote Sound"), sound);
        auto *soundRow = new QHBoxLayout;
        sound->addLayout(soundRow);
        txt_EndOfVoteSound = line(soundRow);
        txt_EndOfVoteSound->setAccessibleName(QStringLiteral("End of vote sound file"));
        cmd_EndOfVoteSoundBrowse = button(QStringLiteral("Browse"), soundRow);
        WMP = new QToolButton;
        WMP->setText(QStringLiteral("Play"));
        WMP->setAccessibleName(QStringLiteral("Play the sound"));
        WMP->setCheckable(true);
        WMP->hide();
        soundRow->addWidget(WMP);
        txt_EndOfVoteSound->setEnabled(false);
        cmd_EndOfVoteSoundBrowse->setEnabled(false);
        right->addStretch();
        grid->addLayout(right, 0, 1);
        page(tabs, QStringLiteral("Voting"), grid);
    }

    // 8 General.
    {
        auto *grid = new QGridLayout;
        auto *display = new QGridLayout;
        auto *displayFrame = new QGroupBox(QStringLiteral("Display Options"));
        displayFrame->setLayout(display);
        runByGraphLabel = fontSample(QStringLiteral("Label font"));
        runByGraphLabelColour = new ColourSwatch;
        runByGraphMessageColour = new ColourSwatch;
        runByItemPlotLabel = fontSample(QStringLiteral("Item plot font"));
        runByGraphGridColour = new ColourSwatch;
        const auto addRow = [&](int row, const QString &caption, QWidget *a, QWidget *b) {
            auto *label = new QLabel(caption);
            label->setBuddy(b ? b : a);
            display->addWidget(label, row, 0);
            display->addWidget(a, row, 1);
            if (b)
                display->addWidget(b, row, 2);
        };
        addRow(0, QStringLiteral("Label"), runByGraphLabel, runByGraphLabelColour);
        addRow(1, QStringLiteral("Message"), runByGraphMessageColour, nullptr);
        addRow(2, QStringLiteral("Item plot"), runByItemPlotLabel, nullptr);
        addRow(3, QStringLiteral("Graph grid"), runByGraphGridColour, nullptr);
        ComboTextZoom = new QComboBox;
        ComboTextZoom->addItems(textZoomSteps());
        ComboTextZoomSelect = new QComboBox;
        ComboTextZoomSelect->addItems({QStringLiteral("Item"), QStringLiteral("Assessment"), QStringLiteral("Options"),
            QStringLiteral("Autostart list"), QStringLiteral("Sifter item")});
        hideControl(ComboTextZoom);
        hideControl(ComboTextZoomSelect);
        grid->addWidget(displayFrame, 0, 0);

        auto *capture = new QVBoxLayout;
        auto *captureFrame = frame(QStringLiteral("Print manager graph auto-store"), nullptr, capture);
        grid->addWidget(captureFrame, 1, 0);
        const QStringList kinds{QStringLiteral("Sifter/Balance"), QStringLiteral("Distribution"), QStringLiteral("Average"),
            QStringLiteral("Scatter"), QStringLiteral("Rirare")};
        for (int i = 0; i < 5; ++i)
            CheckAutoCapture[size_t(i)] = check(kinds[i], capture);
        // The full-screen background: its colours (Picture1) or its picture (Img_bgnd).
        auto *background = new QHBoxLayout;
        grid->addWidget(frame(QStringLiteral("Background"), nullptr, background), 2, 0);
        for (QToolButton **preview : {&Picture1, &Img_bgnd}) {
            *preview = new QToolButton;
            (*preview)->setAccessibleName(QStringLiteral("Background"));
            (*preview)->setToolTip(QStringLiteral("Click to change the background"));
            (*preview)->setFixedSize(168, 98);
            (*preview)->setIconSize(QSize(160, 90));
            (*preview)->setAutoRaise(true);
            background->addWidget(*preview);
        }
        Img_bgnd->hide();
        background->addStretch();

        auto *right = new QVBoxLayout;
        auto *popup = new QHBoxLayout;
        frame(QStringLiteral("List popup"), right, popup);
        ComboListPopup = combo({QStringLiteral("Bottom centre"), QStringLiteral("Top centre")}, popup);
        ComboListPopup->setAccessibleName(QStringLiteral("List popup position"));
        OptionListPopup = options({QStringLiteral("Auto hide"), QStringLiteral("Always on")}, popup, owner);
        auto *close = new QVBoxLayout;
        frame(QStringLiteral("Close options"), right, close);
        OptionSave = options({QStringLiteral("Prompt to save when closing"), QStringLiteral("Save automatically when closing")},
            close, owner);
        auto *buttonsLayout = new QHBoxLayout;
        frame(QStringLiteral("Buttons"), right, buttonsLayout);
        OptionButtons = options({QStringLiteral("Auto hide"), QStringLiteral("Always on")}, buttonsLayout, owner);
        auto *spell = new QHBoxLayout;
        frame(QStringLiteral("Spell check language"), right, spell);
        comboSpellCheckLang = combo(spellCheckLanguages(), spell);
        comboSpellCheckLang->setAccessibleName(QStringLiteral("Spell check language"));
        right->addStretch();
        grid->addLayout(right, 0, 1, 2, 1);
        page(tabs, QStringLiteral("General"), grid);
    }

    // 9 External data.
    {
        auto *grid = new QGridLayout;
        List5 = new QListWidget;
        List5->setAccessibleName(QStringLiteral("Items"));
        List6 = new QListWidget;
        List6->setAccessibleName(QStringLiteral("Assessments"));
        grid->addWidget(List5, 0, 0, 3, 1);
        grid->addWidget(List6, 0, 1, 3, 1);
        auto *data = new QHBoxLayout;
        Frame44 = frame(QStringLiteral("Data"), nullptr, data);
        QGroupBox *dataFrame = Frame44;
        grid->addWidget(dataFrame, 0, 2);
        Text5 = line(data, 4);
        Text5->setAlignment(Qt::AlignCenter);
        Text5->setText(QStringLiteral("-"));
        Text5->setAccessibleName(QStringLiteral("Value"));
        Command31 = button(QStringLiteral("Reset"), data);
        auto *settings = new QVBoxLayout;
        auto *settingsFrame = frame(QStringLiteral("Settings"), nullptr, settings);
        grid->addWidget(settingsFrame, 1, 2);
        settings->addWidget(new QLabel(QStringLiteral("Show as")));
        checkBenchmark = options({QStringLiteral("Dot/line graph"), QStringLiteral("Horizontal line")}, settings, owner);
        auto *textRow = new QHBoxLayout;
        settings->addLayout(textRow);
        auto *textLabel = new QLabel(QStringLiteral("Text"));
        textRow->addWidget(textLabel);
        textBenchmark = line(textRow);
        textLabel->setBuddy(textBenchmark);
        frameBenchMarkTextColour = new ColourSwatch;
        frameBenchMarkTextColour->setAccessibleName(QStringLiteral("Text colour"));
        textRow->addWidget(frameBenchMarkTextColour);
        checkBenchMarkTextColourDefault = check(QStringLiteral("White b'ground"), settings);
        frameBenchMarkDotColour = swatch(QStringLiteral("Dots"), settings);
        frameBenchMarkLineColour = swatch(QStringLiteral("Lines"), settings);
        CheckDisplayBenchmarks = new QCheckBox(QStringLiteral("Enable Auto-Display of External Data"));
        grid->addWidget(CheckDisplayBenchmarks, 2, 2);
        page(tabs, QStringLiteral("External Data"), grid);
    }
}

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
    // Assessments: rows in voting order, the circles' combos in number order.
    listVotingOrder->clear();
    listVotingMessages->clear();
    for (int c = 0; c < 2; ++c) {
        ComboListCircleOf[size_t(c)]->clear();
        ComboListCircleOf[size_t(c)]->addItems(s.assessmentNames);
        ComboListCircleOf[size_t(c)]->addItem(QStringLiteral("None"));
    }
    for (const VotingRow &row : s.rows) {
        auto *vote = new QListWidgetItem(row.text);
        vote->setFlags(vote->flags() | Qt::ItemIsUserCheckable);
        vote->setCheckState(Qt::Unchecked);
        listVotingOrder->addItem(vote);
        auto *message = new QListWidgetItem(row.message);
        message->setFlags(message->flags() | Qt::ItemIsUserCheckable);
        message->setCheckState(row.showMessage ? Qt::Checked : Qt::Unchecked);
        listVotingMessages->addItem(message);
        runByShowAverages[size_t(row.assessment)]->setText(s.showAverageCaptions[size_t(row.assessment)]);
    }
    for (int r = 0; r < 9; ++r)
        listVotingOrder->item(r)->setCheckState(s.rows[size_t(r)].voteOn ? Qt::Checked : Qt::Unchecked);
    for (int c = 0; c < 2; ++c) {
        setChecked(CheckuseCofIList[size_t(c)], s.circleInUse[size_t(c)]);
        ComboListCircleOf[size_t(c)]->setCurrentIndex(s.circleChoice[size_t(c)]);
    }

    // Average/Balance.
    selectButton(averageDisplayOption, s.averageDisplay);
    runByAverageBarCount->setText(s.barCountText);
    Label3->setText(QStringLiteral("Bars to Display: \r\n\r\nRecommended max 35"));
    setChecked(checkOverrideRagging, s.overrideRagging);
    runByAverageGraphBarColour->setColour(s.averageBarColour);
    selectButton(opt_avbarstyle, s.barStyleButton);
    setChecked(chk_avgradient, s.averageGradient);
    GradientFillStartColour->setColour(s.gradientStartColour);
    for (int i = 0; i < 10; ++i)
        setChecked(runByShowAverages[size_t(i)], s.showAverages[size_t(i)]);
    setChecked(runByShowAveragesEnd, s.showAveragesAtEnd);
    theCutter->setColour(s.cutterColour);
    setChecked(CheckAverageScoreIndicator, s.statisticsOn);
    selectButton(opt_StatsBoxPosition, s.statisticsButton);

    // Scatter graph.
    setChecked(runByShowScatter, s.showScatter);
    selectButton(runByShowScatterOption, s.scatterOption);
    selectButton(blobSizeOption, s.blobSize);
    ComboBlob->clear();
    for (qint16 glyph : s.blobGlyphs)
        ComboBlob->addItem(glyph == 108 ? QStringLiteral("\u25CF") : glyph == 110 ? QStringLiteral("\u25A0")
                               : glyph == 116                   ? QStringLiteral("\u25C6")
                                                                : QString(QChar(glyph)));
    ComboBlob->setCurrentIndex(s.blobShape);
    selectButton(blobShowHide, s.blobShowHide);

    // Matrix graph.
    selectButton(optionPlottingAccuracy, s.plottingAccuracy);
    selectButton(OptionRirareItemNavigation, s.itemNavigation);
    ComboReOrder->clear();
    ComboReOrder->addItems({QStringLiteral("Cumulative"), QStringLiteral("Weighted cumulative")});
    setChecked(CheckReOrder, s.reorderOnReturn);
    selectButton(OptionReOrder, s.reorderDirection);
    ComboReOrder->setCurrentIndex(s.reorderMeasure);
    selectButton(optionAveragePairing, s.averagePairing);
    for (int k = 0; k < 4; ++k)
        checkBlobColor[size_t(k)]->setColour(s.plotColours[size_t(k)]);
    for (int k = 0; k < 3; ++k) {
        setChecked(checkDrawLine[size_t(k)], s.drawPairLines[size_t(k)]);
        checkDrawLineColor[size_t(k)]->setColour(s.pairLineColours[size_t(k)]);
    }
    setChecked(chk_OverlapLegend, s.overlapLegend);

    // Autostart.
    setChecked(runByShowListTitle, s.showListTitle);
    setChecked(runByShowListBeforePolling, s.showListBeforePolling);
    setChecked(runByShowBarGraph, s.showBarGraph);
    setChecked(CheckShowListItemIdentifier, s.showItemIdentifier);
    for (int i = 0; i < 4; ++i)
        setChecked(resultsTable[size_t(i)], s.resultsTable[size_t(i)]);
    selectButton(runByOption, s.runBy);
    selectButton(onFinish, s.onFinish);
    setChecked(CheckAutoSave, s.saveOnStart);
    setChecked(runByShowSelectedBeforePolling, s.showSelectedBeforePolling);
    setChecked(runByVoteItemsLeft, s.listItemsYetToVote);
    setChecked(CheckrunByCategory, s.runByCategory);

    // Sifter/Sorter.
    sifterTitleText->setText(s.sifterTitle);
    for (int i = 0; i < 2; ++i) {
        sifterOptionText[size_t(i)]->setText(s.sifterOptionTexts[size_t(i)]);
        Combo1[size_t(i)]->setCurrentIndex(s.sifterKeys[size_t(i)]);
        Combo2[size_t(i)]->setCurrentIndex(s.sifterAlign[size_t(i)]);
    }
    for (int i = 0; i < 3; ++i)
        setChecked(sifterCheck[size_t(i)], s.sifterSwitches[size_t(i)]);
    ComboSifter->setCurrentIndex(s.sifterGraphic);

    // Voting.
    selectButton(graphPercentOrNumber, s.graphValueMode);
    selectButton(OptionScatterScale, s.scatterScaleMode);
    TextScatterScaleAbbreviate->setText(s.scatterLettersText);
    TextScatterScaleAbbreviate->setEnabled(s.scatterScaleMode == 1);
    selectButton(CheckUseLivePostal, s.resultSource);
    if (s.useZeroForAbstain)
        opt_abstain->setChecked(true);
    selectButton(startFromOptionButton, s.scaleStart);
    setChecked(runningOrderTrapMouse, s.trapMouse);
    setChecked(chk_EndOfVoteSound, s.endOfVoteSound);
    txt_EndOfVoteSound->setText(s.endOfVoteSoundFile);

    // General.
    runByGraphLabelColour->setColour(s.graphLabelColour);
    runByGraphMessageColour->setColour(s.graphMessageColour);
    runByGraphGridColour->setColour(s.graphGridColour);
    showFontSample(runByGraphLabel, s.graphLabelFont);
    showFontSample(runByItemPlotLabel, s.itemPlotFont);
    for (int i = 0; i < 5; ++i)
        setChecked(CheckAutoCapture[size_t(i)], s.autoCapture[size_t(i)]);
    ComboListPopup->setCurrentIndex(s.listPopupPosition);
    selectButton(OptionListPopup, s.listPopupMode);
    selectButton(OptionSave, s.closeSave);
    selectButton(OptionButtons, s.buttonsMode);
    comboSpellCheckLang->setCurrentIndex(s.spellCheckLanguage);
    ComboTextZoom->setCurrentIndex(s.textZoomItem);
    ComboTextZoomSelect->setCurrentIndex(0);

    // External data.
    selectButton(checkBenchmark, s.benchmarkStyle);
    textBenchmark->setText(s.benchmarkText);
    frameBenchMarkTextColour->setColour(s.benchmarkTextColour);
    setChecked(checkBenchMarkTextColourDefault, s.benchmarkWhiteBackground);
    frameBenchMarkDotColour->setColour(s.benchmarkDotColour);
    frameBenchMarkLineColour->setColour(s.benchmarkLineColour);
    setChecked(CheckDisplayBenchmarks, s.autoDisplayBenchmarks);
    List5->clear();
    List5->addItems(s.itemIdentifiers);
    List6->clear();
    List6->addItems(s.assessmentNames);

    // Options.
    setChecked(chk_OwnerEnabled, s.displayOwner);
    List2->clear();
    List2->addItems(s.ownerTypeNames);
    setRow(List2, s.ownerType);
    setChecked(chk_SublistEnabled, s.displaySublist);
    List3->clear();
    List3->addItems(s.sublistNames);
    setRow(List3, s.sublist);
    for (int b = 0; b < 6; ++b)
        boxCaption[size_t(b)]->setText(s.boxCaptions[size_t(b)]);
    for (int b = 1; b < 6; ++b)
        setChecked(CheckUseBox[size_t(b)], s.useBox[size_t(b - 1)]);
    selectButton(opt_short, s.shortNameBox);
    selectButton(opt_zoom, s.defaultZoomBox);
    setChecked(chk_shortTextAuto, s.autoShortName);
    comboLookUpName->clear();
    comboLookUpText->clear();
    for (const LookUp &l : s.lookUps) {
        comboLookUpName->addItem(l.name);
        comboLookUpText->addItem(l.text);
    }
    setChecked(CheckFilter, s.subgroupFilter);
    CheckFilter->setText(s.subgroupFilterCaption);
    lst_SubgroupFilter->clear();
    lst_SubgroupFilter->addItems(s.subgroupGroups);
}

PendingPreferences PreferenceTabs::read(const PendingPreferences &base) const
{
    PendingPreferences s = base;
    for (int r = 0; r < 9 && r < listVotingOrder->count(); ++r) {
        VotingRow &row = s.rows[size_t(r)];
        row.text = listVotingOrder->item(r)->text();
        row.voteOn = listVotingOrder->item(r)->checkState() == Qt::Checked;
        row.message = listVotingMessages->item(r)->text();
        row.showMessage = listVotingMessages->item(r)->checkState() == Qt::Checked;
    }
    for (int c = 0; c < 2; ++c)
        s.circleInUse[size_t(c)] = CheckuseCofIList[size_t(c)]->isChecked();

    s.averageDisplay = selectedButton(averageDisplayOption);
    s.barCountText = runByAverageBarCount->text();
    s.overrideRagging = checkOverrideRagging->isChecked();
    s.averageBarColour = runByAverageGraphBarColour->colour();
    s.averageGradient = chk_avgradient->isChecked();
    s.gradientStartColour = GradientFillStartColour->colour();
    s.barStyleButton = selectedButton(opt_avbarstyle);
    for (int i = 0; i < 10; ++i)
        s.showAverages[size_t(i)] = runByShowAverages[size_t(i)]->isChecked();
    s.showAveragesAtEnd = runByShowAveragesEnd->isChecked();
    s.cutterColour = theCutter->colour();
    s.statisticsOn = CheckAverageScoreIndicator->isChecked();
    s.statisticsButton = selectedButton(opt_StatsBoxPosition);

    s.showScatter = runByShowScatter->isChecked();
    s.scatterOption = selectedButton(runByShowScatterOption);
    s.blobSize = selectedButton(blobSizeOption);
    s.blobShape = ComboBlob->currentIndex();
    s.blobShowHide = selectedButton(blobShowHide);

    s.plottingAccuracy = selectedButton(optionPlottingAccuracy);
    s.itemNavigation = selectedButton(OptionRirareItemNavigation);
    s.reorderOnReturn = CheckReOrder->isChecked();
    s.reorderDirection = selectedButton(OptionReOrder);
    s.reorderMeasure = ComboReOrder->currentIndex();
    s.averagePairing = selectedButton(optionAveragePairing);
    for (int k = 0; k < 4; ++k)
        s.plotColours[size_t(k)] = checkBlobColor[size_t(k)]->colour();
    for (int k = 0; k < 3; ++k) {
        s.drawPairLines[size_t(k)] = checkDrawLine[size_t(k)]->isChecked();
        s.pairLineColours[size_t(k)] = checkDrawLineColor[size_t(k)]->colour();
    }
    s.overlapLegend = chk_OverlapLegend->isChecked();

    s.runBy = selectedButton(runByOption);
    s.runByCategory = CheckrunByCategory->isChecked();
    s.showListTitle = runByShowListTitle->isChecked();
    s.showListBeforePolling = runByShowListBeforePolling->isChecked();
    s.showBarGraph = runByShowBarGraph->isChecked();
    s.showItemIdentifier = CheckShowListItemIdentifier->isChecked();
    for (int i = 0; i < 4; ++i)
        s.resultsTable[size_t(i)] = resultsTable[size_t(i)]->isChecked();
    s.onFinish = selectedButton(onFinish);
    s.saveOnStart = CheckAutoSave->isChecked();
    s.showSelectedBeforePolling = runByShowSelectedBeforePolling->isChecked();
    s.listItemsYetToVote = runByVoteItemsLeft->isChecked();

    s.sifterTitle = sifterTitleText->text();
    for (int i = 0; i < 2; ++i) {
        s.sifterOptionTexts[size_t(i)] = sifterOptionText[size_t(i)]->text();
        s.sifterKeys[size_t(i)] = Combo1[size_t(i)]->currentIndex();
        s.sifterAlign[size_t(i)] = Combo2[size_t(i)]->currentIndex();
    }
    for (int i = 0; i < 3; ++i)
        s.sifterSwitches[size_t(i)] = sifterCheck[size_t(i)]->isChecked();

    s.graphValueMode = selectedButton(graphPercentOrNumber);
    s.scatterScaleMode = selectedButton(OptionScatterScale);
    s.scatterLettersText = TextScatterScaleAbbreviate->text();
    s.resultSource = selectedButton(CheckUseLivePostal);
    s.useZeroForAbstain = opt_abstain->isChecked();
    s.scaleStart = selectedButton(startFromOptionButton);
    s.trapMouse = runningOrderTrapMouse->isChecked();

    s.graphLabelColour = runByGraphLabelColour->colour();
    s.graphMessageColour = runByGraphMessageColour->colour();
    s.graphGridColour = runByGraphGridColour->colour();
    for (int i = 0; i < 5; ++i)
        s.autoCapture[size_t(i)] = CheckAutoCapture[size_t(i)]->isChecked();
    s.listPopupPosition = ComboListPopup->currentIndex();
    s.listPopupMode = selectedButton(OptionListPopup);
    s.closeSave = selectedButton(OptionSave);
    s.buttonsMode = selectedButton(OptionButtons);
    s.spellCheckLanguage = comboSpellCheckLang->currentIndex();

    s.benchmarkStyle = selectedButton(checkBenchmark);
    s.benchmarkText = textBenchmark->text();
    s.benchmarkTextColour = frameBenchMarkTextColour->colour();
    s.benchmarkWhiteBackground = checkBenchMarkTextColourDefault->isChecked();
    s.benchmarkDotColour = frameBenchMarkDotColour->colour();
    s.benchmarkLineColour = frameBenchMarkLineColour->colour();
    s.autoDisplayBenchmarks = CheckDisplayBenchmarks->isChecked();

    s.displayOwner = chk_OwnerEnabled->isChecked();
    s.ownerType = List2->currentRow();
    s.displaySublist = chk_SublistEnabled->isChecked();
    s.sublist = List3->currentRow();
    for (int b = 0; b < 6; ++b)
        s.boxCaptions[size_t(b)] = boxCaption[size_t(b)]->text();
    for (int b = 1; b < 6; ++b)
        s.useBox[size_t(b - 1)] = CheckUseBox[size_t(b)]->isChecked();
    s.shortNameBox = qMax(0, selectedButton(opt_short));
    s.defaultZoomBox = qMax(0, selectedButton(opt_zoom));
    s.autoShortName = chk_shortTextAuto->isChecked();
    s.lookUps.clear();
    for (int i = 0; i < comboLookUpName->count() && i < comboLookUpText->count(); ++i)
        s.lookUps.append({comboLookUpName->itemText(i), comboLookUpText->itemText(i)});
    s.subgroupFilter = CheckFilter->isChecked();
    s.subgroupFilterCaption = CheckFilter->text();
    return s;
}

}  // namespace tallix::rirare
