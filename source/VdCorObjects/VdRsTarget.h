#pragma once
// A target ties part of a cross section to other objects of the drawing: an assembly offset or
// a subassembly follows something sideways (offset target), in height (elevation target) or
// daylights against a terrain (surface target). The record names the target, lists the objects
// it follows and, once calculated at one station, holds its result: an offset (metres,
// positive to the right of the direction of travel), a height relative to the section point,
// or the terrain line of the section as (offset, height) points.
//
// The assembly makes two targets per assembly offset, keyed "O" and "E" followed by the
// offset's number, with a null subassembly id; subassembly kinds declare the others. The holder
// of a target list owns its targets and is their owner object.
//
// Evaluation works in the plane of the section: the section point S (the alignment point at
// the station, its z the design elevation) and the vertical plane through S given by its
// normal. The section direction d is that normal turned a quarter turn counter-clockwise about
// Z; a design section passes a normal against the direction of travel, so d points to the
// right. Offsets are signed plan distances from S along d, heights are relative to S's z.
//
// Filing: version 1 (UInt32), name, description, key, type, selection type, subassembly
// (hard pointer), the object ids (count UInt32, hard pointers), the codes (count UInt32,
// strings) and, from version 1, the surface entries (count UInt32, then name and flag
// (UInt32) each). Version 0 drawings kept the surface names of a surface target in its codes:
// reading them gives one cross-section entry per code. A newer version answers 301 and a
// refused read changes nothing; reading leaves the target not calculated and closed.

#include "VdCorObjectsExport.h"
#include "VdTargetSurface.h"

#include "VdRsObject.h"

#include "db/AcDbObjectId.h"
#include "ge/AcArray.h"
#include "ge/AcGeArrays.h"
#include "ge/AcGePolyline2d.h"
#include "mfc/CString.h"
#include "rx/AcadErrorStatus.h"

#include <memory>
#include <vector>

class AcDbCurve;
class AcDbDwgFiler;
class AcDbObject;
class AcGePlane;
class AcGePoint2d;
class AcGePoint3d;
class AcGeVector2d;
class VdDbAlignment;
class VdDbProfile;
class VdDbSampleLine;
class VdRsAlignmentPlan;

class VD_COROBJECTS_API VdRsTarget : public VdRsObject
{
public:
    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 1
    };

    // What the target computes.
    enum TargetType : int
    {
        kTargetNone = -1,               // nothing is calculated
        kTargetOffset = 0,              // a subassembly's offset
        kTargetElevation = 1,           // a subassembly's height
        kTargetSurface = 2,             // a terrain line
        kTargetAssemblyOffset = 3,      // an assembly offset's offset, key "O" + number
        kTargetAssemblyElevation = 4    // an assembly offset's height, key "E" + number
    };

    // Which candidate wins when the objects give several; a later candidate replaces the
    // result only when it is strictly better. Offset targets know 0 to 3 (the first candidate
    // stays for the others), elevation targets 0, 1, 4 and 5.
    enum TargetSelectionType : int
    {
        kSelectNearest = 0,     // smallest absolute offset or height
        kSelectFarthest = 1,    // largest absolute offset or height
        kSelectLeftmost = 2,    // smallest offset
        kSelectRightmost = 3,   // largest offset
        kSelectLowest = 4,      // lowest height
        kSelectHighest = 5      // highest height
    };

    // No name, description or key, type kTargetNone, selection 0, no objects, not calculated.
    VdRsTarget();
    VdRsTarget(const CString& name, const CString& description, TargetType type, const CString& key);
    // Owner object and every field but the open objects: the copy holds none open.
    VdRsTarget(const VdRsTarget& source);
    // Closes what this target holds open first.
    VdRsTarget& operator=(const VdRsTarget& source);
    // Closes the open objects.
    ~VdRsTarget() override;
    // As operator= but keeps this target's owner object.
    void copyFrom(const VdRsTarget& source);

    void set(const CString& name, const CString& description, TargetType type);
    CString name() const;
    void setName(const CString& name);
    CString description() const;
    void setDescription(const CString& description);
    CString key() const;
    // No write check: holders key targets they are still building.
    void setKey(const CString& key);
    TargetType type() const;
    void setType(TargetType type);
    TargetSelectionType selectionType() const;
    void setSelectionType(TargetSelectionType type);
    // The subassembly whose kind declared the target; null for an assembly offset's.
    AcDbObjectId subassemblyId() const;
    void setSubassemblyId(const AcDbObjectId& id);
    // The key without its first character as a number ("O3" gives 3); -1 when that is no
    // number.
    int offsetNumber() const;

    // --- The objects followed, without duplicates ---
    // The index of the id: the one it already has, or the new last one.
    int addObjectId(const AcDbObjectId& id);
    int objectIdCount() const;
    // The null id for an index outside the list.
    AcDbObjectId objectIdAt(int index) const;
    // Removes the first equal id.
    void removeObjectId(const AcDbObjectId& id);
    // An index outside the list is ignored.
    void removeObjectIdAt(int index);
    void setObjectIdArray(const AcDbObjectIdArray& ids);
    void getObjectIdArray(AcDbObjectIdArray& ids) const;
    // The number of object ids, as objectIdCount.
    int openObjectsCount() const;
    // The sample line of the section being calculated; no write check, not filed.
    void setSampleLineId(const AcDbObjectId& id);

    // --- Codes and surface entries ---
    void setSurfaceNamesArray(const AcArray<VdTargetSurface>& surfaces);
    void getSurfaceNamesArray(AcArray<VdTargetSurface>& surfaces) const;
    void addCode(const CString& code);
    void setCodesArray(const AcArray<CString>& codes);
    void getCodesArray(AcArray<CString>& codes) const;
    // Empties the codes and the surface entries.
    void removeAllCodes();

    // --- Calculation ---
    // Closes what is held open, then opens every listed object for read (those that do not
    // open are skipped) and the sample line last, when set. 0 when nothing opened.
    int open();
    void close();
    // The result at the section point in the section plane (see above); opens the objects for
    // the time of the call when they are not open. Answers the calculated flag.
    int calculate(const AcGePoint3d& point, const AcGePlane& plane);

    int isCalculated() const;
    // When calculated, the value is copied out; both answer the calculated flag and neither
    // looks at the type.
    int getOffset(double& offset) const;
    int getElevation(double& elevation) const;
    // When calculated, the terrain line is copied out; answers the calculated flag.
    int getSurfacePoly(AcGePolyline2d& line) const;
    // Stores the value and marks the target calculated; a surface target is left alone.
    void setCalculatedOffsetElevation(double value);
    // Stores the terrain line and marks the target calculated, whatever the type.
    void setSurfacePoly(const AcGePolyline2d& line);

    // The same codes (case-sensitive, any order, as many) and the same surface entries (any
    // order, as many); nothing else is compared.
    bool isEqualTo(const VdRsTarget& other) const;

    // Appends the stations, on the plan, at which the object's geometry changes: for offset
    // types an alignment's element starts and plan end or a curve's whole parameters, for
    // elevation types a profile's PVI stations (curve start and end where it has a vertical
    // curve) or a 3-D curve's whole parameters. A point that does not project gives -1e20.
    static void getTargetGeometryPoints(TargetType type, const VdRsAlignmentPlan& plan, const AcDbObjectId& id,
                                        AcGeDoubleArray& stations);

    virtual Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const;
    virtual Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer);

    // The fewest filer items of a target's record (version 0's): version, name, description,
    // key, type, selection, subassembly, and the counts of its objects and codes.
    static constexpr int kFewestFilerItems = 9;

    // Reads a target list as its holders file it: a count (UInt32), then each target's record.
    // Each target is given `owner` (none where null) before it reads and is put in `targets`
    // (emptied first). A count whose records cannot fit in what the filer holds is refused: the
    // filer's status becomes eFilerError, which is answered. The first refused target ends the
    // read and its status is answered; the holder takes the list only once its whole record
    // has been read.
    static Acad::ErrorStatus readTargets(AcDbDwgFiler* filer, AcDbObject* owner,
                                         std::vector<std::unique_ptr<VdRsTarget>>& targets);

protected:
    // The steps of calculate over the open objects; each answers 1 when it found a result.
    // The offset starts at -1e20 (none) once there are open objects.
    int getOffset(const AcGePoint2d& point, const AcGePlane& plane, double& offset) const;
    int getElevation(const AcGePoint3d& point, const AcGePlane& plane, double& elevation) const;
    int getSurfacePoly(const AcGePoint3d& point, const AcGePlane& plane, AcGePolyline2d& line) const;
    // Offers a candidate: an offset beyond the working drawing's corridor settings' limit on
    // its side is refused (0 never is); the first accepted one is taken, a later one only when
    // strictly better by the selection type.
    void setOffset(double candidate, double& current) const;
    // The same for heights (no limits), with `found` telling whether a first one was taken.
    void setElevation(double candidate, double& current, bool& found) const;
    // The signed plan distance from the point along the direction to the alignment's crossing
    // nearest to the point; 0 when the alignment does not cross the section line.
    static int getAligOffsetTo(const VdDbAlignment* alignment, const AcGePoint2d& point,
                               const AcGeVector2d& direction, double& offset);
    // The signed plan distances of the curve's crossings with the section line, beyond the
    // point too, in the order found.
    static void getPolyOffsetTo(const AcDbCurve* curve, const AcGePoint2d& point, const AcGeVector2d& direction,
                                AcGeDoubleArray& offsets);
    // The profile's height over the point where its alignment crosses the section line
    // nearest to it; 0 without a crossing or an elevation there.
    static int getAligElevationTo(const VdDbProfile* profile, const AcGePoint3d& point,
                                  const AcGeVector2d& direction, double& elevation);
    // The heights over the point where the curve crosses the section plane, wherever across.
    static void getPolyElevationTo(const AcDbCurve* curve, const AcGePoint3d& point, const AcGeVector2d& direction,
                                   AcGeDoubleArray& elevations);

private:
    // The networks module's line entity, known by its registered class name (the module is
    // not linked).
    static bool isNetLine(const AcDbObject* object);
    // The objects an elevation target follows across the section: 3-D polylines, the
    // constrained polyline, the 3-D polyline entity and its boundaries, and network lines.
    static bool isElevationCurve(const AcDbObject* object);
    void copyFields(const VdRsTarget& source);
    // (offset, height) points of the sample line's first surface entry that gives two or more.
    int surfaceEntryPoints(const VdDbSampleLine* line, AcGePoint2dArray& points) const;
    // Whether the selection type ranks a candidate strictly before the current result.
    bool isBetterOffset(double candidate, double current) const;
    bool isBetterElevation(double candidate, double current) const;

    CString m_name;
    CString m_description;
    CString m_key;
    TargetType m_type = kTargetNone;
    TargetSelectionType m_selectionType = kSelectNearest;
    AcDbObjectId m_subassemblyId;
    AcArray<AcDbObject*> m_openObjects; // open for read while m_open is 1
    int m_open = 0;
    AcDbObjectIdArray m_objectIds;
    AcDbObjectId m_sampleLineId;
    AcArray<CString> m_codes;
    AcArray<VdTargetSurface> m_surfaces;
    int m_calculated = 0;
    // Not calculated yet: the undefined value.
    double m_value = -1e20;
    AcGePolyline2d m_surfaceLine;
};
