#pragma once

#include "core/patchdata.h"
#include "patchmap/layerstate.h"
#include "patchmap/patchhistory.h"
#include "pixel/pixeledits.h"

#include <QMap>
#include <QPointF>
#include <QString>
#include <QUndoCommand>

class PatchMapCollection;
class PixelBundle;

// A step recorded after its edit was made: the stack's first redo() does nothing.
class PatchStep : public QUndoCommand
{
public:
    using QUndoCommand::QUndoCommand;

    void undo() final;
    void redo() final;

protected:
    virtual void takeBack() = 0;
    virtual void makeAgain() = 0;

private:
    // The edit was made before the step was recorded, so the stack's first redo() skips it.
    bool m_editAlreadyDone = true;
};

// The undoable edits of a patch. A step names its map by z index, never by pointer: undoing a
// removal creates the map again as a new item.

class MapStep : public PatchStep
{
public:
    MapStep(PatchMapCollection *collection, int zindex) : m_collection(collection), m_z(zindex) { }

protected:
    PixelBundle *bundle() const;

    PatchMapCollection *m_collection;
    int m_z;
};

class DrawStep : public MapStep
{
public:
    DrawStep(PatchMapCollection *collection, int zindex, const DrawRecord &record);

protected:
    void takeBack() override;
    void makeAgain() override;

private:
    DrawRecord m_record;
};

class DeleteStep : public MapStep
{
public:
    DeleteStep(PatchMapCollection *collection, int zindex, const DeleteRecord &record);

protected:
    void takeBack() override;
    void makeAgain() override;

private:
    DeleteRecord m_record;
};

class MoveStep : public MapStep
{
public:
    MoveStep(PatchMapCollection *collection, int zindex, const MoveRecord &record);

protected:
    void takeBack() override;
    void makeAgain() override;

private:
    MoveRecord m_record;
};

// Pixels given new addresses, or their wiring reversed: the groups they touched, replaced.
class RegroupStep : public MapStep
{
public:
    RegroupStep(PatchMapCollection *collection, int zindex, const RegroupRecord &record,
                const QString &text);

protected:
    void takeBack() override;
    void makeAgain() override;

private:
    void apply(bool forward);

    RegroupRecord m_record;
};

// Where automatic addressing goes on, as the user set it.
class UniverseCounterStep : public PatchStep
{
public:
    UniverseCounterStep(PatchMapCollection *collection, int from, int to);

protected:
    void takeBack() override;
    void makeAgain() override;

private:
    PatchMapCollection *m_collection;
    int m_from;
    int m_to;
};

class LayerStateStep : public MapStep
{
public:
    LayerStateStep(PatchMapCollection *collection, int zindex, const LayerState &from,
                   const LayerState &to, const QString &text);

protected:
    void takeBack() override;
    void makeAgain() override;

private:
    LayerState m_from;
    LayerState m_to;
};

// A layer with everything on it, as a removal keeps it to bring it back.
struct MapSnapshot
{
    MapData data;
    QMap<int, int> firstChannels; // by universe
    QPointF position;
    double scale = 1.0;
    bool visible = true;
};

class AddMapStep : public MapStep
{
public:
    AddMapStep(PatchMapCollection *collection, const MapData &shape);

protected:
    void takeBack() override;
    void makeAgain() override;

private:
    MapData m_shape;
};

class RemoveMapStep : public MapStep
{
public:
    RemoveMapStep(PatchMapCollection *collection, const MapSnapshot &snapshot);

protected:
    void takeBack() override;
    void makeAgain() override;

private:
    MapSnapshot m_snapshot;
};

// A new layer of another's size and grid with copies of its pixels, addressed afresh.
class DuplicateMapStep : public MapStep
{
public:
    DuplicateMapStep(PatchMapCollection *collection, const MapData &shape,
                     const DrawRecord &record);

protected:
    void takeBack() override;
    void makeAgain() override;

private:
    MapData m_shape;
    DrawRecord m_record;
};
