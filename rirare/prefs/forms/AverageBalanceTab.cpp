/*
 * Builds the average graph's settings page and moves its values between the widgets and a
 * PendingPreferences. build creates the controls and must run first, because fill, read and the
 * handlers use its pointers unchecked. fill puts the pending values into the controls and read
 * takes them back. connectAverages bypasses the pending copy: its bar count handlers write
 * showAllBars straight into the process. barStyleChanged and gradientChanged keep the gradient
 * controls in step with the chosen bar style.
 */
#include "rirare/prefs/forms/AverageBalanceTab.h"

#include "rirare/prefs/forms/PreferenceTabParts.h"

namespace tallix::rirare {

using namespace prefparts;

void AverageBalanceTab::build(QTabWidget *tabs)
{
    // Button groups are not widgets, so no layout adopts them; this parent is what gives them an
    // owner.
    QObject *owner = tabs;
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
    // The left column spans three rows, beside the averages, marker and statistics frames in rows
    // 0 to 2 of column 1.
    grid->addLayout(left, 0, 0, 3, 1);

    auto *after = new QGridLayout;
    auto *afterFrame = new QGroupBox(QStringLiteral("Display average graph..."));
    afterFrame->setLayout(after);
    after->addWidget(new QLabel(QStringLiteral("At end of list after...")), 0, 0, 1, 2);
    for (int i = 0; i < 9; ++i) {
        // Nine assessments fill two columns of up to five rows below the heading: i = 7 is
        // captioned "Assessment 8" and lands in row 1 + 7 % 5 = 3, column 7 / 5 = 1.
        runByShowAverages[size_t(i)] = new QCheckBox(QStringLiteral("Assessment %1").arg(i + 1));
        after->addWidget(runByShowAverages[size_t(i)], 1 + i % 5, i / 5);
    }
    // Slot 9 is not an assessment, but sharing the array lets the ten-step loops in fill and read
    // carry it too. It goes in row 6 because the assessments reach down to row 5.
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
        // The positions start disabled to match the unticked box above; after that only the
        // handler from connectAverages changes them.
        b->setEnabled(false);
        // The id is the index in corners and also gives the cell: Bottom Left is 2, so row 1 + 2 /
        // 2 = 2 and column 2 % 2 = 0.
        opt_StatsBoxPosition->addButton(b, i);
        stats->addWidget(b, 1 + i / 2, i % 2);
    }
    grid->addWidget(statsFrame, 2, 1);
    page(tabs, QStringLiteral("Average/Balance "), grid);
    // The group signals both the button going off and the one coming on, and only the second names
    // the new style. The lambda holds this, so the struct must stay at its address while tabs
    // lives.
    QObject::connect(opt_avbarstyle, &QButtonGroup::idToggled, tabs, [this](int option, bool on) {
        if (on)
            barStyleChanged(option);
    });
    QObject::connect(chk_avgradient, &QCheckBox::toggled, tabs, [this](bool on) { gradientChanged(on); });
}

void AverageBalanceTab::fill(const PendingPreferences &s)
{
    // Only assessments that have a row get a new caption; the others keep the text they had.
    // row.assessment counts from zero and must be a valid index, as the array access is unchecked.
    for (const VotingRow &row : s.rows)
        runByShowAverages[size_t(row.assessment)]->setText(s.showAverageCaptions[size_t(row.assessment)]);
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
}

void AverageBalanceTab::read(PendingPreferences &s) const
{
    s.averageDisplay = selectedButton(averageDisplayOption);
    // The count is handed over as typed, without being parsed or limited to the recommended 35.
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
}

void AverageBalanceTab::connectAverages(RirareProcess &process, QWidget *window)
{
    // toggled fires on a change only, so a box ticked before this connection is made leaves the
    // positions as they were.
    QObject::connect(CheckAverageScoreIndicator, &QCheckBox::toggled, window, [this](bool on) {
        for (QAbstractButton *b : opt_StatsBoxPosition->buttons())
            b->setEnabled(on);
    });
    // textEdited reports typing but not setText. With textChanged, fill would clear showAllBars
    // merely by displaying the stored count.
    QObject::connect(runByAverageBarCount, &QLineEdit::textEdited, window, [&process] { process.showAllBars = false; });
    // process is captured by reference here and above, so it must outlive these connections, which
    // end when window is destroyed.
    QObject::connect(Command9, &QPushButton::clicked, window, [this, &process] {
        runByAverageBarCount->setText(QString::number(process.items.size()));
        process.showAllBars = true;
    });
}

void AverageBalanceTab::barStyleChanged(int button)
{
    // Ids follow the order of the captions in build: 0 is 2D Column and 2 is 3D Column. Inserting
    // or moving a style there means changing this test.
    const bool columns = button == 0 || button == 2;
    chk_avgradient->setEnabled(columns);
    // Unticking fires toggled, so gradientChanged then hides the start colour. Going from 3D
    // Column to 3D Pyramid (id 3) clears the box; going back enables it again but does not tick
    // it.
    if (!columns)
        chk_avgradient->setChecked(false);
}

void AverageBalanceTab::gradientChanged(bool on)
{
    // Only visibility changes: read still takes the start colour while the swatch is hidden.
    GradientFillStartColour->setVisible(on);
    lbl_gradient->setVisible(on);
}

}  // namespace tallix::rirare
