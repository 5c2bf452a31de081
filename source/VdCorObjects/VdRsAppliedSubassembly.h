#pragma once
// The result of one subassembly at one place: the section points, links and shapes its kind
// computed there (owned), with what belongs to this one instance and survives recalculation:
// changed input values, output values, grip-point values (each map owning its values), code
// overrides per point, link and shape number, and changed target descriptions per target
// name. A subassembly keeps one as its own result; a design section's applied assembly keeps
// one per subassembly. Reads and writes obey the owner object.
//
// Points, links and shapes are referred to by their numbers wherever they are filed or
// overridden; a point looked up by a number of 0 or more that no point has falls back to the
// last point numbered 10000.
//
// Drawing filing, version 5 (UInt32 counts): version; base subassembly (hard pointer id);
// points, links, shapes (count, then each record); changed values, output values (count, then
// each value's record); point codes (count; per entry Int32 number, Int32 code count, Strings);
// link codes (from version 1); shape codes (from 2); grip-point values (from 3); target
// descriptions (from 4: count; per entry String name, String description). Version 5 reads
// like 4; a newer version answers 301.
//
// Archive filing, version 5 (i32 counts): version; base subassembly key; changed values;
// point, link and shape codes (per entry i32 code count, i32 number, strs); grip-point values;
// target descriptions. No points, links, shapes or output values. An archive carries no object
// ids: the base is written as its key (the low 32 bits of its id's old id) and a loaded
// record holds the key read apart from its null base id until setBaseSubassemblyId.

#include "VdCorObjectsExport.h"

#include "VdCr.h"
#include "VdRsParamValue.h"

#include "VdRsObject.h"

#include "db/AcDb.h"
#include "db/AcDbObjectId.h"
#include "ge/AcArray.h"
#include "ge/AcGePoint2d.h"
#include "mfc/CMap.h"
#include "mfc/CMapStringToString.h"
#include "mfc/CString.h"
#include "rx/AcadErrorStatus.h"
#include "rx/AdeskTypes.h"
#include "win/WinTypes.h"

class AcDbDwgFiler;
class CArchive;
class VdDbSubassembly;
class VdRsCorridorElement;
class VdRsCorridorLink;
class VdRsCorridorPoint;
class VdRsCorridorShape;

// Codes by element number.
using VdRsCodesMap = CMap<int, int, AcArray<CString>, const AcArray<CString>&>;

class VD_COROBJECTS_API VdRsAppliedSubassembly : public VdRsObject
{
public:
    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 5
    };
    // The number of the point that answers for a number no point has.
    static constexpr int kFallbackPointNumber = 10000;

    VdRsAppliedSubassembly();
    // An empty record without owner, then the assignment.
    VdRsAppliedSubassembly(const VdRsAppliedSubassembly& source);
    // A deep copy, owned by this record's owner; links and shapes whose point numbers match
    // no copied point are left out. Assignment to itself does nothing.
    VdRsAppliedSubassembly& operator=(const VdRsAppliedSubassembly& source);
    ~VdRsAppliedSubassembly() override;

    // The owner goes on to every value, point, link and shape.
    void setOwnerDbObject(AcDbObject* owner) override;

    // Stores when the archive is storing, else loads (serializeIn).
    virtual int serialize(CArchive& ar);
    virtual Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const;
    // Whole or not at all: a failed version read answers the filer's status, a newer version
    // 301, a damaged stream the filer's status; a refused read leaves the record as it was.
    virtual Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer);

    // Elements.
    const AcArray<VdRsCorridorPoint*>& points() const;
    const AcArray<VdRsCorridorLink*>& links() const;
    const AcArray<VdRsCorridorShape*>& shapes() const;
    // The first point with the number; else, for a number of 0 or more, the last point
    // numbered 10000; else null.
    VdRsCorridorPoint* pointByNumber(int number);
    const VdRsCorridorPoint* pointByNumber(int number) const;
    // The first point with exactly that offset and elevation, or null.
    VdRsCorridorPoint* pointByOffsetElevation(double offset, double elevation);
    VdRsCorridorLink* linkByNumber(int number);
    const VdRsCorridorLink* linkByNumber(int number) const;

    // A new point with the number's code override, if any, else the codes; appended.
    VdRsCorridorPoint* addPoint(double offset, double elevation, int number, const AcArray<CString>& codes);
    // Takes the point: it gets this record's owner (and this record as its applied
    // subassembly when setOwner is non-zero) and the code override of its number, if any.
    void addPoint(VdRsCorridorPoint* point, int setOwner);
    // Nothing for an index outside the list. The links and shapes that end at the point lose
    // it (their end or corner becomes empty); the point is deleted when del is non-zero.
    void removePoint(int index, int del);
    void removePoints();
    // 1 and a new link between the points of the two numbers (pointByNumber), with the
    // number's code override or the codes; 0 and nothing added when a point is missing.
    int addLink(int startNumber, int endNumber, int number, const AcArray<CString>& codes);
    void addLink(VdRsCorridorLink* link, int setOwner);
    void removeLink(int index, int del);
    void removeLinks();
    // 1 and a new shape through the points of the numbers that resolve, numbered by its place
    // in the list; 0 and nothing added when fewer than three resolve.
    int addShape(const AcArray<int>& pointNumbers, const AcArray<CString>& codes);
    void addShape(VdRsCorridorShape* shape, int setOwner);
    void removeShape(int index, int del);
    void removeShapes();

    // Code overrides: kept per number and given to the element of that number now and to
    // every one added later.
    void setPointCodes(int number, const AcArray<CString>& codes);
    void setLinkCodes(int number, const AcArray<CString>& codes);
    void setShapeCodes(int number, const AcArray<CString>& codes);
    // 1 and the override of the number, else the codes of its element; 0 when neither.
    int getPointCodes(int number, AcArray<CString>& codes) const;
    int getLinkCodes(int number, AcArray<CString>& codes) const;
    int getShapeCodes(int number, AcArray<CString>& codes) const;
    // The three override maps become copies of the source's; elements keep their codes.
    void setCodesChangedFromAppliedSubassembly(const VdRsAppliedSubassembly* source);

    // Parameter values.
    VdRsParamValue* changedParamByKey(const CString& key) const;
    // 1 and a copy (without owner) of the changed value of the key; with fallback, a record
    // of a design section answers for a key it has not changed with its subassembly's value
    // (the subassembly's own changed value or its kind's declared one).
    int getChangedParamByKey(const CString& key, VdRsParamValue& value, int fallback) const;
    int getChangedDoubleParamByKey(const CString& key, double& value, int fallback) const;
    // Stores the value under its own key, deleting a value held there before: a copy owned
    // by this record's owner when copy is non-zero, else the object itself, whose ownership
    // passes to this record (storing the object already held changes nothing).
    void addParamChanged(VdRsParamValue* value, int copy);
    void removeParamChanged(const CString& key);
    // Enters every key and value pointer (still owned by this record) into the map, emptied
    // first when clear is non-zero; with onlyRedefined only redefined values.
    void getParamsChanged(VdRsParamValueMap& values, int clear, int onlyRedefined) const;
    // Stores each entry under the entry's key as addParamChanged does.
    void setParamsChanged(const VdRsParamValueMap& values, int copy);
    // The changed-value map's walk, as the class library's map walks.
    POSITION getStartСhangedParamPosition() const;
    void getNextСhangedParamAssoc(POSITION& position, CString& key, VdRsParamValue*& value) const;
    VdRsParamValue* outputParamByKey(const CString& key) const;
    // Takes the values of the map (they get this record's owner) under the entries' keys.
    void addParamsOutput(const VdRsParamValueMap& values);
    // Deletes every output value first, then as addParamsOutput.
    void setParamsOutput(const VdRsParamValueMap& values);
    // The grip-point value of the key; with no grip-point values at all, a design section's
    // record answers with its subassembly's own.
    VdRsParamValue* gripPointParamByKey(const CString& key) const;
    void addParamGripPoints(VdRsParamValue* value, int copy);
    void getParamsGripPoints(VdRsParamValueMap& values, int clear, int onlyRedefined) const;
    // The side from the boolean parameter "side": 1 (true) or -1 (false), found in this
    // record's changed values, then in its subassembly's, then in its kind's declarations; 0
    // when none knows it.
    int direction() const;

    // The base subassembly.
    AcDbObjectId idBaseSubassembly() const;
    // Also forgets a key read from an archive.
    void setBaseSubassemblyId(const AcDbObjectId& id);
    // 1 and the key read from an archive while the record holds no base id; 0 otherwise.
    int baseSubassemblyKey(Adesk::Int32& key) const;
    // Opened in the mode; null when it cannot be opened or is no subassembly. The caller
    // closes it.
    VdDbSubassembly* baseSubassembly(AcDb::OpenMode mode) const;
    // The base subassembly's name; empty when it cannot be opened for read.
    CString name() const;

    int getChangedTargetDescription(const CString& target, CString& description) const;
    void setChangedTargetDescription(const CString& target, const CString& description);
    void removeChangedTargetDescription(const CString& target);

    // The point or link nearest to a point of the section plane (offset, elevation): a link
    // wins over the nearest point only when the foot of the perpendicular lies on it and it is
    // at most a quarter as far, and over an earlier link when nearer. Distance 1e20, type
    // point and no codes when there are no elements; the codes joined by ", ".
    void getInformationOfClosestElementTo(const AcGePoint2d& point, VdCr::SubassemblyElementType& type,
                                          CString& codes, double& distance) const;
    // Appends every point (offset, elevation); the rectangle of their offsets (left, right)
    // and elevations (bottom, top), each truncated toward zero; all zero without points.
    RECT geomExtents(AcArray<AcGePoint2d>& points) const;

    bool isUpdated() const;
    void setUpdated(bool updated);

protected:
    // Deletes the elements, the changed and output values and empties the code maps; keeps
    // the grip-point values, the target descriptions, the base subassembly and the flag.
    void clearAll();
    // The first point of the array with exactly the number, or null.
    static VdRsCorridorPoint* findPointAtNum(int number, const AcArray<VdRsCorridorPoint*>& points);
    virtual int serializeIn(CArchive& ar);
    virtual int serializeOut(CArchive& ar);

    // The holders and the calculated state read and write the members directly.
    friend class VdRsAppliedAssembly;
    friend class VdCrCalculatedState;
    friend class VdDbSubassembly;

    AcArray<VdRsCorridorPoint*> m_points; // owned
    AcArray<VdRsCorridorLink*> m_links;   // owned
    AcArray<VdRsCorridorShape*> m_shapes; // owned
    AcDbObjectId m_baseId;
    VdRsParamValueMap m_changed; // values owned
    VdRsParamValueMap m_output;  // values owned
    VdRsParamValueMap m_grip;    // values owned
    VdRsCodesMap m_pointCodes;
    VdRsCodesMap m_linkCodes;
    VdRsCodesMap m_shapeCodes;
    CMapStringToString m_targetDescriptions;
    bool m_updated = false;
    // A base subassembly key read from an archive, held while m_baseId is null.
    bool m_hasBaseKey = false;
    Adesk::Int32 m_baseKey = 0;

private:
    // While a drawing record is read into this record: its points by number, so that links
    // and shapes find their points in constant time however many the stream holds.
    struct PointIndex;
    const PointIndex* m_pointIndex = nullptr;
    VdRsCorridorPoint* indexedPoint(int number) const;

    // Takes what a record read whole holds (see dwgInFields and serializeIn).
    void takeElements(VdRsAppliedSubassembly& from);
    static void takeValues(VdRsParamValueMap& to, VdRsParamValueMap& from);
    static void copyCodes(VdRsCodesMap& to, const VdRsCodesMap& from);
    // A new element: the owner object, this record as its applied subassembly, the number
    // and the codes overridden for the number, or else `codes`.
    void initElement(VdRsCorridorElement* element, long number, const VdRsCodesMap& overrides,
                     const AcArray<CString>& codes);
    // An element handed to this record: the owner object, with `setOwner` this record as its
    // applied subassembly, and the codes overridden for its number when there are some.
    void adoptElement(VdRsCorridorElement* element, int setOwner, const VdRsCodesMap& overrides);
    // The codes overridden for the number, or else those of the element; 0 when neither has
    // any.
    static int codesOf(const VdRsCodesMap& overrides, int number, const VdRsCorridorElement* element,
                       AcArray<CString>& codes);
    // Replaces the target descriptions of `to` by those of `from`.
    static void copyDescriptions(CMapStringToString& to, const CMapStringToString& from);
    // Deletes every value of the map and empties it.
    static void deleteValues(VdRsParamValueMap& values);
    // Gives every value of the map the owner object.
    static void setValuesOwner(VdRsParamValueMap& values, AcDbObject* owner);
};
