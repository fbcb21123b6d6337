// desk_peer: a test peer of the window registry. Options:
//   --window=TITLE      open a window (holding a line edit) and register it
//   --hidden=TITLE      a window with that title that is never shown
//   --refuse-close=TITLE  the window of that title refuses to close
//   --ask=TITLE         the window of that title asks in a modal box "Peer Question" on a click,
//                       on F2 and on closing, and reports the answer
//   --subscribe         print every key of the key stream
//   --lock=NAME         take the single-instance lock of NAME
//   --sleep=MS          end after MS milliseconds
// Reads commands from standard input ("publish KEY TEXT", "disable TITLE", "enable TITLE",
// "busy PATH": look the registry up again and again until the file PATH is there, "busy-asking
// PATH": the same, with the first window's modal box opened inside the first look-up, "quit") and
// reports on standard output.
// Started with any other argument, it writes its arguments to "peer-args.txt" in the runtime
// folder and ends with 40 plus their count.
#include "platform/desk/Desk.h"
#include "platform/desk/Processes.h"
#include "platform/system/Folders.h"

#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QDialog>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSocketNotifier>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <cstdio>
#include <unistd.h>

namespace {

void report(const QString &line)
{
    std::fputs(qPrintable(line + QLatin1Char('\n')), stdout);
    std::fflush(stdout);
}

class PeerWindow : public QWidget
{
public:
    PeerWindow(const QString &title, bool refuseClose, bool ask = false)
        : m_refuseClose(refuseClose)
        , m_ask(ask)
    {
        setWindowTitle(title);
        setAutoFillBackground(true);
        QPalette pal = palette();
        pal.setColor(QPalette::Window, Qt::red);
        setPalette(pal);
        auto *layout = new QVBoxLayout(this);
        m_edit = new QLineEdit(this);
        layout->addWidget(m_edit);
        auto *label = new QLabel(QStringLiteral("Peer label"), this);
        label->setObjectName(QStringLiteral("peerLabel"));
        layout->addWidget(label);
        auto *hidden = new QLabel(QStringLiteral("Hidden label"), this);
        hidden->hide();
        layout->addStretch();
        connect(m_edit, &QLineEdit::textChanged, this, [this](const QString &text) {
            report(QStringLiteral("text %1|%2").arg(windowTitle(), text));
        });
        setGeometry(100, 100, 200, 120);
    }

    void start()
    {
        show();
        m_edit->setFocus();
    }

    // Opens the box from the next pass of events, which may be one inside a wait.
    void askSoon(const QString &how)
    {
        QTimer::singleShot(0, this, [this, how] { ask(how); });
    }

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        report(QStringLiteral("key %1|%2|%3")
                   .arg(windowTitle())
                   .arg(event->key())
                   .arg(event->modifiers().toInt()));
        if (m_ask && event->key() == Qt::Key_F2)
            ask(QStringLiteral("keys"));
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        report(QStringLiteral("click %1|%2,%3|%4")
                   .arg(windowTitle())
                   .arg(event->position().toPoint().x())
                   .arg(event->position().toPoint().y())
                   .arg(int(event->button())));
        if (m_ask)
            ask(QStringLiteral("click"));
    }
    void contextMenuEvent(QContextMenuEvent *event) override
    {
        report(QStringLiteral("menu %1|%2,%3").arg(windowTitle()).arg(event->pos().x()).arg(event->pos().y()));
    }
    void closeEvent(QCloseEvent *event) override
    {
        if (m_ask && ask(QStringLiteral("close")).isEmpty()) {
            event->ignore();
            report(QStringLiteral("kept %1").arg(windowTitle()));
            return;
        }
        if (m_refuseClose) {
            event->ignore();
            report(QStringLiteral("kept %1").arg(windowTitle()));
            return;
        }
        report(QStringLiteral("closed %1").arg(windowTitle()));
        event->accept();
    }

private:
    // A modal box with a line edit that Enter accepts; reports and gives the text typed.
    QString ask(const QString &how)
    {
        QDialog box(this);
        box.setWindowTitle(QStringLiteral("Peer Question"));
        auto *layout = new QVBoxLayout(&box);
        auto *answer = new QLineEdit(&box);
        layout->addWidget(answer);
        connect(answer, &QLineEdit::returnPressed, &box, &QDialog::accept);
        box.setGeometry(150, 150, 160, 60);
        const bool accepted = box.exec() == QDialog::Accepted;
        const QString text = accepted ? answer->text() : QString();
        report(QStringLiteral("answered %1|%2|%3").arg(windowTitle(), how, text));
        return text;
    }

    QLineEdit *m_edit;
    bool m_refuseClose;
    bool m_ask;
};

int writeArguments(const QStringList &args)
{
    QFile file(tallix::runtimeFolder() + QStringLiteral("/peer-args.txt"));
    if (!file.open(QIODevice::WriteOnly))
        return 1;
    file.write(args.join(QLatin1Char('\n')).toUtf8());
    return 40 + int(args.size());
}

}  // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (!args.isEmpty() && !args.first().startsWith(QLatin1String("--")))
        return writeArguments(args);

    QStringList refuse;
    QStringList ask;
    for (const QString &arg : args) {
        if (arg.startsWith(QLatin1String("--refuse-close=")))
            refuse.append(arg.mid(15));
        else if (arg.startsWith(QLatin1String("--ask=")))
            ask.append(arg.mid(6));
    }
    std::vector<std::unique_ptr<PeerWindow>> windows;
    tallix::desk::SingleInstance instance;
    for (const QString &arg : args) {
        if (arg.startsWith(QLatin1String("--window="))) {
            windows.push_back(std::make_unique<PeerWindow>(
                arg.mid(9), refuse.contains(arg.mid(9)), ask.contains(arg.mid(9))));
            windows.back()->start();
        } else if (arg.startsWith(QLatin1String("--hidden="))) {
            windows.push_back(std::make_unique<PeerWindow>(arg.mid(9), false));
        } else if (arg == QLatin1String("--subscribe")) {
            QObject::connect(tallix::desk::keyStream(),
                &tallix::desk::KeyStream::keyPressed,
                [](int key, Qt::KeyboardModifiers mods, const QString &text, qint64 from) {
                    report(
                        QStringLiteral("stream %1|%2|%3|%4").arg(key).arg(mods.toInt()).arg(text).arg(from));
                });
        } else if (arg.startsWith(QLatin1String("--lock="))) {
            report(instance.tryLock(arg.mid(7)) ? QStringLiteral("locked") : QStringLiteral("refused"));
        } else if (arg.startsWith(QLatin1String("--sleep="))) {
            QTimer::singleShot(arg.mid(8).toInt(), &app, &QCoreApplication::quit);
        }
    }
    if (!windows.empty() && !tallix::desk::join())
        report(QStringLiteral("no registry"));
    // A round trip on the same connection: the registry has taken the windows in before "ready".
    if (!windows.empty())
        tallix::desk::windows();

    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char buffer[1024];
        if (!std::fgets(buffer, sizeof buffer, stdin)) {
            input.setEnabled(false);
            return;
        }
        const QStringList words = QString::fromUtf8(buffer).trimmed().split(QLatin1Char(' '));
        if (words.value(0) == QLatin1String("publish")) {
            tallix::desk::publishKey(words.value(1).toInt(), {}, words.value(2));
        } else if (words.value(0) == QLatin1String("disable") || words.value(0) == QLatin1String("enable")) {
            // Another process's window, by its exact title (the rest of the line).
            const auto w = tallix::desk::findWindowExact(words.mid(1).join(QLatin1Char(' ')));
            const bool done
                = w && tallix::desk::enableWindow(w->handle, words.value(0) == QLatin1String("enable"));
            report(QStringLiteral("%1 %2").arg(
                words.value(0), done ? QStringLiteral("done") : QStringLiteral("failed")));
        } else if (words.value(0) == QLatin1String("busy")
            || words.value(0) == QLatin1String("busy-asking")) {
            // The program's own code waiting on the registry, as it does while it lays a window out.
            const QString path = words.mid(1).join(QLatin1Char(' '));
            if (words.value(0) == QLatin1String("busy-asking") && !windows.empty())
                windows.front()->askSoon(QStringLiteral("busy"));
            report(QStringLiteral("busy"));
            while (!QFile::exists(path))
                tallix::desk::windows();
            report(QStringLiteral("busy done"));
        } else if (words.value(0) == QLatin1String("quit")) {
            app.quit();
        }
    });
    // Pending registrations go out before the test is told to look.
    QTimer::singleShot(50, [] { report(QStringLiteral("ready %1").arg(getpid())); });
    return app.exec();
}
