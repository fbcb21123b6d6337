/*
 * Holds the V key as a system-wide hot key between Form_Load and Form_Unload and passes its
 * presses to the vKey callback. m_loaded makes repeated loads or unloads harmless, and each
 * callback may be left empty.
 */
#include "controller/frmHotKey.h"

namespace tallix::controller {

namespace {
constexpr qint32 kVirtualKeyV = 86;
const QColor kGreen(0, 255, 0);
const QColor kRed(255, 0, 0);
}  // namespace

frmHotKey::frmHotKey(Callbacks callbacks, QWidget *parent)
    : QWidget(parent)
    , m_callbacks(std::move(callbacks))
{
    setObjectName(QStringLiteral("frmHotKey"));
    setWindowTitle(QStringLiteral("System Wide Hot Key Form"));
}

frmHotKey::~frmHotKey()
{
    // Unloading here can still call hookStatus, so whatever that callback refers to must outlive
    // the form.
    Form_Unload();
}

void frmHotKey::Form_Load()
{
    if (m_loaded)
        return;
    m_loaded = true;
    if (m_callbacks.hookStatus)
        m_callbacks.hookStatus(QStringLiteral("Hot Key Enabled"), kGreen);
    m_cHotKey = std::make_unique<cRegHotKey>();
    connect(m_cHotKey.get(), &cRegHotKey::HotKeyPress, this, &frmHotKey::m_cHotKey_HotKeyPress);
    m_cHotKey->Attach(this);
    // On failure the form stays loaded, so Form_Unload still clears the key object and reports the
    // disabled status.
    if (const std::optional<RaisedError> error
        = m_cHotKey->RegisterKey(QStringLiteral("Activate"), kVirtualKeyV, 0)) {
        if (m_callbacks.failed)
            m_callbacks.failed(*error);
    }
}

void frmHotKey::Form_Unload()
{
    if (!m_loaded)
        return;
    m_loaded = false;
    if (m_callbacks.hookStatus)
        m_callbacks.hookStatus(QStringLiteral("Hot Key Disabled"), kRed);
    if (m_cHotKey)
        m_cHotKey->Clear();
    m_cHotKey.reset();
}

void frmHotKey::m_cHotKey_HotKeyPress(const QString &, qint32, qint32 eKey)
{
    if (eKey == kVirtualKeyV && m_callbacks.vKey)
        m_callbacks.vKey();
}

}  // namespace tallix::controller
