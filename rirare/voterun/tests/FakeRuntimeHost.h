#pragma once

// The run window's host in a test: the install folder, mode, link and cover the test gives, and
// nothing around the window: no show, no list, no editors, no program to end. Tests override
// what they watch.
#include "rirare/voterun/forms/RuntimeHost.h"

#include <QPointer>
#include <QWidget>

#include <functional>

namespace tallix::rirare::testing {

class FakeRuntimeHost : public RuntimeHost
{
public:
    QString installFolder() const override { return install; }
    QString mode() const override { return runMode; }
    comms *link() const override { return controller; }
    QWidget *cover() const override { return coverWindow; }

    void info(const QString &) override { }
    void closeProgram() override { }
    void backToList() override { }
    void applyListOrder() override { }
    bool placeOverShow(QWidget *, double, double, double, double) override { return false; }
    QSize areaTwips() const override { return QSize(19200, 10800); }

    bool canSaveProcess() const override { return saves; }
    bool saveProcess() override { return saves; }
    QString askProcessFileName(const QString &) override { return {}; }
    void insertVoteIntoSlide(const QString &) override { }

    QString listCaption() const override { return {}; }
    QString listTitle(const QString &stored) const override { return stored; }

    std::optional<OptionTally> drawResultChart(QWidget *, int) override { return std::nullopt; }
    void showMatrixGraphAndWait() override { }
    void showAverageGraphAndWait(int) override { }
    void applyAverageDisplayOrder() override { }
    void showScatterGraphAndWait(const std::array<qint16, 8> &) override { }

    bool canOpenItemEditor() const override { return false; }
    void openItemEditor(qsizetype) override { }
    bool canEditListItems() const override { return false; }
    void editListItem(qsizetype, bool) override { }
    bool canSpellCheck() const override { return false; }
    void spellCheck() override { }

    void endProgramNow() override { }
    void restartRun() override { }
    bool watchShow() override { return true; }
    bool autoClose() override { return false; }

    bool runBalance(int, qint16) override { return false; }
    void showBalanceResultsAndWait(int) override { }

    void dialogOpened(QDialog *dialog) override
    {
        if (onDialog)
            onDialog(dialog);
    }
    void menuOpened(QMenu *menu) override
    {
        if (onMenu)
            onMenu(menu);
    }

    QString install;  // ending in "/"
    QString runMode;
    comms *controller = nullptr;
    QPointer<QWidget> coverWindow;
    bool saves = false;  // the item list offers Save, and saving succeeds
    // Told of each modal box and menu the window opens, before it runs.
    std::function<void(QDialog *)> onDialog;
    std::function<void(QMenu *)> onMenu;
};

}  // namespace tallix::rirare::testing
