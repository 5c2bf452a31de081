#pragma once
// The straight-line component of a label layout (kind 1): a leader, tick or underline. Its
// start is anchored to the labelled object or to another component; its end is anchored as well
// (useEndPointAnchor on) or lies `length` away from the start at `angle` from the start
// anchor's direction. Point codes: 0 start, 1 middle, 2 end.
//
// Geometry, with s the layout's scale factor (the drawing's output scale when its useScale is
// on): an anchored point is the anchor point moved by s × x-offset along the anchor's
// normalised direction (against it when the labelled graph runs reversed) and by s × y-offset
// across it (the direction turned +90 degrees, never mirrored). A free end lies s × length from
// the start along the start anchor's direction turned by `angle` (reversed on a reversed
// graph). A point that cannot be placed is g_ptUndefined2d; the line then has no entity and
// draws nothing. Angles are radians, counter-clockwise.
//
// Filing, after the base part: version (UInt32, 1), then the fourteen properties in the order
// of the accessors below, each by its own filing. Version 0 holds nothing more; a newer version
// answers eMakeMeProxy and leaves the component as it was.

#include "VdRsLabelEntity.h"
#include "VdStPropertyBoolean.h"
#include "VdStPropertyColor.h"
#include "VdStPropertyDouble.h"
#include "VdStPropertyEnum.h"
#include "VdStPropertyLinetype.h"
#include "VdStPropertyString.h"
#include "VdStylesExport.h"

class VD_STYLES_API VdRsLabelEntityLine : public VdRsLabelEntity
{
public:
    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 1
    };

    // Anchored at anchor 0 of the labelled object, free end 1.0 along the anchor direction,
    // no offsets, colour ByLayer, the working drawing's ByBlock linetype, lineweight ByLayer.
    explicit VdRsLabelEntityLine(AcDbObject* owner = nullptr);
    VdRsLabelEntityLine(const VdRsLabelEntityLine& source);
    // The base part and the fourteen properties (values and flags).
    VdRsLabelEntityLine& operator=(const VdRsLabelEntityLine& source);
    ~VdRsLabelEntityLine() override;

    // g_strObject or the name of the component the start is anchored to, and the anchor
    // number of the labelled object or the point code of that component.
    VdStPropertyString& startPointAnchorEntity();
    const VdStPropertyString& startPointAnchorEntity() const;
    VdStPropertyEnum& startPointAnchorPoint();
    const VdStPropertyEnum& startPointAnchorPoint() const;
    // 1: the end is anchored; otherwise it is free.
    VdStPropertyBoolean& useEndPointAnchor();
    const VdStPropertyBoolean& useEndPointAnchor() const;
    VdStPropertyString& endPointAnchorEntity();
    const VdStPropertyString& endPointAnchorEntity() const;
    VdStPropertyEnum& endPointAnchorPoint();
    const VdStPropertyEnum& endPointAnchorPoint() const;
    // Length of a free end before the scale factor, and its angle (radians) from the start
    // anchor's direction.
    VdStPropertyDouble& length();
    const VdStPropertyDouble& length() const;
    VdStPropertyDouble& angle();
    const VdStPropertyDouble& angle() const;
    // Offsets of the start and of an anchored end, along and across the anchor's direction,
    // before the scale factor.
    VdStPropertyDouble& startPointXOffset();
    const VdStPropertyDouble& startPointXOffset() const;
    VdStPropertyDouble& startPointYOffset();
    const VdStPropertyDouble& startPointYOffset() const;
    VdStPropertyDouble& endPointXOffset();
    const VdStPropertyDouble& endPointXOffset() const;
    VdStPropertyDouble& endPointYOffset();
    const VdStPropertyDouble& endPointYOffset() const;
    // Logical colour, linetype and lineweight (-1 by layer, -2 by block).
    VdStPropertyColor& color();
    const VdStPropertyColor& color() const;
    VdStPropertyLinetype& linetype();
    const VdStPropertyLinetype& linetype() const;
    VdStPropertyEnum& lineweight();
    const VdStPropertyEnum& lineweight() const;

    // Anchor the start or the end: g_strObject takes the first anchor number of the feature
    // data; a component name is refused (0, nothing changed) when that component is missing or
    // anchoring to it would close a loop, else the anchor point becomes the default point code
    // of its kind. 1 when set.
    int setStartPointAnchorEntity(const CString& name);
    int setEndPointAnchorEntity(const CString& name);

    void setOwnerDbObject(AcDbObject* owner) override;
    VdSt::LabelEntityType type() const override;
    VdRsLabelEntity* clone() const override;
    // The end anchor counts even while the end is free.
    int isAnchor(const CString& name) const override;
    void removeAnchor(const CString& name) override;
    int checkAnchor(const CString& name) const override;
    // A new AcDbLine from the start to the end (z 0) with the logical colour, linetype and
    // lineweight; null when either point is undefined.
    AcDbEntity* acadEntity() const override;
    // 0 start, 1 middle, 2 end; g_ptUndefined2d for another code.
    AcGePoint2d acadPointLocation(Adesk::UInt8 pointCode) const override;
    // End minus start, not normalised; the X axis when the two points coincide.
    AcGeVector2d acadDirection() const override;
    // Draws the line on the layout's layer (or the labelled entity's) with the real colour,
    // linetype and lineweight; nothing when the component is hidden, not plotted, on a layer
    // that is off or frozen, or has no entity.
    void drawEntity(AcGiWorldDraw* worldDraw, AcDbEntity* labelled) override;

    AcGePoint2d acadStartPointLocation() const;
    AcGePoint2d acadMiddlePointLocation() const;
    AcGePoint2d acadEndPointLocation() const;

protected:
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;

private:
    // The fields as filed, read by dwgInFields through readWhole.
    Acad::ErrorStatus readFields(AcDbDwgFiler* filer);

    // The anchor point moved by the two offsets; g_ptUndefined2d when it cannot be placed.
    AcGePoint2d anchoredPoint(const CString& anchorEntity, Adesk::UInt32 anchorPoint, double xOffset,
                              double yOffset) const;
    bool isGraphReversed() const;

    VdStPropertyString m_startPointAnchorEntity;
    VdStPropertyEnum m_startPointAnchorPoint;
    VdStPropertyBoolean m_useEndPointAnchor;
    VdStPropertyString m_endPointAnchorEntity;
    VdStPropertyEnum m_endPointAnchorPoint;
    VdStPropertyDouble m_length;
    VdStPropertyDouble m_angle;
    VdStPropertyDouble m_startPointXOffset;
    VdStPropertyDouble m_startPointYOffset;
    VdStPropertyDouble m_endPointXOffset;
    VdStPropertyDouble m_endPointYOffset;
    VdStPropertyColor m_color;
    VdStPropertyLinetype m_linetype;
    VdStPropertyEnum m_lineweight;
};
