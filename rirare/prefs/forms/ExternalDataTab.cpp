#include "rirare/prefs/forms/ExternalDataTab.h"

#include "rirare/prefs/forms/PreferenceTabParts.h"

namespace tallix::rirare {

using namespace prefparts;

void ExternalDataTab::build(QTabWidget *tabs)
{
    QObject *owner = tabs;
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

void ExternalDataTab::fill(const PendingPreferences &s)
{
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
}

void ExternalDataTab::read(PendingPreferences &s) const
{
    s.benchmarkStyle = selectedButton(checkBenchmark);
    s.benchmarkText = textBenchmark->text();
    s.benchmarkTextColour = frameBenchMarkTextColour->colour();
    s.benchmarkWhiteBackground = checkBenchMarkTextColourDefault->isChecked();
    s.benchmarkDotColour = frameBenchMarkDotColour->colour();
    s.benchmarkLineColour = frameBenchMarkLineColour->colour();
    s.autoDisplayBenchmarks = CheckDisplayBenchmarks->isChecked();
}

}  // namespace tallix::rirare
