/*
 * Builds the List page and moves font and run option settings between it and the process. The two
 * font buttons and the two check boxes write to the process when used, while the three text boxes
 * are not stored here: the wizard's window watches their events through an event filter.
 * buildListPage has to come first, showListPage then refreshes fonts and ticks from the process,
 * and clearListPage resets the texts alone.
 */
#include "rirare/setup/forms/WizardListPage.h"

#include "rirare/setup/forms/WizardControls.h"
#include "rirare/setup/forms/WizardPageHost.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace tallix::rirare {

using namespace wizardparts;

WizardListPage::WizardListPage(WizardPageHost &host)
    : m_host(host)
{
}

QWidget *WizardListPage::buildListPage()
{
    QWidget *window = m_host.wizardWindow();
    RirareProcess &process = m_host.process();
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel(QStringLiteral("Enter the text to appear on your PowerPoint entry slide:"), page));
    txt_powerpoint = new QLineEdit(page);
    txt_powerpoint->setObjectName(QStringLiteral("txt_powerpoint"));
    txt_powerpoint->installEventFilter(window);
    layout->addWidget(txt_powerpoint);
    layout->addWidget(new QLabel(QStringLiteral("Enter the title for your list:"), page));
    txt_listtitle = new QLineEdit(page);
    txt_listtitle->setObjectName(QStringLiteral("txt_listtitle"));
    txt_listtitle->installEventFilter(window);
    layout->addWidget(txt_listtitle);
    layout->addWidget(
        new QLabel(QStringLiteral("Enter your list items here:  This can be left blank for live entry"), page));
    layout->addWidget(new QLabel(QStringLiteral("(One per line, enter for a new line)"), page));
    txt_listitems = new QPlainTextEdit(page);
    txt_listitems->setObjectName(QStringLiteral("txt_listitems"));
    txt_listitems->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Tab moves on to the next control instead of typing a tab character into an item.
    txt_listitems->setTabChangesFocus(true);
    txt_listitems->installEventFilter(window);
    layout->addWidget(txt_listitems, 1);
    auto *fonts = new QHBoxLayout;
    fonts->addWidget(new QLabel(QStringLiteral("Font Settings:"), page));
    lbl_titletext = fontSample(page);
    fonts->addWidget(lbl_titletext);
    fonts->addWidget(new QLabel(QStringLiteral("Font Settings:"), page));
    lbl_itemstext = fontSample(page);
    fonts->addWidget(lbl_itemstext);
    fonts->addStretch(1);
    layout->addLayout(fonts);
    // The title's colour is kept apart from its font: editFont opens on listTitleColour and writes
    // the choice to both that field and listTitleFont.colour.
    QObject::connect(lbl_titletext, &QToolButton::clicked, window, [this, window, &process] {
        editFont(process.listTitleFont, lbl_titletext, window, &process.listTitleColour);
    });
    QObject::connect(lbl_itemstext, &QToolButton::clicked, window, [this, window, &process] {
        // Brings the font's own colour in line with the grid's fixed colour, the one the dialog
        // opens on and the sample shows; editFont then stores the chosen colour in both.
        process.listGridFont.colour = process.listGridFixedColour;
        editFont(process.listGridFont, lbl_itemstext, window, &process.listGridFixedColour);
    });
    auto *row = new QHBoxLayout;
    runByShowListTitle = new QCheckBox(QStringLiteral("List title at start"), page);
    runByShowListBeforePolling = new QCheckBox(QStringLiteral("List before polling"), page);
    row->addWidget(runByShowListTitle);
    row->addWidget(runByShowListBeforePolling);
    row->addStretch(1);
    layout->addLayout(row);
    // The flag keeps a tick made while the page is being filled from being taken for the user's
    // and written back.
    QObject::connect(runByShowListTitle, &QCheckBox::toggled, window, [this, &process](bool on) {
        if (!m_host.fillingPages)
            process.showListTitleAtStart = on ? 1 : 0;
    });
    QObject::connect(runByShowListBeforePolling, &QCheckBox::toggled, window, [this, &process](bool on) {
        if (!m_host.fillingPages)
            process.showListBeforePolling = on ? 1 : 0;
    });
    return page;
}

void WizardListPage::showListPage()
{
    const RirareProcess &process = m_host.process();
    showSample(lbl_titletext, process.listTitleFont.name, process.listTitleColour);
    showSample(lbl_itemstext, process.listGridFont.name, process.listGridFixedColour);
    // Needed around the setChecked calls, as the toggled handlers run inside them. Leaving it set
    // would make later clicks by the user go unstored.
    m_host.fillingPages = true;
    runByShowListTitle->setChecked(process.showListTitleAtStart != 0);
    runByShowListBeforePolling->setChecked(process.showListBeforePolling != 0);
    m_host.fillingPages = false;
}

void WizardListPage::clearListPage()
{
    txt_powerpoint->setText(kDefaultSlideText);
    txt_listtitle->clear();
    txt_listitems->clear();
}

}  // namespace tallix::rirare
