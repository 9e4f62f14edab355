#pragma once

#include <QObject>

// Holder of the operating modes that the tool bar switches between; only the UI reads it.
class Operate : public QObject
{
    Q_OBJECT
public:
    enum OpEnum { OP_GENERAL = 0, OP_PIXEL_EDIT = 1, OP_Z_AXIS_EDIT = 2 };
    Q_ENUM(OpEnum)

    explicit Operate(QObject *parent = nullptr);
};
