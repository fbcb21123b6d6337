#pragma once

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;
class QWidget;

namespace tallix::rirare {

class WizardPageHost;

// The wizard's "List" page: the entry slide's text, the list's title and items, their fonts and
// the two run options shown before the list.
class WizardListPage
{
public:
    explicit WizardListPage(WizardPageHost &host);

    QLineEdit *txt_powerpoint = nullptr;
    QLineEdit *txt_listtitle = nullptr;
    QPlainTextEdit *txt_listitems = nullptr;
    QToolButton *lbl_titletext = nullptr;
    QToolButton *lbl_itemstext = nullptr;
    QCheckBox *runByShowListTitle = nullptr;
    QCheckBox *runByShowListBeforePolling = nullptr;

protected:
    // The page; its text boxes report their keys to the wizard's window.
    QWidget *buildListPage();
    // The fonts and run options from the process, as the page is shown.
    void showListPage();
    // The entry slide's default text, no title and no items.
    void clearListPage();

private:
    WizardPageHost &m_host;
};

}  // namespace tallix::rirare
