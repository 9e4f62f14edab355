#pragma once

#include <QSGGeometry>
#include <QSGMaterial>

class QSGTexture;

// Draws the pixels of a map zoomed out to at most PixelLineAtlas::MAX_PIXELS_PER_UNIT screen
// pixels per unit: two quads per pixel, each half of the pixel with its label line from the
// line atlas, one texture fetch per fragment. Labels too small to read are left out, judged
// from the matrix of every frame.
class PixelLineMaterial : public QSGMaterial
{
public:
    struct Vertex
    {
        float x, y; // in the map's coordinates
        // In the line atlas, u plus twice the colour channel holding the line (the atlas
        // repeats across, so the shader finds the channel without a vertex attribute of its own)
        float u, v;
        unsigned char r, g, b, a; // premultiplied colour, the selection overlay included
    };

    static const QSGGeometry::AttributeSet &attributes();

    explicit PixelLineMaterial(QSGTexture *texture);

    QSGMaterialType *type() const override;
    QSGMaterialShader *createShader() const override;
    int compare(const QSGMaterial *other) const override;

    QSGTexture *texture() const { return m_texture; }

    // Device pixels per unit of the map, the smaller of both axes, for the combined matrix
    // and the viewport of a render state.
    static double pixelsPerUnit(const QMatrix4x4 &matrix, const QRect &viewport);

private:
    QSGTexture *m_texture;
};
