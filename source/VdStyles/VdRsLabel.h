#pragma once
// One placed label of an object: the label style that draws it, whether it is shown, and
// where it has been moved to. The labelling modules keep placed labels by value in their
// label sets and generators (subclasses add what each module needs) and fill the style's
// feature data before they draw one; the owner is that database object, so every change
// asserts write access on it.
//
// The offset is the displacement from the label's anchor point of a label dragged away, or
// the label's absolute position when it is pinned. A dragged label draws only the leader from
// its anchor to where it was dragged (anchor numbers 12 and 13 of the feature data).
//
// Filing: version (UInt32, 1); style id (hard pointer); visibility, isFlip, isPinned
// (Booleans); offset (Vector2d). Version 0 reads nothing; a version above 1 is refused with
// eMakeMeProxy. A subclass files its own fields after these.

#include "VdStylesExport.h"

#include "VdRsObject.h"

#include "db/AcDbObjectId.h"
#include "ge/AcGePoint2d.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector2d.h"
#include "rx/AcadErrorStatus.h"
#include "rx/AdeskTypes.h"

class AcDbDwgFiler;
class AcDbEntity;
class AcGiWorldDraw;
class VdDbLabelStyle;

class VD_STYLES_API VdRsLabel : public VdRsObject
{
public:
    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 1
    };

    // Visible, not flipped, not pinned, no style, zero offset.
    explicit VdRsLabel(AcDbObject* owner = nullptr);
    // Copy the owner and every field.
    VdRsLabel(const VdRsLabel& source);
    VdRsLabel& operator=(const VdRsLabel& source);
    ~VdRsLabel() override;

    // The VdDbLabelStyle that draws the label.
    AcDbObjectId styleId() const;
    void setStyleId(const AcDbObjectId& id);
    int visibility() const;
    void setVisibility(int visibility);
    int isFlip() const;
    void setIsFlip(int flip);
    // Changing the flag does not convert the offset.
    int isPinned() const;
    void setIsPinned(int pinned);
    AcGeVector2d offset() const;
    void setOffset(const AcGeVector2d& offset);

    // Where the label stands for its anchor point (z = 0): the offset itself when pinned, the
    // anchor when the offset is zero (global tolerance), else the anchor moved by the offset.
    AcGePoint3d position(const AcGePoint2d& anchor) const;
    // 1 when the offset is not the zero vector (global tolerance).
    int isDragged() const;

    // Draws the style's layout, or only the leader of a dragged label, with the feature data
    // the calling module has filled. The label's and the style's visibility are the caller's.
    virtual void drawLabel(AcGiWorldDraw* context, VdDbLabelStyle* style, AcDbEntity* labelled);

    virtual Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const;
    virtual Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer);

private:
    // The fields as filed, read by dwgInFields through readWhole.
    Acad::ErrorStatus readFields(AcDbDwgFiler* filer);

    void copyFields(const VdRsLabel& source);

    AcDbObjectId m_idStyle;
    int m_nVisibility = 1;
    int m_nIsFlip = 0;
    int m_nIsPinned = 0;
    AcGeVector2d m_offset{0.0, 0.0};
};
