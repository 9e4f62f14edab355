#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <memory>

// A small file system of the test's own: a tmpfs mounted in a mount namespace that only this
// process and its children see, so a test can fill a disk or make a folder read-only without
// touching the machine's. Mounting needs root; elsewhere unavailableReason() says why, for
// QSKIP.
class PrivateDisk
{
public:
    // Moves the process into a private mount namespace. Called first thing in main, before
    // any thread starts, so that every thread and every child sees the private mounts.
    static void enterPrivateNamespace();
    // Empty when private disks can be mounted; else why not.
    static QString unavailableReason();

    // Mounts a tmpfs of that many bytes (rounded up to whole pages) on a fresh folder, or on
    // the folder given (made when missing).
    explicit PrivateDisk(qint64 bytes, const QString &mountPoint = QString());
    ~PrivateDisk();

    PrivateDisk(const PrivateDisk &) = delete;
    PrivateDisk &operator=(const PrivateDisk &) = delete;

    bool isMounted() const { return m_mounted; }
    QString path() const { return m_path; }
    QString filePath(const QString &name) const;
    qint64 bytesFree() const;

    // Fills the disk with a file of zeros until no more than `bytes` stay free.
    bool fillLeaving(qint64 bytes);
    // The disk stays mounted but refuses every write from now on.
    bool makeReadOnly();

    // The whole content of a file, and whether it exists: the state a failed write must leave.
    static QByteArray contents(const QString &path);
    // The folder's entries, to see that no temporary file is left behind.
    QStringList entries() const;

private:
    std::unique_ptr<QTemporaryDir> m_ownFolder;
    QString m_path;
    bool m_mounted = false;
};

// A Qt Test main on a GUI application, in a private mount namespace.
#define ZORPATCH3D_PRIVATE_DISK_TEST_MAIN(TestObject, Application)                                 \
    int main(int argc, char **argv)                                                                \
    {                                                                                              \
        PrivateDisk::enterPrivateNamespace();                                                      \
        Application app(argc, argv);                                                               \
        TestObject test;                                                                           \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
