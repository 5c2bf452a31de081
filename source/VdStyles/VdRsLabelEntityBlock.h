#pragma once
// The block component of a label layout: a block of the drawing inserted into the label.
// It is anchored like the text component, to a point of the labelled object or of another
// component, with offsets along and across the reference direction (multiplied by the
// layout's output scale) and a rotation added to that direction. Its size is either the
// block's own height stretched to `height`, or explicit horizontal and vertical scale factors
// that station data of the labelled object may multiply; it can be drawn several times side by
// side along the world X axis, the number of copies also taken from station data. The block
// reference is built anew at each use.
//
// Point codes: 3 to 11 the nine points of the block's turned box row by row from the top left,
// any other code (12 by convention) its insertion point.
//
// Filing: the component's base part, version (UInt32, 3), then the 20 properties in the order
// of the accessors below. Version 2 has no useScaleViewSD; version 1 has only anchor entity,
// anchor point, block, height, angle, attachment, the two offsets, colour, linetype and
// lineweight; what a version lacks keeps its value. A version above 3 answers eMakeMeProxy.

#include "VdRsLabelEntity.h"
#include "VdStPropertyBlock.h"
#include "VdStPropertyBoolean.h"
#include "VdStPropertyColor.h"
#include "VdStPropertyDouble.h"
#include "VdStPropertyEnum.h"
#include "VdStPropertyInteger.h"
#include "VdStPropertyLinetype.h"
#include "VdStPropertyString.h"
#include "VdStylesExport.h"

#include "ge/AcGeBoundBlock2d.h"

class AcDbBlockReference;

class VD_STYLES_API VdRsLabelEntityBlock : public VdRsLabelEntity
{
public:
    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 3
    };
    // The attachment that puts the block's own insertion point on the location point.
    static constexpr Adesk::UInt32 kAttachmentInsertion = 9;

    explicit VdRsLabelEntityBlock(AcDbObject* owner = nullptr);
    VdRsLabelEntityBlock(const VdRsLabelEntityBlock& source);
    // The base part and every property, values and flags.
    VdRsLabelEntityBlock& operator=(const VdRsLabelEntityBlock& source);
    ~VdRsLabelEntityBlock() override;

    VdStPropertyString& anchorEntity();
    const VdStPropertyString& anchorEntity() const;
    VdStPropertyEnum& anchorPoint();
    const VdStPropertyEnum& anchorPoint() const;
    VdStPropertyBlock& block();
    const VdStPropertyBlock& block() const;
    // The height the block is stretched to when useScale is off.
    VdStPropertyDouble& height();
    const VdStPropertyDouble& height() const;
    // Radians, added to the reference direction.
    VdStPropertyDouble& angle();
    const VdStPropertyDouble& angle() const;
    // 0..8 the point of the box on the location point (as VdSt::TextAttachmentType), 9 the
    // block's insertion point.
    VdStPropertyEnum& attachment();
    const VdStPropertyEnum& attachment() const;
    VdStPropertyDouble& offsetX();
    const VdStPropertyDouble& offsetX() const;
    VdStPropertyDouble& offsetY();
    const VdStPropertyDouble& offsetY() const;
    // On: the explicit scale factors; off: the scale from height.
    VdStPropertyBoolean& useScale();
    const VdStPropertyBoolean& useScale() const;
    VdStPropertyDouble& scaleHorizontal();
    const VdStPropertyDouble& scaleHorizontal() const;
    VdStPropertyDouble& scaleVertical();
    const VdStPropertyDouble& scaleVertical() const;
    // The number of copies and the distance between neighbouring copies (not scaled).
    VdStPropertyInteger& count();
    const VdStPropertyInteger& count() const;
    VdStPropertyDouble& step();
    const VdStPropertyDouble& step() const;
    VdStPropertyColor& color();
    const VdStPropertyColor& color() const;
    VdStPropertyLinetype& linetype();
    const VdStPropertyLinetype& linetype() const;
    // -1 by layer, -2 by block, else a lineweight.
    VdStPropertyEnum& lineweight();
    const VdStPropertyEnum& lineweight() const;
    // Station-data names whose values multiply the scale factors and replace the count.
    VdStPropertyString& scaleHorizontalSD();
    const VdStPropertyString& scaleHorizontalSD() const;
    VdStPropertyString& scaleVerticalSD();
    const VdStPropertyString& scaleVerticalSD() const;
    VdStPropertyString& countSD();
    const VdStPropertyString& countSD() const;
    // On: both scale factors are multiplied by the layout's station-data view scales.
    VdStPropertyBoolean& useScaleViewSD();
    const VdStPropertyBoolean& useScaleViewSD() const;

    // Anchors the block to the labelled object or to another component (write access); 0 with
    // nothing changed when that would close a loop of anchors.
    int setAnchorEntity(const CString& name);

    void setOwnerDbObject(AcDbObject* owner) override;
    VdSt::LabelEntityType type() const override;
    VdRsLabelEntity* clone() const override;
    int isAnchor(const CString& name) const override;
    void removeAnchor(const CString& name) override;
    int checkAnchor(const CString& name) const override;
    // A new block reference (caller's), or null without a block or an anchor point.
    AcDbEntity* acadEntity() const override;
    AcGePoint2d acadPointLocation(Adesk::UInt8 pointCode) const override;
    AcGeVector2d acadDirection() const override;
    void drawEntity(AcGiWorldDraw* worldDraw, AcDbEntity* labelled) override;

    // The location point: the anchor moved by the scaled offsets (g_ptUndefined2d without one).
    AcGePoint2d acadPointLocation() const;
    // Where the block is inserted so that its attachment point lies on the location point.
    AcGePoint2d acadPointInsertion() const;
    double acadBlockScaleHorizontal() const;
    double acadBlockScaleVertical() const;
    // The box of the scaled block inserted at the point, turned about it with the block: base
    // corner at the bottom left, first side along the block's X, second along its Y.
    AcGeBoundBlock2d acadBound(const AcGePoint2d& insertion) const;

protected:
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;

private:
    // The fields as filed, read by dwgInFields through readWhole.
    Acad::ErrorStatus readFields(AcDbDwgFiler* filer);

    // One scale factor from its own property and station-data name and the view scale.
    double blockScale(const VdStPropertyDouble& scale, const VdStPropertyString& scaleSD, double viewScale) const;
    // height / the block's own height (1 when the block has no height).
    double heightScale() const;
    int isGraphReversed() const;

    VdStPropertyString m_anchorEntity;
    VdStPropertyEnum m_anchorPoint;
    VdStPropertyBlock m_block;
    VdStPropertyDouble m_height;
    VdStPropertyDouble m_angle;
    VdStPropertyEnum m_attachment;
    VdStPropertyDouble m_offsetX;
    VdStPropertyDouble m_offsetY;
    VdStPropertyBoolean m_useScale;
    VdStPropertyDouble m_scaleHorizontal;
    VdStPropertyDouble m_scaleVertical;
    VdStPropertyInteger m_count;
    VdStPropertyDouble m_step;
    VdStPropertyColor m_color;
    VdStPropertyLinetype m_linetype;
    VdStPropertyEnum m_lineweight;
    VdStPropertyString m_scaleHorizontalSD;
    VdStPropertyString m_scaleVerticalSD;
    VdStPropertyString m_countSD;
    VdStPropertyBoolean m_useScaleViewSD;
};
