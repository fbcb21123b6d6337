#pragma once

#include "common/Files.h"
#include "rirare/store/RirareProcess.h"

#include <QString>

// Where the workshop's windows are stored as numbered pictures:
// <presentation folder>/<stem>_cap/<kind>/<kind><n>.jpg.
namespace tallix::rirare {

// The folder of one kind of picture. The kind is a bare name; anything else gives "".
QString captureKindFolder(const RirareProcess &process, const QString &kind);

// The kind's picture file with the smallest free number from 1, the folders made when missing.
// A folder on the way that is a link, or not a folder, is refused: nothing is made through it.
struct CaptureTarget
{
    FileResult result;
    QString path;  // empty when refused
};
CaptureTarget nextCaptureFile(const RirareProcess &process, const QString &kind, const QString &fileKind = {});

// A program folder whose path ends in "rirare" (any case) stores no pictures.
bool picturesRefusedIn(const QString &programFolder);

}  // namespace tallix::rirare
