#pragma once
// The module's own linetype listener. While full editing is not enabled, an ordinary entity
// that took or left a rule's linetype gets its old linetype back (a change between two rules'
// linetypes, or between two ordinary ones, stays; parametric 3-D polylines are left alone);
// a layer that took a rule's linetype always gets its old one back. Not registered as a class.

#include "VdTcEventLineType.h"

class VdTcObEventLineType : public VdTcEventLineType
{
public:
    ACRX_DECLARE_MEMBERS(VdTcObEventLineType);

    void eventEntityLineTypeChanged(const AcDbObjectId& entityId, const AcDbObjectId& oldLinetype,
                                    AcDbDatabase* db) override;
    void eventLayerLinetypeChanged(const AcDbObjectId& layerId, const AcDbObjectId& oldLinetype,
                                   AcDbDatabase* db) override;
};
