#pragma once

// The sample presentation's third slide made a matrix slide.
#include "common/Files.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace tallix::rirare::testing {

// The third slide of the sample presentation carries a "rirare" trigger: V there starts the
// workshop with the arguments (risks.mtx in a show run unless given).
inline bool addRirareTrigger(const QString &folder, const QString &arguments = QStringLiteral("risks.mtx,Display"))
{
    const QString path = folder + QStringLiteral("/demo.ppt");
    QJsonObject doc = QJsonDocument::fromJson(readWholeFile(path).text.toUtf8()).object();
    QJsonArray slides = doc.value(QStringLiteral("slides")).toArray();
    if (slides.size() < 3)
        return false;
    QJsonObject third = slides[2].toObject();
    QJsonArray shapes = third.value(QStringLiteral("shapes")).toArray();
    shapes.append(QJsonObject{{QStringLiteral("id"), 91}, {QStringLiteral("name"), QStringLiteral("rirare")},
        {QStringLiteral("type"), QStringLiteral("autoShape")}, {QStringLiteral("left"), 10}, {QStringLiteral("top"), 10},
        {QStringLiteral("width"), 20}, {QStringLiteral("height"), 20}, {QStringLiteral("autoShapeType"), 1},
        {QStringLiteral("hasText"), false},
        {QStringLiteral("click"),
            QJsonObject{{QStringLiteral("action"), 9},
                {QStringLiteral("run"), QStringLiteral("c:\\tallix\\rirare.exe ") + arguments}}}});
    third.insert(QStringLiteral("shapes"), shapes);
    slides[2] = third;
    doc.insert(QStringLiteral("slides"), slides);
    return writeWholeBytes(path, QJsonDocument(doc).toJson()).ok;
}

}  // namespace tallix::rirare::testing
