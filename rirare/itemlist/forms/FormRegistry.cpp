/*
 * Keeps a table from window name to the function that opens it, and sends modal dialogs through
 * one replaceable runner. Table and runner are function-local statics, built at first use.
 */
#include "rirare/itemlist/forms/FormRegistry.h"

#include <QDialog>

namespace tallix::rirare {

namespace {

ModalRunner &modalRunner()
{
    static ModalRunner runner;
    return runner;
}

}  // namespace

bool FormRegistry::open(const QString &name, QWidget *over, const QVariantMap &options) const
{
    const auto found = m_openers.constFind(name);
    if (found == m_openers.cend() || !*found)
        return false;
    // A copy: the opener may change the registry.
    const Opener opener = *found;
    opener(over, options);
    return true;
}

FormRegistry &formRegistry()
{
    static FormRegistry registry;
    return registry;
}

int runModal(QDialog &dialog)
{
    // An empty runner counts as none, so setting an empty one brings back the dialog's own exec().
    if (modalRunner())
        return modalRunner()(dialog);
    return dialog.exec();
}

void setModalRunner(ModalRunner runner)
{
    modalRunner() = std::move(runner);
}

}  // namespace tallix::rirare
