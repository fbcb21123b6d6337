/*
 * Shows a read-only text about the process in a modal dialog, with one button that accepts and
 * closes it.
 */
#include "rirare/specialvotes/forms/notesForm.h"

#include "common/forms/PowerPointWindows.h"
#include "rirare/specialvotes/RunNotices.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tallix::rirare {

namespace {
using forms::kTwipsPerPixel;
}

notesForm::notesForm(const RirareProcess &process, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_text(new QPlainTextEdit(this))
    , m_ok(new QPushButton(QStringLiteral("&OK"), this))
{
    setObjectName(QStringLiteral("notesForm"));
    setWindowTitle(QStringLiteral("Information"));
    setModal(true);
    m_text->setObjectName(QStringLiteral("Text1"));
    m_text->setReadOnly(true);
    m_text->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // At 15 twips to the pixel this is 417 by 329 pixels, a lower limit; the layout lets the text
    // grow with the window.
    m_text->setMinimumSize(6255 / kTwipsPerPixel, 4935 / kTwipsPerPixel);
    // The text is built once, here. Later changes to the process do not reach an open dialog, so a
    // new one has to be made to show them.
    m_text->setPlainText(itemsNotVotedText(process));
    m_ok->setObjectName(QStringLiteral("Command1"));
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_text);
    layout->addLayout(buttons);
}

}  // namespace tallix::rirare
