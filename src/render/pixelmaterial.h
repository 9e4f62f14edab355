#pragma once

#include <QSGGeometry>
#include <QSGMaterial>

class PixelGlyphAtlas;
class QQuickWindow;
class QSGTexture;

// Draws a whole pixel with one quad on the OpenGL scene graph: the fill colour, both labels
// composed in the fragment shader from the glyph atlas, and the selection overlay. One quad
// per pixel keeps the geometry, and what the driver keeps of it, small.
class PixelMaterial : public QSGMaterial
{
public:
    struct Vertex
    {
        float x, y; // in the map's coordinates
        // The corner within the pixel and the pixel's size, in whole map units: a pixel is a
        // whole number of units across, and shorts take half the room floats do, here and in
        // the copy the driver keeps. The scene graph hands them to the shader normalized.
        unsigned short localX, localY, width, height;
        float universe, channel, selected;
        unsigned char r, g, b, a; // premultiplied fill colour
    };

    static const QSGGeometry::AttributeSet &attributes();
    // Whether the window's scene graph can run the shader: plain OpenGL with a context that
    // compiles it. Render thread only, with the context current.
    static bool isSupported(QQuickWindow *window);

    PixelMaterial(const PixelGlyphAtlas *atlas, QSGTexture *texture);

    QSGMaterialType *type() const override;
    QSGMaterialShader *createShader() const override;
    int compare(const QSGMaterial *other) const override;

    const PixelGlyphAtlas *atlas() const { return m_atlas; }
    QSGTexture *texture() const { return m_texture; }

private:
    const PixelGlyphAtlas *m_atlas;
    QSGTexture *m_texture;
};
