#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QSaveFile>
#include <QString>

// Why a write failed: the file or its folder refused it, or the disk ran out of space.
enum class WriteStatus { Written, CannotWrite, DiskFull };

// A file written whole or not at all. Everything written goes to a temporary file beside the
// target; commit() replaces the target only once every byte has reached the file, so a disk
// that fills up, a quota or a lost network share leaves the earlier file byte for byte.
//
// QSaveFile alone is not enough: a short write is no error to it, and the data still buffered
// when it closes can fail to be written while its commit reports success. So every write is
// checked for its full length here, and the buffer is flushed and synced, and checked, before
// the commit.
class WholeFile : public QIODevice
{
    Q_OBJECT
public:
    explicit WholeFile(const QString &path);
    ~WholeFile() override;

    // Opens the temporary file for writing; false with status() set when it cannot be made.
    bool open(OpenMode mode = WriteOnly) override;
    // Gives up: the temporary file goes, the target stays as it was.
    void close() override;

    // Flushes, syncs and replaces the target; false, with the target untouched, when any
    // write so far fell short or failed or the flush or sync fails.
    bool commit();
    WriteStatus status() const { return m_status; }

    // The bytes as the file's whole content, by the rules above.
    static bool write(const QString &path, const QByteArray &bytes, WriteStatus *status = nullptr);
    // Why a write failed, for the user, ending with what became of the earlier file.
    static QString statusText(WriteStatus status);

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 length) override;

private:
    // Records why the last call failed, while errno still tells.
    void fail();
    // Hands the pending bytes to the file, checking that every one was taken.
    bool writePending();

    QSaveFile m_file;
    // Small writes (a data stream writes value by value) are gathered here, and the file
    // itself is unbuffered, so that every write to it is checked for its full length.
    QByteArray m_pending;
    WriteStatus m_status = WriteStatus::Written;
};
