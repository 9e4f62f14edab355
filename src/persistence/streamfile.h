#pragma once

#include "core/wholefile.h"

#include <QDataStream>
#include <QString>

#include <functional>

// Writes a file of this system's kind: magic number and format version as plain 32-bit
// integers, then the body as a version 17 data stream. The file is written whole or not at
// all (see WholeFile): a failed write never destroys the last good copy.
bool writeStreamFile(const QString &path, qint32 magic, qint32 version,
                     const std::function<void(QDataStream &)> &writeBody,
                     WriteStatus *status = nullptr);
