/*
 * Mounts a size-limited tmpfs for a test, fills it or turns it read-only, and reads back what is
 * left on it. One text shared by the whole process decides whether a disk can be had: entering the
 * namespace clears it on success, and the constructor mounts nothing while it holds a reason. So
 * enterPrivateNamespace() has to run before the first disk is made.
 */
#include "support/privatedisk.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {

QString &namespaceProblem()
{
    // Starts as a reason, so a test whose main skipped the namespace is told why.
    static QString problem = QStringLiteral("the test did not enter a private mount namespace");
    return problem;
}

} // namespace

void PrivateDisk::enterPrivateNamespace()
{
    if (::geteuid() != 0) {
        namespaceProblem() = QStringLiteral(
                "mounting a small private disk needs root (a mount namespace of the test's own); "
                "run the test as root to check full and read-only disks");
        return;
    }
    if (::unshare(CLONE_NEWNS) != 0) {
        namespaceProblem() = QStringLiteral("unshare(CLONE_NEWNS) was refused: %1")
                                     .arg(QString::fromLocal8Bit(std::strerror(errno)));
        return;
    }
    // Mounts made here must not propagate back to the machine's namespace.
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
        namespaceProblem() = QStringLiteral("the mounts could not be made private: %1")
                                     .arg(QString::fromLocal8Bit(std::strerror(errno)));
        return;
    }
    namespaceProblem().clear();
}

QString PrivateDisk::unavailableReason()
{
    return namespaceProblem();
}

PrivateDisk::PrivateDisk(qint64 bytes, const QString &mountPoint)
{
    // Without a mount m_path stays empty and isMounted() stays false.
    if (!unavailableReason().isEmpty())
        return;
    if (mountPoint.isEmpty()) {
        m_ownFolder = std::make_unique<QTemporaryDir>();
        if (!m_ownFolder->isValid())
            return;
        m_path = m_ownFolder->path();
    } else {
        m_path = mountPoint;
        QDir().mkpath(m_path);
    }
    // For 65536 bytes this gives "size=65536,mode=0777"; the mode lets every user write to the
    // disk's root.
    const QByteArray options = "size=" + QByteArray::number(bytes) + ",mode=0777";
    m_mounted = ::mount("zorpatch3d-test", QFile::encodeName(m_path).constData(), "tmpfs", 0,
                        options.constData())
            == 0;
}

PrivateDisk::~PrivateDisk()
{
    // Runs before the members are destroyed, so m_ownFolder then removes a plain folder; a folder
    // given by the caller stays.
    if (m_mounted)
        ::umount2(QFile::encodeName(m_path).constData(), MNT_DETACH);
}

QString PrivateDisk::filePath(const QString &name) const
{
    return QDir(m_path).filePath(name);
}

qint64 PrivateDisk::bytesFree() const
{
    struct statvfs info;
    if (::statvfs(QFile::encodeName(m_path).constData(), &info) != 0)
        return -1;
    return qint64(info.f_bavail) * qint64(info.f_frsize);
}

bool PrivateDisk::fillLeaving(qint64 bytes)
{
    if (!m_mounted)
        return false;
    const QByteArray name = QFile::encodeName(filePath(QStringLiteral("filler")));
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (fd < 0)
        return false;
    const QByteArray zeros(4096, '\0');
    while (bytesFree() > bytes) {
        // With 8192 bytes free and 6000 to leave, the chunk is 2192; tmpfs hands out whole pages,
        // so with pages of 4096 bytes 4096 stay free.
        const qint64 chunk = std::min<qint64>(zeros.size(), bytesFree() - bytes);
        if (::write(fd, zeros.constData(), size_t(chunk)) <= 0)
            break;
    }
    ::close(fd);
    return bytesFree() <= bytes;
}

bool PrivateDisk::makeReadOnly()
{
    return m_mounted
            && ::mount(nullptr, QFile::encodeName(m_path).constData(), nullptr,
                       MS_REMOUNT | MS_RDONLY, nullptr)
            == 0;
}

QByteArray PrivateDisk::contents(const QString &path)
{
    QFile file(path);
    // A text of its own, so that a missing file is not taken for an empty one.
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("(no such file)");
    return file.readAll();
}

QStringList PrivateDisk::entries() const
{
    return QDir(m_path).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}
