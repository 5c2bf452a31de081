#pragma once
// A corridor surface description: which intervals of a corridor make up one corridor surface
// and how its outline and lines are taken. It lives by value in the corridor data of an
// alignment, which is its owner object (read and write checks go there) and whose alignment
// names the surface.
//
// The record: name (unique among the corridor data's surface descriptions), free text, style,
// the selected codes of the points and links that make up the surface, the covered intervals
// (by interval number, in station order, each with its implicit-stations flag), the boundary,
// side and link-priority settings, the different-type-links switch and two flags kept for the
// calling module (draw breaklines, auto update).
//
// Filing: version 1 (UInt32); name, description (strings); the interval numbers and then the
// implicit-station flags, each list a count (UInt32) and its values (UInt32); the codes, a count
// (UInt32) and per code its text (string), two flags (Boolean) and code type (Int32); draw
// breaklines (Boolean), style (hard pointer), auto update (Boolean), boundary, direction and
// link priority (Int32), use different type links (Boolean). A code's fifth member is not
// filed. A newer version answers 301; a count the filer cannot hold, or a flag list of another
// length than the number list, refuses the record; a refused or cut read leaves the record as
// it was.

#include "VdCorObjectsExport.h"

#include "VdCrSelectedCode.h"
#include "VdCrCoveredIntervalList.h"
#include "VdRsObject.h"

#include "db/AcDbObjectId.h"
#include "ge/AcArray.h"
#include "ge/AcGePoint3d.h"
#include "mfc/CString.h"
#include "rx/AcadErrorStatus.h"
#include "rx/AdeskTypes.h"

#include <unordered_map>

class AcDbDwgFiler;
class VdDbCorridorData;
class VdRsCorridorLink;
class VdRsCorridorPoint;

class VD_COROBJECTS_API VdRsCorridorSurfaceDescription : public VdRsObject, public VdCrCoveredIntervalList
{
public:
    static constexpr Adesk::UInt32 kCurrentVersionNumber = 1;

    enum BoundaryType : int
    {
        kBoundaryOutermost = 0, // the outermost points of every section
        kBoundaryByCodes = 1    // the outermost points carrying a selected code
    };
    enum DirectionType : int
    {
        kDirectionBoth = 0,
        kDirectionLeft = 1, // negative offsets only
        kDirectionRight = 2 // offsets of 0 or more only
    };
    enum LinkPriority : int
    {
        kPriorityUpper = 0, // of overlapping links the upper one wins
        kPriorityLower = 1
    };

    // The corridor data is both the owner object and the corridor the name is unique in.
    explicit VdRsCorridorSurfaceDescription(VdDbCorridorData* data = nullptr);
    // No owner, then every field, the corridor data pointer included.
    VdRsCorridorSurfaceDescription(const VdRsCorridorSurfaceDescription& source);
    VdRsCorridorSurfaceDescription& operator=(const VdRsCorridorSurfaceDescription& source);
    ~VdRsCorridorSurfaceDescription() override;

    // A corridor data owner (of that class or derived) becomes the corridor data as well.
    void setOwnerDbObject(AcDbObject* owner) override;
    // No check.
    VdDbCorridorData* corridorData() const { return m_corridorData; }

    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const;
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer);

    CString name() const;
    // The same name again changes nothing; with a corridor data, a name any of its surface
    // descriptions has (this one included) becomes the given text + " (k)", k = 1, 2, ...
    void setName(const CString& name);
    // Stores the name as given.
    void setNameNoCheck(const CString& name);
    CString description() const;
    void setDescription(const CString& description);
    AcDbObjectId styleId() const;
    void setStyleId(const AcDbObjectId& id);
    int drawBreaklines() const;
    void setDrawBreaklines(int draw);
    BoundaryType boundaryType() const;
    void setBoundaryType(BoundaryType type);
    DirectionType directionType() const;
    void setDirectionType(DirectionType type);
    LinkPriority priorityLink() const;
    void setPriorityLink(LinkPriority priority);
    int autoUpdate() const;
    void setAutoUpdate(int update);
    int useDifferentTypeLinks() const;
    void setUseDifferentTypeLinks(int use);

    // --- Selected codes ---
    int numCodes() const;
    // A valid position expected.
    const VdCrSelectedCode& getCodeAt(int index) const;
    // Empties the array, then appends every code in order.
    void getCodes(AcArray<VdCrSelectedCode>& codes) const;
    // Overwrites the code whole (all five members); a position outside the list changes
    // nothing, as it does for removeCodeAt.
    void setCodeAt(int index, const VdCrSelectedCode& code);
    void appendCode(const VdCrSelectedCode& code);
    void appendCode(const AcArray<VdCrSelectedCode>& codes);
    void removeCodeAt(int index);
    void removeAllCodes();

    // --- Covered intervals: the calls of VdCrCoveredIntervalList ---

    // --- Characteristic lines (VdRsCorridorSurfaceDescriptionLines.cpp) ---
    // The 3-D lines through the coded points and the two ends of the coded links of the covered
    // intervals' design sections and of imaginary sections at their implicit stations, in
    // drawing coordinates. With fewer than two design sections the result is left as it was;
    // otherwise it is emptied first (the arrays it held are not deleted). Every line is a new
    // array the caller deletes. Reads the corridor data only: it may be open for read.
    void createCharacteristicLines(AcArray<AcArray<AcGePoint3d>*>& lines) const;

    // --- Lines by link codes and the outline (VdRsCorridorSurfaceDescriptionWalk.cpp) ---
    // Appends one line per section visited (design sections and imaginary sections): the coded
    // links' ends across the section, in offset order. Every line is a new array the caller
    // deletes; lines already in the result stay.
    void createLinesByLinkCodes(AcArray<AcArray<AcGePoint3d>*>& lines) const;
    // The two side outlines of the covered stretch: per section the point of greatest offset
    // (first list) and of least offset (second list), then points at the implicit stations.
    // With addEnds the covered stretch's start and end stations are visited too.
    void getCorridorContour(AcArray<AcGePoint3d>& greatestOffsets, AcArray<AcGePoint3d>& leastOffsets,
                            int addEnds) const;

protected:
    // Whether the station lies within (ends included) a covered interval, still held by the
    // corridor data, whose sections are interpolated; false without a corridor data. Reads the
    // corridor data only: it may be open for read.
    bool isInterpolated(double station) const;

    // --- Characteristic lines: helpers (VdRsCorridorSurfaceDescriptionLines.cpp) ---
    // The lines of one section's selected elements by their position in its selected list
    // (the lines belong to the result, not to the map).
    using LineMap = std::unordered_map<int, AcArray<AcGePoint3d>*>;

    // The position among the previous section's points (links) of the one of the same
    // subassembly name, kind and element number, or -1; a link also keeps to its "side".
    static int getPointIndexForCharacteristicLines(const VdRsCorridorPoint* point,
                                                   const AcArray<VdRsCorridorPoint*>& previous);
    static int getLinkIndexForCharacteristicLines(const VdRsCorridorLink* link,
                                                  const AcArray<VdRsCorridorLink*>& previous);
    // The positions (each once, in order) of the previous points (links) that carry one of the
    // selected codes the element carries; for links a different "side" rules a match out.
    static void getPointIndexForCharacteristicLines(const AcArray<CString>& pointCodes, const VdRsCorridorPoint* point,
                                                    const AcArray<VdRsCorridorPoint*>& previous,
                                                    AcArray<int>& candidates);
    static void getLinkIndexForCharacteristicLines(const AcArray<CString>& linkCodes, const VdRsCorridorLink* link,
                                                   const AcArray<VdRsCorridorLink*>& previous,
                                                   AcArray<int>& candidates);
    // 0, with that line in `made`, when a line of the current maps already steps from the
    // line's last point to the point; 1 otherwise (an empty line is always unique).
    static int isSampleLineUnique(const LineMap& starts, const LineMap& ends, const LineMap& points,
                                  const AcArray<AcGePoint3d>* line, const AcGePoint3d& point,
                                  AcArray<AcGePoint3d>*& made);
    // 1, with that line in `made`, when the line's last two points are the last two of a current
    // start line of more than two points or of a current end line of more than one: the line
    // has been continued by another element already, so the element starts a line of its own.
    static int startNewSampleLine(const LineMap& starts, const LineMap& ends, const LineMap& points,
                                  const AcArray<AcGePoint3d>* line, const AcGePoint3d& point,
                                  AcArray<AcGePoint3d>*& made);

    // --- Lines by link codes and the outline: helpers (VdRsCorridorSurfaceDescriptionWalk.cpp) ---
    // What the section walk hands each section it visits.
    class SectionVisitor
    {
    public:
        virtual ~SectionVisitor() = default;
        // A design section handled as itself (open for read) or an imaginary copy, the frame
        // that maps its section coordinates (offset, elevation, station) to the drawing, and
        // the station it stands at.
        virtual void visit(const class VdDbRedSection& section, const class AcGeMatrix3d& frame,
                           double station) = 0;
    };
    // Visits the design sections of the walk's list in order and, before each, imaginary
    // sections at the implicit stations below its station, copied from the design section last
    // handled as itself (from the one at hand once the interval end before it lies behind: the
    // next implicit station and the section at hand both lie beyond it) and computed at their
    // stations; implicit stations beyond the last design section are copied from it. The lists
    // of `walk` are consumed. A design section, or its sample line, that does not open is passed
    // over; so is a section the alignment cannot frame or an imaginary one that cannot be
    // computed at its station. Reads the corridor data only.
    void walkSections(struct VdCrCoveredWalk& walk, SectionVisitor& visitor) const;

private:
    Acad::ErrorStatus readFields(AcDbDwgFiler* filer);
    void checkCoveredRead() const override { assertReadEnabled(); }
    void checkCoveredWrite() override { assertWriteEnabled(); }
    VdDbCorridorData* coveredCorridorData() const override { return m_corridorData; }

    CString m_name;
    CString m_description;
    VdDbCorridorData* m_corridorData = nullptr; // not owned
    AcArray<VdCrSelectedCode> m_codes;
    int m_drawBreaklines = 0;
    AcDbObjectId m_styleId;
    BoundaryType m_boundaryType = kBoundaryOutermost;
    DirectionType m_directionType = kDirectionBoth;
    LinkPriority m_priorityLink = kPriorityUpper;
    int m_autoUpdate = 1;
    int m_useDifferentTypeLinks = 1;
};
