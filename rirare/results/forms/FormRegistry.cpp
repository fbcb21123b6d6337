#include "rirare/results/forms/FormRegistry.h"

namespace tallix::rirare {

bool FormRegistry::open(Form form, QWidget *over, const QVariantMap &options) const
{
    const auto found = m_openers.constFind(form);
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

}  // namespace tallix::rirare
