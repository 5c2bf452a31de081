#pragma once
// An entity that owns an ordered list of entities outside any database (points, line, arc and
// spiral elements, circles, railway breaks and switches, splines, texts, MTexts), draws them
// with their own colours and linetypes, files them inside itself and reports their joint
// extents.
//
// Only the ten kinds of EntityType are kept, by exact class (a subclass is another kind):
// append refuses anything else, so every element can be read back.
//
// Filing: entity part, version (UInt32, 1), element count (Int32), then per element its type
// code (UInt8) and its own DWG fields (host entity part included). A reader meeting a code it
// does not know stops with eFilerError; the elements are replaced only by a sound stream. DXF
// carries the entity part only.

#include "VdObjectsExport.h"

#include "db/AcDbEntity.h"
#include "ge/AcArray.h"

class VD_OBJECTS_API VdDbEntities : public AcDbEntity
{
public:
    ACRX_DECLARE_MEMBERS(VdDbEntities);

    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 1
    };

    // The type code of an element, by its exact class.
    enum EntityType : int
    {
        kUnknown = 0,
        kPoint = 1,  // AcDbPoint
        kLine = 2,   // VdDbLine
        kArc = 3,    // VdDbArc
        kCircle = 4, // AcDbCircle
        kSpiral = 5, // VdDbSpiral
        kBreak = 6,  // VdDbBreak
        kSwitch = 7, // VdDbSwitch
        kSpline = 8, // AcDbSpline
        kText = 9,   // AcDbText
        kMText = 10  // AcDbMText
    };

    VdDbEntities();
    VdDbEntities(const VdDbEntities&) = delete;
    VdDbEntities& operator=(const VdDbEntities&) = delete;
    ~VdDbEntities() override;

    // The code of the entity's exact class; kUnknown for null and any other class.
    static EntityType typeOf(const AcRxObject* entity);

    // Takes the entity into the list (the container owns it from then on). eNullObjectPointer
    // for null and eIllegalEntityType for a class outside EntityType: refused, not owned.
    Acad::ErrorStatus append(AcDbEntity* entity);
    // All of them in order, or none when one would be refused (with that status).
    Acad::ErrorStatus append(const AcArray<void*>& entities);

    int count() const;
    // Null for an index outside the list.
    AcDbEntity* at(int index) const;
    // kUnknown for an index outside the list.
    EntityType type(int index) const;
    // Deletes every element.
    void clear();
    // The list itself. Elements put in through it that append would refuse are not filed.
    AcArray<AcDbEntity*>* asArray();

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

protected:
    Adesk::Boolean subWorldDraw(AcGiWorldDraw* worldDraw) override;
    // The elements' joint extents; the first element without extents ends the query with its
    // status (the extents gathered so far are handed back).
    Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const override;

private:
    AcArray<AcDbEntity*> m_elements;
};
