#pragma once

#include <QString>

#include <functional>

namespace tallix::update {

// Caps on what an archive may unpack.
struct ArchiveLimits
{
    int maxMembers = 10000;
    qint64 maxMemberBytes = 512LL * 1024 * 1024;
    qint64 maxTotalBytes = 1024LL * 1024 * 1024;
};

struct ExtractEvents
{
    std::function<void(const QString &member, const QString &archive)> memberStart;
    std::function<void(const QString &member, double percent)> memberProgress;
};

struct ExtractResult
{
    bool ok = false;
    int written = 0;
    QString error;
};

// Writes the members of a ZIP archive that match pattern ("*" or " * " for all, else one name
// compared without regard to case) directly into the destination folder, each under its member
// name, or under asName when one member is taken. An archive that holds a member with a folder
// step, an absolute name, "..", a link, more than the caps allow, or a member whose data is
// damaged or not of its stated size is refused whole before anything is written. Each member is
// written to a temporary file and renamed over an old one.
ExtractResult extractArchive(const QString &archive, const QString &pattern, const QString &destination,
    const ExtractEvents &events = {}, const QString &asName = {}, const ArchiveLimits &limits = {});

}  // namespace tallix::update
