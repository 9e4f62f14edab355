#pragma once

#include "core/pixeltype.h"

// What a finished outline becomes: the shape that drew it, in which order its cells are taken,
// and how the new pixels are addressed. A plain value, produced by the command
// channel from the interface's choices and read by the pixel engine, so that the engine needs
// nothing of the interface. The enumerators keep the values the interface and the settings
// store use.
namespace Draw {

enum OperateShape { RECT = 0, CIRCLE = 1, LINE = 2, POLYGON = 3, PAINTED = 4, DXF = 5, XMODEL = 6 };

enum Direction {
    SNAKE_LEFT_RIGHT = 0,
    SNAKE_RIGHT_LEFT = 1,
    SNAKE_UP_DOWN = 2,
    SNAKE_DOWN_UP = 3,
    UNIFY_LEFT_RIGHT = 4,
    UNIFY_RIGHT_LEFT = 5,
    UNIFY_UP_DOWN = 6,
    UNIFY_DOWN_UP = 7,
    CLOCKWISE = 8,
    COUNTER_CLOCKWISE = 9
};

enum AssignAddress { ASSIGN_ADDRESS_AUTO = 0, ASSIGN_ADDRESS_MANUAL = 1 };

} // namespace Draw

// The three actions that end or step back an outline, sent apart from the command map.
namespace EditAction {

enum Action { STANDBY = 0, DONE = 1, OOPS = 2, CANCEL = 3 };

} // namespace EditAction

struct DrawSettings
{
    Draw::OperateShape shape = Draw::RECT;
    Draw::Direction direction = Draw::SNAKE_LEFT_RIGHT;
    Draw::AssignAddress addressMethod = Draw::ASSIGN_ADDRESS_AUTO;
    int channelsPerUniverse = 0;
    // The manual assignment's universe and channel range.
    int universe = 0;
    int channelBegin = 0;
    int channelEnd = 0;
    // A circle or a line takes exactly this many pixels, evenly spaced along it; 0 gives one
    // per cell the track reaches.
    int pixelCount = 0;
    // What the new pixels are: their channels and the strip's colour order.
    PixelType pixelType;

    bool isManual() const { return addressMethod == Draw::ASSIGN_ADDRESS_MANUAL; }
    // Whether the outline takes a given number of pixels rather than one per cell.
    bool countsPixels() const
    {
        return pixelCount > 0 && (shape == Draw::CIRCLE || shape == Draw::LINE);
    }
};
