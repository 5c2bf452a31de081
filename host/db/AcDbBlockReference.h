#pragma once
// An insertion of a block: the block's entities drawn through the reference's transform, and
// the reference's own attributes.
//
// blockTransform maps block coordinates to the world: the block's base point (its origin) goes
// to the position; then scale factors, the rotation about the normal, and the plane of the
// normal (arbitrary axis rule). A transform of the reference must keep its axes perpendicular
// (eNotApplicable otherwise); a mirror comes out as a negative X scale.
//
// Attributes: a resident reference owns them as objects of its own (appendAttribute adds the
// attribute to the database, owned by the reference, left open for write; the reference must
// be open for write); a non-resident reference keeps them inside itself and deletes them with
// itself (appended to a database, it keeps them inside until its first appendAttribute there
// moves them into the database too). attributeIterator walks them (objectId() for resident
// ones, entity() otherwise). A copy (clone, copyFrom) takes copies of the attributes inside
// itself; a deep clone clones them as owned objects. The setters of the common properties pass
// the value on to the attributes when doSubents; transformBy always carries them along (an
// attribute that cannot take a transform stays as it is). Erasing the reference erases its
// attributes.
//
// Drawing: the block's entities under the model transform (attribute definitions are not
// drawn: the attributes show their values), then the attributes. Explode: the block's entities
// transformed (attribute definitions come out as such), then each visible attribute as an
// AcDbText; an entity that cannot take the transform fails the explode with its status and
// nothing is handed over. Extents: what is drawn (the block's entities but attribute
// definitions, transformed; the visible attributes).
//
// Filing: entity part, version (UInt32, 1), the block (hard pointer), position (point), scale
// factors (scale), rotation (double), normal (vector), the attribute ids (Int32 count, hard
// ownership ids), the attributes kept inside (Int32 count, each attribute's dwgOutFields).
// DXF (INSERT): 100 AcDbBlockReference, 66 1 (when attributes follow), 2 block name, 10
// position (in the normal's coordinate system), 41/42/43 scales (when not 1), 50 rotation
// (degrees, when not 0), 210 normal (when not +Z). The DXF writer emits the attributes and a
// SEQEND after the INSERT.

#include "db/AcDbEntity.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeScale3d.h"
#include "ge/AcGeVector3d.h"

#include <vector>

class AcDbAttribute;
class AcDbObjectIterator;

class AcDbBlockReference : public AcDbEntity
{
public:
    ACRX_DECLARE_MEMBERS(AcDbBlockReference);
    AcDbBlockReference();
    AcDbBlockReference(const AcGePoint3d& position, AcDbObjectId blockTableRecord);
    ~AcDbBlockReference() override;

    AcDbObjectId blockTableRecord() const;
    Acad::ErrorStatus setBlockTableRecord(AcDbObjectId blockTableRecord);
    AcGePoint3d position() const;
    Acad::ErrorStatus setPosition(const AcGePoint3d& position);
    AcGeScale3d scaleFactors() const;
    // A zero (or not finite) factor is refused (eInvalidInput).
    Acad::ErrorStatus setScaleFactors(const AcGeScale3d& scale);
    double rotation() const;
    Acad::ErrorStatus setRotation(double rotation);
    AcGeVector3d normal() const;
    // A zero vector is refused (eInvalidInput); others are normalised.
    Acad::ErrorStatus setNormal(const AcGeVector3d& normal);

    AcGeMatrix3d blockTransform() const;
    // Sets position, scales, rotation and normal from a transform of that form (eNotApplicable
    // for a singular or sheared one).
    Acad::ErrorStatus setBlockTransform(const AcGeMatrix3d& transform);

    // The attribute must not be resident (eAlreadyInDb; eNullEntityPointer for null). A
    // resident reference must be open for write.
    Acad::ErrorStatus appendAttribute(AcDbAttribute* attribute);
    Acad::ErrorStatus appendAttribute(AcDbObjectId& attributeId, AcDbAttribute* attribute);
    // The caller deletes the iterator.
    AcDbObjectIterator* attributeIterator() const;

    // Host-internal (the DXF writer): the ids of a resident reference's attributes, in order.
    const std::vector<AcDbObjectId>& attributeIds() const { return m_attributeIds; }

    Acad::ErrorStatus setColor(const AcCmColor& color, Adesk::Boolean doSubents = true) override;
    Acad::ErrorStatus setColorIndex(Adesk::UInt16 color, Adesk::Boolean doSubents = true) override;
    Acad::ErrorStatus setLayer(const ACHAR* newVal, Adesk::Boolean doSubents = true,
                               bool allowHiddenLayer = false) override;
    Acad::ErrorStatus setLayer(AcDbObjectId newVal, Adesk::Boolean doSubents = true,
                               bool allowHiddenLayer = false) override;
    Acad::ErrorStatus setLinetype(const ACHAR* newVal, Adesk::Boolean doSubents = true) override;
    Acad::ErrorStatus setLinetype(AcDbObjectId newVal, Adesk::Boolean doSubents = true) override;
    Acad::ErrorStatus setLinetypeScale(double newVal, Adesk::Boolean doSubents = true) override;
    Acad::ErrorStatus setLineWeight(AcDb::LineWeight newVal, Adesk::Boolean doSubents = true) override;
    Acad::ErrorStatus setVisibility(AcDb::Visibility newVal, Adesk::Boolean doSubents = true) override;

    void getEcs(AcGeMatrix3d& retVal) const override;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

protected:
    Adesk::Boolean subWorldDraw(AcGiWorldDraw* worldDraw) override;
    Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const override;
    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
    Acad::ErrorStatus subExplode(AcDbVoidPtrArray& entitySet) const override;
    Acad::ErrorStatus subGetGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray& osnapModes,
                                       AcDbIntArray& geomIds) const override;
    Acad::ErrorStatus subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
    Acad::ErrorStatus subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                        const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                        const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                        AcDbIntArray& geomIds) const override;
    void subList() const override;
    Acad::ErrorStatus subErase(Adesk::Boolean erasing) override;

private:
    // Runs f on every attribute (resident ones opened for write); the first failing status.
    template <class F> Acad::ErrorStatus forEachAttribute(F f);
    template <class F> void forEachAttributeRead(F f) const;
    void deleteOwnAttributes();

    AcDbObjectId m_block;
    AcGePoint3d m_position;
    AcGeScale3d m_scale;
    double m_rotation = 0.0;
    AcGeVector3d m_normal = AcGeVector3d::kZAxis;
    std::vector<AcDbObjectId> m_attributeIds; // resident reference
    std::vector<AcDbAttribute*> m_attributes; // non-resident reference (owned)
};
