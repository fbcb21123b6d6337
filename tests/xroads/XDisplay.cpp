#include "tests/xroads/XDisplay.h"

#include "platform/system/Wait.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QtEndian>

#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace tallix::xroads {

namespace {

// A reply of xcb, freed with it.
template<typename T>
struct Reply
{
    T *p = nullptr;
    explicit Reply(T *reply) : p(reply) { }
    ~Reply() { std::free(p); }
    Reply(const Reply &) = delete;
    Reply &operator=(const Reply &) = delete;
    explicit operator bool() const { return p != nullptr; }
    T *operator->() const { return p; }
};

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

// The test's own client of the server: window lookups in a few round trips, where a look through
// xdotool or xwininfo is a process started, connected and ended.
class XConnection
{
public:
    enum class By { Title, Instance };

    static std::unique_ptr<XConnection> open(const QString &display)
    {
        int screen = 0;
        xcb_connection_t *c = xcb_connect(display.toLocal8Bit().constData(), &screen);
        if (!c || xcb_connection_has_error(c)) {
            if (c)
                xcb_disconnect(c);
            return nullptr;
        }
        xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
        for (int i = 0; i < screen && it.rem; ++i)
            xcb_screen_next(&it);
        if (!it.rem) {
            xcb_disconnect(c);
            return nullptr;
        }
        return std::unique_ptr<XConnection>(new XConnection(c, it.data->root));
    }

    ~XConnection() { xcb_disconnect(m_c); }
    XConnection(const XConnection &) = delete;
    XConnection &operator=(const XConnection &) = delete;

    // The windows under the root whose title or instance name matches, as xdotool's search finds
    // them (its regular expressions ignore case); onlyShown keeps the viewable ones.
    QList<quint32> search(By by, const QString &pattern, bool onlyShown) const
    {
        const QRegularExpression re(pattern, QRegularExpression::CaseInsensitiveOption);
        QList<quint32> found;
        if (!re.isValid() || xcb_connection_has_error(m_c))
            return found;
        std::vector<xcb_window_t> candidates = tree();
        if (onlyShown) {
            std::vector<xcb_get_window_attributes_cookie_t> asked;
            asked.reserve(candidates.size());
            for (const xcb_window_t w : candidates)
                asked.push_back(xcb_get_window_attributes(m_c, w));
            std::vector<xcb_window_t> shown;
            for (size_t i = 0; i < candidates.size(); ++i) {
                const Reply<xcb_get_window_attributes_reply_t> a(xcb_get_window_attributes_reply(m_c, asked[i], nullptr));
                if (a && a->map_state == XCB_MAP_STATE_VIEWABLE)
                    shown.push_back(candidates[i]);
            }
            candidates = std::move(shown);
        }
        const std::vector<QString> names = by == By::Title ? titles(candidates) : instances(candidates);
        for (size_t i = 0; i < candidates.size(); ++i)
            if (re.match(names[i]).hasMatch())
                found.append(candidates[i]);
        return found;
    }

    QString title(quint32 window) const { return titles({window}).front(); }

    std::optional<quint32> wmState(quint32 window) const
    {
        const Reply<xcb_get_property_reply_t> r(
            xcb_get_property_reply(m_c, xcb_get_property(m_c, 0, window, m_wmState, m_wmState, 0, 2), nullptr));
        if (!r || r->format != 32 || xcb_get_property_value_length(r.p) < 4)
            return std::nullopt;
        return *static_cast<const quint32 *>(xcb_get_property_value(r.p));
    }

    // The window with the keyboard focus, or its nearest ancestor a window manager manages (the
    // one with WM_STATE), as xdotool's getwindowfocus tells it: without a manager, the focused
    // window itself.
    std::optional<quint32> focusedClient() const
    {
        const Reply<xcb_get_input_focus_reply_t> f(xcb_get_input_focus_reply(m_c, xcb_get_input_focus(m_c), nullptr));
        if (!f || f->focus == XCB_WINDOW_NONE || f->focus == XCB_INPUT_FOCUS_POINTER_ROOT)
            return std::nullopt;
        for (xcb_window_t w = f->focus; w != XCB_WINDOW_NONE && w != m_root;) {
            if (wmState(w))
                return w;
            const Reply<xcb_query_tree_reply_t> r(xcb_query_tree_reply(m_c, xcb_query_tree(m_c, w), nullptr));
            if (!r)
                break;
            w = r->parent;
        }
        return f->focus;
    }

    // As xwininfo measures it: from the root to the window's outer corner, its size inside.
    QRect geometry(quint32 window) const
    {
        const Reply<xcb_get_geometry_reply_t> g(xcb_get_geometry_reply(m_c, xcb_get_geometry(m_c, window), nullptr));
        if (!g)
            return {};
        const auto border = qint16(-g->border_width);
        const Reply<xcb_translate_coordinates_reply_t> t(xcb_translate_coordinates_reply(
            m_c, xcb_translate_coordinates(m_c, window, m_root, border, border), nullptr));
        if (!t)
            return {};
        return QRect(t->dst_x, t->dst_y, g->width, g->height);
    }

    // The window manager's frame around the window: left, right, top, bottom.
    std::optional<std::array<int, 4>> frameExtents(quint32 window) const
    {
        const Reply<xcb_get_property_reply_t> r(xcb_get_property_reply(
            m_c, xcb_get_property(m_c, 0, window, m_frameExtents, XCB_ATOM_CARDINAL, 0, 4), nullptr));
        if (!r || r->format != 32 || xcb_get_property_value_length(r.p) != 16)
            return std::nullopt;
        const auto *v = static_cast<const quint32 *>(xcb_get_property_value(r.p));
        return std::array<int, 4>{int(v[0]), int(v[1]), int(v[2]), int(v[3])};
    }

private:
    XConnection(xcb_connection_t *c, xcb_window_t root)
        : m_c(c)
        , m_root(root)
    {
        const char *names[] = {"_NET_WM_NAME", "_NET_FRAME_EXTENTS", "WM_STATE"};
        xcb_intern_atom_cookie_t asked[3];
        for (int i = 0; i < 3; ++i)
            asked[i] = xcb_intern_atom(m_c, 0, uint16_t(std::strlen(names[i])), names[i]);
        xcb_atom_t *atoms[] = {&m_netWmName, &m_frameExtents, &m_wmState};
        for (int i = 0; i < 3; ++i) {
            const Reply<xcb_intern_atom_reply_t> r(xcb_intern_atom_reply(m_c, asked[i], nullptr));
            *atoms[i] = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
        }
    }

    // Every window under the root, level by level, each level's questions asked at once.
    std::vector<xcb_window_t> tree() const
    {
        std::vector<xcb_window_t> all;
        std::vector<xcb_window_t> level{m_root};
        while (!level.empty()) {
            std::vector<xcb_query_tree_cookie_t> asked;
            asked.reserve(level.size());
            for (const xcb_window_t w : level)
                asked.push_back(xcb_query_tree(m_c, w));
            std::vector<xcb_window_t> next;
            for (const xcb_query_tree_cookie_t &cookie : asked) {
                const Reply<xcb_query_tree_reply_t> r(xcb_query_tree_reply(m_c, cookie, nullptr));
                if (!r)
                    continue;  // gone meanwhile
                const xcb_window_t *children = xcb_query_tree_children(r.p);
                next.insert(next.end(), children, children + xcb_query_tree_children_length(r.p));
            }
            all.insert(all.end(), next.begin(), next.end());
            level = std::move(next);
        }
        return all;
    }

    // A property's bytes, empty when the window has none or is gone.
    QByteArray property(xcb_get_property_cookie_t cookie) const
    {
        const Reply<xcb_get_property_reply_t> r(xcb_get_property_reply(m_c, cookie, nullptr));
        if (!r || r->format != 8)
            return {};
        return QByteArray(static_cast<const char *>(xcb_get_property_value(r.p)), xcb_get_property_value_length(r.p));
    }

    std::vector<xcb_get_property_cookie_t> ask(const std::vector<xcb_window_t> &windows, xcb_atom_t atom) const
    {
        std::vector<xcb_get_property_cookie_t> asked;
        asked.reserve(windows.size());
        for (const xcb_window_t w : windows)
            asked.push_back(xcb_get_property(m_c, 0, w, atom, XCB_GET_PROPERTY_TYPE_ANY, 0, 1024));
        return asked;
    }

    // _NET_WM_NAME (UTF-8), else WM_NAME, as xdotool reads a window's name.
    std::vector<QString> titles(const std::vector<xcb_window_t> &windows) const
    {
        const std::vector<xcb_get_property_cookie_t> net = ask(windows, m_netWmName);
        const std::vector<xcb_get_property_cookie_t> plain = ask(windows, XCB_ATOM_WM_NAME);
        std::vector<QString> names;
        names.reserve(windows.size());
        for (size_t i = 0; i < windows.size(); ++i) {
            const QByteArray utf8 = property(net[i]);
            const QByteArray old = property(plain[i]);
            names.push_back(!utf8.isEmpty() ? QString::fromUtf8(utf8) : QString::fromLatin1(old));
        }
        return names;
    }

    // WM_CLASS holds the instance name, a zero, the class name and a zero.
    std::vector<QString> instances(const std::vector<xcb_window_t> &windows) const
    {
        const std::vector<xcb_get_property_cookie_t> asked = ask(windows, XCB_ATOM_WM_CLASS);
        std::vector<QString> names;
        names.reserve(windows.size());
        for (const xcb_get_property_cookie_t &cookie : asked) {
            const QByteArray value = property(cookie);
            names.push_back(QString::fromLatin1(value.left(value.indexOf('\0'))));
        }
        return names;
    }

    xcb_connection_t *m_c;
    xcb_window_t m_root;
    xcb_atom_t m_netWmName = XCB_ATOM_NONE;
    xcb_atom_t m_frameExtents = XCB_ATOM_NONE;
    xcb_atom_t m_wmState = XCB_ATOM_NONE;
};

XDisplay::XDisplay() = default;

XDisplay::~XDisplay()
{
    m_conn.reset();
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
    m_conn = XConnection::open(m_display);
    if (!m_conn) {
        m_error = QStringLiteral("no connection to Xvfb on %1").arg(m_display);
        return false;
    }
    if (windowManager) {
        m_wm.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_wm.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
        // The manager is up once it has made its own (check) window.
        const auto up = [&] { return !m_conn->search(XConnection::By::Instance, QStringLiteral("openbox"), false).isEmpty(); };
        if (!m_wm.waitForStarted(kStartMs) || !waitUntil(up, kStartMs, 50)) {
            m_error = QStringLiteral("openbox did not start (is it installed?)");
            return false;
        }
    }
    // The server writes its screen into the file as it draws: mapped once, read in place.
    m_fbFile.setFileName(m_fb.filePath(QStringLiteral("Xvfb_screen0")));
    if (m_fbFile.open(QIODevice::ReadOnly)) {
        m_fbSize = m_fbFile.size();
        m_fbMap = m_fbFile.map(0, m_fbSize);
    }
    if (capture().isNull()) {
        m_error = QStringLiteral("the framebuffer of Xvfb cannot be read");
        return false;
    }
    return true;
}

QByteArrayView XDisplay::framebuffer() const
{
    if (!m_fbMap)
        return {};
    return QByteArrayView(reinterpret_cast<const char *>(m_fbMap), m_fbSize);
}

QImage XDisplay::capture() const
{
    return readXwd(framebuffer());
}

QImage XDisplay::settledCapture(int timeoutMs) const
{
    const QByteArrayView screen = framebuffer();
    if (screen.isEmpty())
        return {};
    // Compared byte for byte as the server holds it; made a picture once, at the end.
    QByteArray last(screen.data(), screen.size());
    waitUntil(
        [&] {
            pumpFor(150);
            if (std::memcmp(last.constData(), screen.data(), size_t(screen.size())) == 0)
                return true;
            std::memcpy(last.data(), screen.data(), size_t(screen.size()));
            return false;
        },
        timeoutMs,
        10);
    return readXwd(last);
}

std::optional<QString> XDisplay::xdotool(const QStringList &args, int timeoutMs) const
{
    return runTool(QStringLiteral("xdotool"), args, timeoutMs);
}

QList<quint32> XDisplay::shownWindows(const QString &titleRegex) const
{
    return m_conn ? m_conn->search(XConnection::By::Title, titleRegex, true) : QList<quint32>();
}

QList<quint32> XDisplay::shownWindowsOfClass(const QString &classRegex) const
{
    return m_conn ? m_conn->search(XConnection::By::Instance, classRegex, true) : QList<quint32>();
}

std::optional<quint32> XDisplay::findWindow(const QString &titleRegex) const
{
    const QList<quint32> ids = shownWindows(titleRegex);
    if (ids.isEmpty())
        return std::nullopt;
    // Newest: X hands out window ids in order.
    return *std::max_element(ids.cbegin(), ids.cend());
}

QString XDisplay::title(quint32 window) const
{
    return m_conn ? m_conn->title(window) : QString();
}

std::optional<quint32> XDisplay::focusedWindow() const
{
    return m_conn ? m_conn->focusedClient() : std::nullopt;
}

bool XDisplay::iconic(quint32 window) const
{
    constexpr quint32 kIconicState = 3;
    return m_conn && m_conn->wmState(window) == kIconicState;
}

std::optional<quint32> XDisplay::waitForWindow(const QString &titleRegex, int timeoutMs) const
{
    std::optional<quint32> found;
    waitUntil([&] { return (found = findWindow(titleRegex)).has_value(); }, timeoutMs, 50);
    return found;
}

QRect XDisplay::geometry(quint32 window) const
{
    // From the root, inside any frame a window manager puts around the window.
    return m_conn ? m_conn->geometry(window) : QRect();
}

QRect XDisplay::frame(quint32 window) const
{
    const QRect client = geometry(window);
    const std::optional<std::array<int, 4>> v = m_conn ? m_conn->frameExtents(window) : std::nullopt;
    if (!v)
        return client;
    return client.adjusted(-(*v)[0], -(*v)[2], (*v)[1], (*v)[3]);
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

QImage readXwd(QByteArrayView data)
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
        if (byteOrder == 0) {
            for (quint32 x = 0; x < width; ++x)
                to[x] = 0xff000000u | (qFromLittleEndian<quint32>(from + 4 * x) & 0xffffffu);
        } else {
            for (quint32 x = 0; x < width; ++x)
                to[x] = 0xff000000u | (qFromBigEndian<quint32>(from + 4 * x) & 0xffffffu);
        }
    }
    return picture;
}

}  // namespace tallix::xroads
