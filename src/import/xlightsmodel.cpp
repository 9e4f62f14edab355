/*
 * Turns the XML of an xLights custom model into a checked list of nodes, or into an object that
 * holds an error and no nodes. read() checks the file and passes its bytes to parse(), which
 * settles the size first, because both node readers check positions against it. One of the two
 * readers then fills the list, which is sorted at the end. Failures go through fail(), and
 * errorText() words them later from the stored code, detail and path.
 */
#include "import/xlightsmodel.h"

#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>

#include <algorithm>

namespace {

// A whole number from 1, or 0 when the text is none.
int positive(const QString &text)
{
    // toInt() fails on empty text, fractions and numbers beyond int, so "1.5" gives 0 just as "-3"
    // does.
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok && value > 0 ? value : 0;
}

// A whole number from 0, or -1.
int index(const QString &text)
{
    // 0 is a real position here, so failure needs a value of its own.
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok && value >= 0 ? value : -1;
}

} // namespace

XlightsModel XlightsModel::read(const QString &path)
{
    QFile file(path);
    XlightsModel model;
    if (!file.open(QIODevice::ReadOnly)) {
        model.m_path = path;
        return model.fail(CANNOT_READ, file.errorString());
    }
    // Checked before readAll(), so an oversized file is never loaded into memory.
    if (file.size() > MAX_FILE_BYTES) {
        model.m_path = path;
        return model.fail(TOO_LARGE);
    }
    model = parse(file.readAll());
    // The assignment above replaced the whole object, so the path can only be set after it.
    model.m_path = path;
    return model;
}

XlightsModel XlightsModel::parse(const QByteArray &xml)
{
    XlightsModel model;
    QXmlStreamReader reader(xml);
    // Broken XML brings the reader's message along; a well-formed document with another root
    // element fails without a detail.
    if (!reader.readNextStartElement() || reader.name() != QLatin1String("custommodel"))
        return model.fail(NOT_A_MODEL, reader.hasError() ? reader.errorString() : QString());
    // Copied before reading on, because the reader gives only the attributes of the element it
    // stands at.
    const QXmlStreamAttributes attributes = reader.attributes();
    // The whole document must be well formed, not only its first element.
    while (!reader.atEnd())
        reader.readNext();
    // atEnd() is also true after an error, so the loop ends on broken XML and only this test tells
    // the two apart.
    if (reader.hasError())
        return model.fail(NOT_A_MODEL, reader.errorString());

    // A new name that is present wins even when its value is unusable: CustomWidth="" beside
    // parm1="10" ends in BAD_SIZE.
    const auto attribute = [&](const char *newName, const char *oldName) {
        if (attributes.hasAttribute(QLatin1String(newName)))
            return attributes.value(QLatin1String(newName)).toString();
        return oldName ? attributes.value(QLatin1String(oldName)).toString() : QString();
    };
    model.m_name = attributes.value(QLatin1String("name")).toString();
    model.m_width = positive(attribute("CustomWidth", "parm1"));
    model.m_height = positive(attribute("CustomHeight", "parm2"));
    const QString depth = attribute("Depth", nullptr);
    // A missing or blank depth means one layer, but "0" or "x" gives 0 and is refused below.
    model.m_depth = depth.trimmed().isEmpty() ? 1 : positive(depth);
    if (model.m_width == 0 || model.m_height == 0 || model.m_depth == 0)
        return model.fail(BAD_SIZE);
    // The product is taken in 64 bits because two permitted sides can overflow int. 5000 x 4000 x
    // 1 is refused although each side is allowed: 20,000,000 cells exceed 16,777,216.
    if (model.m_width > MAX_SIDE || model.m_height > MAX_SIDE || model.m_depth > MAX_DEPTH
        || qint64(model.m_width) * model.m_height * model.m_depth > MAX_CELLS)
        return model.fail(TOO_LARGE);

    const QString compressed = attribute("CustomModelCompressed", nullptr);
    const bool ok = compressed.trimmed().isEmpty()
            ? model.readGrid(attribute("CustomModel", nullptr))
            : model.readCompressed(compressed);
    if (!ok)
        return model;
    if (model.m_nodes.isEmpty())
        return model.fail(NO_NODES);
    // Stable, because a plain sort could reorder the cells that share a node number.
    std::stable_sort(
            model.m_nodes.begin(), model.m_nodes.end(),
            [](const XlightsNode &a, const XlightsNode &b) { return a.number < b.number; });
    return model;
}

// Positions come from counting separators: '|' between layers, ';' between rows, ',' between
// cells. With width, height and depth 2, "1,;,2|3" puts node 1 at column 0, row 0, node 2 at
// column 1, row 1, and node 3 at column 0, row 0 of layer 1.
bool XlightsModel::readGrid(const QString &text)
{
    const QStringList layers = text.split(QLatin1Char('|'));
    // Fewer layers, rows or cells than declared are accepted. split() keeps empty parts, so a
    // trailing separator counts as one more.
    if (layers.size() > m_depth) {
        fail(BAD_NODES, tr("more layers than its depth of %1").arg(m_depth));
        return false;
    }
    for (int z = 0; z < layers.size(); ++z) {
        const QStringList rows = layers.at(z).split(QLatin1Char(';'));
        if (rows.size() > m_height) {
            fail(BAD_NODES, tr("more rows than its height of %1").arg(m_height));
            return false;
        }
        for (int y = 0; y < rows.size(); ++y) {
            const QStringList cells = rows.at(y).split(QLatin1Char(','));
            if (cells.size() > m_width) {
                fail(BAD_NODES, tr("row %1 is wider than its width of %2").arg(y + 1).arg(m_width));
                return false;
            }
            for (int x = 0; x < cells.size(); ++x) {
                const QString cell = cells.at(x).trimmed();
                // Only blank text means a cell without a node; a written 0 is an error.
                if (cell.isEmpty())
                    continue;
                const int number = positive(cell);
                if (number == 0) {
                    fail(BAD_NODES, tr("\"%1\" is no node number").arg(cell.left(20)));
                    return false;
                }
                m_nodes.append({number, x, y, z});
            }
        }
    }
    return true;
}

// Each entry is number, row, column and an optional layer, with the row first: "5,2,7" is node 5
// at column 7, row 2, layer 0. Blank entries, such as one after a trailing ';', are skipped.
bool XlightsModel::readCompressed(const QString &text)
{
    for (const QString &entry : text.split(QLatin1Char(';'))) {
        if (entry.trimmed().isEmpty())
            continue;
        const QStringList parts = entry.split(QLatin1Char(','));
        if (parts.size() != 3 && parts.size() != 4) {
            fail(BAD_NODES, tr("\"%1\" is no node entry").arg(entry.left(30)));
            return false;
        }
        XlightsNode node;
        node.number = positive(parts.at(0));
        node.row = index(parts.at(1));
        node.column = index(parts.at(2));
        node.layer = parts.size() == 4 ? index(parts.at(3)) : 0;
        if (node.number == 0 || node.row < 0 || node.column < 0 || node.layer < 0) {
            fail(BAD_NODES, tr("\"%1\" is no node entry").arg(entry.left(30)));
            return false;
        }
        // Positions count from 0, so a column equal to the width is already outside.
        if (node.column >= m_width || node.row >= m_height || node.layer >= m_depth) {
            fail(BAD_NODES, tr("node %1 lies outside the model's size").arg(node.number));
            return false;
        }
        m_nodes.append(node);
    }
    return true;
}

// Drops nodes read before the failure, so a failed model never shows a partial list; name and size
// stay as far as they were read.
XlightsModel &XlightsModel::fail(Error error, const QString &detail)
{
    m_error = error;
    m_detail = detail;
    m_nodes.clear();
    return *this;
}

// Walks the whole list on each call; a layer that holds no nodes gives an empty result.
QVector<XlightsNode> XlightsModel::nodesOfLayer(int layer) const
{
    QVector<XlightsNode> slice;
    for (const XlightsNode &node : m_nodes) {
        if (node.layer == layer)
            slice.append(node);
    }
    return slice;
}

QString XlightsModel::errorText() const
{
    const QString file = m_path.isEmpty() ? tr("The model") : QFileInfo(m_path).fileName();
    QString text;
    switch (m_error) {
    case NO_ERROR:
        return QString();
    case CANNOT_READ:
        text = tr("%1 cannot be read").arg(file);
        break;
    case NOT_A_MODEL:
        text = tr("%1 is no xLights custom model").arg(file);
        break;
    case BAD_SIZE:
        text = tr("%1 has no valid width, height or depth").arg(file);
        break;
    case BAD_NODES:
        text = tr("%1 is damaged").arg(file);
        break;
    case NO_NODES:
        text = tr("%1 has no nodes").arg(file);
        break;
    case TOO_LARGE:
        text = tr("%1 is larger than any model the editor places").arg(file);
        break;
    }
    // Both parts are filled in by one arg() call, so a "%1" inside a file name or detail is not
    // taken for a placeholder.
    return m_detail.isEmpty() ? text + QLatin1Char('.')
                              : QStringLiteral("%1: %2.").arg(text, m_detail);
}
