/*
 * Recognises Windows metafiles by their first bytes and draws them through libwmf's gd device into
 * a QImage. readWmf checks the header, then opens a session over the bytes and draws once. Within
 * draw the metafile is scanned for its bounds, measured, and played into a PNG held in memory,
 * which Qt then decodes. A failure at any of these steps gives a null image.
 */
#include "rirare/results/forms/WmfPicture.h"

#include <QtEndian>

#include <algorithm>
#include <cmath>

// libwmf defines short macro names (U16, ...) that clash with Qt's: its headers come last.
#include <libwmf/api.h>
#include <libwmf/gd.h>

namespace tallix::rirare {

namespace {

constexpr quint32 kPlaceableKey = 0x9AC6CDD7u;

// Receives the PNG piece by piece; context is the byte array that draw set as the sink. Returning
// the full length reports the piece as taken.
int appendPng(void *context, char *buffer, int length)
{
    if (length > 0)
        static_cast<QByteArray *>(context)->append(buffer, length);
    return length;
}

// One libwmf session over a byte buffer; every path out closes it.
class WmfSession
{
public:
    // m_bytes keeps the buffer alive for as long as libwmf reads from it. When a step fails m_open
    // stays false, which draw checks first.
    explicit WmfSession(const QByteArray &bytes)
        : m_bytes(bytes)
    {
        wmfAPI_Options options{};
        options.function = wmf_gd_function;
        const unsigned long flags = WMF_OPT_FUNCTION | WMF_OPT_IGNORE_NONFATAL | WMF_OPT_NO_ERROR | WMF_OPT_NO_DEBUG;
        if (wmf_api_create(&m_api, flags, &options) != wmf_E_None) {
            if (m_api)
                wmf_api_destroy(m_api);
            // Cleared so that the destructor does not destroy the handle a second time.
            m_api = nullptr;
            return;
        }
        // libwmf reads the buffer without writing to it.
        auto *data = reinterpret_cast<unsigned char *>(const_cast<char *>(m_bytes.constData()));
        m_open = wmf_mem_open(m_api, data, long(m_bytes.size())) == wmf_E_None;
    }
    ~WmfSession()
    {
        // The stream is closed through the API handle, so it must go before the handle does.
        if (m_open)
            wmf_mem_close(m_api);
        if (m_api)
            wmf_api_destroy(m_api);
    }
    WmfSession(const WmfSession &) = delete;
    WmfSession &operator=(const WmfSession &) = delete;

    QImage draw(int maxSide)
    {
        if (!m_open)
            return {};
        wmfD_Rect box{};
        if (wmf_scan(m_api, 0, &box) != wmf_E_None)
            return {};
        unsigned int width = 0;
        unsigned int height = 0;
        if (wmf_display_size(m_api, &width, &height, 96, 96) != wmf_E_None || width == 0 || height == 0)
            return {};
        // Only ever shrinks: 8192 x 2048 with maxSide 4096 gives 0.5 and so 4096 x 1024, while a
        // smaller picture keeps its size. A side that would round to 0 is raised to 1 below.
        const double scale = std::min(1.0, double(maxSide) / double(std::max(width, height)));
        wmf_gd_t *device = WMF_GD_GetData(m_api);
        if (!(device->flags & WMF_GD_SUPPORTS_PNG))
            return {};
        QByteArray png;
        device->type = wmf_gd_png;
        device->flags |= WMF_GD_OUTPUT_MEMORY | WMF_GD_OWN_BUFFER;
        device->sink.context = &png;
        device->sink.function = appendPng;
        device->bbox = box;
        device->width = std::max(1u, unsigned(std::lround(width * scale)));
        device->height = std::max(1u, unsigned(std::lround(height * scale)));
        if (wmf_play(m_api, 0, &box) != wmf_E_None)
            return {};
        return QImage::fromData(png, "PNG");
    }

private:
    QByteArray m_bytes;
    wmfAPI *m_api = nullptr;
    bool m_open = false;
};

}  // namespace

bool looksLikeWmf(const QByteArray &bytes)
{
    // Eighteen bytes are the nine words of a standard header, so the reads below stay inside the
    // buffer.
    if (bytes.size() < 18)
        return false;
    const auto *data = reinterpret_cast<const uchar *>(bytes.constData());
    if (qFromLittleEndian<quint32>(data) == kPlaceableKey)
        return true;
    const quint16 type = qFromLittleEndian<quint16>(data);
    const quint16 headerWords = qFromLittleEndian<quint16>(data + 2);
    const quint16 version = qFromLittleEndian<quint16>(data + 4);
    return (type == 1 || type == 2) && headerWords == 9 && (version == 0x100 || version == 0x300);
}

QImage readWmf(const QByteArray &bytes, int maxSide)
{
    if (!looksLikeWmf(bytes) || maxSide < 1)
        return {};
    WmfSession session(bytes);
    return session.draw(maxSide);
}

}  // namespace tallix::rirare
