#pragma once

#include "core/patchlimits.h"
#include "patchmap/layeredits.h"
#include "patchmap/layerstate.h"
#include "patchmap/patchhistory.h"
#include "patchmap/patchmaplistviewmodel.h"
#include "pixel/universecounter.h"

#include <QColor>
#include <QList>
#include <QMap>
#include <QQuickItem>

struct MapData;
struct PatchData;
class PatchMap;

// The index of all layers of the open patch, by z index. The UI creates the maps; the
// collection colours and files them, shows or fans them out, deletes them for a new patch and
// holds the universe counter that automatic addressing shares across all maps.
class PatchMapCollection : public QQuickItem, public UniverseCounter
{
    Q_OBJECT
    Q_PROPERTY(PatchMapListViewModel *patchmapListviewModel READ patchmapListviewModel CONSTANT)
    // Copy, paste, mirror, turn, array and duplicate, with the patch's clipboard.
    Q_PROPERTY(LayerEdits *layerEdits READ layerEdits CONSTANT)
    Q_PROPERTY(int patchMapCount READ patchMapCount NOTIFY patchMapCountChanged)
    // The z indexes a map may take: stacking keeps all of them above the patch area.
    Q_PROPERTY(int minZIndex READ minZIndex CONSTANT)
    Q_PROPERTY(int maxZIndex READ maxZIndex CONSTANT)
    Q_PROPERTY(int maxLayerNameLength READ maxLayerNameLength CONSTANT)
    // The pitch of every map's grid, in map units.
    Q_PROPERTY(int gridPitch READ gridPitch CONSTANT)
    // Whether every map, those made later included, draws its wiring overlay.
    Q_PROPERTY(bool wiringVisible READ wiringVisible WRITE setWiringVisible NOTIFY
                       wiringVisibleChanged)
    // The universe the next automatic draw fills (or passes over, when another map uses it).
    Q_PROPERTY(int currentUniverse READ currentUniverse NOTIFY currentUniverseChanged)
    // Where automatic addressing goes on, layer by layer: the one layer holding pixels in the
    // counter's universe continues there (-1 when none or several do), the other layers in the
    // first universe from there on that no layer uses.
    Q_PROPERTY(int continuingLayer READ continuingLayer NOTIFY autoStartChanged)
    Q_PROPERTY(int otherLayersUniverse READ otherLayersUniverse NOTIFY autoStartChanged)
    // The layer last focused from the layer list or by the keyboard; -1 for none.
    Q_PROPERTY(int focusedZIndex READ focusedZIndex NOTIFY focusedZIndexChanged)
public:
    static constexpr int PATCH_MAP_COLOR_COUNT = 18;

    explicit PatchMapCollection(QQuickItem *parent = nullptr);
    ~PatchMapCollection() override;

    PatchMapListViewModel *patchmapListviewModel() { return &m_listModel; }
    LayerEdits *layerEdits() { return &m_layerEdits; }
    // The undo history of the open patch; loading a patch clears it.
    PatchHistory *history() { return &m_history; }
    const PatchHistory *history() const { return &m_history; }
    int patchMapCount() const { return m_patchMaps.size(); }
    int minZIndex() const { return PatchLimits::MIN_Z; }
    int maxZIndex() const { return PatchLimits::MAX_Z; }
    int maxLayerNameLength() const { return PatchLimits::MAX_LAYER_NAME_LENGTH; }
    int gridPitch() const;
    // Whether a map may take the z index: only there does its stacking value keep it above the
    // patch area's background.
    Q_INVOKABLE bool acceptsZIndex(int zindex) const;
    // The new-layer dialog's check of a side typed in cells (see NewMapSize): why the text is
    // no size, and the side's length in map units once it is one.
    Q_INVOKABLE QString newMapSideProblem(const QString &cells, bool width) const;
    Q_INVOKABLE double newMapSideUnits(const QString &cells) const;

    // The colour a map of this z index gets; indexes outside the table wrap around it.
    QColor patchMapColor(int zindex) const;

    // Files the map under its z index, in its row of the list model.
    void registerPatchMap(PatchMap *map);
    // The lowest z index no map has: where a new layer goes, also after a middle one was
    // deleted.
    Q_INVOKABLE int nextFreeZIndex() const;
    bool patchMapExists(int zindex) const { return m_patchMaps.contains(zindex); }
    PatchMap *patchMapAt(int row) const;
    QList<PatchMap *> patchMaps() const { return m_patchMaps.values(); }
    void clearPatchMaps();
    // Called by a registered map that is being destroyed, whoever destroys it.
    void forgetPatchMap(PatchMap *map);

    int currentUniverse() const override { return m_currentUniverse; }
    void advanceUniverse(int universe) override;
    bool usedByAnotherMap(int universe, const PixelBundle *bundle) const override;
    int continuingLayer() const;
    int otherLayersUniverse() const;
    // Sets the counter as it is, recording nothing (undo and redo, loading).
    void setCurrentUniverse(int universe);
    // The user's choice of where automatic addressing goes on: an undoable edit of the patch,
    // since the file keeps the counter. Refuses a universe outside 0 to MAX_UNIVERSE; setting
    // the value it has already is no edit. Returns whether the counter holds the universe.
    Q_INVOKABLE bool setNextUniverse(int universe);

    // The open patch as plain values, read from the maps and their pixels as they stand;
    // pixels being carried count where they were picked up.
    PatchData patchData() const;
    // One map of it; an empty map for a z index with none.
    MapData patchData(int zindex) const;
    // Replaces the open patch: every map is cleared, then each stored map is created (by the
    // createPatchMap handler, the interface's, or here when none answers) and filled.
    void loadPatchData(const PatchData &patch);
    // Creates one layer with its pixels as loadPatchData does; returns it, or null when a map
    // of that z index exists already.
    PatchMap *createPatchMapFrom(const MapData &data);
    // Called whenever a map or its pixels change; patchEdited follows once, from the event
    // loop, however many changes one edit makes.
    void markPatchEdited();

    bool wiringVisible() const { return m_wiringVisible; }
    void setWiringVisible(bool visible);

    // The user's changes of a layer's name and flags, each an undo step that marks the patch
    // modified and is told on the status line. A name is trimmed and cut to its longest
    // length; an empty one, or the default itself, gives the default "Layer z". False for a
    // z index with no layer.
    Q_INVOKABLE bool renameLayer(int zindex, const QString &name);
    Q_INVOKABLE bool setLayerHidden(int zindex, bool hidden);
    Q_INVOKABLE bool setLayerLocked(int zindex, bool locked);
    // The name the layer shows; empty for a z index with no layer.
    Q_INVOKABLE QString layerName(int zindex) const;
    // Sets a layer's state as it is, recording nothing (undo and redo).
    void applyLayerState(int zindex, const LayerState &state);
    int focusedZIndex() const { return m_focusedZIndex; }
    // Says something about the last edit on the status line.
    void tell(const QString &message) { emit notice(message); }

    Q_INVOKABLE void focusPatchMap(int zindex);
    Q_INVOKABLE void expandPatchMaps();
    // Zooms the maps on show, the focused one or the fanned-out deck, to fill the area.
    Q_INVOKABLE void zoomToFit(const QRectF &area);
    Q_INVOKABLE PatchMap *findPatchMap(int zindex) const;
    // Deletes one layer with its pixels; the other layers keep their z indexes.
    Q_INVOKABLE bool removePatchMap(int zindex);

signals:
    void createPatchMap(int zindex, double mapWidth, double mapHeight, bool gridOn);
    // Maps were added or removed, or pixels drawn, moved, deleted or readdressed.
    void patchEdited();
    void patchMapCountChanged();
    void wiringVisibleChanged();
    void currentUniverseChanged();
    void autoStartChanged();
    void focusedZIndexChanged();
    // The outcome of an edit, for the status line.
    void notice(const QString &message);

private:
    bool holdsPixelsIn(const PatchMap *map, int universe) const;
    LayerState layerStateOf(const PatchMap *map) const;
    // Records the change from the layer's state as it is to the new one and applies it.
    bool changeLayerState(int zindex, const LayerState &to, const QString &stepText,
                          const QString &message);
    void setFocusedZIndex(int zindex);
    void layerRowChanged(const PatchMap *map);

    QList<QColor> m_patchMapColors;
    PatchMapListViewModel m_listModel;
    int m_currentUniverse = 0;
    QMap<int, PatchMap *> m_patchMaps;
    // Maps created here for want of an interface; deleted with the collection.
    QList<PatchMap *> m_ownedMaps;
    bool m_editPending = false;
    PatchHistory m_history;
    bool m_wiringVisible = false;
    int m_focusedZIndex = -1;
    LayerEdits m_layerEdits {this};
};
