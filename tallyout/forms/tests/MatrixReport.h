#pragma once

// The report of a matrix process as the print manager leaves it beside a presentation, for the
// real deckmaker, and the presenter's choice of its slide template answered through the desk.

#include "common/Files.h"
#include "platform/desk/Desk.h"
#include "testing/TestEnv.h"

#include <QDir>
#include <QObject>
#include <QSet>
#include <QTimer>

namespace tallix::tallyout::testing {

inline const QString kMatrixFileName = QStringLiteral("my risks.mtx");
inline const QString kReportTitle = QStringLiteral("Matrix report");

// "my risks.mtx" in the folder with its report: a title slide and one list page.
inline bool writeMatrixReport(const QString &folder)
{
    const QString capture = folder + QStringLiteral("/my risks_cap/");
    return writeWholeFile(folder + QLatin1Char('/') + kMatrixFileName, QStringLiteral("x")).ok
        && QDir().mkpath(capture)
        && writeWholeFile(capture + QStringLiteral("my risks.rsk"), QStringLiteral("A: First risk\r\n\r\n\r\n\r\n")).ok
        && writeWholeFile(capture + QStringLiteral("my risks.mgr"),
            QStringLiteral("Included\r\n,8\r\nRejected\r\nText Options\r\nheader := \"\"\r\nfooter := \"\"\r\n"
                           "maintitle := \"%1\"\r\nsubtitle := \"\"\r\nrisktitle := \"Risks\"\r\n")
                .arg(kReportTitle))
               .ok;
}

// While it lives, answers every template dialog of a deckmaker with the shipped template (the
// test process must have joined the desk). The deckmakers started must show real dialogs.
class TemplateAnswers
{
public:
    TemplateAnswers()
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            for (const desk::WindowInfo &w : desk::windows()) {
                if (w.program != QLatin1String("deckmaker") || w.title != QLatin1String("Slide Layout Master")
                    || !w.visible || m_answered.contains(w.handle))
                    continue;
                m_answered.insert(w.handle);
                desk::sendKeys(w.handle, QStringLiteral("^a") + templatePath() + QStringLiteral("{ENTER}"));
            }
        });
        m_timer.start(50);
    }
    int answered() const { return int(m_answered.size()); }

    static QString templatePath()
    {
        return tallix::testing::sourceFolder() + QStringLiteral("/deckmaker/templates/Report.ppt");
    }

private:
    QTimer m_timer;
    QSet<qint64> m_answered;
};

}  // namespace tallix::tallyout::testing
