#pragma once

#include "pixel/pixelclip.h"

#include <QObject>

class MovePixelManage;
class PatchMap;
class PatchMapCollection;

// The edits that the keys, the map's menu and the Move and Z Axis pages make on a layer's
// move selection or on a whole layer: copy, cut and paste through the one clipboard of the
// patch, mirror, turn and array, and duplicating a layer. Each is one step of the history and
// reports its outcome, done or refused, through the command channel to the status line.
//
// A layer is named by its z index. A selection edit goes to that layer's selection, or, when
// it has none, to the first layer that has one (a click on the universe panel may select on
// another layer than the one in focus).
class LayerEdits : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int clipboardPixels READ clipboardPixels NOTIFY clipboardChanged)
public:
    // The largest number of copies an array makes at once.
    static constexpr int MAX_ARRAY_COPIES = 1000;

    explicit LayerEdits(PatchMapCollection *collection);

    const PixelClip &clipboard() const { return m_clip; }
    int clipboardPixels() const { return m_clip.size(); }

    Q_INVOKABLE bool copy(int zindex);
    Q_INVOKABLE bool cut(int zindex);
    // Starts carrying the clipboard's pixels on the layer; a click there drops them.
    Q_INVOKABLE bool paste(int zindex);
    Q_INVOKABLE bool mirror(int zindex, bool leftRight);
    Q_INVOKABLE bool rotate(int zindex, bool clockwise);
    // The selection repeated that many times, each copy that many columns and rows further on.
    Q_INVOKABLE bool makeArray(int zindex, int copies, int columns, int rows);
    // A new layer at the lowest free z index with the layer's size, grid and pixels, the pixels
    // addressed the draw page's way in the layer's wiring order.
    Q_INVOKABLE bool duplicateLayer(int zindex);

signals:
    void clipboardChanged();

private:
    MovePixelManage *selectionOn(int zindex) const;
    void report(const QString &message, bool refused) const;

    PatchMapCollection *m_collection;
    PixelClip m_clip;
};
