#pragma once

#include "controller/keypadtest/forms/ktest.h"

#include <QDialog>

#include <functional>

class QRadioButton;
class QPushButton;

namespace tallix::controller::keypadtest {

// The inventory's choice of function over the set-up dialog: distribute or collect keypads.
class frmInventoryOption : public QDialog
{
    Q_OBJECT

public:
    // open: opens the keypad test window in the chosen mode (false when it did not open).
    frmInventoryOption(QWidget *setupDialog, std::function<bool(TestMode)> open);

    void Form_Load();
    void cmdContinue_Click();
    void cmdExit_Click();

    QList<QRadioButton *> optInventoryOption;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void Form_Unload();

    QPointer<QWidget> m_setup;
    std::function<bool(TestMode)> m_open;
    QPushButton *cmdContinue = nullptr;
    QPushButton *cmdExit = nullptr;
    bool m_unloaded = false;
};

}  // namespace tallix::controller::keypadtest
