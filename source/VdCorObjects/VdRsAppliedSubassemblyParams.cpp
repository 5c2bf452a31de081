// The applied subassembly: its parameter values with their fallbacks to the base
// subassembly, the side, the base subassembly, the target descriptions and the two geometric
// queries.

#include "VdRsAppliedSubassembly.h"

#include "VdCrParam.h"
#include "VdCrSubassembly.h"
#include "VdDbSubassembly.h"
#include "VdRsCorridorLink.h"
#include "VdRsCorridorPoint.h"

#include "vdcrParamValueMap.h"

#include "db/AcDbObject.h"
#include "ge/AcGeContext.h"
#include "rx/AcRxClass.h"
#include "rx/AcRxDictionary.h"
#include "rx/acrxRegistry.h"

#include <cmath>
#include <unordered_set>

namespace vdRsAppliedSubassemblyParams
{
// Whether the object is a design section: of the class registered as "VdDbRedSection" or one
// derived from it. While no such class is registered, nothing is.
bool isDesignSection(const AcDbObject* object)
{
    // The class dictionary pointer is tested as well as the object, because the lookup below goes
    // through it.
    if (object == nullptr || acrxClassDictionary == nullptr)
        return false;
    // The class is found by its registered name on each call, so the answer can change once the
    // class is registered. A missing entry gives a null class, which the return below turns into
    // false.
    const AcRxClass* designSection = AcRxClass::cast(acrxClassDictionary->at(ACRX_T("VdDbRedSection")));
    return designSection != nullptr && object->isKindOf(designSection);
}

// Stores the value itself, or with `copy` set a copy of it owned by `owner`; a null value is
// passed over.
void addValue(VdRsParamValueMap& values, VdRsParamValue* value, int copy, AcDbObject* owner)
{
    if (value == nullptr)
        return;
    if (copy != 0)
    {
        auto* stored = new VdRsParamValue(*value);
        stored->setOwnerDbObject(owner);
        vdcrStoreValue(values, stored);
        return;
    }
    // Without a copy the caller's own pointer goes into the map. The record then deletes it with
    // its other values, so the caller must not, and its owner object is left as it came.
    vdcrStoreValue(values, value);
}

// Enters the values (pointers, still owned by the record) into the map.
void listValues(const VdRsParamValueMap& from, VdRsParamValueMap& to, int clear, int onlyRedefined)
{
    // This drops the entries only, not the values they point to. With `clear` at 0 the listing is
    // merged into what the map holds, and an entry with the same key is replaced.
    if (clear != 0)
        to.RemoveAll();
    POSITION position = from.GetStartPosition();
    while (position != nullptr)
    {
        CString key;
        VdRsParamValue* value = nullptr;
        from.GetNextAssoc(position, key, value);
        if (onlyRedefined != 0 && value->isRedifined() == 0)
            continue;
        to.SetAt(key, value);
    }
}

// 1 for a true "side", -1 for a false one.
int sideOf(const VdRsParamValue& side)
{
    // Only exactly 1 counts as true: 0 gives -1, and so would 2.
    return side.valueBoolean() == 1 ? 1 : -1;
}
} // namespace vdRsAppliedSubassemblyParams

// The pointer handed out still belongs to the record. It is good only until the value is removed
// or replaced, since removeParamChanged deletes the object behind it.
VdRsParamValue* VdRsAppliedSubassembly::changedParamByKey(const CString& key) const
{
    assertReadEnabled();
    VdRsParamValue* value = nullptr;
    return m_changed.Lookup(key, value) ? value : nullptr;
}

// The record's own changed value wins. The base subassembly's input parameter is asked only when
// `fallback` is set and the owner is a design section. `value` receives a copy, and is written
// only when 1 is returned.
int VdRsAppliedSubassembly::getChangedParamByKey(const CString& key, VdRsParamValue& value, int fallback) const
{
    assertReadEnabled();
    if (const VdRsParamValue* changed = changedParamByKey(key))
    {
        value = VdRsParamValue(*changed);
        return 1;
    }
    if (fallback == 0 || !vdRsAppliedSubassemblyParams::isDesignSection(ownerDbObject()))
        return 0;
    VdDbSubassembly* subassembly = baseSubassembly(AcDb::kForRead);
    if (subassembly == nullptr)
        return 0;
    VdCrParam param;
    const int found = subassembly->getInputParamByKey(key, param);
    // Closed before the result is tested, so that a key that is not found does not leave the
    // subassembly open.
    subassembly->close();
    if (found == 0)
        return 0;
    value = param.paramValue();
    return 1;
}

// The same search as getChangedParamByKey, with the same fallback. On 0 the caller's number is
// left as it was, so a default set beforehand survives.
int VdRsAppliedSubassembly::getChangedDoubleParamByKey(const CString& key, double& value, int fallback) const
{
    VdRsParamValue found;
    if (getChangedParamByKey(key, found, fallback) == 0)
        return 0;
    value = found.valueDouble();
    return 1;
}

void VdRsAppliedSubassembly::addParamChanged(VdRsParamValue* value, int copy)
{
    assertWriteEnabled();
    vdRsAppliedSubassemblyParams::addValue(m_changed, value, copy, ownerDbObject());
}

void VdRsAppliedSubassembly::removeParamChanged(const CString& key)
{
    assertWriteEnabled();
    VdRsParamValue* held = nullptr;
    if (!m_changed.Lookup(key, held))
        return;
    // The entry goes before the value is deleted, so the map never holds a pointer to a deleted
    // value.
    m_changed.RemoveKey(key);
    delete held;
}

void VdRsAppliedSubassembly::getParamsChanged(VdRsParamValueMap& values, int clear, int onlyRedefined) const
{
    assertReadEnabled();
    vdRsAppliedSubassemblyParams::listValues(m_changed, values, clear, onlyRedefined);
}

// Adds to the changed values and does not clear them first: those whose keys are not in the given
// map stay. With `copy` at 0 the record and the given map share the same objects, and the record
// is the one that deletes them.
void VdRsAppliedSubassembly::setParamsChanged(const VdRsParamValueMap& values, int copy)
{
    assertWriteEnabled();
    POSITION position = values.GetStartPosition();
    while (position != nullptr)
    {
        CString key;
        VdRsParamValue* value = nullptr;
        values.GetNextAssoc(position, key, value);
        if (value == nullptr)
            continue;
        VdRsParamValue* stored = value;
        if (copy != 0)
        {
            stored = new VdRsParamValue(*value);
            stored->setOwnerDbObject(ownerDbObject());
        }
        // Under the entry's key.
        vdcrStoreValueAt(m_changed, key, stored);
    }
}

POSITION VdRsAppliedSubassembly::getStartСhangedParamPosition() const
{
    assertReadEnabled();
    return m_changed.GetStartPosition();
}

// `position` must come from the matching start call and must not be null, which marks an empty map
// or the end of the walk. The value returned still belongs to the record.
void VdRsAppliedSubassembly::getNextСhangedParamAssoc(POSITION& position, CString& key, VdRsParamValue*& value) const
{
    assertReadEnabled();
    m_changed.GetNextAssoc(position, key, value);
}

VdRsParamValue* VdRsAppliedSubassembly::outputParamByKey(const CString& key) const
{
    assertReadEnabled();
    VdRsParamValue* value = nullptr;
    return m_output.Lookup(key, value) ? value : nullptr;
}

// The values are taken over, not copied: each gets this record's owner and is from then on the
// record's to delete. Nothing held before is cleared here, which is the part of setParamsOutput.
void VdRsAppliedSubassembly::addParamsOutput(const VdRsParamValueMap& values)
{
    POSITION position = values.GetStartPosition();
    while (position != nullptr)
    {
        CString key;
        VdRsParamValue* value = nullptr;
        values.GetNextAssoc(position, key, value);
        if (value == nullptr)
            continue;
        value->setOwnerDbObject(ownerDbObject());
        vdcrStoreValueAt(m_output, key, value);
    }
}

void VdRsAppliedSubassembly::setParamsOutput(const VdRsParamValueMap& values)
{
    // Values of the given map that this record holds already survive the clearing.
    std::unordered_set<const VdRsParamValue*> given;
    POSITION walk = values.GetStartPosition();
    while (walk != nullptr)
    {
        CString key;
        VdRsParamValue* value = nullptr;
        values.GetNextAssoc(walk, key, value);
        given.insert(value);
    }
    POSITION position = m_output.GetStartPosition();
    while (position != nullptr)
    {
        CString key;
        VdRsParamValue* held = nullptr;
        m_output.GetNextAssoc(position, key, held);
        // Values are compared by address, not by key. If the record holds A and B and is given B
        // and C, A is deleted, B is kept, and the record ends with B and C.
        if (given.count(held) == 0)
            delete held;
    }
    m_output.RemoveAll();
    addParamsOutput(values);
}

// The base subassembly is asked only while this record holds no grip-point values at all. With a
// single value held under one key, asking for another key gives null, even if the base has it.
VdRsParamValue* VdRsAppliedSubassembly::gripPointParamByKey(const CString& key) const
{
    assertReadEnabled();
    if (!m_grip.IsEmpty())
    {
        VdRsParamValue* value = nullptr;
        return m_grip.Lookup(key, value) ? value : nullptr;
    }
    // The subassembly's own record has nothing to fall back on.
    const AcDbObject* owner = ownerDbObject();
    if (owner == nullptr || owner->objectId() == m_baseId)
        return nullptr;
    VdDbSubassembly* subassembly = baseSubassembly(AcDb::kForRead);
    if (subassembly == nullptr)
        return nullptr;
    const VdRsAppliedSubassembly* own = subassembly->appliedSubassembly();
    // The call is repeated on the base's own record, which may in turn look further. The
    // comparison with `this` keeps a record from calling itself without end. The value found
    // belongs to that other record, so the caller must not delete it.
    VdRsParamValue* value = own != this ? own->gripPointParamByKey(key) : nullptr;
    subassembly->close();
    return value;
}

// The first value added here also ends the fallback in gripPointParamByKey, for every key.
void VdRsAppliedSubassembly::addParamGripPoints(VdRsParamValue* value, int copy)
{
    assertWriteEnabled();
    vdRsAppliedSubassemblyParams::addValue(m_grip, value, copy, ownerDbObject());
}

// Lists only what this record holds, without the fallback of gripPointParamByKey, so the map can
// stay empty where a lookup by key finds a value.
void VdRsAppliedSubassembly::getParamsGripPoints(VdRsParamValueMap& values, int clear, int onlyRedefined) const
{
    assertReadEnabled();
    vdRsAppliedSubassemblyParams::listValues(m_grip, values, clear, onlyRedefined);
}

// The side is sought in three places: this record's changed values, those of the base
// subassembly's own record, and the input parameters of the base's class. The first that has it
// decides between 1 and -1; 0 means that none was found.
int VdRsAppliedSubassembly::direction() const
{
    assertReadEnabled();
    const CString side(L"side");
    if (const VdRsParamValue* changed = changedParamByKey(side))
        return vdRsAppliedSubassemblyParams::sideOf(*changed);
    VdDbSubassembly* subassembly = baseSubassembly(AcDb::kForRead);
    if (subassembly == nullptr)
        return 0;
    int result = 0;
    const VdRsAppliedSubassembly* own = subassembly->appliedSubassembly();
    if (const VdRsParamValue* changed = own != this ? own->changedParamByKey(side) : nullptr)
    {
        result = vdRsAppliedSubassemblyParams::sideOf(*changed);
    }
    else if (const VdCrSubassembly* kind = subassembly->subassemblyBaseClass())
    {
        AcArray<VdCrParam> params;
        kind->GetInputParameters(params, 0);
        for (const VdCrParam& param : params)
        {
            if (param.key().Compare(side) == 0)
            {
                result = vdRsAppliedSubassemblyParams::sideOf(param.paramValue());
                break;
            }
        }
    }
    // The branches above set `result` and do not return, so this one call closes the subassembly
    // on every path.
    subassembly->close();
    return result;
}

AcDbObjectId VdRsAppliedSubassembly::idBaseSubassembly() const
{
    assertReadEnabled();
    return m_baseId;
}

// An id replaces the key kept from an archive, so after this call baseSubassemblyKey answers 0,
// even when the id given is null.
void VdRsAppliedSubassembly::setBaseSubassemblyId(const AcDbObjectId& id)
{
    assertWriteEnabled();
    m_baseId = id;
    m_hasBaseKey = false;
    m_baseKey = 0;
}

// Answers only between loading from an archive and setting the id, when serializeIn has left a key
// and a null id. `key` is untouched when 0 is returned.
int VdRsAppliedSubassembly::baseSubassemblyKey(Adesk::Int32& key) const
{
    assertReadEnabled();
    if (!m_baseId.isNull() || !m_hasBaseKey)
        return 0;
    key = m_baseKey;
    return 1;
}

// The caller must close the object it gets. Null stands for both a null id and an object that
// could not be opened in the given mode.
VdDbSubassembly* VdRsAppliedSubassembly::baseSubassembly(AcDb::OpenMode mode) const
{
    assertReadEnabled();
    if (m_baseId.isNull())
        return nullptr;
    VdDbSubassembly* subassembly = nullptr;
    if (acdbOpenObject(subassembly, m_baseId, mode) != Acad::eOk)
        return nullptr;
    return subassembly;
}

CString VdRsAppliedSubassembly::name() const
{
    assertReadEnabled();
    VdDbSubassembly* subassembly = baseSubassembly(AcDb::kForRead);
    if (subassembly == nullptr)
        return CString();
    // Copied while the subassembly is still open, since it must not be used after the close.
    const CString name = subassembly->name();
    subassembly->close();
    return name;
}

int VdRsAppliedSubassembly::getChangedTargetDescription(const CString& target, CString& description) const
{
    assertReadEnabled();
    return m_targetDescriptions.Lookup(target, description) ? 1 : 0;
}

void VdRsAppliedSubassembly::setChangedTargetDescription(const CString& target, const CString& description)
{
    assertWriteEnabled();
    m_targetDescriptions.SetAt(target, description);
}

void VdRsAppliedSubassembly::removeChangedTargetDescription(const CString& target)
{
    assertWriteEnabled();
    m_targetDescriptions.RemoveKey(target);
}

// Works in the offset and elevation plane. The nearest point is found first, then links may
// displace it, and the codes are looked up by the winner's number. If nothing is found, the type
// stays a point, the codes are empty and the distance is 1e20.
void VdRsAppliedSubassembly::getInformationOfClosestElementTo(const AcGePoint2d& point,
                                                              VdCr::SubassemblyElementType& type, CString& codes,
                                                              double& distance) const
{
    assertReadEnabled();
    distance = 1e20;
    type = VdCr::kElementPoint;
    codes.Empty();
    bool found = false;
    int number = 0;
    for (const VdRsCorridorPoint* corridorPoint : m_points)
    {
        const double d = point.distanceTo(AcGePoint2d(corridorPoint->m_offset, corridorPoint->m_elevation));
        // Strictly less, so of two points equally near the first in the array is kept.
        if (d < distance)
        {
            distance = d;
            number = static_cast<int>(corridorPoint->m_number);
            found = true;
        }
    }
    const double tolerance = AcGeContext::gTol.equalPoint();
    bool linkWon = false;
    for (const VdRsCorridorLink* link : m_links)
    {
        if (link->m_start == nullptr || link->m_end == nullptr)
            continue;
        const AcGePoint2d a(link->m_start->m_offset, link->m_start->m_elevation);
        const AcGePoint2d b(link->m_end->m_offset, link->m_end->m_elevation);
        const AcGeVector2d along = b - a;
        const double length = along.length();
        // A link of no length has no direction, and the divisions by `length` below would fail on
        // it.
        if (length <= tolerance)
            continue;
        // The foot of the perpendicular from the point, as a distance along the link from its
        // start; it must lie on the link within the tolerance.
        const double at = (point - a).dotProduct(along) / length;
        if (at < -tolerance || at > length + tolerance)
            continue;
        const AcGePoint2d foot = a + along * (at / length);
        const double d = point.distanceTo(foot);
        // The first link must be within a quarter of the nearest point's distance; later ones need
        // only be nearer than the winning link. For a link from (0, 0) to (10, 0) with its ends as
        // the only points, (4, 1) is 1 from the link and about 4.12 from the nearer end, so the
        // link wins as 1 is below 1.03. From (3, 1) the limit is about 0.79 and the end point
        // stays.
        if (d < distance && (linkWon || d <= 0.25 * distance))
        {
            distance = d;
            type = VdCr::kElementLink;
            number = static_cast<int>(link->m_number);
            linkWon = true;
            found = true;
        }
    }
    if (!found)
        return;
    AcArray<CString> list;
    if (type == VdCr::kElementLink)
    {
        // Codes kept in the record under the number take precedence over the element's own. An
        // entry with an empty list also counts as found, and gives no codes.
        if (!m_linkCodes.Lookup(number, list))
        {
            if (const VdRsCorridorLink* link = linkByNumber(number))
                list = link->m_codes;
        }
    }
    else if (!m_pointCodes.Lookup(number, list))
    {
        if (const VdRsCorridorPoint* corridorPoint = pointByNumber(number))
            list = corridorPoint->m_codes;
    }
    for (int i = 0; i < list.length(); ++i)
    {
        if (i > 0)
            codes += L", ";
        codes += list[i];
    }
}

// Appends every point to `points` without clearing it. Elevation grows upward, so `bottom` is the
// smaller value and `top` the larger, unlike in a screen rectangle.
RECT VdRsAppliedSubassembly::geomExtents(AcArray<AcGePoint2d>& points) const
{
    assertReadEnabled();
    RECT rect{0, 0, 0, 0};
    bool first = true;
    double left = 0.0;
    double right = 0.0;
    double bottom = 0.0;
    double top = 0.0;
    for (const VdRsCorridorPoint* point : m_points)
    {
        points.append(AcGePoint2d(point->m_offset, point->m_elevation));
        // The bounds start from the first point, not from zero: offsets 5 and 8 give a left of 5,
        // not 0.
        if (first)
        {
            left = right = point->m_offset;
            bottom = top = point->m_elevation;
            first = false;
            continue;
        }
        // fmin and fmax pass over a NaN when the other value is a number, so one bad coordinate
        // does not spoil the bounds.
        left = std::fmin(left, point->m_offset);
        right = std::fmax(right, point->m_offset);
        bottom = std::fmin(bottom, point->m_elevation);
        top = std::fmax(top, point->m_elevation);
    }
    if (first)
        return rect;
    // Truncated toward zero; a coordinate beyond the range of a LONG is held at its end.
    const auto truncated = [](double value) -> LONG {
        constexpr double limit = 2147483647.0;
        // Only a NaN differs from itself. It is caught first because it would fail both range
        // tests and reach the cast, whose result would be undefined.
        if (!(value == value))
            return 0;
        if (value >= limit)
            return 2147483647;
        if (value <= -limit - 1.0)
            return -2147483647 - 1;
        // 2.7 becomes 2 and -2.7 becomes -2, so the rectangle can be up to one unit smaller than
        // the points on a side.
        return static_cast<LONG>(std::trunc(value));
    };
    rect.left = truncated(left);
    rect.right = truncated(right);
    rect.bottom = truncated(bottom);
    rect.top = truncated(top);
    return rect;
}
