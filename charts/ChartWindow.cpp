#include "charts/ChartWindow.h"

#include <QApplication>

namespace tallix::charts {

ChartWindow::ChartWindow(QWidget *parent)
    : QWidget(parent)
{
    loadChart(0);
}

ChartWindow::~ChartWindow() = default;

chart::TChart &ChartWindow::loadChart(int index)
{
    while (chartCount() <= index) {
        auto *c = new chart::TChart(this);
        c->setObjectName(QStringLiteral("TChart"));
        c->setProperty("Index", chartCount());
        c->setAnimationInterval(m_animationInterval);
        c->resize(size());
        // As the chart windows are designed: no legend and no axes until a chart asks for them
        // (the builders show the answer axis; the marks give the values).
        c->Legend().setVisible(false);
        c->Axis().Left().setVisible(false);
        c->Axis().Bottom().setVisible(false);
        if (chartCount() > 0)
            c->hide();
        m_charts.push_back(c);
        chartLoaded(chartCount() - 1, *c);
    }
    return TChart(index);
}

void ChartWindow::setAnimationInterval(int ms)
{
    m_animationInterval = ms;
    for (auto *c : m_charts)
        c->setAnimationInterval(ms);
}

void ChartWindow::FadeWindow(int, int toAlpha, bool show)
{
    setWindowOpacity(toAlpha / 255.0);
    if (show)
        this->show();
}

void ChartWindow::RefreshChartBackground(bool, bool, int, bool)
{ }

bool IsFormLoaded(const QString &name1, const QString &name2, const QString &name3, const QString &name4)
{
    const auto forms = QApplication::topLevelWidgets();
    for (auto it = forms.crbegin(); it != forms.crend(); ++it) {
        const QString name = (*it)->objectName();
        if (name.isEmpty())
            continue;
        if (name == name1 || name == name2 || name == name3 || name == name4)
            return true;
    }
    return false;
}

}  // namespace tallix::charts
