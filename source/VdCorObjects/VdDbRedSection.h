#pragma once
// The design ("red") section: the result of applying one assembly at one sample line of an
// alignment, kept in an embedded applied assembly whose points, links and shapes lie in
// section coordinates: offset (positive to the right of the direction of travel) and
// elevation relative to the origin, the alignment point at the station at the design profile's
// elevation.
//
// The entity holds its references (assembly, sample line, design profile, code style set), its
// targets (owned, the section their owner object), the computed origin and plane normal, the
// drawing position of the origin in the section view it was last drawn into, and the graphics
// markers its last drawing handed out. It computes itself at its sample line's station (or at
// any station of an alignment, for sections between sample lines). The module registers the
// class (DXF name VDDBREDSECTION); its drawing record is version 4 and reads versions 1 to 4
// (VdDbRedSectionFiling.cpp). Its name is unique among the drawing's design sections, and it
// is erased only while the sections module's or the objects module's erase switch is on.

#include "VdCorObjectsExport.h"
#include "VdCrSubassembly.h"
#include "VdRsAppliedAssembly.h"
#include "VdTargetSurface.h"

class VdDbCorridorCodeStyleSet;
class VdDbSectionView;
class VdDbAlignment;
class VdRsTarget;
class AcGiWorldDraw;

#include "VdDbStyleEntity.h"
#include "VdSt.h"

#include "db/AcDbObjectId.h"
#include "ge/AcArray.h"
#include "ge/AcGePoint2d.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"

#include <map>
#include <memory>
#include <vector>

class VD_COROBJECTS_API VdDbRedSection : public VdDbStyleEntity
{
public:
    ACRX_DECLARE_MEMBERS(VdDbRedSection);

    // One drawn element: which subassembly's result it belongs to and where it was drawn.
    struct GsMarkerData
    {
        int marker = 0;
        int elementType = 0; // 0 point, 1 link, 2 shape
        AcDbObjectId subassemblyId;
        AcDbObjectId sectionViewId; // null for the drawing in the section plane
        int elementNumber = 0;
    };

    // Origin (0, 0, 0), insertion point (0, 0), an empty applied assembly owned by the section.
    VdDbRedSection();
    // Deletes the targets.
    ~VdDbRedSection() override;

    // The computed section, embedded in the entity.
    VdRsAppliedAssembly& appliedAssembly();
    const VdRsAppliedAssembly& appliedAssembly() const;
    // The alignment point at the station; z is the design profile's elevation there.
    AcGePoint3d originPoint() const;
    // The drawing position of the origin inside the section view last drawn into.
    AcGePoint2d insertionPoint() const;

    // 1 with the smallest and the largest offset and elevation of the points (section
    // coordinates); 0 and the outputs untouched when there are no points.
    int getMinMax2DPoints(AcGePoint2d& min, AcGePoint2d& max) const;
    // An anchor on those bounds, min (x0, y0), max (x1, y1): 0, 1, 2 the section axis (x 0)
    // at y0, at the middle and at y1; 3 (x1, y0), 4 (middle, y0), 5 (x0, y0), 6 (x1, middle),
    // 7 (middle, middle), 8 (x0, middle), 9 (x1, y1), 10 (middle, y1), 11 (x0, y1). Without
    // points, and for any other value, (0, 0).
    AcGePoint2d acadLocationPoint(VdSt::AnchorLocationType type) const;

    // The assembly the section applies.
    AcDbObjectId assemblyId() const;
    // Drops the targets and takes the assembly's (its offsets' "O"/"E" targets, then its
    // subassemblies'), with takeStyleSet != 0 its code style set too, and the assembly offsets'
    // positions as the shift entries. An assembly that does not open leaves no targets.
    void setAssemblyId(const AcDbObjectId& id, int takeStyleSet);
    // The sample line whose design section this is.
    AcDbObjectId sampleLineId() const;
    void setSampleLineId(const AcDbObjectId& id);
    // The design profile that gives the origin's elevation.
    AcDbObjectId profileId() const;
    void setProfileId(const AcDbObjectId& id);
    // The code style set that draws the points, links and shapes.
    AcDbObjectId corridorStyleSet() const;
    void setCorridorStyleSet(const AcDbObjectId& id);
    // Normal of the vertical section plane, against the direction of travel; zero until the
    // first calculation.
    AcGeVector3d planeNormal() const;

    // The section's own target pointers, still owned by the section.
    void getTargets(AcArray<VdRsTarget*>& targets) const;
    // New copies of all targets, without owner: the caller owns them.
    AcArray<VdRsTarget*> getTargets() const;
    // Copies (no owner) of the subassembly's targets; each whose name has a changed
    // description in the subassembly's own result takes that description.
    AcArray<VdRsTarget*> getTargets(const AcDbObjectId& subassemblyId) const;
    // Appends the section's own pointers of the subassembly's targets.
    void getTargets(AcArray<VdRsTarget*>& targets, const AcDbObjectId& subassemblyId) const;
    // copy 0: takes the given targets; else appends copies of them. Every target of the list
    // then has the section as its owner object.
    void addTargets(const AcArray<VdRsTarget*>& targets, int copy);
    // Drops every target, then addTargets; targets of the section itself in the list stay (or
    // are copied) rather than being freed first.
    void setTargets(const AcArray<VdRsTarget*>& targets, int copy);
    // The target (or a copy of it) takes the place of the one of the same name (compared with
    // case), which is deleted; without one it is appended. The section becomes its owner.
    void addTarget(VdRsTarget* target, int copy);
    // The assembly's targets anew; a new target whose subassembly and key (with case) a
    // current one has takes over that one's settings (objects, surfaces, type, description).
    // Targets no longer declared are deleted; an assembly that does not open leaves none.
    void reloadTargets();
    // Drops the result held for the subassembly and deletes every target it declared.
    void removeSubassembly(const AcDbObjectId& subassemblyId);
    // Deletes the targets of the assembly offset: keys "O" and "E" followed by the number,
    // compared without case, with no subassembly. Subassemblies' targets stay.
    void removeAssemblyOffset(int number);

    // --- Calculation ---
    // Computes the section at its sample line's station: origin on the alignment at the design
    // profile's elevation, the plane, every target, then the applied assembly (create the
    // first time, update after). A frozen section keeps its result. Without a design elevation
    // the elements are cleared and the module's event sink is told.
    void calculate();
    // The same at a station of the alignment, without sample line (a section between sample
    // lines): surface targets keep what the caller computed, offset 0 keeps its shift.
    void calculateAsImaginaryRS(const AcDbObjectId& alignmentId, double station);
    // Bounds of the points with absolute elevations: topLeft (smallest offset, largest
    // elevation), bottomRight (largest offset, smallest elevation); untouched without points.
    void getBoundaries(AcGePoint2d& topLeft, AcGePoint2d& bottomRight) const;
    // Lowest and highest absolute elevation of the points; both 0 without points.
    void getMinMaxElevations(double& min, double& max) const;
    // The distance to a surface that the kind of the subassembly reports once the section is
    // computed at its sample line's station up to that subassembly (the subassemblies after it
    // are left without elements until the next calculation). 1e20 when it is not available: a
    // frozen section; a sample line, alignment or assembly that does not open; a station
    // without a design elevation or that the alignment cannot place (the event sink is told as
    // by calculate, the elements and the origin stay); a kind that reports none.
    double distanceToSurface(const AcDbObjectId& subassemblyId);
    // The same at a station of the alignment, as between sample lines: surface targets keep
    // what the caller computed. 1e20 in the same cases, without any message.
    double distanceToSurface(const AcDbObjectId& subassemblyId, const AcDbObjectId& alignmentId, double station);
    // 1 and the transform of section coordinates (offset, elevation) to the world: origin the
    // section origin, x one unit to the right of the alignment at the station, y the world z,
    // z along travel. 0 when the sample line or its alignment does not open, or the alignment
    // cannot place the sample line's station.
    int getTransformMatrix(AcGeMatrix3d& matrix) const;

    // --- Graphics markers of the last drawing ---
    // 1 and a copy of the marker's record when the last drawing handed it out, else 0.
    int getMarkerData(int marker, GsMarkerData& data) const;
    // The subassembly of the marker's element; null for an unknown marker.
    AcDbObjectId idSubassemblyByMarkerIndex(int marker) const;

    // --- Drawing, selection, extents and snaps ---
    // Highlights every element of the subassembly drawn by the last drawing (each through the
    // subentity path of its marker).
    void highlightSubassembly(const AcDbObjectId& subassemblyId) const;
    // The element nearest to a point picked in a section view of the sample line (plan views
    // only): over every section view, the section scaled by the view is asked at the point taken
    // relative to the view's insertion point; the nearest answer gives the element type, its
    // codes and its subassembly's name, library item name and kind name. Outputs untouched when
    // no view gives an element. The viewport draw is not used; the stored result never moves
    // (the scaled section is a copy). Keeps the scales of the last view asked.
    void getInformationOfClosestElementTo(AcGiViewportDraw* viewportDraw, const AcGePoint3d& point,
                                          VdCr::SubassemblyElementType& type, CString& codes,
                                          CString& subassemblyName, CString& libraryItemName, CString& kindName);

    // --- Codes and surface names ---
    // Appends to each list the codes of the section's points, links and shapes that it does
    // not hold yet (ignoring case; the form met first stays). The lists are not emptied.
    void getCodes(AcArray<CString>& pointCodes, AcArray<CString>& linkCodes, AcArray<CString>& shapeCodes) const;
    // The surfaces the surface targets name, each once (the name ignoring case, and the kind
    // of surface), in target and priority order; the array is emptied first.
    void getSurfaceTargetNames(AcArray<VdTargetSurface>& surfaces) const;

    // --- Points and links by codes ---
    // The elements by codes (any of the codes, ignoring case) in section coordinates. The
    // lists are not emptied: entries already in them take part in the ordering. Links without
    // both ends take no part.
    //
    // The coded points split at offset 0: left from the smallest offset towards the axis,
    // right (offset 0 included) from the largest offset towards the axis. Points of an offset
    // already listed go before those entries; a point at the offset and elevation of an
    // entry is left out. The section's own points, still owned by it.
    void getSortedPointsByPointCode(const CString& code, AcArray<VdRsCorridorPoint*>& left,
                                    AcArray<VdRsCorridorPoint*>& right) const;
    void getSortedPointsByPointCodes(const AcArray<CString>& codes, AcArray<VdRsCorridorPoint*>& left,
                                     AcArray<VdRsCorridorPoint*>& right) const;
    // The start then the end of every link with the code, to the left (offset < 0) or the
    // right list, unless that list holds a point less than 1e-7 away; not sorted. The
    // section's own points.
    void getSortedPointsByLinkCode(const CString& code, AcArray<VdRsCorridorPoint*>& left,
                                   AcArray<VdRsCorridorPoint*>& right) const;
    // The envelope of the links with the codes: side 1 the upper, any other the lower. A
    // chain of new links (appended to links) over new points (appended to points),
    // single-valued along the offset, each link running towards larger offsets; ends the
    // section shares stay shared. Nothing has an owner object: the caller deletes the links
    // and the points.
    void getSortedPointsByLinkCode2(const AcArray<CString>& linkCodes, AcArray<VdRsCorridorLink*>& links,
                                    AcArray<VdRsCorridorPoint*>& points, int side) const;
    // The envelope of the link codes (links, with its points in linkPoints), and copies of the
    // points with the point codes that no chain link spans, in points by offset and also in
    // linkPoints. Direction type 1 keeps the left part (links starting right of the axis and
    // points right of it are dropped from the end), 2 the right part (from the front), other
    // values everything. The caller deletes links and linkPoints (points holds no other).
    void getSortedPointsByPointAndLinkCodes(const AcArray<CString>& pointCodes, const AcArray<CString>& linkCodes,
                                            AcArray<VdRsCorridorPoint*>& points, AcArray<VdRsCorridorLink*>& links,
                                            AcArray<VdRsCorridorPoint*>& linkPoints, int side,
                                            int directionType) const;
    // The ends of the coded links in world coordinates (through getTransformMatrix), by
    // offset, one per offset. Without a sample line or an alignment the array is left as it is.
    void getPoints3DByLinkCodes(const AcArray<CString>& codes, AcArray<AcGePoint3d>& points) const;
    // Writes the coded links into the cross section (open for write) as (offset, absolute
    // elevation): mode 0 the ends of every coded link by offset, one per offset; otherwise the
    // envelope chain, the upper one but for mode 2. clear != 0 empties the cross section first.
    // 1; 0 and nothing written for a null cross section.
    int transformToSurfaceByLinkCodes(class VdDbCrossSection* crossSection, const AcArray<CString>& codes, int mode,
                                      int clear);
    // The same points as the polyline's vertices in the first section view of the sample
    // line (its previous vertices dropped). 0 when the sample line does not open, has no
    // view, or the polyline is null; else 1 (the polyline untouched when the assembly or the
    // view does not open).
    int drawTransformationToSurfaceByLinkCodes(const AcArray<CString>& codes, class AcDbPolyline* polyline, int mode);
    // Two circles (radius 1 and 0.5) around each coded point, by offset, one per offset and
    // elevation, in the first section view of the sample line; the container's entities are
    // dropped first. 0 when the sample line does not open, has no view, or the container is
    // null; else 1.
    int drawTransformationToSurfaceByPointCodes(const AcArray<CString>& codes, class VdDbEntities* entities);

    // --- Grips ---
    enum GripKind : int
    {
        kBaseGrip = 0,   // the assembly's base position (computed section)
        kPointGrip = 1,  // one section point in one section view (frozen section)
        kKindGrip = 2    // a grip the subassembly's kind offers
    };

    // The application data of every grip the section hands out; the section keeps it until
    // the host deletes the grips (grip status 1).
    struct GripRecord
    {
        int kind = kBaseGrip;
        // A point grip: the base subassembly of the point's applied subassembly (null for the
        // frozen result). A kind grip: the subassembly the applied assembly holds it under.
        AcDbObjectId subassemblyId;
        // The section view the grip stands in; null for the base grip.
        AcDbObjectId sectionViewId;
        // A point grip: the point's number in its applied subassembly.
        int pointNumber = 0;
        // A kind grip: the kind's own record; its point is the grip's (offset, elevation).
        VdCrSubassembly::GripData gripData;
        // A kind grip: the base subassembly of its applied subassembly.
        AcDbObjectId baseSubassemblyId;
        // A kind grip: the dimension the kind made for it (the host's), or null.
        AcDbDimension* dimension = nullptr;
    };

    // Base and point grips: the objects module's diamond. Kind grips: the kind's glyph,
    // drawn around the origin under a translation to the grip.
    static bool grip_worldDraw(AcDbGripData* grip, AcGiWorldDraw* worldDraw, const AcDbObjectId& entityId,
                               AcDbGripOperations::DrawType type, AcGePoint3d* imageGripPoint, double gripSize);
    // Draws nothing.
    static void grip_viewportDraw(AcDbGripData* grip, AcGiViewportDraw* viewportDraw, const AcDbObjectId& entityId,
                                  AcDbGripOperations::DrawType type, AcGePoint3d* imageGripPoint, int gripSize);
    // A kind grip's dimensions, made by its kind; the one it answers stays in the record.
    static void dim_gripDimensionFunc(AcDbGripData* grip, const AcDbObjectId& entityId, double dimScale,
                                      AcDbDimDataPtrArray& dimData);
    // A value typed into a kind grip's dimension: the kind takes it, the section recomputes.
    // Answers the offset it is given.
    static AcGeVector3d dim_setDimValueFunc(AcDbDimData* dimData, AcDbEntity* entity, double newValue,
                                            const AcGeVector3d& offset);

    // --- Copying and filing ---
    // An empty section (no owner, no id) given everything the source holds.
    VdDbRedSection(const VdDbRedSection& source);
    // The base entity (name and stamps), the entity properties, the references, the computed
    // result (owned by this section), the origin, plane, insertion point and view scales, and
    // deep copies of the targets, owned by this section. Assigning a section to itself does
    // nothing.
    VdDbRedSection& operator=(const VdDbRedSection& source);
    // A new section made by the copy constructor.
    AcRxObject* clone() const override;
    // A section in a drawing takes a name no other design section bears: a taken name becomes
    // name + " (i)" with the first free i. The section itself is not counted, so its current
    // name is kept as it is. When every candidate is taken, nothing changes.
    void setName(const CString& name) override;
    // 1 when the result is computed from the assembly, 0 when frozen.
    int isModeCalculated() const;
    // 0 freezes the current result; 1 computes it from the assembly again.
    void setModeCalculated(int mode);
    // {8641F3FE-2477-41AD-B403-868CE90723DD}.
    Acad::ErrorStatus subGetClassID(CLSID* pClsid) const override;
    // Version 4 (see VdDbRedSectionFiling.cpp).
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    // Versions 1 to 4, whole or not at all; a newer version answers 301 and changes nothing.
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;

protected:
    // One drawing pass of every element through the code style set, each under a marker of
    // its own numbered from the counter + 2 (the counter is left at the last): while dragging
    // links then points in their simple forms, otherwise shapes, links, points.
    void drawAll(VdDbCorridorCodeStyleSet* styles, AcGiWorldDraw* context, VdDbSectionView* view, int dragging);
    // Deletes every target.
    void removeAllTargets();

    // Erasing is refused with status 1 unless the sections module's or the objects module's
    // erase switch is on; unerasing always goes. After the base, the sample line's link
    // follows: cleared on erase when it names this section, set on unerase when it names none
    // (a line that links another section by now keeps that link).
    Acad::ErrorStatus subErase(Adesk::Boolean erasing) override;

    // Drawing (protected).
    // In plan views, the section inside every section view of its sample line, scaled by the
    // view and placed at its insertion point there (which, with the view's scales, the section
    // keeps), with the assembly's title; then, in any view, at true size in its own plane once
    // a calculation has given it one. The marker map is emptied first. A section without a
    // design elevation (origin z 1e20) has no place to be drawn and draws nothing. False only
    // when the sample line does not open.
    Adesk::Boolean subWorldDraw(AcGiWorldDraw* worldDraw) override;
    void subViewportDraw(AcGiViewportDraw* viewportDraw) override;
    // The box of the link ends placed in the first section view, 5 drawing units larger on
    // every side (links sharing an offset count with their first end only). The drawing in the
    // section plane does not count. Success, with nothing added, without a view, without link
    // ends, or when the assembly or the first view does not open: a box around the drawing's
    // origin would say nothing of where the section is. None either without a design elevation.
    Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const override;
    // The snap points of every link as a line in each section view and in the section plane;
    // none without a design elevation.
    Acad::ErrorStatus subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                        const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                        const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                        AcDbIntArray& geomIds) const override;
    using VdDbStyleEntity::subGetOsnapPoints;
    // Class subentities (type 5), one per marker: picking one element gives the paths of all
    // elements of its subassembly in the last drawing. Status 230 for another type, 3 for an
    // unknown marker, for a section outside model and paper space, and when the block table
    // does not open.
    Acad::ErrorStatus subGetSubentPathsAtGsMarker(AcDb::SubentType type, Adesk::GsMarker gsMark,
                                                  const AcGePoint3d& pickPoint, const AcGeMatrix3d& viewXform,
                                                  int& numPaths, AcDbFullSubentPath*& subentPaths, int numInserts,
                                                  AcDbObjectId* entAndInsertStack) const override;
    // The path's index as the marker; status 230 for a path of another type than 5.
    Acad::ErrorStatus subGetGsMarkersAtSubentPath(const AcDbFullSubentPath& subPath,
                                                  AcDbGsMarkerArray& gsMarkers) const override;

    // Points and links by codes (protected).
    // The steps of the envelope chain, on links and points that the caller owns (side 1 the
    // upper envelope, any other the lower); tol is the drawing settings' fault offset.
    // Each link runs towards larger offsets; a vertical one (equal offsets) starts at its top
    // for side 1, at its bottom for side 0.
    void changeLinkPointsByMinOffset(AcArray<VdRsCorridorLink*>& links, int side) const;
    // Orders the links by start offset (starts within tol by elevation, then by direction);
    // of two identical links one is deleted, of two overlapping from one start the longer
    // starts where the shorter ends.
    void sortLinksByMinOffset(AcArray<VdRsCorridorLink*>& links, int side) const;
    // Cuts overlapping neighbours so that the winning one (higher for side 1) stays over the
    // overlap; a link buried under another is deleted, one split by a shorter winner goes on
    // after it, and a link whose start is cut to the right moves to its place in the order by
    // start offset. Starts within the host's point tolerance of the link before count as on
    // it. New points are appended to points.
    void truncLinksByElevation(AcArray<VdRsCorridorLink*>& links, AcArray<VdRsCorridorPoint*>& points,
                               int side) const;
    // Merges vertical links standing at one offset, joins vertical links to their neighbours'
    // ends and drops those that only join two neighbours.
    void sortLinksByElevation(AcArray<VdRsCorridorLink*>& links, int side) const;
    // Tilts the vertical links that remain by tol and parts neighbours meeting at one offset
    // at two elevations, so that every offset has one elevation.
    void removeVerticalPoints(AcArray<VdRsCorridorLink*>& links, int side) const;
    // False when more than one link end (a link's start and end counting apart) is the point.
    bool isPointUnique(const VdRsCorridorPoint* point, const AcArray<VdRsCorridorLink*>& links) const;

    // Grips (protected).
    // A computed section: the base grip (at the insertion point moved by offset 0's shift at
    // the view scales of the last drawing), then the kinds' grips. A frozen section: one grip
    // per point in every section view of its sample line. Without a design elevation the
    // section is not drawn in its views and offers no grips there. Always eOk.
    Acad::ErrorStatus subGetGripPoints(AcDbGripDataPtrArray& grips, const double curViewUnitSize, const int gripSize,
                                       const AcGeVector3d& curViewDir, const int bitflags) const override;
    using AcDbEntity::subGetGripPoints;
    // The grips of the subassemblies' kinds in every section view of the sample line, while
    // the corridor settings open and show them and the section is computed and has a design
    // elevation.
    void getSubassemblyGripPoints(AcDbGripDataPtrArray& grips, const double curViewUnitSize, const int gripSize,
                                  const AcGeVector3d& curViewDir, const int bitflags) const;
    // Base grip: moves offset 0's shift (at the stored view scales) and recomputes. Point
    // grip: moves the point (at its view's scales); the section stays frozen. Kind grip: the
    // kind takes the drag (at its view's scales) and the section recomputes when it changed
    // something. A zero drag changes nothing. Always eOk.
    Acad::ErrorStatus subMoveGripPointsAt(const AcDbVoidPtrArray& gripAppData, const AcGeVector3d& offset,
                                          const int bitflags) override;
    using AcDbEntity::subMoveGripPointsAt;
    // Grip status 1 (the grips are deleted) frees the records; status 2 (the dimension data
    // are deleted) makes them forget their dimensions.
    void subGripStatus(const AcDb::GripStat status) override;

    // A new grip at the point carrying the record, which the section keeps from now on.
    AcDbGripData* grip_create(const AcGePoint3d& point, GripRecord* record) const;

private:
    friend struct VdDbRedSectionTestAccess;

    // Deletes and removes every target the test holds for.
    template <class Test> void removeTargetsWhere(Test test);

    // The station's origin and plane; false without a design elevation (origin z 1e20).
    bool placeAt(const VdDbAlignment& alignment, double station);
    // placeAt for a distance query: false without a design elevation, the origin and plane
    // then as they were.
    bool placeMeasuredAt(const VdDbAlignment& alignment, double station);
    // placeAt on the alignment; false (the caller stops) when it does not open, or, after the
    // elements are cleared and the event sink told, when there is no design elevation.
    bool placeOnAlignment(const AcDbObjectId& alignmentId, double station);
    // The distance the kind of the subassembly reports on the section placed at the station:
    // the targets computed as for a sample line (line id not null) or between sample lines,
    // the applied assembly run up to the subassembly; 1e20 when the assembly does not open.
    double measureDistanceToSurface(const AcDbObjectId& subassemblyId, const AcDbObjectId& alignmentId,
                                    double station, const AcDbObjectId& targetsLineId);

    // Drawing (private).
    // The ids of the sample line's section views; false when the sample line does not open.
    bool sectionViewIds(AcDbObjectIdArray& viewIds) const;
    // Whether the origin has a design elevation (z within 1e20 either way). Without one the
    // section has no place in a view or in its plane: it is not drawn, has no extents and
    // offers no snap points and no grips in its views.
    bool hasDesignElevation() const;
    // Where the section's origin is drawn in the view: (P.x, P.y + (origin z - datum) x v).
    AcGePoint2d insertionPointIn(const VdDbSectionView& view) const;
    // A copy of the result with offsets times the horizontal and elevations times the vertical
    // scale, without owner object.
    void makeScaledCopy(VdRsAppliedAssembly& copy, double horizontal, double vertical) const;
    // Exchanges the elements of the embedded applied assembly (its applied subassemblies and
    // its assembly-level record) with those of another one: a section view's pass swaps a scaled
    // copy in and the stored elements back out, so nothing stored is ever transformed.
    void swapDrawnElements(VdRsAppliedAssembly& other);
    // One section view's pass: the section scaled by the view, drawn at its insertion point,
    // then the assembly's title.
    void drawInView(VdDbCorridorCodeStyleSet* styles, VdDbAssembly* assembly, AcGiWorldDraw* worldDraw,
                    VdDbSectionView* view);

    // Points and links by codes (private).
    // The drawing settings' fault offset, the tolerance of the envelope chain.
    double chainTolerance() const;
    // Splits every two links that cross inside both at their crossing, the pieces and the new
    // points appended to the caller's lists: the envelope steps compare links only at their
    // ends, so two crossing links would otherwise lose the winner beyond the crossing.
    void splitLinksAtCrossings(AcArray<VdRsCorridorLink*>& links, AcArray<VdRsCorridorPoint*>& points) const;
    // The ends of the coded links as (offset, elevation + zShift), by offset, one per offset
    // (mode 0), or the envelope chain's (mode != 0; the upper one but for mode 2), an end
    // equal to the one before left out.
    AcArray<AcGePoint2d> linkCodePoints(const AcArray<CString>& codes, int mode, double zShift) const;
    // The first section view of the sample line, open for read with its scales, datum and
    // position read; 0 when the sample line does not open or has no view, -1 when the
    // assembly or that view does not open, 1 when read.
    int firstViewPlacement(AcGePoint2d& position, double& horizontal, double& vertical, double& datum) const;

    // Grips (private).
    // Where the section point (offset, elevation) stands in the section view.
    AcGePoint3d gripPointInView(const VdDbSectionView& view, const AcGePoint2d& point) const;
    // The records of the grips handed out; a copy of the section starts without any.
    mutable std::vector<std::unique_ptr<GripRecord>> m_gripRecords;

    // Copying and filing (private).
    // The version this class files.
    static constexpr Adesk::UInt32 kCurrentVersionNumber = 4;
    // The record's fields after the base, read straight into the section (dwgInFields puts
    // back what it held when the record is refused).
    Acad::ErrorStatus readFields(AcDbDwgFiler* filer);

    AcDbObjectId m_assemblyId;
    AcDbObjectId m_sampleLineId;
    AcDbObjectId m_profileId;
    AcDbObjectId m_corridorStyleSet;
    AcArray<VdRsTarget*> m_targets; // owned
    VdRsAppliedAssembly m_appliedAssembly;
    AcGePoint3d m_origin{0.0, 0.0, 0.0};
    AcGeVector3d m_planeNormal{0.0, 0.0, 0.0};
    AcGePoint2d m_insertionPoint{0.0, 0.0};
    AcGePoint2d m_viewScales{0.0, 0.0}; // horizontal, vertical of the section view last drawn into
    std::map<int, GsMarkerData> m_markers; // of the last drawing; not filed
    int m_markerCounter = 0;
};
