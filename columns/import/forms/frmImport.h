#pragma once

#include "columns/forms/SetupForm.h"
#include "columns/import/ImportFile.h"
#include "columns/import/forms/ImportRun.h"

#include <QWidget>

#include <functional>
#include <memory>

class QLabel;
class QMenu;
class QTabWidget;
class QTextEdit;

namespace tallix::chart {
class TChart;
}

namespace tallix::columns {
struct ColumnsState;
class SetupPreview;
}  // namespace tallix::columns

namespace tallix::columns::wizard {
class Wizard;
}

namespace tallix::columns::import {

// "Question Import Preview": the questions of an import file shown one by one as text and as a
// chart; "&Import" makes a voting slide and a vote file of each through the hidden wizard.
class frmImport : public ModeWindow
{
    Q_OBJECT

public:
    // What the form asks of the presentation program; each has a working default, tests may
    // replace them.
    using Links = WindowLinks;

    static constexpr int kWidthTwips = 7200;
    static constexpr int kHeightTwips = 6720;

    explicit frmImport(ColumnsState &state, Links links = {}, QWidget *parent = nullptr);
    ~frmImport() override;

    // Loading: the hidden wizard over the running presentation, then the import file (asked for
    // once the window shows when deferFile is set). False when there is
    // no presentation (Columns then ends).
    bool Form_Load(bool deferFile = false);
    void loadFirstFile();

    // Handlers, also run by the controls.
    void cmdChangeFile_Click();
    void cmdBrowse_Click();
    void cmdClear_Click();
    void cmdImport_Click();
    void cmdCancel_Click();
    void mnuFont_Click();
    void mnuChartType_Click(int code);
    void SSTab1_Click(int previousTab);
    void TChart_BackgroundClick();
    void TChart_PointClick(int seriesIndex, int valueIndex);
    void lblNext_Click();
    void lblPrevious_Click();

    // Form state.
    const QList<ImportQuestion> &questions() const { return m_questions; }
    int currentQuestion() const { return m_currentQuestion; }
    int defaultChartType() const { return m_defaultChartType; }
    const ImportFont &defaultFont() const { return m_defaultFont; }
    const QString &defaultTemplatePath() const { return m_defaultTemplatePath; }
    wizard::Wizard &wizard() const { return *m_wizard; }
    QTabWidget *SSTab1() const { return m_tabs; }
    QMenu *mnuFontSettings() const { return m_menu; }
    chart::TChart &TChart(int index) const;
    // What the last "&Import" did.
    const ImportOutcome &lastImport() const { return m_outcome; }

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build();
    void buildPreviewTab(QWidget *tab);
    void buildChartTab(QWidget *tab);
    void buildMenu();
    void bindHandlers();
    void connectChart(chart::TChart &chart);
    QString presentationFolder() const;

    bool LoadQuestionFile();
    void ShowQuestionPreview();
    void FillWizardFromQuestion(int index);
    void showLoadedFile();
    void setArrow(QLabel *arrow, qint32 colour, bool enabled);
    void Form_Unload() override;

    ColumnsState &m_state;
    Links m_links;
    std::unique_ptr<wizard::Wizard> m_wizard;
    std::unique_ptr<SetupPreview> m_preview;
    QTabWidget *m_tabs = nullptr;
    QLabel *m_question = nullptr;
    QTextEdit *m_answers = nullptr;
    QLabel *m_previous = nullptr;
    QLabel *m_next = nullptr;
    QMenu *m_menu = nullptr;
    int m_tab = 0;

    QList<ImportQuestion> m_questions;
    int m_currentQuestion = 0;
    QString m_defaultTemplatePath;
    int m_defaultChartType = -1;
    ImportFont m_defaultFont;
    int m_defaultStartFrom = 1;
    ImportOutcome m_outcome;
    bool m_fileWanted = false;
};

// Registers the form as the window of Columns' mode "IMPORT".
void registerImportForm();

}  // namespace tallix::columns::import
