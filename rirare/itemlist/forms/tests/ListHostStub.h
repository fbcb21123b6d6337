#pragma once

#include "rirare/itemlist/forms/ItemListHost.h"

namespace tallix::rirare::testing {

// A program behind the item list that does nothing: every command is offered, nothing is saved.
// Tests override what they watch.
class ListHostStub : public ItemListHost
{
public:
    QString askProcessFileName(const QString &) override { return {}; }
    bool saveProcess() override { return false; }
    LoadHooks loadHooks() override { return {}; }
    ReferenceSize referenceSize() override { return {}; }
    void showCover(bool) override {}
    void autoStart() override {}
    void spellCheck() override {}
    void insertVoteIntoSlide(const QString &) override {}
    QString commandMode() const override { return mode; }
    void unload() override {}
    bool runtimeLoaded() const override { return false; }
    void hideInfoStrip() override {}
    void centreOverShow(QWidget *) override {}
    void showGraphWindow(int) override {}

    QString mode;  // the program's mode
};

}  // namespace tallix::rirare::testing
