#pragma once

#include <QString>

// Whether the universes the user reads count from 0, as they are stored, or from 1, as many
// controllers number them. One setting for the whole process: the labels, the panels, the
// status line and the paperwork all show universes through it. The patch file, the export and
// the JSON keys keep the stored values.
namespace UniverseNumbering {

// 0 or 1; anything else counts as 0.
int base();
void setBase(int base);

// The stored universe as the user reads it; an unassigned universe (negative) stays as it is.
int shown(int universe);
// The stored universe for one the user typed.
int stored(int shownUniverse);
// "U7" (or "U8" counted from 1).
QString text(int universe);

// The base the user chose last, from the application's settings store (0 when never chosen),
// and keeping a new choice there; neither changes base().
int storedBase();
void rememberBase(int base);

} // namespace UniverseNumbering
