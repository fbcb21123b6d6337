#pragma once

#include <QDialog>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QPushButton>
#include <QString>

#include <algorithm>

namespace tallix::rirare {

// The OK and Cancel buttons of a small dialog, named as their controls, at the right of a row:
// Enter presses OK; Cancel (and Escape) closes the dialog without storing.
inline QHBoxLayout *okCancelRow(QDialog *dialog, QPushButton *ok, const QString &okName, QPushButton *cancel,
    const QString &cancelName)
{
    ok->setObjectName(okName);
    ok->setDefault(true);
    cancel->setObjectName(cancelName);
    cancel->setAutoDefault(false);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    auto *row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(ok);
    row->addWidget(cancel);
    return row;
}

// The dialog at least as wide as its caption needs in a title bar, with room for the frame's
// icon and buttons, so that a window manager shows the caption whole.
inline void keepCaptionWhole(QDialog *dialog)
{
    QFont font = dialog->font();
    font.setBold(true);
    const QFontMetrics metrics(font);
    const int needed = metrics.horizontalAdvance(dialog->windowTitle()) + 8 * metrics.height();
    dialog->setMinimumWidth(std::max(dialog->minimumWidth(), needed));
}

// A text shown on a button or check box as it is written: "&" is no mnemonic there.
inline QString literalCaption(QString text)
{
    return text.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

}  // namespace tallix::rirare
