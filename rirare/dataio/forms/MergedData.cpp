/*
 * Lists the names of the meetings merged into a process; the list is filled once while the dialog
 * is built and the process is not kept, so later changes to it do not show.
 */
#include "rirare/dataio/forms/MergedData.h"

#include "rirare/dataio/forms/FormParts.h"

#include "rirare/dataio/ResultFilters.h"
#include "rirare/store/RirareProcess.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace tallix::rirare {

mergedData::mergedData(const RirareProcess &process, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("mergedData"));
    setWindowTitle(QStringLiteral("Merged data"));
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("List1"));
    m_list->addItems(mergedDataNames(process.mergedMeetings));
    // The minimum follows the list's font, twenty widths of a capital M, rather than a fixed
    // number of pixels.
    m_list->setMinimumWidth(m_list->fontMetrics().horizontalAdvance(QLatin1Char('M')) * 20);
    // namedButton turns autoDefault off, so Enter presses neither button; Esc rejects through
    // QDialog, as Cancel does.
    auto *ok = namedButton(QStringLiteral("Command2"), QStringLiteral("&OK"), this);
    auto *cancel = namedButton(QStringLiteral("Command1"), QStringLiteral("&Cancel"), this);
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
