#pragma once

#include <QByteArrayView>
#include <QString>
#include <QWidget>

#include <functional>

class QLabel;
class QTimer;

namespace tallix::sheetout {

// The waiting window of the export: a label whose dots count up while the workbook is built.
class frm_sheetout : public QWidget
{
    Q_OBJECT
public:
    explicit frm_sheetout(QWidget *parent = nullptr);

    QLabel *Label1() const { return m_label1; }
    QTimer *Timer1() const { return m_timer1; }

public slots:
    void Timer1_Timer();

private:
    QLabel *m_label1;
    QTimer *m_timer1;
};

enum class SheetoutOutcome {
    Saved,
    Cancelled,  // the file dialog was cancelled
    InUse,  // the workbook could not be replaced or written: told
    Failed,  // the results file could not be read, or the workbook not built: told
};

struct SheetoutResult
{
    SheetoutOutcome outcome = SheetoutOutcome::Cancelled;
    QString resultsPath;
    QString workbookPath;
};

// One run of sheetout: the results file chosen, the workbook written beside it and handed to the
// desktop's spreadsheet program.
class Sheetout
{
public:
    Sheetout();
    ~Sheetout();

    // Opens the saved workbook for the user (the spreadsheet program made visible); false when
    // no program took it, which the user is then told with the workbook's place.
    std::function<bool(const QString &)> openWorkbook;

    SheetoutResult Run(const QString &startFolder);
    frm_sheetout *window() const { return m_window.get(); }

private:
    SheetoutResult exportTo(QByteArrayView results, const QString &resultsPath, const QString &workbookPath);

    std::unique_ptr<frm_sheetout> m_window;
};

}  // namespace tallix::sheetout
