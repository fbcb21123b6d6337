#pragma once

#include "rirare/itemlist/forms/ItemListHost.h"

namespace tallix::rirare {

class Rirare;

// The program's side of the item list window: saving under the program's names, the run's
// start, the slide insert, the program's windows and the show's placement.
class RirareListHost : public ItemListHost
{
public:
    explicit RirareListHost(Rirare &program);

    QString askProcessFileName(const QString &suggestion) override;
    bool saveProcess() override;
    LoadHooks loadHooks() override;
    ReferenceSize referenceSize() override;
    void showCover(bool shown) override;

    void autoStart() override;
    void spellCheck() override;
    void insertVoteIntoSlide(const QString &processPath) override;
    QString commandMode() const override;
    void unload() override;
    bool runtimeLoaded() const override;
    void hideInfoStrip() override;
    void centreOverShow(QWidget *window) override;
    void showGraphWindow(int graph) override;

private:
    Rirare &m_program;
};

}  // namespace tallix::rirare
