#include "tests/xroads/XDisplay.h"

#include "platform/system/Wait.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QtEndian>

namespace tallix::xroads {

namespace {

constexpr int kStartMs = 15000;

// Runs a program to its end within timeoutMs; its output, or nothing.
std::optional<QString> runTool(const QString &program, const QStringList &args, int timeoutMs)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForStarted(timeoutMs))
        return std::nullopt;
    if (!p.waitForFinished(timeoutMs)) {
        p.kill();
        p.waitForFinished(2000);
        return std::nullopt;
    }
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return std::nullopt;
    return QString::fromLocal8Bit(p.readAllStandardOutput());
}

void endProcess(QProcess &p)
{
    if (p.state() == QProcess::NotRunning)
        return;
    p.terminate();
    if (!p.waitForFinished(3000)) {
        p.kill();
        p.waitForFinished(3000);
    }
}

bool inside(const QRect &cut, int x, int y)
{
    return !cut.isEmpty() && cut.contains(x, y);
}

}  // namespace

XDisplay::~XDisplay()
{
    endProcess(m_wm);
    endProcess(m_xvfb);
}

bool XDisplay::start(bool windowManager, const QSize &screen)
{
    if (!m_fb.isValid()) {
        m_error = QStringLiteral("no temporary folder for the framebuffer");
        return false;
    }
    // The server picks a free display itself and names it on its output: tests side by side
    // never meet on one display. No auto-repeat: xdotool held back between a key's press and
    // its release on a loaded machine would press it again.
    m_xvfb.start(QStringLiteral("Xvfb"),
        {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
            QStringLiteral("%1x%2x24").arg(screen.width()).arg(screen.height()), QStringLiteral("-fbdir"), m_fb.path(), QStringLiteral("-nolisten"),
            QStringLiteral("tcp"), QStringLiteral("-noreset"), QStringLiteral("-r")});
    if (!m_xvfb.waitForStarted(kStartMs)) {
        m_error = QStringLiteral("Xvfb did not start (is it installed?)");
        return false;
    }
    QByteArray out;
    waitUntil(
        [&] {
            m_xvfb.waitForReadyRead(50);
            out += m_xvfb.readAllStandardOutput();
            return out.contains('\n') || m_xvfb.state() == QProcess::NotRunning;
        },
        kStartMs,
        10);
    bool ok = false;
    const int number = out.trimmed().toInt(&ok);
    if (!ok) {
        m_error = QStringLiteral("Xvfb named no display: %1").arg(QString::fromLocal8Bit(m_xvfb.readAllStandardError()));
        return false;
    }
    m_display = QStringLiteral(":%1").arg(number);
    qputenv("DISPLAY", m_display.toLocal8Bit());
    qputenv("QT_QPA_PLATFORM", "xcb");
    if (windowManager) {
        m_wm.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_wm.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
        // The manager is up once it has made its own (check) window.
        const auto up = [&] {
            const std::optional<QString> ids = xdotool({QStringLiteral("search"), QStringLiteral("--classname"),
                QStringLiteral("openbox")}, 5000);
            return ids && !ids->trimmed().isEmpty();
        };
        if (!m_wm.waitForStarted(kStartMs) || !waitUntil(up, kStartMs, 50)) {
            m_error = QStringLiteral("openbox did not start (is it installed?)");
            return false;
        }
    }
    if (capture().isNull()) {
        m_error = QStringLiteral("the framebuffer of Xvfb cannot be read");
        return false;
    }
    return true;
}

QImage XDisplay::capture() const
{
    QFile f(m_fb.filePath(QStringLiteral("Xvfb_screen0")));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return readXwd(f.readAll());
}

QImage XDisplay::settledCapture(int timeoutMs) const
{
    QImage last = capture();
    waitUntil(
        [&] {
            pumpFor(150);
            const QImage next = capture();
            const bool same = !next.isNull() && next == last;
            last = next;
            return same;
        },
        timeoutMs,
        10);
    return last;
}

std::optional<QString> XDisplay::xdotool(const QStringList &args, int timeoutMs) const
{
    return runTool(QStringLiteral("xdotool"), args, timeoutMs);
}

std::optional<quint32> XDisplay::findWindow(const QString &titleRegex) const
{
    const std::optional<QString> out
        = xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"), titleRegex}, 5000);
    if (!out)
        return std::nullopt;
    const QStringList ids = out->split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (ids.isEmpty())
        return std::nullopt;
    // Newest last: X hands out window ids in order.
    quint32 newest = 0;
    for (const QString &id : ids)
        newest = std::max(newest, id.trimmed().toUInt());
    return newest;
}

std::optional<quint32> XDisplay::waitForWindow(const QString &titleRegex, int timeoutMs) const
{
    std::optional<quint32> found;
    waitUntil([&] { return (found = findWindow(titleRegex)).has_value(); }, timeoutMs, 50);
    return found;
}

QRect XDisplay::geometry(quint32 window) const
{
    // xwininfo measures from the root, inside any frame a window manager puts around the window.
    const std::optional<QString> out
        = runTool(QStringLiteral("xwininfo"), {QStringLiteral("-id"), QString::number(window)}, 10000);
    if (!out)
        return {};
    int v[4] = {};
    const char *keys[4] = {"Absolute upper-left X:", "Absolute upper-left Y:", "Width:", "Height:"};
    for (QString line : out->split(QLatin1Char('\n'))) {
        line = line.trimmed();
        for (int k = 0; k < 4; ++k) {
            if (line.startsWith(QLatin1String(keys[k])))
                v[k] = line.mid(int(qstrlen(keys[k]))).trimmed().toInt();
        }
    }
    return QRect(v[0], v[1], v[2], v[3]);
}

QRect XDisplay::frame(quint32 window) const
{
    const QRect client = geometry(window);
    // "_NET_FRAME_EXTENTS(CARDINAL) = 1, 1, 20, 5": left, right, top, bottom.
    const std::optional<QString> out = runTool(QStringLiteral("xprop"),
        {QStringLiteral("-id"), QString::number(window), QStringLiteral("_NET_FRAME_EXTENTS")}, 10000);
    const QStringList values = out.value_or(QString()).section(QLatin1Char('='), 1).split(QLatin1Char(','));
    if (values.size() != 4)
        return client;
    int v[4] = {};
    for (int k = 0; k < 4; ++k)
        v[k] = values[k].trimmed().toInt();
    return client.adjusted(-v[0], -v[2], v[1], v[3]);
}

bool XDisplay::focus(quint32 window) const
{
    // A window manager is asked to activate; without one the focus is set directly, as the
    // programs do themselves.
    const QString how = hasWindowManager() ? QStringLiteral("windowactivate") : QStringLiteral("windowfocus");
    // Asked again when it did not hold: a program bringing its own window forward as it shows
    // can take the focus back before the request is done, and xdotool then waits in vain.
    for (int attempt = 0; attempt < 3; ++attempt)
        if (xdotool({how, QStringLiteral("--sync"), QString::number(window)}).has_value())
            return true;
    return false;
}

bool XDisplay::keys(const QStringList &keys, int delayMs) const
{
    return xdotool(QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QString::number(delayMs)} + keys)
        .has_value();
}

bool XDisplay::click(const QPoint &at, int count) const
{
    return xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(at.x()),
                       QString::number(at.y()), QStringLiteral("click"), QStringLiteral("--repeat"),
                       QString::number(count), QStringLiteral("--delay"), QStringLiteral("80"), QStringLiteral("1")})
        .has_value();
}

bool XDisplay::clickButton(const QPoint &at, int button) const
{
    return xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(at.x()),
                       QString::number(at.y()), QStringLiteral("click"), QString::number(button)})
        .has_value();
}

bool XDisplay::drag(const QPoint &from, const QPoint &to) const
{
    QStringList args{QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(from.x()),
        QString::number(from.y()), QStringLiteral("mousedown"), QStringLiteral("1")};
    // Steps along the way: the window sees the drag as a person's, move by move.
    constexpr int kSteps = 8;
    for (int i = 1; i <= kSteps; ++i) {
        const QPoint at = from + (to - from) * i / kSteps;
        args << QStringLiteral("mousemove") << QStringLiteral("--sync") << QString::number(at.x())
             << QString::number(at.y()) << QStringLiteral("sleep") << QStringLiteral("0.05");
    }
    args << QStringLiteral("mouseup") << QStringLiteral("1");
    return xdotool(args, 20000).has_value();
}

double blackShare(const QImage &picture, const QRect &r, const QRect &cut)
{
    const QRect area = r & picture.rect();
    qint64 black = 0, all = 0;
    for (int y = area.top(); y <= area.bottom(); y += 2) {
        const auto *line = reinterpret_cast<const QRgb *>(picture.constScanLine(y));
        for (int x = area.left(); x <= area.right(); x += 2) {
            if (inside(cut, x, y))
                continue;
            ++all;
            black += qRed(line[x]) < 24 && qGreen(line[x]) < 24 && qBlue(line[x]) < 24;
        }
    }
    return all ? double(black) / double(all) : 1.0;
}

double changedShare(const QImage &before, const QImage &after, const QRect &r, const QRect &cut)
{
    const QRect area = r & before.rect() & after.rect();
    qint64 changed = 0, all = 0;
    for (int y = area.top(); y <= area.bottom(); y += 2) {
        const auto *a = reinterpret_cast<const QRgb *>(before.constScanLine(y));
        const auto *b = reinterpret_cast<const QRgb *>(after.constScanLine(y));
        for (int x = area.left(); x <= area.right(); x += 2) {
            if (inside(cut, x, y))
                continue;
            ++all;
            changed += std::abs(qRed(a[x]) - qRed(b[x])) + std::abs(qGreen(a[x]) - qGreen(b[x]))
                    + std::abs(qBlue(a[x]) - qBlue(b[x]))
                > 48;
        }
    }
    return all ? double(changed) / double(all) : 1.0;
}

bool looksDrawn(const QImage &picture, const QRect &r)
{
    if ((r & picture.rect()).isEmpty() || blackShare(picture, r) > 0.6)
        return false;
    QSet<QRgb> colours;
    const QRect area = r & picture.rect();
    for (int y = area.top(); y <= area.bottom() && colours.size() < 3; y += 3)
        for (int x = area.left(); x <= area.right() && colours.size() < 3; x += 3)
            colours.insert(picture.pixel(x, y) & 0xffffff);
    return colours.size() >= 3;
}

QImage readXwd(const QByteArray &data)
{
    // The header: 25 numbers of 32 bits, most significant byte first, then the window name.
    constexpr int kFields = 25;
    if (data.size() < kFields * 4)
        return {};
    quint32 h[kFields];
    for (int i = 0; i < kFields; ++i)
        h[i] = qFromBigEndian<quint32>(data.constData() + 4 * i);
    const quint32 headerSize = h[0], version = h[1], format = h[2], width = h[4], height = h[5],
                  byteOrder = h[7], bitsPerPixel = h[11], bytesPerLine = h[12], colours = h[19];
    constexpr quint32 kZPixmap = 2;
    if (version != 7 || format != kZPixmap || bitsPerPixel != 32 || width == 0 || height == 0
        || bytesPerLine < width * 4)
        return {};
    const qint64 start = qint64(headerSize) + qint64(colours) * 12;
    if (start + qint64(bytesPerLine) * height > data.size())
        return {};
    QImage picture(int(width), int(height), QImage::Format_RGB32);
    for (quint32 y = 0; y < height; ++y) {
        const uchar *from = reinterpret_cast<const uchar *>(data.constData() + start + qint64(y) * bytesPerLine);
        auto *to = reinterpret_cast<QRgb *>(picture.scanLine(int(y)));
        for (quint32 x = 0; x < width; ++x) {
            const quint32 v = byteOrder == 0 ? qFromLittleEndian<quint32>(from + 4 * x)
                                             : qFromBigEndian<quint32>(from + 4 * x);
            to[x] = 0xff000000u | (v & 0xffffffu);
        }
    }
    return picture;
}

}  // namespace tallix::xroads
