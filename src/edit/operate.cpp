/*
 * Hands the parent to QObject, which deletes this object with it.
 */
#include "edit/operate.h"

Operate::Operate(QObject *parent) : QObject(parent) { }
