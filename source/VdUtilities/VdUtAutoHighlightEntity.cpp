/*
 * Turns the stored id into the ads_name that acedRedraw takes; constructor, destructor and both
 * public calls go through redraw.
 */
#include "VdUtAutoHighlightEntity.h"

#include "db/resbuf.h"
#include "ed/acedRedraw.h"

VdUtAutoHighlightEntity::VdUtAutoHighlightEntity(const AcDbObjectId& id) : m_id(id)
{
    highlight();
}

VdUtAutoHighlightEntity::~VdUtAutoHighlightEntity()
{
    unhighlight();
}

void VdUtAutoHighlightEntity::highlight() const
{
    redraw(kVdRedrawHighlight);
}

void VdUtAutoHighlightEntity::unhighlight() const
{
    redraw(kVdRedrawUnhighlight);
}

void VdUtAutoHighlightEntity::redraw(int mode) const
{
    if (m_id.isNull())
        return;
    // An entity whose name cannot be obtained is passed over without a message.
    ads_name name;
    if (acdbGetAdsName(name, m_id) == Acad::eOk)
        acedRedraw(name, mode);
}
