#include "rirare/specialvotes/forms/SpecialVoteSupport.h"

#include "common/Files.h"
#include "platform/system/Wait.h"
#include "rirare/results/forms/GraphWaits.h"
#include "rirare/results/forms/Painting.h"
#include "rirare/specialvotes/forms/CursorRules.h"
#include "common/VoteStatus.h"

#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace tallix::rirare {

SavedVoteArea::SavedVoteArea(RirareProcess &process)
    : m_process(process)
    , m_left(process.chartAreaLeft)
    , m_top(process.chartAreaTop)
    , m_width(process.chartAreaWidth)
    , m_height(process.chartAreaHeight)
{ }

void SavedVoteArea::restore() const
{
    m_process.chartAreaLeft = m_left;
    m_process.chartAreaTop = m_top;
    m_process.chartAreaWidth = m_width;
    m_process.chartAreaHeight = m_height;
}

QImage specialVoteBackground(const RirareProcess &process, QSize size, const std::function<QImage()> &coverPicture)
{
    const QString picture = backgroundPictureFile(process);
    if (!picture.isEmpty() && fileExists(picture) && coverPicture)
        return coverPicture();
    return processBackground(process, size);
}

QPushButton *rowButton(QWidget *parent, const QString &caption, const QString &name)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    button->adjustSize();
    return button;
}

void answerResultChart(QLabel *img_chart, QChar key, const std::function<void(const QString &)> &writeVoteStatus)
{
    if (!img_chart || !img_chart->isVisible())
        return;
    ReleaseCursor();
    if (writeVoteStatus)
        writeVoteStatus(key == u'r' || key == u'R' ? result_word::Revote : result_word::VoteFinished);
    img_chart->hide();
}

}  // namespace tallix::rirare
