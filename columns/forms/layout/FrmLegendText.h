/*
 * Declares the legend dialog, which holds its caller weakly and reaches the chart only through it.
 */
#pragma once

#include <QPointer>
#include <QWidget>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace tallix::chart {
class TChart;
}

namespace tallix::columns {

struct ColumnsState;

// "Legend Settings": works on the legend of the calling set-up window's preview chart.
class FrmLegendText : public QWidget
{
    Q_OBJECT

public:
    FrmLegendText(ColumnsState &state, QWidget *caller, QWidget *parent = nullptr);
    ~FrmLegendText() override;

    void Form_Load();
    // These accessors hand out child widgets that the dialog owns; the pointers die with it.
    QPlainTextEdit *txtLegendText() const { return m_text; }
    QCheckBox *chkTransparentFrame() const { return m_transparent; }
    QLabel *lblFrameColour() const { return m_swatch; }
    QPushButton *cmdOK() const { return m_ok; }
    QPushButton *cmdCancel() const { return m_cancel; }
    bool isTopMost() const;
    void setTopMost(bool on);

public slots:
    void chkTransparentFrame_Click();
    void lblFrameColour_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // May return null, so test it before use.
    chart::TChart *previewChart() const;

    // Held by reference: the state must outlive the dialog.
    ColumnsState &m_state;
    // Turns null by itself if the caller is destroyed while the dialog is open.
    QPointer<QWidget> m_caller;
    QPlainTextEdit *m_text;
    QCheckBox *m_transparent;
    QLabel *m_swatch;
    QLabel *m_swatchText;
    QPushButton *m_cancel;
    QPushButton *m_ok;
    // Set by the first close event, so that the closing refresh isn't repeated.
    bool m_unloaded = false;
};

}  // namespace tallix::columns
