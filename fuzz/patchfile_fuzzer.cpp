// Any bytes as a patch file: read, save, reopen, save again, export. Invariants:
// - a refused file leaves the patch that was open as it was;
// - a file that is read saves, reopens and saves again to the same bytes;
// - an export's size is the one computed before writing, and the one its header gives.
// Any sanitizer report or broken invariant ends the run.

#include "core/patchdata.h"
#include "persistence/patchfile.h"
#include "persistence/pixelexportfile.h"

#include <QByteArray>
#include <QDataStream>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace {

void check(bool ok, const char *what)
{
    if (!ok) {
        std::fprintf(stderr, "invariant broken: %s\n", what);
        std::abort();
    }
}

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeBytes(const QString &path, const uint8_t *data, size_t size)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate)
            && file.write(reinterpret_cast<const char *>(data), qint64(size)) == qint64(size);
}

// The patch the editor has open while the file is tried.
PatchData openPatch()
{
    PatchData patch;
    patch.currentUniverse = 3;
    MapData &map = patch.maps[1];
    map.z = 1;
    map.width = 400;
    map.height = 200;
    PixelData pixel;
    pixel.position = QPointF(40, 80);
    pixel.universe = 2;
    pixel.channel = 6;
    map.groups[2].universe = 2;
    map.groups[2].pixels.append(pixel);
    return patch;
}

// Exports above this are only sized, not written: a run must stay fast.
constexpr quint64 WRITTEN_EXPORT_LIMIT = 256 * 1024;

void exportAndCheck(const QString &dir, const PatchData &patch)
{
    const QString target = dir + QStringLiteral("/out.zorpixel");
    QFile::remove(target);
    const quint64 expected = PixelExportFile::fileBytes(patch);
    QString problem;
    if (expected > WRITTEN_EXPORT_LIMIT) {
        // Against too little room nothing may be written.
        check(!PixelExportFile::writeWithin(target, patch, qint64(WRITTEN_EXPORT_LIMIT), &problem),
              "an export larger than the free space was written");
        check(!QFile::exists(target), "a refused export left a file");
        check(!problem.isEmpty(), "a refused export gave no reason");
        return;
    }
    check(PixelExportFile::writeWithin(target, patch, qint64(WRITTEN_EXPORT_LIMIT), &problem),
          "an export within the limits failed");
    const QByteArray data = bytesOf(target);
    check(quint64(data.size()) == expected, "export size differs from the computed size");
    QDataStream stream(data);
    qint32 magic = 0, version = 0, x = 0, y = 0, z = 0;
    QString tag;
    stream >> magic >> version;
    stream.setVersion(17);
    stream >> tag >> x >> y >> z;
    check(stream.status() == QDataStream::Ok && x >= 0 && y >= 0 && z >= 0,
          "export header unreadable");
    const qint64 fromHeader = 8 + 34 + 16 + qint64(z) * (4 + qint64(y) * (4 + qint64(x) * 35));
    check(fromHeader == data.size(), "export size differs from its header");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static QTemporaryDir dir;
    if (!dir.isValid())
        std::abort();
    const QString input = dir.filePath(QStringLiteral("in.zorpatch"));
    const QString first = dir.filePath(QStringLiteral("first.zorpatch"));
    const QString second = dir.filePath(QStringLiteral("second.zorpatch"));
    if (!writeBytes(input, data, size))
        std::abort();

    const PatchData before = openPatch();
    PatchData patch = before;
    QString reason;
    const PatchFile::Status status = PatchFile::read(input, patch, &reason);
    if (status != PatchFile::Ok && status != PatchFile::Damaged) {
        check(!reason.isEmpty(), "a refused file gave no reason");
        check(PatchFile::save(first, patch) && PatchFile::save(second, before)
                      && bytesOf(first) == bytesOf(second),
              "a refused file changed the open patch");
        return 0;
    }

    check(PatchFile::save(first, patch), "saving what was read failed");
    PatchData reopened = before;
    check(PatchFile::read(first, reopened) == PatchFile::Ok, "a saved patch did not reopen");
    check(PatchFile::save(second, reopened), "saving the reopened patch failed");
    check(bytesOf(first) == bytesOf(second), "save, open and save again changed the bytes");

    exportAndCheck(dir.path(), patch);
    return 0;
}
