#pragma once

#include <QByteArray>
#include <QSGMaterialShader>

// The OpenGL shader of PixelMaterial. Labels are composed per fragment: the character under
// the fragment is found from the universe or channel number, and the glyph is read from the
// atlas row whose resolution suits the current zoom, chosen from the screen-space derivatives
// of the position within the pixel (the atlas itself has no mipmaps to go wrong at the
// jumps between glyph cells).
class PixelMaterialShader : public QSGMaterialShader
{
public:
    PixelMaterialShader();

    void updateState(const RenderState &state, QSGMaterial *newMaterial,
                     QSGMaterial *oldMaterial) override;
    char const *const *attributeNames() const override;

    // Whether the current context compiles and links the program; tried once per process.
    static bool compilesInCurrentContext();

    static QByteArray vertexSource();
    static QByteArray fragmentSource(bool openGLES);

protected:
    void initialize() override;
    const char *vertexShader() const override;
    const char *fragmentShader() const override;

private:
    QByteArray m_vertexSource;
    QByteArray m_fragmentSource;
    int m_matrix = -1;
    int m_opacity = -1;
    int m_atlasSize = -1;
    int m_cell = -1;
    int m_advances = -1;
    int m_lineHeight = -1;
};
