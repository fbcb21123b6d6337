#pragma once

#include "common/forms/ScriptedPrompt.h"
#include "controller/ControllerState.h"
#include "controller/keypadtest/forms/ktest.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <gtest/gtest.h>

namespace tallix::controller::keypadtest {

// The test window over a stand-in set-up dialog, with the controller's queue and data item;
// every question it asks is answered from the test's script.
class KeypadWindowFixture : public ::testing::Test
{
protected:
    KeypadWindowFixture() { setPrompt(&script); }
    ~KeypadWindowFixture() override
    {
        delete form.data();
        setPrompt(nullptr);
    }

    // The window's links: the queue, the data item and the set-up dialog.
    KeypadTestParts baseParts()
    {
        KeypadTestParts p;
        p.state = &state;
        p.queueCommand = [this](const QString &c) {
            queued.append(c);
        };
        p.data = [this] {
            return data;
        };
        p.setupDialog = &setup;
        return p;
    }

    ScriptedPrompt script;
    ControllerState state;
    QWidget setup;
    QPointer<ktest> form;
    QStringList queued;
    QString data;
};

}  // namespace tallix::controller::keypadtest
