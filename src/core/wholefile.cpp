/*
 * Writes a file through QSaveFile while checking each write for its full length. Small writes
 * collect in a pending buffer, large ones go straight to the file, and commit() empties the
 * buffer, flushes, syncs and then replaces the target. The first failure is kept in the status,
 * which makes later writes and the commit fail until the file is opened again.
 */
#include "core/wholefile.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStorageInfo>

#include <cerrno>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {

constexpr qint64 BUFFER_BYTES = 64 * 1024;

} // namespace

WholeFile::WholeFile(const QString &path) : m_file(path) { }

// An uncommitted file is given up, as QSaveFile does.
WholeFile::~WholeFile()
{
    if (m_file.isOpen())
        m_file.cancelWriting();
}

bool WholeFile::open(OpenMode mode)
{
    m_status = WriteStatus::Written;
    // Replacing a file whole leaves nothing to read or append to, so those modes are refused
    // before a temporary file is made.
    if (!(mode & WriteOnly) || (mode & ReadOnly) || (mode & Append)) {
        m_status = WriteStatus::CannotWrite;
        return false;
    }
    if (!m_file.open(WriteOnly | Unbuffered)) {
        fail();
        return false;
    }
    m_pending.clear();
    m_pending.reserve(BUFFER_BYTES);
    return QIODevice::open(WriteOnly | Unbuffered);
}

void WholeFile::close()
{
    if (m_file.isOpen())
        m_file.cancelWriting();
    QIODevice::close();
}

qint64 WholeFile::writeData(const char *data, qint64 length)
{
    if (m_status != WriteStatus::Written || !m_file.isOpen())
        return -1;
    // Pending bytes go out first, which also keeps the order when a large block bypasses the
    // buffer below. With 65000 bytes pending, 1000 more would pass 65536, so the 65000 are written
    // and the 1000 start a new buffer.
    if (m_pending.size() + length > BUFFER_BYTES && !writePending())
        return -1;
    if (length >= BUFFER_BYTES) {
        if (m_file.write(data, length) != length || m_file.error() != QFileDevice::NoError) {
            fail();
            return -1;
        }
        return length;
    }
    m_pending.append(data, int(length));
    return length;
}

bool WholeFile::writePending()
{
    if (m_pending.isEmpty())
        return true;
    const qint64 size = m_pending.size();
    const bool whole = m_file.write(m_pending) == size && m_file.error() == QFileDevice::NoError;
    if (!whole)
        fail();
    // Unlike clear(), this keeps the reserved memory for the next round of small writes.
    m_pending.resize(0);
    return whole;
}

void WholeFile::fail()
{
    // Read before anything else, because the calls below may overwrite errno.
    const int cause = errno;
    if (m_status != WriteStatus::Written)
        return;
    // A short write sets no error on the file, so errno and the room left decide.
    if (m_file.error() == QFileDevice::ResourceError || cause == ENOSPC
#ifdef EDQUOT
        || cause == EDQUOT
#endif
    ) {
        m_status = WriteStatus::DiskFull;
        return;
    }
    // Without a telling error code, a writable volume with no bytes left still counts as a full
    // disk.
    const QStorageInfo storage(QFileInfo(m_file.fileName()).absolutePath());
    m_status = storage.isValid() && storage.isReady() && !storage.isReadOnly()
                    && storage.bytesAvailable() == 0
            ? WriteStatus::DiskFull
            : WriteStatus::CannotWrite;
}

bool WholeFile::commit()
{
    if (!m_file.isOpen()) {
        if (m_status == WriteStatus::Written)
            m_status = WriteStatus::CannotWrite;
        return false;
    }
    bool whole = m_status == WriteStatus::Written && writePending();
    // Flushing comes before the sync, which can only cover data already handed to the system.
    if (whole && (!m_file.flush() || m_file.error() != QFileDevice::NoError)) {
        fail();
        whole = false;
    }
#ifdef Q_OS_UNIX
    // Some file systems (network shares, quotas) only refuse the data when it is synced. One
    // that cannot sync at all says so with EINVAL and is taken at its word.
    if (whole && ::fsync(m_file.handle()) != 0 && errno != EINVAL && errno != EROFS) {
        fail();
        whole = false;
    }
#endif
    if (!whole) {
        m_file.cancelWriting();
        QIODevice::close();
        return false;
    }
    // The base class's close() is called on purpose: this class's own close() would cancel the
    // temporary file that is about to replace the target.
    QIODevice::close();
    if (!m_file.commit()) {
        fail();
        return false;
    }
    return true;
}

bool WholeFile::write(const QString &path, const QByteArray &bytes, WriteStatus *status)
{
    WholeFile file(path);
    // The static write() hides the inherited one, hence the qualified name. If a step fails, the
    // destructor gives up the temporary file.
    const bool written
            = file.open() && file.QIODevice::write(bytes) == bytes.size() && file.commit();
    if (status)
        *status = written ? WriteStatus::Written
                          : (file.status() == WriteStatus::Written ? WriteStatus::CannotWrite
                                                                   : file.status());
    return written;
}

QString WholeFile::statusText(WriteStatus status)
{
    switch (status) {
    case WriteStatus::Written:
        return QString();
    case WriteStatus::DiskFull:
        return QCoreApplication::translate("WholeFile",
                                           "The disk is full. Any earlier file of that name was "
                                           "left as it was.");
    case WriteStatus::CannotWrite:
        break;
    }
    return QCoreApplication::translate("WholeFile",
                                       "The file cannot be written. The folder may be read-only "
                                       "or missing. Any earlier file of that name was left as "
                                       "it was.");
}
