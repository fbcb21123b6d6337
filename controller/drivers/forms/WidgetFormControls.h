#pragma once

#include "controller/drivers/OrbitKeyShared.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

namespace tallix::controller::drivers {

// The named controls of a form, reached by name the way the drivers reach into the set-up
// windows. A control array's element i is registered as "name(i)" (also its objectName).
class WidgetFormControls : public FormControls
{
public:
    // Registers a control under its objectName (set from name and index) and returns it.
    template<typename T> T *add(T *control, const QString &name, int index = -1)
    {
        control->setObjectName(key(name, index));
        m_controls.insert(control->objectName(), control);
        m_order.append(control);
        return control;
    }
    QObject *find(const QString &name, int index = -1) const { return m_controls.value(key(name, index)); }
    // Every registered control in the order of registration.
    QList<QObject *> all() const;
    static QString key(const QString &name, int index);

    QString text(const QString &name, int index = -1) const override;
    void setText(const QString &name, const QString &text, int index = -1) override;
    bool isEnabled(const QString &name, int index = -1) const override;
    void setEnabled(const QString &name, bool enabled, int index = -1) override;
    void setLeftAligned(const QString &name, int index = -1) override;
    int value(const QString &name, int index = -1) const override;
    void setValue(const QString &name, int value, int index = -1) override;
    int maximum(const QString &name, int index = -1) const override;
    void press(const QString &name, int index = -1) override;

    // The control's own Enabled flag (a control in a disabled frame keeps its own flag).
    static bool ownEnabled(const QObject *control);
    static void enable(QObject *control, bool enabled);

private:
    QHash<QString, QPointer<QObject>> m_controls;
    QList<QPointer<QObject>> m_order;
};

}  // namespace tallix::controller::drivers
