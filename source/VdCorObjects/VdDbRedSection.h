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
// any station of an alignment, for sections between sample lines). It is not yet registered
// by the module and has no filing of its own; its drawing into section views comes with the
// rest of the section.

#include "VdCorObjectsExport.h"
#include "VdRsAppliedAssembly.h"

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
    VdDbRedSection(const VdDbRedSection&) = delete;
    VdDbRedSection& operator=(const VdDbRedSection&) = delete;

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
    // Drops every target, then addTargets.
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

    // --- Graphics markers of the last drawing ---
    // 1 and a copy of the marker's record when the last drawing handed it out, else 0.
    int getMarkerData(int marker, GsMarkerData& data) const;
    // The subassembly of the marker's element; null for an unknown marker.
    AcDbObjectId idSubassemblyByMarkerIndex(int marker) const;

protected:
    // One drawing pass of every element through the code style set, each under a marker of
    // its own numbered from the counter + 2 (the counter is left at the last): while dragging
    // links then points in their simple forms, otherwise shapes, links, points.
    void drawAll(VdDbCorridorCodeStyleSet* styles, AcGiWorldDraw* context, VdDbSectionView* view, int dragging);
    // Deletes every target.
    void removeAllTargets();

    // Erasing is refused with status 1 unless the sections module's or the objects module's
    // erase switch is on; unerasing always goes. After the base, the sample line's link
    // follows: cleared on erase, set back on unerase.
    Acad::ErrorStatus subErase(Adesk::Boolean erasing) override;

private:
    friend struct VdDbRedSectionTestAccess;

    // Deletes and removes every target the test holds for.
    template <class Test> void removeTargetsWhere(Test test);

    // The station's origin and plane; false without a design elevation (origin z 1e20).
    bool placeAt(const VdDbAlignment& alignment, double station);
    // placeAt on the alignment; false (the caller stops) when it does not open, or, after the
    // elements are cleared and the event sink told, when there is no design elevation.
    bool placeOnAlignment(const AcDbObjectId& alignmentId, double station);

    AcDbObjectId m_assemblyId;
    AcDbObjectId m_sampleLineId;
    AcDbObjectId m_profileId;
    AcDbObjectId m_corridorStyleSet;
    AcArray<VdRsTarget*> m_targets; // owned
    VdRsAppliedAssembly m_appliedAssembly;
    AcGePoint3d m_origin{0.0, 0.0, 0.0};
    AcGeVector3d m_planeNormal{0.0, 0.0, 0.0};
    AcGePoint2d m_insertionPoint{0.0, 0.0};
    std::map<int, GsMarkerData> m_markers; // of the last drawing; not filed
    int m_markerCounter = 0;
};
