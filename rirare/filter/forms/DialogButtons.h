#pragma once

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QString>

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

// A text shown on a button or check box as it is written: "&" is no mnemonic there.
inline QString literalCaption(QString text)
{
    return text.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

}  // namespace tallix::rirare
