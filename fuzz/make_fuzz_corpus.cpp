// Writes the fuzz target's seed corpus into the folder given: sound patch files of several
// shapes, the hostile files the reader must refuse, and damaged ones.

#include "core/patchdata.h"
#include "core/patchlimits.h"
#include "persistence/patchfile.h"

#include <QDataStream>
#include <QDir>
#include <QFile>

#include <climits>
#include <cstdio>
#include <limits>

namespace {

// Shared by saved() and seed(), so main must set it, and the folder must exist, before either is
// called.
QString g_dir;
int g_written = 0;
int g_failed = 0;

// Gets a patch's file bytes by letting PatchFile write a scratch file in the corpus folder and
// reading it back. The scratch file is removed before returning, so it does not stay behind as a
// seed. A failed save gives an empty array.
QByteArray saved(const PatchData &patch)
{
    const QString path = g_dir + QStringLiteral("/.scratch");
    if (!PatchFile::save(path, patch))
        return QByteArray();
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    const QByteArray bytes = file.readAll();
    file.close();
    QFile::remove(path);
    return bytes;
}

void seed(const char *name, const QByteArray &bytes)
{
    QFile file(g_dir + QLatin1Char('/') + QLatin1String(name));
    // A short write counts as failed. An empty array counts as written, because writing nothing
    // returns 0, which equals its size; the empty-file seed relies on this.
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size())
        ++g_written;
    else
        ++g_failed;
}

PixelData pixel(double x, double y, int universe, int channel)
{
    PixelData p;
    p.position = QPointF(x, y);
    // main searches the saved bytes for this same colour to build the refused-spec seeds, so the
    // two must change together.
    p.color = QColor(Qt::darkBlue);
    p.universe = universe;
    p.channel = channel;
    return p;
}

// A map at z with a row of count pixels in each of the given universes.
MapData map(int z, int count, const QList<int> &universes, double w = 400, double h = 200)
{
    MapData m;
    m.z = z;
    m.width = w;
    m.height = h;
    m.gridOn = z % 2 == 0;
    for (int u : universes) {
        // Creates the group on first use. A universe listed twice would append its pixels to the
        // same group again, on the same channels.
        GroupData &g = m.groups[u];
        g.universe = u;
        for (int i = 0; i < count; ++i)
            g.pixels.append(pixel(40.0 * i, 40.0 * u, u, 3 * i));
    }
    return m;
}

// Keys each map by its own z, so edits such as p.maps[0] below need a map built with z 0.
PatchData patchOf(const QList<MapData> &maps, int counter = 0)
{
    PatchData p;
    p.currentUniverse = counter;
    for (const MapData &m : maps)
        p.maps.insert(m.z, m);
    return p;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_fuzz_corpus FOLDER\n");
        return 2;
    }
    g_dir = QString::fromLocal8Bit(argv[1]);
    if (!QDir().mkpath(g_dir))
        return 1;

    seed("empty-patch", saved(PatchData()));
    seed("one-map", saved(patchOf({map(0, 0, {})})));
    seed("one-pixel", saved(patchOf({map(0, 1, {0})})));
    // Leaves a gap between z 1 and 4, and uses universe 0 in two maps. The counter 3 is one past
    // the highest universe, 2.
    seed("three-maps", saved(patchOf({map(0, 5, {0, 1}), map(1, 3, {2}), map(4, 2, {0})}, 3)));
    seed("last-z", saved(patchOf({map(PatchLimits::MAX_Z, 2, {7})})));
    seed("negative-positions", [] {
        PatchData p = patchOf({map(0, 2, {0})});
        p.maps[0].groups[0].pixels[0].position = QPointF(-400, -80);
        return saved(p);
    }());
    // Pixels start three channels apart, so the last of the 170 starts at 3 * 169 = 507 and ends
    // at 509.
    seed("full-universe", saved(patchOf({map(0, 170, {0})})));
    seed("capacity-600", [] {
        PatchData p = patchOf({map(0, 2, {0})});
        p.maps[0].groups[0].channelsPerUniverse = 600;
        return saved(p);
    }());
    seed("large-extent", [] {
        PatchData p = patchOf({map(0, 1, {0}, 1e9, 1e9)});
        // Placed 40 short of the far corner on both axes. Channel 3 follows the first pixel, which
        // starts at 0.
        p.maps[0].groups[0].pixels.append(pixel(1e9 - 40, 1e9 - 40, 0, 3));
        return saved(p);
    }());

    // What the reader refuses.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const auto withPixelAt = [](double x, double y) {
        PatchData p = patchOf({map(0, 1, {0})});
        p.maps[0].groups[0].pixels[0].position = QPointF(x, y);
        return saved(p);
    };
    seed("refused-nan", withPixelAt(nan, 0));
    seed("refused-inf", withPixelAt(0, -inf));
    seed("refused-1e308", withPixelAt(1e308, 0));
    seed("refused-2e9", withPixelAt(2e9, -2e9));
    seed("refused-z-intmax", saved(patchOf({map(INT_MAX, 1, {0})})));
    seed("refused-z-intmin", saved(patchOf({map(INT_MIN, 1, {0})})));
    seed("refused-z-100", saved(patchOf({map(100, 1, {0})})));
    seed("refused-capacity-intmin", [] {
        PatchData p = patchOf({map(0, 1, {0})});
        p.maps[0].groups[0].channelsPerUniverse = INT_MIN;
        return saved(p);
    }());
    seed("refused-channel-512", [] {
        PatchData p = patchOf({map(0, 1, {0})});
        // Counted from 0, the last channel of a 512-channel universe is 511, so this is the first
        // one past it.
        p.maps[0].groups[0].pixels[0].channel = 512;
        return saved(p);
    }());
    const QByteArray colourPatch = saved(patchOf({map(0, 1, {0})}));
    QByteArray colour;
    {
        QDataStream stream(&colour, QIODevice::WriteOnly);
        stream.setVersion(17);
        stream << QColor(Qt::darkBlue);
    }
    // Qt streams a QColor with its spec as the first byte, so the offset of the whole colour is
    // also that of the spec. The stream version above must give the same bytes as the saved file,
    // or the search returns -1 and the run counts a failure.
    const int spec = colourPatch.indexOf(colour);
    if (spec <= 0)
        ++g_failed;
    // Both values lie outside QColor's Spec enum; -1 is stored as the byte 0xFF.
    for (const auto &[name, value] : {std::pair<const char *, char> {"refused-spec-9", 9},
                                      std::pair<const char *, char> {"refused-spec-minus1", -1}}) {
        QByteArray bytes = colourPatch;
        if (spec > 0)
            bytes[spec] = value;
        seed(name, bytes);
    }

    // Damaged and foreign files.
    const QByteArray whole = saved(patchOf({map(0, 4, {0, 1}), map(2, 2, {3})}));
    seed("truncated-half", whole.left(whole.size() / 2));
    seed("truncated-last-byte", whole.left(whole.size() - 1));
    seed("header-only", whole.left(8));
    seed("old-version", QByteArray::fromHex("08D3C7A20000006300000000"));
    seed("foreign", QByteArray::fromHex("89504E470D0A1A0A0000000D49484452"));
    seed("empty-file", QByteArray());

    std::printf("%d seeds in %s\n", g_written, argv[1]);
    // One failed seed is enough for a non-zero exit, though the others are still written and
    // counted.
    return g_failed == 0 ? 0 : 1;
}
