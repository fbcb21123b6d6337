// How Keypad Setup opens the OrbitKey windows: over itself, hidden meanwhile, on the first base
// of the list.
#include "controller/drivers/forms/frmORBITKEYsetup.h"
#include "controller/drivers/forms/frmSetAlias.h"

#include <QListWidget>

namespace tallix::controller::drivers {

namespace {

// The window shown with the bases in its list, the first one current.
QListWidget *showBaseList(QWidget *window, WidgetFormControls &controls, const QStringList &entries)
{
    // Relies on the window having registered its list under this name while it was constructed.
    auto *list = qobject_cast<QListWidget *>(controls.find(QStringLiteral("lst_ORBITKEYComPorts")));
    list->addItems(entries);
    window->show();
    list->setCurrentRow(0);
    return list;
}

}  // namespace

// Gives nullptr, with Keypad Setup left as it was, when there are no bases to list.
frmORBITKEYsetup *showOrbitKeySettings(const OrbitFormsContext &context)
{
    const QStringList entries = orbitBaseEntries(context);
    if (entries.isEmpty())
        return nullptr;
    if (context.keypadSetup)
        context.keypadSetup->hide();
    auto *window = new frmORBITKEYsetup(context);
    // The window deletes itself when closed, so the returned pointer is valid only until then.
    window->setAttribute(Qt::WA_DeleteOnClose);
    showBaseList(window, window->named(), entries);
    // The click handler is called directly so that the window takes up the first base without
    // waiting for the operator.
    window->lst_ORBITKEYComPorts_Click();
    // Besides being hidden, Keypad Setup is disabled here, which showProgrammeKeypads does not do.
    if (context.keypadSetup)
        context.keypadSetup->setEnabled(false);
    return window;
}

frmSetAlias *showProgrammeKeypads(const OrbitFormsContext &context)
{
    const QStringList entries = orbitBaseEntries(context);
    if (entries.isEmpty())
        return nullptr;
    if (context.keypadSetup)
        context.keypadSetup->hide();
    auto *window = new frmSetAlias(context);
    window->setAttribute(Qt::WA_DeleteOnClose);
    // Centred over Keypad Setup, whose geometry is still known while it is hidden: with its left
    // at 100 and widths of 800 and 600, the new left is 100 + 200 / 2 = 200.
    if (QWidget *setup = context.keypadSetup.data()) {
        const QRect r = setup->geometry();
        window->move(
            r.left() + (r.width() - window->width()) / 2, r.top() + (r.height() - window->height()) / 2);
    }
    // The first base is taken up by a click only when there is a choice of several.
    if (showBaseList(window, window->named(), entries)->count() > 1)
        window->lst_ORBITKEYComPorts_Click();
    const PortSettings &ports = context.ports();
    // The box starts with the size of the first grid range, both ends included: 1 to 50 gives 50.
    if (!ports.gridHi.isEmpty() && !ports.gridLo.isEmpty())
        window->named().setText(
            QStringLiteral("txt_UniverseSize"), QString::number(ports.gridHi.at(0) - ports.gridLo.at(0) + 1));
    return window;
}

}  // namespace tallix::controller::drivers
