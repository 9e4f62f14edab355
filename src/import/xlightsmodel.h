#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QString>
#include <QVector>

// One node of a custom model at one cell; a node the model shows at several cells is one
// of these per cell.
struct XlightsNode
{
    int number = 0; // from 1
    int column = 0;
    int row = 0;
    int layer = 0; // the depth slice, 0 at the front
};

// A custom model of the sequencer xLights (.xmodel): its grid and where its nodes sit on it.
// The size is read under its new names (CustomWidth, CustomHeight) and else its old ones
// (parm1, parm2); the nodes from the compressed list when the file has one, else from the grid.
class XlightsModel
{
    Q_DECLARE_TR_FUNCTIONS(XlightsModel)
public:
    enum Error { NO_ERROR = 0, CANNOT_READ, NOT_A_MODEL, BAD_SIZE, BAD_NODES, NO_NODES, TOO_LARGE };

    // Bounds that no real model comes near; beyond them lies a damaged or hostile file.
    static constexpr qint64 MAX_FILE_BYTES = 64 * 1024 * 1024;
    static constexpr int MAX_SIDE = 100000;
    static constexpr qint64 MAX_CELLS = 16 * 1024 * 1024;
    static constexpr int MAX_DEPTH = 256;

    static XlightsModel read(const QString &path);
    static XlightsModel parse(const QByteArray &xml);

    bool isValid() const { return m_error == NO_ERROR; }
    Error error() const { return m_error; }
    // A sentence for the user, in the interface language, naming the file when it was read
    // from one.
    QString errorText() const;
    QString path() const { return m_path; }
    QString name() const { return m_name; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    int depth() const { return m_depth; }
    // By node number, cells of one node in the order the file gives them.
    const QVector<XlightsNode> &nodes() const { return m_nodes; }
    // The nodes of one depth slice, in the same order.
    QVector<XlightsNode> nodesOfLayer(int layer) const;

private:
    XlightsModel &fail(Error error, const QString &detail = {});
    bool readGrid(const QString &text);
    bool readCompressed(const QString &text);

    Error m_error = NO_ERROR;
    QString m_detail;
    QString m_path;
    QString m_name;
    int m_width = 0;
    int m_height = 0;
    int m_depth = 1;
    QVector<XlightsNode> m_nodes;
};
