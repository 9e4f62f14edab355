#pragma once

#include "core/patchdata.h"
#include "view3d/pixelinstances.h"
#include "view3d/viewcamera.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <Qt3DCore/QEntity>

class DmxOutput;
class PatchMapCollection;

namespace Qt3DRender {
class QBuffer;
class QMaterial;
} // namespace Qt3DRender

// The patch in the 3-D view: one instanced square per pixel, one draw per layer, the layers'
// outlines as lines, and the output's pattern played on the squares. It follows the patch at
// the next frame after an edit, and picks the pixel under a point of the view for selecting
// and for the status line.
class PixelCloud : public Qt3DCore::QEntity
{
    Q_OBJECT
    Q_PROPERTY(PatchMapCollection *collection READ collection WRITE setCollection NOTIFY
                       collectionChanged)
    Q_PROPERTY(DmxOutput *output READ output WRITE setOutput NOTIFY outputChanged)
    Q_PROPERTY(ViewCamera *viewCamera READ viewCamera CONSTANT)
    Q_PROPERTY(int layerSpacing READ layerSpacing WRITE setLayerSpacing NOTIFY layerSpacingChanged)
    // Only an open view builds frames and follows edits.
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged)
    Q_PROPERTY(int pixelCount READ pixelCount NOTIFY rebuilt)
    // Frames of colours written since the view opened.
    Q_PROPERTY(int colorFrames READ colorFrames NOTIFY colorsWritten)
public:
    static constexpr int MIN_LAYER_SPACING = 1;
    static constexpr int MAX_LAYER_SPACING = 100;

    explicit PixelCloud(Qt3DCore::QNode *parent = nullptr);
    ~PixelCloud() override;

    PatchMapCollection *collection() const;
    void setCollection(PatchMapCollection *collection);
    DmxOutput *output() const;
    void setOutput(DmxOutput *output);
    ViewCamera *viewCamera() { return &m_camera; }
    int layerSpacing() const { return m_layerSpacing; }
    void setLayerSpacing(int spacing);
    bool active() const { return m_active; }
    void setActive(bool active);
    int pixelCount() const { return m_instances.count(); }
    int colorFrames() const { return m_colorFrames; }
    const PixelInstances &instances() const { return m_instances; }

    // The pixel under a point of the view, in the view's pixels; -1 for none.
    Q_INVOKABLE int pickAt(qreal x, qreal y) const;
    // Its layer, cell, universe and channel for the status line; empty for none.
    Q_INVOKABLE QString describe(int index) const;
    // Makes the picked pixel the move command's selection, clearing every other map's, as a
    // row of the universe panel does. Returns whether a pixel was selected.
    Q_INVOKABLE bool select(int index);
    // Where the centre of a cell of the layer at z lands in the view.
    Q_INVOKABLE QPointF projectCell(int z, qreal column, qreal row) const;
    // Builds from the patch now rather than at the next frame.
    Q_INVOKABLE void rebuild();
    // The patch shown while no collection is set, such as a patch not open in the editor.
    void setPatch(const PatchData &patch);
    // One frame of the pattern's colours, rewritten into the one colour array; the view's
    // timer calls it at the output's frame rate while the pattern moves.
    void updateColors();

signals:
    void collectionChanged();
    void outputChanged();
    void layerSpacingChanged();
    void activeChanged();
    void rebuilt();
    void colorsWritten();

private:
    void scheduleRebuild();
    void updateFrameTimer();
    void makeLayerEntities();

    QPointer<PatchMapCollection> m_collection;
    QPointer<DmxOutput> m_output;
    ViewCamera m_camera;
    PixelInstances m_instances;
    int m_layerSpacing = PixelInstances::DEFAULT_LAYER_SPACING;
    bool m_active = false;
    bool m_rebuildPending = false;
    int m_colorFrames = 0;
    QTimer m_frameTimer;
    QElapsedTimer m_chaseClock;
    QMetaObject::Connection m_patchConnection;
    QMetaObject::Connection m_outputConnection;
    // The patch as last built, for the frames.
    PatchData m_patchForFrames;
    PatchData m_patch;

    Qt3DRender::QBuffer *m_cornerBuffer = nullptr;
    Qt3DRender::QBuffer *m_positionBuffer = nullptr;
    Qt3DRender::QBuffer *m_colorBuffer = nullptr;
    Qt3DRender::QBuffer *m_outlineBuffer = nullptr;
    Qt3DRender::QMaterial *m_squareMaterial = nullptr;
    Qt3DRender::QMaterial *m_lineMaterial = nullptr;
    QVector<Qt3DCore::QEntity *> m_layerEntities;
};
