/*
 * Fills the wizard's template list from the install folder and loads a chosen template into the
 * shared process. The list must be built by buildTemplatePage before fillTemplates can run. The
 * names shown there lack their extension, which loadTemplate adds again to find the file. A load
 * changes the host's process directly and hands back only the item texts.
 */
#include "rirare/setup/forms/WizardTemplatePage.h"

#include "common/Files.h"
#include "common/Prompt.h"
#include "rirare/setup/forms/WizardPageHost.h"
#include "rirare/store/MatrixTitle.h"
#include "rirare/store/RunPosition.h"
#include "rirare/store/TemplateFolders.h"
#include "rirare/store/forms/InstalledFonts.h"

#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

namespace tallix::rirare {

namespace {

// A template's load without the program's: the installed fonts, its messages as information.
class WizardLoadHost : public ProcessLoadHost
{
public:
    bool isFontInstalled(const QString &name) const override { return rirare::isFontInstalled(name); }
    void showMessage(const QString &text, MsgIcon, const QString &title) override
    {
        prompt().msgBox(text, Msg::OkOnly | Msg::Information, title);
    }
};

const QString kProcessTemplates = kRirareTemplates + QStringLiteral("processes");

}  // namespace

WizardTemplatePage::WizardTemplatePage(WizardPageHost &host)
    : m_host(host)
{
}

QWidget *WizardTemplatePage::buildTemplatePage()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    auto *frame = new QGroupBox(QStringLiteral("Templates"), page);
    auto *inner = new QVBoxLayout(frame);
    auto *label = new QLabel(
        QStringLiteral("Select a Template, click List or click next to start defining a new question:"), frame);
    label->setWordWrap(true);
    lst_templates = new QListWidget(frame);
    lst_templates->setObjectName(QStringLiteral("lst_templates"));
    lst_templates->setSortingEnabled(true);
    lst_templates->setFlow(QListView::TopToBottom);
    lst_templates->setWrapping(true);
    lst_templates->setResizeMode(QListView::Adjust);
    inner->addWidget(label);
    inner->addWidget(lst_templates, 1);
    layout->addWidget(frame);
    return page;
}

void WizardTemplatePage::fillTemplates()
{
    lst_templates->clear();
    const QDir folder(findFileNoCase(m_host.context().installFolder, kProcessTemplates));
    for (const QString &name : folder.entryList(QDir::Files)) {
        // Only the part after the last dot is compared, and case counts: "site.v2.mtt" is listed
        // as "site.v2", while "site.MTT" and a name without a dot are skipped.
        const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
        if (dot >= 0 && name.mid(dot + 1) == QLatin1String("mtt"))
            lst_templates->addItem(name.left(dot));
    }
}

// An empty result can mean that the file does not exist or that no items were kept.
QString WizardTemplatePage::loadTemplate(const QString &name)
{
    const WizardContext &context = m_host.context();
    RirareProcess &process = m_host.process();
    const QString path
        = findFileNoCase(context.installFolder, kProcessTemplates + QLatin1Char('/') + name + QStringLiteral(".mtt"));
    if (!fileExists(path))
        return QString();
    // Nothing in the process is touched until the file is known to exist, so a missing template
    // leaves it as it was.
    resetRunPosition(process);
    // Declared outside the branch because the hooks keep a pointer to it, which must stay valid
    // until loadProcessFile returns.
    WizardLoadHost wizardHost;
    LoadHooks hooks;
    if (const std::optional<LoadHooks> programs = context.programOrNone().loadHooks()) {
        hooks = *programs;
    } else {
        hooks.host = &wizardHost;
        hooks.screens = context.newProcess;
    }
    // Set after the branch so that it also holds for hooks supplied by the program.
    hooks.wizardMode = true;
    loadProcessFile(process, path, hooks);
    // Built after the load, so it uses the results folder the process has by then.
    process.processPath = process.resultsFolder + QStringLiteral("NULL");
    // The question is asked only when the template brought items; with none, the clearing below
    // runs without a prompt.
    const bool keep = !process.items.isEmpty()
                      && prompt().msgBox(QStringLiteral("Import item list?"), Msg::YesNo | Msg::Question, kMatrixTitle)
                             == MsgResult::Yes;
    if (!keep) {
        process.items.clear();
        // The categories themselves stay and only their member lists are emptied, along with the
        // items.
        for (Category &c : process.categories)
            c.members.clear();
        process.currentItemText.clear();
    }
    QStringList lines;
    for (const RiskItem &item : process.items)
        lines.append(item.text);
    return lines.join(QStringLiteral("\r\n"));
}

}  // namespace tallix::rirare
