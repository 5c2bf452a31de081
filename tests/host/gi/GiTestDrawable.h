#pragma once
// A drawable for the display context tests: its attribute set-up, world draw and viewport
// draw are functions the test gives; world draw answers true (done) unless a viewport draw
// is given.

#include "db/AcDbObjectId.h"
#include "gi/AcGiDrawable.h"
#include "gi/AcGiDrawableTraits.h"
#include "gi/AcGiViewportDraw.h"
#include "gi/AcGiWorldDraw.h"

#include <functional>

class GiTestDrawable : public AcGiDrawable
{
public:
    std::function<Adesk::UInt32(AcGiDrawableTraits*)> onAttributes;
    std::function<void(AcGiWorldDraw*)> onWorldDraw;
    std::function<void(AcGiViewportDraw*)> onViewportDraw;
    int worldDraws = 0;
    int viewportDraws = 0;

    Adesk::Boolean isPersistent() const override { return false; }
    AcDbObjectId id() const override { return AcDbObjectId(); }

protected:
    Adesk::UInt32 subSetAttributes(AcGiDrawableTraits* traits) override
    {
        return onAttributes ? onAttributes(traits) : 0;
    }
    Adesk::Boolean subWorldDraw(AcGiWorldDraw* worldDraw) override
    {
        ++worldDraws;
        if (onWorldDraw)
            onWorldDraw(worldDraw);
        return !onViewportDraw;
    }
    void subViewportDraw(AcGiViewportDraw* viewportDraw) override
    {
        ++viewportDraws;
        if (onViewportDraw)
            onViewportDraw(viewportDraw);
    }
};

// Distinct ids for traits checks that never reach a database: only compared, never used.
inline AcDbObjectId giTestId(int which)
{
    static int anchors[8];
    return AcDbObjectId(reinterpret_cast<vdhost::DbSlot*>(&anchors[which]));
}
