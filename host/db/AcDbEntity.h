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
// Filing (after AcDbObject's part): version (UInt32, 2), layer and linetype (hard pointers),
// colour (AcCmColor), linetype scale (double), lineweight (Int16), visibility (Int16), then
// from version 2 the transparency (UInt32, AcCmTransparency::serializeOut) and the plot style
// name (string); a version 1 stream leaves both at their defaults. The plot style name is kept
// in this stream only (not in DXF). DXF:
// 100 "AcDbEntity", 67 1 for an entity of paper space, 8 layer name, 6 linetype name, 62/420/
// 430 colour, 370 lineweight, 48 linetype scale (when not 1), 60 1 (when invisible).

#include "db/AcCmColor.h"
#include "db/AcCmTransparency.h"
#include "db/AcDbArrays.h"
#include "db/AcDbFullSubentPath.h"
#include "db/AcDbObject.h"
#include "ge/AcGeArrays.h"
#include "win/WinGuid.h"

#include <string>

class AcDbDatabase;
class AcDbExtents;
class AcGeMatrix3d;
class AcGePlane;
class AcGePoint3d;
class AcGeVector3d;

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

    // Transparency (ByLayer by default) and plot style name ("ByLayer" by default; a
    // null or empty name is eInvalidInput).
    AcCmTransparency transparency() const;
    virtual Acad::ErrorStatus setTransparency(const AcCmTransparency& transparency,
                                              Adesk::Boolean doSubents = true);
    ACHAR* plotStyleName() const;
    virtual Acad::ErrorStatus setPlotStyleName(const ACHAR* newName, Adesk::Boolean doSubents = true);

    // Grips, point form: the entity appends its grip points (and for each an osnap mode and
    // a geometry id); moveGripPointsAt moves the grips of the given indices by offset.
    Acad::ErrorStatus getGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray& osnapModes,
                                    AcDbIntArray& geomIds) const;
    Acad::ErrorStatus moveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset);

    // Grips, grip-data form: the entity appends new AcDbGripData objects, which the caller
    // owns; moving hands back the app data of the moved grips. eNotImplementedYet (the base
    // answer) means the entity has none in this form, and the caller falls back to the point
    // form. gripStatus(kGripsToBeDeleted) lets the entity free its app data.
    Acad::ErrorStatus getGripPoints(AcDbGripDataPtrArray& grips, const double curViewUnitSize,
                                    const int gripSize, const AcGeVector3d& curViewDir,
                                    const int bitflags) const;
    Acad::ErrorStatus moveGripPointsAt(const AcDbVoidPtrArray& gripAppData, const AcGeVector3d& offset,
                                       const int bitflags);
    void gripStatus(const AcDb::GripStat status);

    // Grips of subentities.
    Acad::ErrorStatus getGripPointsAtSubentPath(const AcDbFullSubentPath& subPath,
                                                AcDbGripDataPtrArray& grips, const double curViewUnitSize,
                                                const int gripSize, const AcGeVector3d& curViewDir,
                                                const int bitflags) const;
    Acad::ErrorStatus moveGripPointsAtSubentPaths(const AcDbFullSubentPathArray& subPaths,
                                                  const AcDbVoidPtrArray& appData, const AcGeVector3d& offset,
                                                  const int bitflags);
    void subentGripStatus(const AcDb::GripStat status, const AcDbFullSubentPath& subentity);
    Acad::ErrorStatus deleteSubentPaths(const AcDbFullSubentPathArray& paths);

    // Snap points of one mode, appended; gsSelectionMark picks the part (for a polyline,
    // segment index + 1). The second form is asked for an entity inside a block reference.
    Acad::ErrorStatus getOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                     const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                     const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                     AcDbIntArray& geomIds) const;
    Acad::ErrorStatus getOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                     const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                     const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                     AcDbIntArray& geomIds, const AcGeMatrix3d& insertionMat) const;

    // Transforms in place (write-enabled); getTransformedCopy answers a transformed clone,
    // which the caller owns.
    Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform);
    Acad::ErrorStatus getTransformedCopy(const AcGeMatrix3d& xform, AcDbEntity*& entity) const;

    // Appends new non-resident entities the entity breaks into; the caller owns them.
    Acad::ErrorStatus explode(AcDbVoidPtrArray& entitySet) const;

    // Appends the points where the two entities meet. With a projection plane both are
    // projected onto it along its normal first. An entity that cannot intersect the other
    // asks the other, with the roles (and the extension modes) exchanged.
    Acad::ErrorStatus intersectWith(const AcDbEntity* entity, AcDb::Intersect intType,
                                    AcGePoint3dArray& points, Adesk::GsMarker thisGsMarker = 0,
                                    Adesk::GsMarker otherGsMarker = 0) const;
    Acad::ErrorStatus intersectWith(const AcDbEntity* entity, AcDb::Intersect intType,
                                    const AcGePlane& projPlane, AcGePoint3dArray& points,
                                    Adesk::GsMarker thisGsMarker = 0,
                                    Adesk::GsMarker otherGsMarker = 0) const;

    // The points where the outlines of the two entities' bounding boxes cross, each once:
    // without a plane the boxes are taken in the XY plane (z 0); with one, each box is the
    // rectangle, in the plane's own axes, that holds its eight corners projected onto the plane
    // along its normal, and the points lie on the plane. Boxes are closed, so the extension
    // mode and the markers change nothing. A failure to find either entity's extents is
    // answered with its status.
    Acad::ErrorStatus boundingBoxIntersectWith(const AcDbEntity* entity, AcDb::Intersect intType,
                                               AcGePoint3dArray& points, Adesk::GsMarker thisGsMarker,
                                               Adesk::GsMarker otherGsMarker) const;
    Acad::ErrorStatus boundingBoxIntersectWith(const AcDbEntity* entity, AcDb::Intersect intType,
                                               const AcGePlane& projPlane, AcGePoint3dArray& points,
                                               Adesk::GsMarker thisGsMarker, Adesk::GsMarker otherGsMarker) const;

    // Adds the entity's extents to extents; any other answer than eOk means none.
    Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const;

    // Prints the entity's description on the command line (through db/DbListOutput.h). The
    // base subList prints the common header: DXF name, layer, space, handle, then colour,
    // linetype, lineweight, linetype scale and visibility when not ByLayer/default; classes
    // call it first and add their own lines.
    void list() const;

    // Subentities and GS markers. getSubentPathsAtGsMarker allocates the paths with
    // new[]; the caller frees them with delete[].
    Acad::ErrorStatus getSubentPathsAtGsMarker(AcDb::SubentType type, Adesk::GsMarker gsMark,
                                               const AcGePoint3d& pickPoint, const AcGeMatrix3d& viewXform,
                                               int& numPaths, AcDbFullSubentPath*& subentPaths,
                                               int numInserts = 0,
                                               AcDbObjectId* entAndInsertStack = nullptr) const;
    Acad::ErrorStatus getGsMarkersAtSubentPath(const AcDbFullSubentPath& subPath,
                                               AcDbGsMarkerArray& gsMarkers) const;
    AcDbEntity* subentPtr(const AcDbFullSubentPath& id) const;

    // Highlighting (the entity, or one subentity of it). The base records the state in
    // db/DbHighlight.h; highlightAll (every viewport) is the same in the one-view host.
    Acad::ErrorStatus highlight(const AcDbFullSubentPath& subId = kNullSubent,
                                const Adesk::Boolean highlightAll = false) const;
    Acad::ErrorStatus unhighlight(const AcDbFullSubentPath& subId = kNullSubent,
                                  const Adesk::Boolean highlightAll = false) const;

    // The entity's coordinate system (identity for entities without a normal), planarity.
    virtual void getEcs(AcGeMatrix3d& retVal) const;
    virtual Adesk::Boolean isPlanar() const;
    virtual Acad::ErrorStatus getPlane(AcGePlane& plane, AcDb::Planarity& planarity) const;

    // Drag notifications; the base does nothing.
    virtual void dragStatus(const AcDb::DragStat status);

    // Marks the entity's graphics as changed (write-enabled).
    void recordGraphicsModified(Adesk::Boolean setModified = true);

    Acad::ErrorStatus getClassID(CLSID* pClsid) const;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

protected:
    AcDbEntity();

    virtual Acad::ErrorStatus subGetGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray& osnapModes,
                                               AcDbIntArray& geomIds) const;
    virtual Acad::ErrorStatus subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset);
    virtual Acad::ErrorStatus subGetGripPoints(AcDbGripDataPtrArray& grips, const double curViewUnitSize,
                                               const int gripSize, const AcGeVector3d& curViewDir,
                                               const int bitflags) const;
    virtual Acad::ErrorStatus subMoveGripPointsAt(const AcDbVoidPtrArray& gripAppData,
                                                  const AcGeVector3d& offset, const int bitflags);
    virtual void subGripStatus(const AcDb::GripStat status);
    virtual Acad::ErrorStatus subGetGripPointsAtSubentPath(const AcDbFullSubentPath& subPath,
                                                           AcDbGripDataPtrArray& grips,
                                                           const double curViewUnitSize, const int gripSize,
                                                           const AcGeVector3d& curViewDir,
                                                           const int bitflags) const;
    virtual Acad::ErrorStatus subMoveGripPointsAtSubentPaths(const AcDbFullSubentPathArray& subPaths,
                                                             const AcDbVoidPtrArray& appData,
                                                             const AcGeVector3d& offset, const int bitflags);
    virtual void subSubentGripStatus(const AcDb::GripStat status, const AcDbFullSubentPath& subentity);
    virtual Acad::ErrorStatus subDeleteSubentPaths(const AcDbFullSubentPathArray& paths);
    virtual Acad::ErrorStatus subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                                const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                                const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                                AcDbIntArray& geomIds) const;
    virtual Acad::ErrorStatus subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                                const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                                const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                                AcDbIntArray& geomIds,
                                                const AcGeMatrix3d& insertionMat) const;
    virtual Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform);
    virtual Acad::ErrorStatus subGetTransformedCopy(const AcGeMatrix3d& xform, AcDbEntity*& entity) const;
    virtual Acad::ErrorStatus subExplode(AcDbVoidPtrArray& entitySet) const;
    virtual Acad::ErrorStatus subIntersectWith(const AcDbEntity* entity, AcDb::Intersect intType,
                                               AcGePoint3dArray& points, Adesk::GsMarker thisGsMarker,
                                               Adesk::GsMarker otherGsMarker) const;
    virtual Acad::ErrorStatus subIntersectWith(const AcDbEntity* entity, AcDb::Intersect intType,
                                               const AcGePlane& projPlane, AcGePoint3dArray& points,
                                               Adesk::GsMarker thisGsMarker,
                                               Adesk::GsMarker otherGsMarker) const;
    virtual Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const;
    virtual void subList() const;
    virtual Acad::ErrorStatus subGetSubentPathsAtGsMarker(AcDb::SubentType type, Adesk::GsMarker gsMark,
                                                          const AcGePoint3d& pickPoint,
                                                          const AcGeMatrix3d& viewXform, int& numPaths,
                                                          AcDbFullSubentPath*& subentPaths, int numInserts,
                                                          AcDbObjectId* entAndInsertStack) const;
    virtual Acad::ErrorStatus subGetGsMarkersAtSubentPath(const AcDbFullSubentPath& subPath,
                                                          AcDbGsMarkerArray& gsMarkers) const;
    virtual AcDbEntity* subSubentPtr(const AcDbFullSubentPath& id) const;
    virtual Acad::ErrorStatus subHighlight(const AcDbFullSubentPath& subId,
                                           const Adesk::Boolean highlightAll) const;
    virtual Acad::ErrorStatus subUnhighlight(const AcDbFullSubentPath& subId,
                                             const Adesk::Boolean highlightAll) const;
    virtual Acad::ErrorStatus subGetClassID(CLSID* pClsid) const;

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
    AcCmTransparency m_transparency;
    std::wstring m_plotStyleName = L"ByLayer";
};

// Opens an entity by id (the rules of acdbOpenAcDbObject); an object that is not an entity
// is closed again and answers eNotAnEntity, leaving entity null.
Acad::ErrorStatus acdbOpenAcDbEntity(AcDbEntity*& entity, AcDbObjectId id, AcDb::OpenMode mode,
                                     bool openErasedEntity = false);
