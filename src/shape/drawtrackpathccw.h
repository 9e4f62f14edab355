#pragma once

#include "shape/drawtracklist.h"

// The clockwise walk's corners the other way round: on a closed outline it starts at the same
// corner and goes round against the drawing order; on an open outline it runs from the end
// back to the start. Walking backwards along the outline would snap samples differently and
// miss corners the forward walk reaches, so the forward walk's corners are reused.
class DrawTrackPathCCW : public DrawTrackList
{
public:
    explicit DrawTrackPathCCW(const QPainterPath *outline);
};
