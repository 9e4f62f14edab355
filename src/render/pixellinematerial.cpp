#include "render/pixellinematerial.h"

#include "render/pixelglyphatlas.h"
#include "render/pixellineatlas.h"

#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QOpenGLShaderProgram>
#include <QSGMaterialShader>
#include <QSGTexture>

#ifndef GL_TEXTURE_BASE_LEVEL
#define GL_TEXTURE_BASE_LEVEL 0x813C
#endif
#ifndef GL_TEXTURE_MAX_LEVEL
#define GL_TEXTURE_MAX_LEVEL 0x813D
#endif

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

const char *const ATTRIBUTE_NAMES[] = {"vertexPosition", "atlasCoord", "fillColor", nullptr};

const char VERTEX_SHADER[] = R"(
attribute highp vec4 vertexPosition;
attribute highp vec2 atlasCoord;
attribute lowp vec4 fillColor;
uniform highp mat4 qt_Matrix;
varying highp vec2 vCoord;
varying lowp vec4 vFill;
void main()
{
    vCoord = atlasCoord;
    vFill = fillColor;
    gl_Position = qt_Matrix * vertexPosition;
}
)";

const char FRAGMENT_SHADER[] = R"(
uniform sampler2D lines;
uniform lowp float labels;
uniform lowp float qt_Opacity;
varying highp vec2 vCoord;
varying lowp vec4 vFill;
void main()
{
    // The horizontal coordinate carries twice the line's channel on top of its place; the
    // texture repeats across, so the fetch is the same with or without it.
    highp float channel = floor(vCoord.x * 0.5 + 0.25);
    lowp vec4 mask = clamp(1.0 - abs(vec4(channel) - vec4(0.0, 1.0, 2.0, 3.0)), 0.0, 1.0);
    lowp float a = dot(texture2D(lines, vCoord), mask) * labels;
    gl_FragColor = (vFill * (1.0 - a) + vec4(a)) * qt_Opacity;
}
)";

class PixelLineShader : public QSGMaterialShader
{
public:
    const char *vertexShader() const override { return VERTEX_SHADER; }
    const char *fragmentShader() const override { return FRAGMENT_SHADER; }
    char const *const *attributeNames() const override { return ATTRIBUTE_NAMES; }

    void initialize() override
    {
        QOpenGLShaderProgram *p = program();
        m_matrix = p->uniformLocation("qt_Matrix");
        m_opacity = p->uniformLocation("qt_Opacity");
        m_labels = p->uniformLocation("labels");
        p->setUniformValue("lines", 0);
        const QOpenGLContext *context = QOpenGLContext::currentContext();
        m_pinsLevels = !context->isOpenGLES() || context->format().majorVersion() >= 3;
    }

    void updateState(const RenderState &state, QSGMaterial *newMaterial, QSGMaterial *) override
    {
        QOpenGLShaderProgram *p = program();
        if (state.isMatrixDirty()) {
            const QMatrix4x4 matrix = state.combinedMatrix();
            p->setUniformValue(m_matrix, matrix);
            m_perUnit = PixelLineMaterial::pixelsPerUnit(matrix, state.viewportRect());
            m_readable = PixelGlyphAtlas::isReadable(lineHeight() * m_perUnit);
            p->setUniformValue(m_labels, GLfloat(m_readable ? 1 : 0));
        }
        if (state.isOpacityDirty())
            p->setUniformValue(m_opacity, state.opacity());
        if (QSGTexture *texture = static_cast<PixelLineMaterial *>(newMaterial)->texture())
            bind(texture);
    }

private:
    // The whole map is drawn at one scale, so the level of detail is the same for every
    // fragment: it is chosen here once per frame and sampled bilinearly, instead of having
    // every fragment work out its level and blend two (most of the fragment cost when many
    // pixels are zoomed out). Where the context cannot pin a level, the mipmaps choose it.
    void bind(QSGTexture *texture)
    {
        QOpenGLFunctions *f = QOpenGLContext::currentContext()->functions();
        f->glActiveTexture(GL_TEXTURE0);
        if (!m_pinsLevels) {
            // Unreadable labels are multiplied away; their fetch had better be the cheapest.
            texture->setFiltering(m_readable ? QSGTexture::Linear : QSGTexture::Nearest);
            texture->setMipmapFiltering(m_readable ? QSGTexture::Linear : QSGTexture::None);
            texture->bind();
            return;
        }
        // Asked for, so that the texture makes its mipmaps when it is first bound.
        texture->setFiltering(QSGTexture::Linear);
        texture->setMipmapFiltering(QSGTexture::Linear);
        texture->bind();
        const QSize size = texture->textureSize();
        const int top = int(std::floor(std::log2(std::max({1, size.width(), size.height()}))));
        // Labels too small to read come from the smallest level, unfiltered: the cheapest fetch.
        const int level = m_readable ? std::clamp(levelFor(m_perUnit), 0, top) : top;
        f->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, level);
        f->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, level);
        f->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                           m_readable ? GL_LINEAR : GL_NEAREST);
        f->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER,
                           m_readable ? GL_LINEAR : GL_NEAREST);
    }

    // The level OpenGL's nearest-mipmap filtering would take for this scale.
    static int levelFor(double pixelsPerUnit)
    {
        const double lod = std::log2(PixelLineAtlas::SCALE / std::max(pixelsPerUnit, 1e-9));
        return lod <= 0.5 ? 0 : int(std::ceil(lod + 0.5)) - 1;
    }

    static double lineHeight()
    {
        static const double height = PixelGlyphAtlas().lineHeight();
        return height;
    }

    int m_matrix = -1;
    int m_opacity = -1;
    int m_labels = -1;
    bool m_readable = true;
    double m_perUnit = 1;
    bool m_pinsLevels = true; // whether the context can sample one chosen level
};

} // namespace

const QSGGeometry::AttributeSet &PixelLineMaterial::attributes()
{
    static const QSGGeometry::Attribute data[]
            = {QSGGeometry::Attribute::create(0, 2, QSGGeometry::FloatType, true),
               QSGGeometry::Attribute::create(1, 2, QSGGeometry::FloatType),
               QSGGeometry::Attribute::create(2, 4, QSGGeometry::UnsignedByteType)};
    static const QSGGeometry::AttributeSet set = {3, int(sizeof(Vertex)), data};
    return set;
}

// Unmerged, like PixelMaterial, so that zooming changes only the matrix.
PixelLineMaterial::PixelLineMaterial(QSGTexture *texture) : m_texture(texture)
{
    setFlag(RequiresFullMatrix);
}

QSGMaterialType *PixelLineMaterial::type() const
{
    static QSGMaterialType type;
    return &type;
}

QSGMaterialShader *PixelLineMaterial::createShader() const
{
    return new PixelLineShader;
}

int PixelLineMaterial::compare(const QSGMaterial *other) const
{
    const auto *o = static_cast<const PixelLineMaterial *>(other);
    if (m_texture == o->m_texture)
        return 0;
    return std::less<const QSGTexture *>()(m_texture, o->m_texture) ? -1 : 1;
}

double PixelLineMaterial::pixelsPerUnit(const QMatrix4x4 &matrix, const QRect &viewport)
{
    // The matrix maps to clip space, which spans the viewport twice over.
    const double x = std::hypot(matrix(0, 0), matrix(1, 0)) * viewport.width() / 2;
    const double y = std::hypot(matrix(0, 1), matrix(1, 1)) * viewport.height() / 2;
    return std::min(x, y);
}
