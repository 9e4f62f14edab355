#pragma once

#include <QDataStream>
#include <QString>

#include <functional>

// Writes a file of this system's kind: magic number and format version as plain 32-bit
// integers, then the body as a version 17 data stream. An existing file is replaced only once
// the new one is complete, so a failed write never destroys the last good copy, and a write
// that fails part way (a full disk) leaves no partial file. Where error is given, a failure
// writes the system's reason into it.
bool writeStreamFile(const QString &path, qint32 magic, qint32 version,
                     const std::function<void(QDataStream &)> &writeBody, QString *error = nullptr);
