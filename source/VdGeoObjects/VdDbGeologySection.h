#pragma once
// A geological section: the cut through the ground along a sample object (a geology sample
// line, an alignment or a sample line) that its geology extended data describes, computed from
// the boreholes of that extended data and the site's geological elements.
//
// Two faces of one model. The geology mathematics (VdGeGeology) works on flat arrays, which
// the section keeps as they were returned so that later calls continue from them; the rest of
// the program works on records: nodes, borders and strata, derived from those arrays. The
// section keeps two record sets (VdGo::SectionDrawMode): the main set, which the analysis and
// the polygon build fill, and an alternative set filled only from outside.
//
// Coordinates: every point (nodes, ground, bottom and water lines) is (station along the
// sample object, elevation). Node numbers are 0-based positions in the main node list; the
// index lists (edges, border node list, contents ranges) hold 1-based node positions, an edge
// end may be negative (its absolute value is the position). Border numbers run 1, 2, 3 ...; a
// stratum's number is the 1-based position of its element in the site's element list.
//
// Filing (after the styled entity's record): version (UInt32, 7); per set (main, alternative):
// nodes, strata, borders (each an Int32 count and the records), edge ends and edge starts
// (integer lists); the correctness flag (Boolean); the label set; the descriptive records
// (Int32 count, five Int32 each in the order first, third, second, fifth, fourth); the contents
// records (Int32 count, three Int32 each); correlation points and indexes; the correlation mode
// (Int32) and the fragment description (v2); top and bottom lines and the water lines (Int32
// count, then polylines) (v3); correlation elements, border node list and border contents (v4);
// the polygon build's further points and indexes (v5); the extended data id (hard pointer, v6);
// the profile indexes (v7). Versions 1 to 5 start with an id that is read and not used.
// Version 0 reads nothing more; a newer version answers 301. Counts are checked against what the
// record still holds; the records held are replaced only when the whole record was read.

#include "VdGeoObjectsExport.h"
#include "VdGo.h"

#include "VdDbStyleEntity.h"
#include "VdGeGeology.h"

#include "db/AcDbObjectId.h"
#include "ge/AcArray.h"
#include "ge/AcGeArrays.h"
#include "ge/AcGePoint2d.h"
#include "ge/AcGePolyline2d.h"

class AcDbDwgFiler;
class AcGeLineSeg2d;
class AcGiWorldDraw;
class VdDbBaseView;
class VdDbGeologyBorehole;
class VdDb3dPolyline;
class VdDbGeologyExtendedData;
class VdDbGeologySectionStyle;
class VdRsGeologySectionBorder;
class VdRsGeologySectionLabelSet;
class VdRsGeologySectionPoint;
class VdRsGeologySectionStratum;

class VD_GEOOBJECTS_API VdDbGeologySection : public VdDbStyleEntity
{
public:
    ACRX_DECLARE_MEMBERS(VdDbGeologySection);

    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 7
    };

    // The record of one grip: reserved (0), the view's position in the sample object's view
    // list, the kind (0 borehole element, 1 thinning, 2 thinning lens), the node's position in
    // the main list, and for kind 0 the node's place on its column (0 the top), else -1.
    struct SectionGripData
    {
        int reserved;
        int view;
        int kind;
        int node;
        int column;
    };

    // Where a node lies: off the columns where three or more lines meet, off the columns
    // elsewhere, or on a borehole column.
    enum SectionPointLocation : int
    {
        kPointLocationThinning = 0,
        kPointLocationThinningLens = 1,
        kPointLocationBorehole = 2
    };

    VdDbGeologySection();
    VdDbGeologySection(const VdDbGeologySection& source);
    VdDbGeologySection& operator=(const VdDbGeologySection& source);
    ~VdDbGeologySection() override;

    AcRxObject* clone() const override;
    Acad::ErrorStatus subErase(Adesk::Boolean erasing) override;
    Acad::ErrorStatus subGetClassID(CLSID* pClsid) const override;
    void setStyleId(const AcDbObjectId& id) override;

    // --- the record sets; a mode other than main or alternative holds nothing ---
    // Appending makes the section the record's owner; the section deletes it when it is removed.
    void pointAppend(VdRsGeologySectionPoint* point, VdGo::SectionDrawMode mode);
    VdRsGeologySectionPoint* pointAt(int index, VdGo::SectionDrawMode mode) const;
    VdRsGeologySectionPoint* pointAtNumber(long number, VdGo::SectionDrawMode mode) const;
    int pointCount(VdGo::SectionDrawMode mode) const;
    // Takes the node's number out of every border of its set that lists it.
    void pointRemoveAt(int index, VdGo::SectionDrawMode mode);
    void pointRemoveAll(VdGo::SectionDrawMode mode);

    void borderAppend(VdRsGeologySectionBorder* border, VdGo::SectionDrawMode mode);
    VdRsGeologySectionBorder* borderAt(int index, VdGo::SectionDrawMode mode) const;
    VdRsGeologySectionBorder* borderAtNumber(long number, VdGo::SectionDrawMode mode) const;
    int borderCount(VdGo::SectionDrawMode mode) const;
    // Takes the border's number out of its nodes and strata.
    void borderRemoveAt(int index, VdGo::SectionDrawMode mode);
    void borderRemoveAll(VdGo::SectionDrawMode mode);

    void stratumAppend(VdRsGeologySectionStratum* stratum, VdGo::SectionDrawMode mode);
    VdRsGeologySectionStratum* stratumAt(int index, VdGo::SectionDrawMode mode) const;
    VdRsGeologySectionStratum* stratumAtNumber(long number, VdGo::SectionDrawMode mode) const;
    int stratumCount(VdGo::SectionDrawMode mode) const;
    // Empties the stratum's own border list before deleting it.
    void stratumRemoveAt(int index, VdGo::SectionDrawMode mode);
    // Also empties the strata lists of every border of the set.
    void stratumRemoveAll(VdGo::SectionDrawMode mode);

    // The edges of a set: per edge the signed 1-based position of its second node, and the
    // 1-based position of its first node.
    AcGeIntArray edgeEnds(VdGo::SectionDrawMode mode) const;
    AcGeIntArray edgeStarts(VdGo::SectionDrawMode mode) const;

    // --- the arrays of the mathematics (read only from outside) ---
    AcArray<DescriptiveAdjectives> descriptive() const;
    AcArray<ContentsList> contents() const;
    AcGePoint2dArray topLine() const;
    AcGePoint2dArray bottomLine() const;
    AcArray<AcGePolyline2d> aquiferLines() const;
    AcGeIntArray borderNodeList() const;
    AcArray<ContentsList> borderContents() const;
    AcGeIntArray fragmentDescription() const;

    VdRsGeologySectionLabelSet& labelSet() const;
    // The style opened for read; the caller closes it. Null when it cannot be opened.
    VdDbGeologySectionStyle* style() const;

    // --- extended data and correlation settings ---
    AcDbObjectId geologyExtendedDataId() const;
    // Also links the extended data back to this section when it opens for write.
    void setGeologyExtendedDataId(const AcDbObjectId& id);
    // Opened for read; the caller closes it. Null when it cannot be opened.
    VdDbGeologyExtendedData* extendedData() const;
    VdGo::AutoCorrelationMode autoCorrelationMode() const;
    void setAutoCorrelationMode(VdGo::AutoCorrelationMode mode);
    void correlationElementAppend(long number);
    long correlationElementAt(int index) const;
    void correlationElementRemoveAt(int index);
    void correlationElementRemoveAll();
    long correlationElementCount() const;

    // --- analysis (VdDbGeologySectionAnalysis.cpp) ---
    // Recomputes the main nodes: from the site's correlation (flag not 0) or from the current
    // nodes (0), fitted to the ground line and the boreholes' stations. 1 done; 0 and nothing of
    // the nodes, edges and arrays changed when any step fails.
    int analysis(int flag);
    // Writes nothing and answers 1: the alternative set is filled only from outside.
    int analysisAlternative();
    // Builds borders, strata, top and bottom lines from the main nodes. 1 done; on failure 0,
    // the section marked not correct and nothing else changed.
    int createPolygon();
    int isCorrect() const;
    // Extends the section's ends by the style's side widths (each when its switch is on) and
    // cuts the extension by the ground; 1 done (also when nothing changes; without a style the
    // ends stay). 0 when the cut is refused: the section is left as it was and the user is told
    // why, as by the analysis.
    int updateSectionByStyle();
    // Resizes the main node list to the points and moves the nodes beyond the descriptive
    // records; 0 and nothing changed when there are fewer points than descriptive records.
    int syncPoint(const AcGePoint2dArray& points);
    void getPointCoordiante(AcGePoint2dArray& points, VdGo::SectionDrawMode mode) const;
    int getSectionSurfaceBorder(AcGePoint2dArray& points) const;
    // One water line per unbroken run of boreholes that meet an aquifer, clipped by the ground.
    int createAquiferBorder();
    // The water line with each piece above the ground replaced by the ground: water piece,
    // ground piece, water piece ... from crossing to crossing, appended to `result`. 0 when
    // either line is empty.
    static int setAuqiferByProfile(const AcGePoint2dArray& water, const AcGePoint2dArray& ground,
                                   AcGePoint2dArray& result);

    // --- element drag of a borehole node (written back by transformExtendedData) ---
    int isBoreholeElementDraging() const;
    // 0 also empties the pending borehole and thicknesses.
    void setBoreholeElementDraging(int dragging);
    // Writes the pending layer thicknesses into the dragged borehole (the geology reactor off
    // meanwhile, then as it was), analyses its site and then the section again.
    void transformExtendedData();

    // --- drawing (VdDbGeologySectionDraw.cpp, VdDbGeologySectionColumn.cpp) ---
    // Draws the section into the view (its top line already handed to the view) by the style.
    void drawObject(AcGiWorldDraw* draw, VdDbGeologySectionStyle* sectionStyle, VdDbBaseView* view);
    // The column of a borehole between its top and bottom drawing points (the column stands
    // at the top point's x), drawn by the style's column components into the view's scales.
    void drawBoreholeColumn(VdDbGeologyBorehole* borehole, AcGePoint2d top, AcGePoint2d bottom, AcGiWorldDraw* draw,
                            VdDbGeologySectionStyle* sectionStyle, VdDbBaseView* view);

    // --- extents (VdDbGeologySectionExtents.cpp) ---
    // Stations of the first and last borehole (-30 and 30 without extended data); the lowest
    // point of the bottom line (its gaps skipped) and the highest of the top line, never below
    // 0 (0 and 20 without nodes).
    void getBoundaries(double& startStation, double& endStation, double& lowest, double& highest) const;
    // The same with the elevations widened to multiples of 5.
    void getBoundariesView(double& startStation, double& endStation, double& lowest, double& highest) const;

    // --- picking (VdDbGeologySectionPicking.cpp), section coordinates, main set ---
    // The closest node strictly within the tolerance (0: no limit); a single node whatever its
    // distance; null without nodes.
    VdRsGeologySectionPoint* findClosestNode(double station, double elevation, double tolerance) const;
    // The edge (of `subset`, or of all) closest to the point strictly within the tolerance, with
    // the closest point on it; 0 when none (a tolerance of 0 finds none).
    int findClosestBoundaryLine(double station, double elevation, int& edge, AcGePoint2d& point,
                                const AcGeIntArray* subset, double tolerance) const;
    int findClosestPoint(double station, double elevation, AcGePoint2d& point, double tolerance) const;
    // Appends every edge that starts or ends at the point; 1.
    int boundaryLineByNode(const AcGePoint2d& point, AcGeIntArray& edges) const;
    AcDbObjectId getElementByPoint(const AcGePoint2d& point) const;
    // New polylines (the caller owns them) along the borders of the stratum under the point:
    // all its borders, or (all = 0) those the lookup lists, refused (0) when one of them runs
    // through a borehole node. 0 when no stratum is found.
    int getClosestElementBoreder(double station, double elevation, AcArray<VdDb3dPolyline*>& polylines,
                                 int all) const;

    // --- grips (VdDbGeologySectionGrips.cpp) ---
    // A drag abort redraws the geological section views and marks the section's graphics.
    void dragStatus(const AcDb::DragStat status) override;
    // The thinning grips' move mode from the grip menu: item index - 1 (0 moves the node, 1 and
    // 2 slide it along its admissible path); index 0 changes nothing. Shared by all sections.
    static void grip_contextMenuItemIndexFunc(unsigned index);

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

protected:
    // Into every view of the sample object that shows geology; nothing in plan.
    Adesk::Boolean subWorldDraw(AcGiWorldDraw* draw) override;
    // The plain entities of the section's drawing in every view.
    Acad::ErrorStatus subExplode(AcDbVoidPtrArray& entities) const override;
    Acad::ErrorStatus subGetGripPoints(AcDbGripDataPtrArray& grips, const double curViewUnitSize, const int gripSize,
                                       const AcGeVector3d& curViewDir, const int bitflags) const override;
    Acad::ErrorStatus subMoveGripPointsAt(const AcDbVoidPtrArray& gripAppData, const AcGeVector3d& offset,
                                          const int bitflags) override;
    void subGripStatus(const AcDb::GripStat status) override;
    // The snap points of every line of the network in each view whose frame holds the pick.
    Acad::ErrorStatus subGetOsnapPoints(AcDb::OsnapMode mode, Adesk::GsMarker marker, const AcGePoint3d& pick,
                                        const AcGePoint3d& last, const AcGeMatrix3d& transform,
                                        AcGePoint3dArray& points, AcDbIntArray& ids) const override;
    // For a column node `position` is its place on the column (0 the top), else -1.
    SectionPointLocation sectionPointLocation(const VdRsGeologySectionPoint* node, int& position) const;

    void pointClear(VdGo::SectionDrawMode mode);
    void borderClear(VdGo::SectionDrawMode mode);
    void stratumClear(VdGo::SectionDrawMode mode);

private:
    // One record set with its edges.
    struct RecordSet
    {
        AcArray<VdRsGeologySectionPoint*> nodes;
        AcArray<VdRsGeologySectionStratum*> strata;
        AcArray<VdRsGeologySectionBorder*> borders;
        AcGeIntArray edgeEnds;
        AcGeIntArray edgeStarts;
    };
    RecordSet* recordSet(VdGo::SectionDrawMode mode);
    const RecordSet* recordSet(VdGo::SectionDrawMode mode) const;
    void deleteRecords();
    // The edges name nodes 1 to count (an end by its absolute value), as many ends as starts.
    static bool edgesNameNodes(const AcGeIntArray& ends, const AcGeIntArray& starts, int count);
    // A borehole-element grip moved to the elevation: the drag state and the thicknesses of
    // the two layers meeting at the node, against the boundaries as drawn.
    void recordElementDrag(const VdRsGeologySectionPoint& node, double elevation);
    // Edge `index` of the main set as a segment from its second node to its first; false when
    // the index or a node position lies outside the lists.
    bool edgeAt(int index, AcGeLineSeg2d& edge) const;
    // The stratum number under the point (-1 when the lookup fails) and its border numbers.
    int stratumUnder(const AcGePoint2d& point, AcGeIntArray& borders) const;

    int m_isCorrect = 0;
    Adesk::Int32 m_autoCorrelationMode = VdGo::kAutoCorrelationModeDefault;
    AcArray<DescriptiveAdjectives> m_descriptive;
    AcArray<ContentsList> m_contents;
    AcGePoint2dArray m_correlationPoints;
    AcGeIntArray m_correlationIndexes;
    AcGeIntArray m_fragmentDescription;
    RecordSet m_sets[2];
    VdRsGeologySectionLabelSet* m_labelSet = nullptr;
    int m_isElementDragging = 0;
    AcDbObjectId m_dragBoreholeId;
    AcGeIntArray m_dragElementIndexes;
    AcGeDoubleArray m_dragThicknesses;
    AcGePoint2dArray m_dragPreview;
    AcGePoint2dArray m_topLine;
    AcGePoint2dArray m_bottomLine;
    AcArray<AcGePolyline2d> m_aquiferLines;
    AcGeIntArray m_correlationElements;
    AcGeIntArray m_borderNodeList;
    AcArray<ContentsList> m_borderContents;
    AcGePoint2dArray m_polygonPoints1;
    AcGePoint2dArray m_polygonPoints2;
    AcGeIntArray m_polygonIndexes;
    AcDbObjectId m_extendedDataId;
    AcGeIntArray m_profileIndexes;
    AcDbObjectId m_legacyId;
    // The records of the grips handed out (not filed, not copied).
    mutable AcArray<SectionGripData*> m_gripRecords;
    static int m_eThinningMoveMode;
    static const VdDbGeologySection* m_pStaticSection;
};
