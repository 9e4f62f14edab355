/*
 * Binds the one-quad-per-pixel vertex layout to its shader and tells the scene graph how to batch
 * it. isSupported() comes first and needs a current context; a material then creates a
 * PixelMaterialShader, which reads the atlas and texture back from it. Both are borrowed pointers
 * and must outlive the material's use.
 */
#include "render/pixelmaterial.h"

#include "render/pixelmaterialshader.h"

#include <QOpenGLContext>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QSGTexture>
#include <QSurfaceFormat>

#include <functional>

const QSGGeometry::AttributeSet &PixelMaterial::attributes()
{
    // Index and order match the shader's attribute names; the offsets follow from the sizes, 8 + 8
    // + 12 + 4 = 32 bytes, so Vertex must stay unpadded.
    static const QSGGeometry::Attribute data[]
            = {QSGGeometry::Attribute::create(0, 2, QSGGeometry::FloatType, true),
               QSGGeometry::Attribute::create(1, 4, QSGGeometry::UnsignedShortType),
               QSGGeometry::Attribute::create(2, 3, QSGGeometry::FloatType),
               QSGGeometry::Attribute::create(3, 4, QSGGeometry::UnsignedByteType)};
    static const QSGGeometry::AttributeSet set = {4, int(sizeof(Vertex)), data};
    return set;
}

bool PixelMaterial::isSupported(QQuickWindow *window)
{
    if (!window || window->rendererInterface()->graphicsApi() != QSGRendererInterface::OpenGL)
        return false;
    QOpenGLContext *context = QOpenGLContext::currentContext();
    // The shaders use attribute, varying and gl_FragColor, which a core profile rejects.
    if (!context || context->format().profile() == QSurfaceFormat::CoreProfile)
        return false;
    if (context->isOpenGLES() && !context->hasExtension("GL_OES_standard_derivatives"))
        return false;
    return PixelMaterialShader::compilesInCurrentContext();
}

// Unmerged, so that zooming a map changes only the matrix and never the vertices.
PixelMaterial::PixelMaterial(const PixelGlyphAtlas *atlas, QSGTexture *texture)
    : m_atlas(atlas), m_texture(texture)
{
    setFlag(Blending | RequiresFullMatrix);
}

QSGMaterialType *PixelMaterial::type() const
{
    static QSGMaterialType type;
    return &type;
}

QSGMaterialShader *PixelMaterial::createShader() const
{
    return new PixelMaterialShader;
}

int PixelMaterial::compare(const QSGMaterial *other) const
{
    const auto *o = static_cast<const PixelMaterial *>(other);
    if (m_texture == o->m_texture)
        return 0;
    // std::less orders unrelated pointers consistently, which a plain < doesn't guarantee.
    return std::less<const QSGTexture *>()(m_texture, o->m_texture) ? -1 : 1;
}
