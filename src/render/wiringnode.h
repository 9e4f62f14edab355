#pragma once

#include <QSGGeometryNode>

class WiringLayout;

// The wiring overlay of one map as one geometry node: every line, arrow head and marker of
// every universe group in a single list of coloured triangles, drawn in one call. Without an
// index list the geometry has no 16-bit vertex limit, so the largest maps need no splitting.
class WiringNode : public QSGGeometryNode
{
public:
    WiringNode();

    void rebuild(const WiringLayout &layout);
    int vertexCount() const;
};
