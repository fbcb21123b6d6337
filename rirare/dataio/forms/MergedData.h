#pragma once

#include <QDialog>

class QListWidget;

namespace tallix::rirare {

struct RirareProcess;

// The meetings a merged meeting's results come from ("Merged data").
class mergedData : public QDialog
{
    Q_OBJECT
public:
    explicit mergedData(const RirareProcess &process, QWidget *parent = nullptr);

    QListWidget *List1() const { return m_list; }

private:
    QListWidget *m_list;
};

}  // namespace tallix::rirare
