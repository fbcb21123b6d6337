/*
 * Asks which side of the average graph's current list entry goes on to the next vote. The
 * constructor takes the identifier from that entry once, so a later move in the list does not
 * change the cut. OK passes it, with the chosen side, to applyListCut and then accepts; Cancel
 * changes nothing here.
 */
#include "rirare/filter/forms/setCutForm.h"

#include "common/Prompt.h"
#include "rirare/filter/NextVoteChoices.h"
#include "rirare/filter/forms/DialogButtons.h"
#include "rirare/results/Workshop.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tallix::rirare {

setCutForm::setCutForm(RirareProcess &process, QListWidget *list, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_process(process)
    , m_left(new QRadioButton(this))
    , m_right(new QRadioButton(this))
    , m_ok(new QPushButton(QStringLiteral("&OK"), this))
    , m_cancel(new QPushButton(QStringLiteral("&Cancel"), this))
{
    setObjectName(QStringLiteral("setCutForm"));
    setWindowTitle(QStringLiteral("Select next assessment voting items"));
    m_left->setObjectName(QStringLiteral("Option1_0"));
    m_right->setObjectName(QStringLiteral("Option1_1"));
    QHBoxLayout *buttons = okCancelRow(this, m_ok, QStringLiteral("Command3"), m_cancel, QStringLiteral("Command1"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_left);
    layout->addWidget(m_right);
    layout->addLayout(buttons);
    connect(m_ok, &QPushButton::clicked, this, &setCutForm::Command3_Click);
    keepCaptionWhole(this);

    // A null or empty list ends the constructor before m_identifier is set, which is what makes
    // hasItems() false. The widgets and the OK connection already exist by then.
    if (!list || list->count() == 0) {
        prompt().msgBox(QStringLiteral("No items on graph"), Msg::OkOnly | Msg::Information, kMatrixTitle);
        return;
    }
    // Choosing the first entry is a choice on the graph too.
    if (!list->currentItem())
        list->setCurrentRow(0);
    m_identifier = identifierOfEntry(list->currentItem()->text());
    m_left->setText(QStringLiteral("Vote on items left of and including item ") + m_identifier);
    m_right->setText(QStringLiteral("Vote on items right of and including item ") + m_identifier);
    // Radio buttons of one parent exclude each other, so Command3_Click need only read m_left:
    // unchecked means the right side.
    m_left->setChecked(true);
}

void setCutForm::Command3_Click()
{
    applyListCut(m_process, m_process.graphAssessment, m_identifier, m_left->isChecked());
    accept();
}

}  // namespace tallix::rirare
