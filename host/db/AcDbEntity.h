#pragma once
// The base of everything a block holds: the common properties (layer, colour, linetype and
// its scale, lineweight, visibility) and drawing through the sub* virtuals.
//
// An entity made with `new` is not resident; it works fully without a database. Its layer
// and linetype are null until set; the setters that take a name look it up in the entity's
// database, or in the working database for a non-resident entity. An entity appended to a
// block without a layer (linetype) gets the database's current one (CLAYER, CELTYPE).
//
// Drawing: setAttributes puts the properties into the traits; classes draw in subWorldDraw
// and subViewportDraw.
//
// Defaults: colour ByLayer, linetype scale 1, lineweight ByLayer, visible.
//
// The doSubents arguments of the setters are for classes that hold sub-entities (which
// override the setters and pass the value on); the base has none.
//
// Filing (after AcDbObject's part): version (UInt32, 1), layer and linetype (hard pointers),
// colour (AcCmColor), linetype scale (double), lineweight (Int16), visibility (Int16). DXF:
// 100 "AcDbEntity", 67 1 for an entity of paper space, 8 layer name, 6 linetype name, 62/420/
// 430 colour, 370 lineweight, 48 linetype scale (when not 1), 60 1 (when invisible).

#include "db/AcCmColor.h"
#include "db/AcDbObject.h"

class AcDbDatabase;

namespace AcDb
{
enum Visibility
{
    kVisible = 0,
    kInvisible = 1
};
} // namespace AcDb

class AcDbEntity : public AcDbObject
{
public:
    ACRX_DECLARE_MEMBERS(AcDbEntity);
    ~AcDbEntity() override;

    // The block record that owns the entity (its owner); null when not appended.
    AcDbObjectId blockId() const;

    // Colour. setColorIndex takes 0 (ByBlock) .. 256 (ByLayer); eInvalidInput otherwise.
    AcCmColor color() const;
    virtual Acad::ErrorStatus setColor(const AcCmColor& color, Adesk::Boolean doSubents = true);
    Adesk::UInt16 colorIndex() const;
    virtual Acad::ErrorStatus setColorIndex(Adesk::UInt16 color, Adesk::Boolean doSubents = true);
    AcCmEntityColor entityColor() const;

    // Layer. layer() answers a copy of the name (free it with acutDelString), null when the
    // entity has no layer. By name: eNoDatabase without a database to look in, eKeyNotFound
    // for a name the layer table does not hold. By id: eNullObjectId, eWrongObjectType for an
    // id that is not a layer record, eWrongDatabase for a layer of another database than the
    // entity's; a hidden layer is refused (eInvalidInput) unless allowHiddenLayer.
    ACHAR* layer() const;
    AcDbObjectId layerId() const;
    virtual Acad::ErrorStatus setLayer(const ACHAR* newVal, Adesk::Boolean doSubents = true,
                                       bool allowHiddenLayer = false);
    virtual Acad::ErrorStatus setLayer(AcDbObjectId newVal, Adesk::Boolean doSubents = true,
                                       bool allowHiddenLayer = false);

    // Linetype, with the same rules (an unknown name leaves the linetype as it was).
    ACHAR* linetype() const;
    AcDbObjectId linetypeId() const;
    virtual Acad::ErrorStatus setLinetype(const ACHAR* newVal, Adesk::Boolean doSubents = true);
    virtual Acad::ErrorStatus setLinetype(AcDbObjectId newVal, Adesk::Boolean doSubents = true);

    // Linetype scale: > 0 (eInvalidInput otherwise).
    double linetypeScale() const;
    virtual Acad::ErrorStatus setLinetypeScale(double newVal, Adesk::Boolean doSubents = true);

    // Lineweight: a standard weight or ByLayer/ByBlock/default (eInvalidInput otherwise).
    AcDb::LineWeight lineWeight() const;
    virtual Acad::ErrorStatus setLineWeight(AcDb::LineWeight newVal, Adesk::Boolean doSubents = true);

    AcDb::Visibility visibility() const;
    virtual Acad::ErrorStatus setVisibility(AcDb::Visibility newVal, Adesk::Boolean doSubents = true);

    // Copies layer, colour, linetype, linetype scale, lineweight and visibility of another
    // entity. eNullEntityPointer for null.
    Acad::ErrorStatus setPropertiesFrom(const AcDbEntity* entity, Adesk::Boolean doSubents = true);

    // The database's current properties: colour CECOLOR, layer CLAYER, linetype CELTYPE,
    // linetype scale CELTSCALE, lineweight CELWEIGHT; then subSetDatabaseDefaults. The first
    // form takes the entity's database, or the working database for a non-resident entity;
    // with neither nothing changes.
    void setDatabaseDefaults();
    void setDatabaseDefaults(AcDbDatabase* db);

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

protected:
    AcDbEntity();

    // Drawing starts from the entity's properties: its true colour, layer, linetype, linetype
    // scale and lineweight go into the traits. Answers kDrawableIsAnEntity, with
    // kDrawableIsInvisible added for an invisible entity. worldDraw and viewportDraw are the
    // object's (nothing drawn) until a class draws.
    Adesk::UInt32 subSetAttributes(AcGiDrawableTraits* traits) override;

    // Class defaults beyond the common properties (text style, dimension style ...); the
    // base does nothing.
    virtual void subSetDatabaseDefaults(AcDbDatabase* db);

private:
    AcDbObjectId m_layerId;
    AcDbObjectId m_linetypeId;
    AcCmColor m_color;
    double m_linetypeScale = 1.0;
    AcDb::LineWeight m_lineWeight = AcDb::kLnWtByLayer;
    AcDb::Visibility m_visibility = AcDb::kVisible;
};

// Opens an entity by id (the rules of acdbOpenAcDbObject); an object that is not an entity
// is closed again and answers eNotAnEntity, leaving entity null.
Acad::ErrorStatus acdbOpenAcDbEntity(AcDbEntity*& entity, AcDbObjectId id, AcDb::OpenMode mode,
                                     bool openErasedEntity = false);
