#include "rirare/dataio/forms/MergedData.h"

#include "rirare/dataio/ResultFilters.h"
#include "rirare/store/RirareProcess.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace tallix::rirare {

namespace {

QPushButton *mergedButton(const QString &name, const QString &caption, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

}  // namespace

mergedData::mergedData(const RirareProcess &process, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("mergedData"));
    setWindowTitle(QStringLiteral("Merged data"));
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("List1"));
    m_list->addItems(mergedDataNames(process.mergedMeetings));
    m_list->setMinimumWidth(m_list->fontMetrics().horizontalAdvance(QLatin1Char('M')) * 20);
    auto *ok = mergedButton(QStringLiteral("Command2"), QStringLiteral("&OK"), this);
    auto *cancel = mergedButton(QStringLiteral("Command1"), QStringLiteral("&Cancel"), this);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Select merged data to show"), this));
    layout->addWidget(m_list, 1);
    layout->addLayout(buttons);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

}  // namespace tallix::rirare
