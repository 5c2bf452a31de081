/*
 * Builds scripted answers by value, starting from a default event and filling just the fields its
 * kind uses, so a reader must check kind before any other field.
 */
#include "ed/EdInputEvent.h"

namespace vdhost
{
EdInputEvent EdInputEvent::makePoint(const AcGePoint3d& p)
{
    EdInputEvent e;
    e.kind = kPoint;
    e.point = p;
    return e;
}

EdInputEvent EdInputEvent::makeReal(double value)
{
    EdInputEvent e;
    e.kind = kReal;
    e.real = value;
    return e;
}

EdInputEvent EdInputEvent::makeInt(int value)
{
    EdInputEvent e;
    e.kind = kInt;
    e.integer = value;
    return e;
}

EdInputEvent EdInputEvent::makeText(const std::wstring& text)
{
    EdInputEvent e;
    e.kind = kText;
    e.text = text;
    return e;
}

EdInputEvent EdInputEvent::makeEnter()
{
    EdInputEvent e;
    e.kind = kEnter;
    return e;
}

EdInputEvent EdInputEvent::makeCancel()
{
    // A default event already has kind kCancel; changing that default in the struct would change
    // what this returns.
    return EdInputEvent{};
}

EdInputEvent EdInputEvent::makePick(AcDbObjectId id, const AcGePoint3d& p)
{
    EdInputEvent e;
    e.kind = kPick;
    e.entity = id;
    e.point = p;
    return e;
}

EdInputEvent EdInputEvent::makeMiss(const AcGePoint3d& p)
{
    EdInputEvent e;
    e.kind = kMiss;
    e.point = p;
    return e;
}

EdInputEvent EdInputEvent::makeSample(const AcGePoint3d& p, std::vector<AcDbObjectId> aperture)
{
    EdInputEvent e;
    e.kind = kSample;
    e.point = p;
    // The parameter is this function's own copy, so moving it avoids a second one and keeps the
    // nearest-first order.
    e.aperture = std::move(aperture);
    return e;
}
} // namespace vdhost
