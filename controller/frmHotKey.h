#pragma once

#include "controller/cRegHotKey.h"

#include <QColor>
#include <QWidget>

#include <functional>
#include <memory>

namespace tallix::controller {

// The never-shown form that holds V as a system-wide hot key while it is loaded: used where the
// keyboard hook is not, during a slide show. Loading is construction plus Form_Load; unloading
// is Form_Unload before the form is destroyed.
class frmHotKey : public QWidget
{
    Q_OBJECT
public:
    struct Callbacks
    {
        // lblHookStatus of the main form: text and background colour.
        std::function<void(const QString &, const QColor &)> hookStatus;
        // What the V key does (the trigger search of the current slide).
        std::function<void()> vKey;
        // A registration that failed: the controller goes on without the hot key.
        std::function<void(const RaisedError &)> failed;
    };

    explicit frmHotKey(Callbacks callbacks, QWidget *parent = nullptr);
    ~frmHotKey() override;

    void Form_Load();
    void Form_Unload();
    cRegHotKey *hotKey() const { return m_cHotKey.get(); }

public slots:
    void m_cHotKey_HotKeyPress(const QString &sName, qint32 eModifiers, qint32 eKey);

private:
    Callbacks m_callbacks;
    std::unique_ptr<cRegHotKey> m_cHotKey;
    bool m_loaded = false;
};

}  // namespace tallix::controller
