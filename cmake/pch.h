// Precompiled header shared by every target of the suite. Kept to the few Qt Core classes that
// nearly every file uses: a large header costs more to load in each file than it saves. Files
// include what they use.
#pragma once
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>
#include <vector>
