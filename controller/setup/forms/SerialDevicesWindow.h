#pragma once

#include <QWidget>

class QTableWidget;

namespace tallix::controller::setup {

// "Serial devices": the serial ports of the machine with the COM numbers the settings use, so
// that the operator can see which adapter is which port.
class SerialDevicesWindow : public QWidget
{
    Q_OBJECT
public:
    explicit SerialDevicesWindow(QWidget *parent = nullptr);
    void refresh();
    QTableWidget *list() const { return m_list; }

private:
    QTableWidget *m_list = nullptr;
};

}  // namespace tallix::controller::setup
