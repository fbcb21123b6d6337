/*
 * Gives the tests a copied sample folder, a Zazude whose end is counted instead of carried out,
 * and saved window pictures.
 */
#pragma once

#include "platform/system/Folders.h"
#include "testing/Pictures.h"
#include "testing/TestEnv.h"
#include "zazude/forms/Zazude.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QWidget>

namespace tallix::zazude::testing {

// Copies samples/<sample> into dir.
inline bool copySampleInto(const QString &sample, const QString &dir)
{
    const QString from = tallix::testing::sourceFolder() + QStringLiteral("/samples/") + sample;
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    bool any = false;
    while (it.hasNext()) {
        const QString f = it.next();
        const QString to = dir + QLatin1Char('/') + QDir(from).relativeFilePath(f);
        QDir().mkpath(QFileInfo(to).absolutePath());
        // QFile::copy does not overwrite, so a file already in the target makes the whole call
        // fail.
        if (!QFile::copy(f, to))
            return false;
        // A copy takes over the source's permissions; from a read-only sample the test could not
        // rewrite it.
        QFile::setPermissions(to, QFile::ReadOwner | QFile::WriteOwner);
        any = true;
    }
    // False as well when the sample folder is missing or empty.
    return any;
}

// The program module of a test: state on the copied sample, an end that does not end the test.
struct TestZazude
{
    explicit TestZazude(const QString &folder)
    {
        zazude.state().PresentationFolder = folder;
        zazude.state().AddinFolder = tallix::installFolder();
        zazude.state().ZazudeVoteEntries = {ZazudeVoteEntry()};
        // The lambda holds this object's address, so a TestZazude must not be copied or moved.
        zazude.exitProgram = [this](int) {
            ++ended;
        };
    }
    Zazude zazude;
    int ended = 0;
};

inline QImage savePicture(QWidget *w, const QString &name)
{
    const QImage img = w->grab().toImage();
    img.save(::tallix::testing::pictureFolder(QStringLiteral("zazude-wizard")) + QLatin1Char('/') + name
        + QStringLiteral(".png"));
    return img;
}

}  // namespace tallix::zazude::testing
