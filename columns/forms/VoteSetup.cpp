#include "columns/forms/VoteSetup.h"

#include "columns/ColumnsState.h"
#include "columns/forms/ChartStyleSettings.h"
#include "columns/forms/CorrectAnswerSettings.h"
#include "columns/forms/GroupSettings.h"
#include "columns/forms/HistoricSettings.h"
#include "columns/forms/SequenceSettings.h"
#include "columns/forms/SetupPreview.h"
#include "columns/forms/SoundSettings.h"
#include "columns/forms/VoteTypeSettings.h"

#include <QBoxLayout>
#include <QTabWidget>

namespace tallix::columns {

namespace {
const char *const kTabCaptions[] = {"Vote Screen",
    "Graph display",
    "Vote type",
    "Correct answers",
    "Layout",
    "Live Display",
    "Historic Data",
    "Groups"};
}  // namespace

SetupSection::SetupSection(VoteSetup &setup)
    : m_setup(setup)
{ }

ColumnsState &SetupSection::state() const
{
    return m_setup.state();
}

VoteSetup::VoteSetup(ColumnsState &state, QWidget *parent)
    : QWidget(parent)
    , SetupForm(static_cast<QWidget &>(*this))
    , m_state(state)
{
    setObjectName(QStringLiteral("VoteSetup"));
    setWindowTitle(QStringLiteral("Vote Preferences"));
    auto *outer = new QHBoxLayout(this);
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("SSTab1"));
    for (const char *caption : kTabCaptions) {
        auto *page = new QWidget(m_tabs);
        new QVBoxLayout(page);
        m_tabs->addTab(page, QString::fromLatin1(caption));
    }
    outer->addWidget(m_tabs, 1);
    m_previewArea = new QVBoxLayout;
    outer->addLayout(m_previewArea);

    m_voteType = std::make_unique<VoteTypeSettings>(*this);
    m_chartStyle = std::make_unique<ChartStyleSettings>(*this);
    m_preview = std::make_unique<SetupPreview>(*this);
    m_sequence = std::make_unique<SequenceSettings>(*this);
    m_historic = std::make_unique<HistoricSettings>(*this);
    m_sound = std::make_unique<SoundSettings>(*this);
    m_correct = std::make_unique<CorrectAnswerSettings>(*this);
    m_groups = std::make_unique<GroupSettings>(*this);
    for (SetupSection *section : std::initializer_list<SetupSection *>{m_preview.get(),
             m_voteType.get(),
             m_chartStyle.get(),
             m_sequence.get(),
             m_historic.get(),
             m_sound.get(),
             m_correct.get(),
             m_groups.get()})
        section->build();
}

VoteSetup::~VoteSetup() = default;

QWidget *VoteSetup::tabPage(int tab) const
{
    return m_tabs->widget(tab);
}

QBoxLayout *VoteSetup::tabLayout(int tab) const
{
    QWidget *page = tabPage(tab);
    return page ? qobject_cast<QBoxLayout *>(page->layout()) : nullptr;
}

}  // namespace tallix::columns
