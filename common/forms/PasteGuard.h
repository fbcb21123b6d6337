#pragma once

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace tallix::forms {

// Qt 6.4's multi-line text boxes crash pasting from an X clipboard that holds nothing (no owner,
// no formats): Ctrl+V, Shift+Insert or a middle click there would end the program and lose its
// work. The guard drops such a paste before the box sees it; a paste of text goes through.
class PasteGuard : public QObject
{
public:
    using QObject::QObject;

    static bool nothingToPaste(QClipboard::Mode mode)
    {
        const QMimeData *data = QGuiApplication::clipboard()->mimeData(mode);
        return !data || (!data->hasText() && !data->hasHtml());
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            if (editable(watched) && static_cast<QKeyEvent *>(event)->matches(QKeySequence::Paste))
                return nothingToPaste(QClipboard::Clipboard);
        } else if (event->type() == QEvent::MouseButtonRelease) {
            // A middle click reaches the box's viewport and pastes the selection.
            if (static_cast<QMouseEvent *>(event)->button() == Qt::MiddleButton && watched->isWidgetType()
                && editable(watched->parent()) && QGuiApplication::clipboard()->supportsSelection())
                return nothingToPaste(QClipboard::Selection);
        }
        return false;
    }

private:
    static bool editable(QObject *object)
    {
        if (const auto *plain = qobject_cast<QPlainTextEdit *>(object))
            return !plain->isReadOnly();
        if (const auto *rich = qobject_cast<QTextEdit *>(object))
            return !rich->isReadOnly();
        return false;
    }
};

// Every program installs the guard once, after making its application.
inline void installPasteGuard()
{
    const QString name = QStringLiteral("pasteGuard");
    if (qApp->findChild<QObject *>(name, Qt::FindDirectChildrenOnly))
        return;
    auto *guard = new PasteGuard(qApp);
    guard->setObjectName(name);
    qApp->installEventFilter(guard);
}

}  // namespace tallix::forms
