/*
 * Composes both labels of a pixel in the fragment shader, so the geometry holds only numbers, not
 * glyph quads. The vertex shader turns each number into a digit count, a leading place value and a
 * starting position, and the fragment shader walks the characters from there, taking the greatest
 * coverage where cells overlap. White is then mixed over the fill by that coverage, the selection
 * lightens the result, and opacity scales it last. On the C++ side, initialize() looks up the
 * uniform locations that updateState() fills before drawing.
 */
#include "render/pixelmaterialshader.h"

#include "render/pixelglyphatlas.h"
#include "render/pixelmaterial.h"

#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QOpenGLShaderProgram>
#include <QSGTexture>

namespace {

// An entry's position is its attribute location, so the order must match
// PixelMaterial::attributes(). labelData packs universe, channel and the selected flag into one
// vec3. The null entry ends the list for the scene graph and for the loop in
// compilesInCurrentContext().
const char *const ATTRIBUTE_NAMES[]
        = {"vertexPosition", "localCoord", "labelData", "fillColor", nullptr};

// The layout of both labels is the same at every corner of the quad, so the vertex shader
// works it out: the number, its digit count, the place value of its first digit and where the
// label starts. Interpolation may blur these by a rounding error, hence the rounding below.
const char VERTEX_SHADER[] = R"(
attribute highp vec4 vertexPosition;
// Unsigned shorts, normalized on the way: times 65535 gives the units back.
attribute highp vec4 localCoord;
attribute highp vec3 labelData;
attribute lowp vec4 fillColor;
uniform highp mat4 qt_Matrix;
uniform highp vec4 advances;
varying highp vec4 vLocal;
varying highp vec4 vUniverse;
varying highp vec4 vChannel;
varying highp float vSelected;
varying lowp vec4 vFill;

highp vec4 labelLayout(highp float value, highp float prefixAdvance, highp float pixelWidth)
{
    highp float v = abs(value);
    highp float digits = 1.0;
    highp float divisor = 1.0;
    for (int i = 0; i < 9; ++i) {
        if (v >= divisor * 10.0 - 0.5) {
            digits += 1.0;
            divisor *= 10.0;
        }
    }
    highp float negative = value < 0.0 ? 1.0 : 0.0;
    highp float width = prefixAdvance + negative * advances.z + digits * advances.w;
    return vec4(value, digits, divisor, (pixelWidth - width) * 0.5);
}

void main()
{
    highp vec4 local = floor(localCoord * 65535.0 + 0.5);
    vLocal = local;
    vUniverse = labelLayout(labelData.x, advances.x, local.z);
    vChannel = labelLayout(labelData.y, advances.y, local.z);
    vSelected = labelData.z;
    vFill = fillColor;
    gl_Position = qt_Matrix * vertexPosition;
}
)";

// Glyph cells follow the atlas order "UC-0123456789". Only fragments within a label's line
// and width look up glyphs; each looks at every character whose cell reaches it.
const char FRAGMENT_SHADER[] = R"(
#ifdef GL_ES
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
#endif
uniform sampler2D glyphs;
uniform vec2 atlasSize;
uniform vec4 cell;
uniform vec4 advances;
uniform float lineHeight;
uniform float qt_Opacity;
varying vec4 vLocal;
varying vec4 vUniverse;
varying vec4 vChannel;
varying float vSelected;
varying vec4 vFill;

const float LEVELS = 5.0;
const float MINUS_CELL = 2.0;
const float DIGIT_CELL = 3.0;

float sampleRow(float index, vec2 texel, float level)
{
    float shrink = exp2(-level);
    vec2 at = vec2(index * cell.x + texel.x, texel.y) * shrink
              + vec2(0.0, cell.y * (2.0 - 2.0 * shrink));
    return texture2D(glyphs, at / atlasSize).a;
}

float glyphAt(float index, float texelX, float texelY, float level, float blend)
{
    if (texelX < 0.0 || texelX > cell.x)
        return 0.0;
    vec2 texel = vec2(texelX, texelY);
    float a = sampleRow(index, texel, level);
    if (blend > 0.0)
        a = mix(a, sampleRow(index, texel, min(level + 1.0, LEVELS - 1.0)), blend);
    return a;
}

float labelAlpha(vec4 label, float prefixCell, float prefixAdvance, vec2 p, float top,
                 float level, float blend)
{
    float texelY = (p.y - top) * cell.w + cell.z;
    if (texelY < 0.0 || texelY > cell.y)
        return 0.0;
    float value = floor(label.x + 0.5);
    float digits = floor(label.y + 0.5);
    float divisor = floor(label.z + 0.5);
    float pen = label.w;
    float margin = cell.z / cell.w;
    float width = prefixAdvance + (value < 0.0 ? advances.z : 0.0) + digits * advances.w;
    if (p.x < pen - margin || p.x > pen + width + margin)
        return 0.0;

    float alpha = glyphAt(prefixCell, (p.x - pen) * cell.w + cell.z, texelY, level, blend);
    pen += prefixAdvance;
    if (value < 0.0) {
        alpha = max(alpha, glyphAt(MINUS_CELL, (p.x - pen) * cell.w + cell.z, texelY, level,
                                   blend));
        pen += advances.z;
    }
    float v = abs(value);
    for (int i = 0; i < 10; ++i) {
        if (float(i) >= digits)
            break;
        float d = floor((v + 0.5) / divisor);
        float digit = d - 10.0 * floor((d + 0.5) / 10.0);
        alpha = max(alpha, glyphAt(DIGIT_CELL + digit, (p.x - pen) * cell.w + cell.z, texelY,
                                   level, blend));
        pen += advances.w;
        divisor = floor(divisor / 10.0 + 0.5);
    }
    return alpha;
}

void main()
{
    vec2 p = vLocal.xy;
    float footprint = max(length(dFdx(p)), length(dFdy(p))) * cell.w;
    float lod = clamp(log2(max(footprint, 0.0001)), 0.0, LEVELS - 1.0);
    float level = floor(lod);
    float blend = lod - level;

    float halfHeight = vLocal.w * 0.5;
    float alpha;
    if (p.y < halfHeight)
        alpha = labelAlpha(vUniverse, 0.0, advances.x, p, (halfHeight - lineHeight) * 0.5,
                           level, blend);
    else
        alpha = labelAlpha(vChannel, 1.0, advances.y, p,
                           halfHeight + (halfHeight - lineHeight) * 0.5, level, blend);

    vec4 color = vFill * (1.0 - alpha) + vec4(alpha);
    if (vSelected > 0.5)
        color = color * 0.7 + vec4(0.3);
    gl_FragColor = color * qt_Opacity;
}
)";

} // namespace

// The sources are kept as members because vertexShader() and fragmentShader() hand out pointers
// into them. The context current at construction decides the fragment variant; without one, the
// desktop variant is taken.
PixelMaterialShader::PixelMaterialShader()
    : m_vertexSource(vertexSource()),
      m_fragmentSource(fragmentSource(QOpenGLContext::currentContext()
                                      && QOpenGLContext::currentContext()->isOpenGLES()))
{ }

QByteArray PixelMaterialShader::vertexSource()
{
    return QByteArray(VERTEX_SHADER);
}

// The derivatives are an extension on OpenGL ES 2, and its directive must come first.
QByteArray PixelMaterialShader::fragmentSource(bool openGLES)
{
    // The derivatives measure how many atlas texels one fragment spans, which picks the level of
    // detail: 4 texels give log2 = 2, so level 2 alone, while 3 give about 1.58, so levels 1 and 2
    // are mixed with weight 0.58 on the second. Desktop OpenGL has them built in and needs no
    // directive.
    QByteArray source;
    if (openGLES)
        source = "#extension GL_OES_standard_derivatives : enable\n";
    return source + FRAGMENT_SHADER;
}

const char *PixelMaterialShader::vertexShader() const
{
    return m_vertexSource.constData();
}

const char *PixelMaterialShader::fragmentShader() const
{
    return m_fragmentSource.constData();
}

char const *const *PixelMaterialShader::attributeNames() const
{
    return ATTRIBUTE_NAMES;
}

void PixelMaterialShader::initialize()
{
    QOpenGLShaderProgram *p = program();
    m_matrix = p->uniformLocation("qt_Matrix");
    m_opacity = p->uniformLocation("qt_Opacity");
    m_atlasSize = p->uniformLocation("atlasSize");
    m_cell = p->uniformLocation("cell");
    m_advances = p->uniformLocation("advances");
    m_lineHeight = p->uniformLocation("lineHeight");
    // Texture unit 0, the one updateState() makes active before binding.
    p->setUniformValue("glyphs", 0);
}

void PixelMaterialShader::updateState(const RenderState &state, QSGMaterial *newMaterial,
                                      QSGMaterial *oldMaterial)
{
    QOpenGLShaderProgram *p = program();
    // A program keeps its uniform values between draws, so matrix and opacity are sent only when
    // the renderer marks them as changed.
    if (state.isMatrixDirty())
        p->setUniformValue(m_matrix, state.combinedMatrix());
    if (state.isOpacityDirty())
        p->setUniformValue(m_opacity, state.opacity());

    const auto *material = static_cast<PixelMaterial *>(newMaterial);
    const auto *previous = static_cast<PixelMaterial *>(oldMaterial);
    const PixelGlyphAtlas *atlas = material->atlas();
    // There is no previous material when the shader has just been activated, so everything is sent
    // then. Afterwards the atlas values are sent again only for a different atlas object; they are
    // compared by address, so an atlas must keep its metrics while in use.
    if (!previous || previous->atlas() != atlas) {
        // The shader computes positions in texels and divides by this size. Level k begins 2 - 2 /
        // 2^k cell heights down the image: 0, 1, 1.5, 1.75 and 1.875 for the five levels.
        p->setUniformValue(m_atlasSize, QVector2D(atlas->image().width(), atlas->image().height()));
        // Cell width and height, then the margin in texels and the texels per label unit. With a
        // margin of 2 and a scale of 4, a point 3 units right of the pen falls on texel 3 * 4 + 2
        // = 14 of the cell.
        p->setUniformValue(m_cell,
                           QVector4D(atlas->cellWidth(), atlas->cellHeight(),
                                     PixelGlyphAtlas::MARGIN, PixelGlyphAtlas::SCALE));
        // Both shaders read these as U, C, minus and digit, and must agree on the label's width.
        // One advance for all digits lets the width follow from their count. For 345 the layout
        // gives 3 digits and divisor 100; the loop then takes 3, 34 and 345 as quotients and keeps
        // the last digit of each: 3, 4, 5.
        p->setUniformValue(m_advances,
                           QVector4D(atlas->glyph('U')->advance, atlas->glyph('C')->advance,
                                     atlas->glyph('-')->advance, atlas->digitAdvance()));
        // Centres each line in its half of the pixel: in a pixel 40 units high, a line of 14
        // starts at (20 - 14) / 2 = 3 and at 23.
        p->setUniformValue(m_lineHeight, GLfloat(atlas->lineHeight()));
    }

    // The rows of the atlas are its levels of detail; it is sampled without mipmaps.
    if (QSGTexture *texture = material->texture()) {
        // Another material may have left a different unit active, so unit 0 is selected before
        // binding. The filter and wrap settings come before bind(), which applies them to the
        // texture.
        QOpenGLContext::currentContext()->functions()->glActiveTexture(GL_TEXTURE0);
        texture->setFiltering(QSGTexture::Linear);
        texture->setMipmapFiltering(QSGTexture::None);
        texture->setHorizontalWrapMode(QSGTexture::ClampToEdge);
        texture->setVerticalWrapMode(QSGTexture::ClampToEdge);
        texture->bind();
    }
}

bool PixelMaterialShader::compilesInCurrentContext()
{
    // Compiled once, on the first call, and the answer is kept for the rest of the process, a
    // failure included. That first call therefore needs the context current, which
    // PixelMaterial::isSupported() checks beforehand.
    static const bool compiles = [] {
        QOpenGLContext *context = QOpenGLContext::currentContext();
        if (!context)
            return false;
        QOpenGLShaderProgram program;
        // The same source functions as in the constructor, so the trial covers the text that is
        // used for drawing.
        if (!program.addShaderFromSourceCode(QOpenGLShader::Vertex, vertexSource())
            || !program.addShaderFromSourceCode(QOpenGLShader::Fragment,
                                                fragmentSource(context->isOpenGLES())))
            return false;
        // Attribute locations take effect only at linking, so they are bound before link().
        for (int i = 0; ATTRIBUTE_NAMES[i]; ++i)
            program.bindAttributeLocation(ATTRIBUTE_NAMES[i], i);
        return program.link();
    }();
    return compiles;
}
