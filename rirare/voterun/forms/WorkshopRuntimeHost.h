/*
 * Declares the RuntimeHost that serves the run window from a full Rirare program, each answer
 * drawn from that program rather than from data held here. The can...() queries tell the caller
 * which optional commands it may offer, and here they are constant.
 */
#pragma once

#include "rirare/voterun/forms/RuntimeHost.h"

namespace tallix::rirare {

class Rirare;

// The program's side of the run window: its notice strip, cover and link, the item list and its
// editors, the process saves, the graphs and balance votes a run shows, and the program's end.
class WorkshopRuntimeHost : public RuntimeHost
{
public:
    explicit WorkshopRuntimeHost(Rirare &program);

    QString installFolder() const override;
    QString mode() const override;
    comms *link() const override;
    QWidget *cover() const override;

    void info(const QString &text) override;
    void closeProgram() override;
    void backToList() override;
    void applyListOrder() override;
    bool placeOverShow(QWidget *window, double top, double left, double height, double width) override;
    QSize areaTwips() const override;

    // Each can...() answer stands for the commands declared next to it, so one of them must not be
    // turned to false without thinking of the callers of that command.
    bool canSaveProcess() const override { return true; }
    bool saveProcess() override;
    QString askProcessFileName(const QString &suggested) override;
    void insertVoteIntoSlide(const QString &file) override;

    QString listCaption() const override;
    QString listTitle(const QString &stored) const override;

    std::optional<OptionTally> drawResultChart(QWidget *window, int assessment) override;
    void showMatrixGraphAndWait() override;
    void showAverageGraphAndWait(int assessment) override;
    void applyAverageDisplayOrder() override;
    void showScatterGraphAndWait(const std::array<qint16, 8> &pairs) override;

    bool canOpenItemEditor() const override { return true; }
    void openItemEditor(qsizetype item) override;
    bool canEditListItems() const override { return true; }
    void editListItem(qsizetype item, bool insert) override;
    bool canSpellCheck() const override { return true; }
    void spellCheck() override;

    void endProgramNow() override;
    void restartRun() override;
    bool watchShow() override;
    bool autoClose() override;

    bool runBalance(int assessmentIndex, qint16 position) override;
    void showBalanceResultsAndWait(int assessmentIndex) override;

    // Required by the interface, but this host keeps no track of open dialogs or menus, so both
    // are empty.
    void dialogOpened(QDialog *) override { }
    void menuOpened(QMenu *) override { }

private:
    // Not owned: the program must outlive this host, and the reference cannot be pointed at
    // another program later.
    Rirare &m_program;
};

}  // namespace tallix::rirare
