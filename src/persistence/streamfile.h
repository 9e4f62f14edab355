#pragma once

#include <QDataStream>
#include <QString>

#include <functional>

// Why a write failed: the file or its folder refused it, or the disk ran out of space.
enum class WriteStatus { Written, CannotWrite, DiskFull };

// Writes a file of this system's kind: magic number and format version as plain 32-bit
// integers, then the body as a version 17 data stream. An existing file is replaced only once
// the new one is complete, so a failed write never destroys the last good copy.
bool writeStreamFile(const QString &path, qint32 magic, qint32 version,
                     const std::function<void(QDataStream &)> &writeBody,
                     WriteStatus *status = nullptr);
