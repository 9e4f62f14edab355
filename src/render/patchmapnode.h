#pragma once

#include <QColor>
#include <QLineF>
#include <QPainterPath>
#include <QSGNode>
#include <QSizeF>
#include <QVector>

class QQuickWindow;
class QSGGeometryNode;
class QSGSimpleRectNode;
class QSGTexture;

// The scene-graph content of one patch map, in stacking order: background, dashed grid, the
// pixels, the wiring overlay and the white trace of the outline being drawn. The grid costs one
// textured quad per line whatever the map's area; the dashes come from a small repeating texture.
// Like a cosmetic pen, the grid keeps one screen pixel across and its dash pattern keeps its
// screen length at every zoom: a quad one map unit across would fall between the screen's
// pixel centres when zoomed out, and whole runs of lines would vanish.
class PatchMapNode : public QSGNode
{
public:
    PatchMapNode();
    ~PatchMapNode() override;

    void updateBackground(const QSizeF &size, const QColor &color);
    // screenScale: screen pixels per map unit, zoom and device pixel ratio included. The
    // window supplies the dash texture; without one only the geometry is built.
    void updateGrid(QQuickWindow *window, const QVector<QLineF> &lines, const QSizeF &clipSize,
                    const QColor &color, double screenScale);
    QSGNode *pixelNode() const;
    void setPixelNode(QSGNode *node);
    QSGNode *wiringNode() const { return m_wiring; }
    // Takes ownership; the node it replaces is deleted. Null removes the overlay.
    void setWiringNode(QSGNode *node);
    void updateTrace(const QPainterPath &trace);

private:
    QSGNode *m_backgroundLayer;
    QSGNode *m_gridLayer;
    QSGNode *m_pixelLayer;
    QSGNode *m_wiringLayer;
    QSGNode *m_traceLayer;
    QSGSimpleRectNode *m_background = nullptr;
    QSGGeometryNode *m_grid = nullptr;
    QSGTexture *m_dashTexture = nullptr;
    QSGGeometryNode *m_trace = nullptr;
    QSGNode *m_pixels = nullptr;
    QSGNode *m_wiring = nullptr;
    QVector<QLineF> m_gridLines;
    QSizeF m_gridClipSize;
    double m_gridScale = 1.0;
    bool m_gridBuilt = false;
};
