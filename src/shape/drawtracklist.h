#pragma once

#include "shape/drawtrackinterface.h"

#include <QVector>

// A track whose corners are all worked out before the first is handed out: it steps along
// their list. Subclasses fill m_positions in their constructor and then set the first position.
class DrawTrackList : public DrawTrackInterface
{
public:
    std::optional<QPointF> first() override;
    std::optional<QPointF> nextAccepted(const std::optional<QPointF> &from) override;
    // Every position of the list is accepted; stepping moves along the list.
    std::optional<QPointF> step(const std::optional<QPointF> &from) override;

protected:
    using DrawTrackInterface::DrawTrackInterface;

    QVector<QPointF> m_positions;

private:
    int m_index = 0;
};
