#include "rirare/voterun/forms/RirareForms.h"

#include "common/Prompt.h"
#include "rirare/results/BalancePairs.h"
#include "rirare/results/Statistics.h"
#include "rirare/store/MtxCodec.h"
#include "rirare/store/RirareProcess.h"

#include <QAction>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace tallix::rirare {

xyVote::xyVote(RirareProcess &process, QWidget *parent)
    : QWidget(parent)
    , m_process(process)
    , m_title(new QLineEdit(this))
    , m_grid(new QTableWidget(this))
    , m_autoStart(new QPushButton(QStringLiteral("Auto&Start"), this))
    , m_spellCheck(new QAction(QStringLiteral("Spell check"), this))
{
    setObjectName(QStringLiteral("xyVote"));
    setWindowTitle(QStringLiteral("tallix matrix: "));
    m_title->setObjectName(QStringLiteral("xyVoteTitle"));
    m_grid->setObjectName(QStringLiteral("Grid_Items"));
    m_autoStart->setObjectName(QStringLiteral("cmd_AutoStart"));
    m_grid->setColumnCount(2);
    m_grid->setHorizontalHeaderLabels({QStringLiteral("Id"), QStringLiteral("Item")});
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->verticalHeader()->hide();
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);

    auto *save = new QPushButton(QStringLiteral("Sa&ve"), this);
    save->setObjectName(QStringLiteral("cmd_Save"));
    auto *saveAs = new QPushButton(QStringLiteral("Save &As..."), this);
    saveAs->setObjectName(QStringLiteral("cmd_SaveAs"));
    auto *close = new QPushButton(QStringLiteral("&Close"), this);
    close->setObjectName(QStringLiteral("cmd_Close"));
    connect(m_autoStart, &QPushButton::clicked, this, [this] {
        if (autoStart)
            autoStart();
    });
    connect(save, &QPushButton::clicked, this, [this] {
        if (this->save)
            this->save();
    });
    connect(saveAs, &QPushButton::clicked, this, [this] {
        if (this->saveAs)
            this->saveAs();
    });
    connect(close, &QPushButton::clicked, this, &QWidget::close);

    auto *menus = new QMenuBar(this);
    QMenu *tools = menus->addMenu(QStringLiteral("&Tools"));
    m_spellCheck->setObjectName(QStringLiteral("menuSpellCheck"));
    m_spellCheck->setShortcut(Qt::Key_F7);
    m_spellCheck->setShortcutContext(Qt::WindowShortcut);
    tools->addAction(m_spellCheck);
    // The shortcut works while the menu is closed.
    addAction(m_spellCheck);
    connect(m_spellCheck, &QAction::triggered, this, [this] {
        if (spellCheck)
            spellCheck();
    });

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_autoStart);
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(saveAs);
    buttons->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->setMenuBar(menus);
    layout->addWidget(m_title);
    layout->addWidget(m_grid, 1);
    layout->addLayout(buttons);
    resize(640, 480);
}

void xyVote::showRiskList()
{
    if (m_workshop) {
        if (m_process.multiplotSettings.enabled)
            assignComputedValues(*m_workshop);
        const bool balance = std::any_of(m_process.screens.begin(), m_process.screens.begin() + 9,
            [](const AssessmentScreen &screen) { return screen.voteKind == 3; });
        if (balance)
            buildBalancePairs(*m_workshop, false);
    }
    m_title->setText(m_process.listTitle);
    m_grid->setRowCount(int(m_process.items.size()));
    for (int r = 0; r < m_process.items.size(); ++r) {
        const RiskItem &item = m_process.items.at(r);
        m_grid->setItem(r, 0, new QTableWidgetItem(identifierLetters(item.identifierIndex)));
        m_grid->setItem(r, 1, new QTableWidgetItem(item.text));
    }
    m_grid->resizeColumnToContents(0);
}

void xyVote::listReorderAlpha_Click()
{
    m_grid->hide();
    std::stable_sort(m_process.items.begin(), m_process.items.end(), [](const RiskItem &a, const RiskItem &b) {
        return a.text.compare(b.text, Qt::CaseInsensitive) < 0;
    });
    showRiskList();
    m_grid->show();
}

bool xyVote::CheckValidAssessments(bool warnings) const
{
    bool valid = true;
    for (int a = 0; a < 9; ++a) {
        if (!m_process.assessments.at(a).active || m_process.scaleTexts.at(a).size() >= 2)
            continue;
        valid = false;
        if (warnings)
            prompt().msgBox(QStringLiteral("Assessment %1 only has 1 criteria\r\nPlease disable it or define more criteria")
                                .arg(a + 1),
                Msg::OkOnly | Msg::Critical,
                kMatrixTitle);
    }
    return valid;
}

void xyVote::closeEvent(QCloseEvent *event)
{
    event->accept();
    if (unload)
        unload();
}

}  // namespace tallix::rirare
