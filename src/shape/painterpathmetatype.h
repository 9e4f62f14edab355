#pragma once

#include <QMetaType>
#include <QPainterPath>

// Outlines travel through signals and variants (signal spies, queued connections, test data),
// and Qt 5 does not declare QPainterPath as a meta-type itself.
Q_DECLARE_METATYPE(QPainterPath)
