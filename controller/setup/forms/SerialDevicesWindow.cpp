/*
 * Lists the serial ports present, one row each, with the device details Qt knows for them. The
 * rows come from the port map, which gives the COM number and device path; Qt's own port list only
 * adds description, manufacturer and serial number. The constructor fills the table once, and
 * afterwards only the Refresh button reads the ports again.
 */
#include "controller/setup/forms/SerialDevicesWindow.h"

#include "controller/drivers/SerialPortMap.h"

#include <QFileInfo>
#include <QHeaderView>
#include <QPushButton>
#include <QSerialPortInfo>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tallix::controller::setup {

SerialDevicesWindow::SerialDevicesWindow(QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("SerialDevices"));
    setWindowTitle(QStringLiteral("Serial devices"));
    auto *layout = new QVBoxLayout(this);
    m_list = new QTableWidget(this);
    m_list->setObjectName(QStringLiteral("lst_Devices"));
    m_list->setColumnCount(5);
    m_list->setHorizontalHeaderLabels({QStringLiteral("Port"),
        QStringLiteral("Device"),
        QStringLiteral("Description"),
        QStringLiteral("Manufacturer"),
        QStringLiteral("Serial Number")});
    m_list->verticalHeader()->hide();
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(m_list);
    auto *refreshButton = new QPushButton(QStringLiteral("&Refresh"), this);
    refreshButton->setObjectName(QStringLiteral("cmd_Refresh"));
    auto *closeButton = new QPushButton(QStringLiteral("&Close"), this);
    closeButton->setObjectName(QStringLiteral("cmd_Close"));
    layout->addWidget(refreshButton);
    layout->addWidget(closeButton);
    connect(refreshButton, &QPushButton::clicked, this, &SerialDevicesWindow::refresh);
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
    resize(640, 300);
    refresh();
}

void SerialDevicesWindow::refresh()
{
    // The map is sorted by port number, and so are the rows.
    const std::map<qint32, QString> ports = drivers::SerialPortMap::presentPorts();
    const QList<QSerialPortInfo> infos = QSerialPortInfo::availablePorts();
    m_list->setRowCount(int(ports.size()));
    int row = 0;
    for (const auto &[number, path] : ports) {
        // Resolves symbolic links, so a port known by a link still matches the device Qt names. It
        // is empty when the path does not exist, and two empty results must not count as a match.
        const QString canonical = QFileInfo(path).canonicalFilePath();
        // Stays blank when nothing matches; the row then shows only port and path.
        QSerialPortInfo info;
        for (const QSerialPortInfo &candidate : infos) {
            if (candidate.systemLocation() == path
                || (!canonical.isEmpty()
                    && QFileInfo(candidate.systemLocation()).canonicalFilePath() == canonical))
                info = candidate;
        }
        const QStringList cells{QStringLiteral("COM%1").arg(number),
            path,
            info.description(),
            info.manufacturer(),
            info.serialNumber()};
        // setItem replaces and deletes the cell's former item, so repeated refreshes do not pile
        // up.
        for (int c = 0; c < cells.size(); ++c)
            m_list->setItem(row, c, new QTableWidgetItem(cells[c]));
        ++row;
    }
    m_list->resizeColumnsToContents();
}

}  // namespace tallix::controller::setup
