#pragma once
// Small value types of the host's graphics system (views, devices, models).
//
// Device coordinates: pixels of the device, origin at its lower left corner, x to the right,
// y up; pixel (column c, row r counted from the top) covers x in [c, c + 1] and
// y in [height - r - 1, height - r]. A device rectangle (AcGsDCRect) is given in window
// (client) pixels instead, rows counted from the top: m_min is the left top pixel and m_max
// the right bottom pixel, both inside, so a rectangle is m_max.x - m_min.x + 1 pixels wide.

#include "rx/AdeskTypes.h"

class AcGiDrawable;

struct AcGsColor
{
    unsigned char m_red = 0;
    unsigned char m_green = 0;
    unsigned char m_blue = 0;
    unsigned char m_filler = 0;
};

struct AcGsDCPoint
{
    long x = 0;
    long y = 0;

    AcGsDCPoint() = default;
    AcGsDCPoint(long px, long py) : x(px), y(py) {}
    bool operator==(const AcGsDCPoint& other) const { return x == other.x && y == other.y; }
};

struct AcGsDCRect
{
    // A null rectangle: no pixel.
    AcGsDCPoint m_min{0, 0};
    AcGsDCPoint m_max{-1, -1};

    AcGsDCRect() = default;
    AcGsDCRect(const AcGsDCPoint& min, const AcGsDCPoint& max) : m_min(min), m_max(max) {}
    bool isNull() const { return m_max.x < m_min.x || m_max.y < m_min.y; }
    bool operator==(const AcGsDCRect& other) const { return m_min == other.m_min && m_max == other.m_max; }
};

// What a view tells the drawables it draws about itself: the id of its viewport
// (AcGiViewport::viewportId while they draw).
struct AcGsClientViewInfo
{
    Adesk::LongPtr viewportId = 1;
};
