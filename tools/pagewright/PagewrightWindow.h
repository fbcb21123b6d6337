#pragma once

#include "tools/pagewright/ReportChoice.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace tallix::printextension {

// The print extension's one window: the report's pages in their order, those left out, the
// texts of the title and list pages and the footers; "Make Report" writes the manager file and
// ends, "Cancel" ends writing nothing.
class PagewrightWindow : public QDialog
{
    Q_OBJECT
public:
    PagewrightWindow(Arguments arguments, ReportChoice choice, QWidget *parent = nullptr);

    ReportChoice choice() const;

    QListWidget *lstIncluded() const { return m_included; }
    QListWidget *lstRejected() const { return m_rejected; }
    QLineEdit *txtHeader() const { return m_header; }
    QLineEdit *txtFooter() const { return m_footer; }
    QLineEdit *txtMainTitle() const { return m_mainTitle; }
    QLineEdit *txtSubTitle() const { return m_subTitle; }
    QLineEdit *txtRiskTitle() const { return m_riskTitle; }
    QPushButton *cmdMake() const { return m_make; }
    QPushButton *cmdCancel() const { return m_cancel; }

private:
    void leaveOut();
    void include();
    // The chosen page of one list moved to the end of the other.
    void transfer(QListWidget *fromList, QList<Page> &from, QListWidget *toList, QList<Page> &to);
    void move(int by);
    void makeReport();
    void refreshButtons();

    Arguments m_arguments;
    QList<Page> m_pagesIncluded;
    QList<Page> m_pagesRejected;
    QListWidget *m_included;
    QListWidget *m_rejected;
    QLineEdit *m_header;
    QLineEdit *m_footer;
    QLineEdit *m_mainTitle;
    QLineEdit *m_subTitle;
    QLineEdit *m_riskTitle;
    QPushButton *m_leaveOut;
    QPushButton *m_include;
    QPushButton *m_up;
    QPushButton *m_down;
    QPushButton *m_make;
    QPushButton *m_cancel;
    QLabel *m_where;
};

// The window's title: "tallix print extension - <process name>".
QString windowTitleFor(const QString &processName);

}  // namespace tallix::printextension
