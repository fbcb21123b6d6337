#pragma once

// The designer's host in a test: the window placed at a rectangle, the cover's and the list's
// calls counted into the test's own fields where it gives them.
#include "rirare/designer/forms/DesignerForms.h"

#include <QList>
#include <QRect>
#include <QWidget>

#include <memory>

namespace tallix::rirare::testing {

class FakeDesignerHost : public DesignerHost
{
public:
    void showCover(bool shown) override
    {
        if (coverCalls)
            coverCalls->append(shown);
    }
    bool placeOverShow(QWidget *window) override
    {
        if (place.isNull())
            return false;
        window->setGeometry(place);
        return true;
    }
    QImage coverPicture() override { return {}; }
    qsizetype listSelection() override { return selection ? *selection : -1; }
    void returnToList(qsizetype item) override
    {
        if (returnedItem)
            *returnedItem = item;
    }
    QString menuCaption(int) override { return {}; }
    void saveProcess() override
    {
        if (saved)
            *saved = true;
    }
    void saveProcessAs() override {}
    QString installFolder() const override { return install; }

    QRect place;  // null: no show to lay the window over
    QString install;
    QList<bool> *coverCalls = nullptr;
    const qsizetype *selection = nullptr;
    qsizetype *returnedItem = nullptr;
    bool *saved = nullptr;
};

}  // namespace tallix::rirare::testing
