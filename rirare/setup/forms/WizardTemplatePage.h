#pragma once

#include <QString>

class QListWidget;
class QWidget;

namespace tallix::rirare {

class WizardPageHost;

// The wizard's "Template" page: the process templates of the install folder, one loaded into
// the process on request.
class WizardTemplatePage
{
public:
    explicit WizardTemplatePage(WizardPageHost &host);

    // The template folder's list (names without ".mtt"); public for the start and tests.
    void fillTemplates();

    QListWidget *lst_templates = nullptr;

protected:
    QWidget *buildTemplatePage();
    // Loads the template named into the process, its items only when the user keeps them; the
    // item texts, one a line.
    QString loadTemplate(const QString &name);

private:
    WizardPageHost &m_host;
};

}  // namespace tallix::rirare
