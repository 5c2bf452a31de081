// The applied subassembly: construction, copying, clearing, and its points, links, shapes and
// code overrides.

#include "VdRsAppliedSubassembly.h"

#include "VdRsCorridorElement.h"
#include "VdRsCorridorLink.h"
#include "VdRsCorridorPoint.h"
#include "VdRsCorridorShape.h"

namespace vdRsAppliedSubassembly
{
// The codes an element takes: the override of its number when there is one.
const AcArray<CString>& overrideOr(const VdRsCodesMap& overrides, int number, const AcArray<CString>& codes)
{
    // PLookup answers with a pointer into the map, so an override is returned by reference without
    // a copy. An override holding an empty array still counts as one and hides the passed codes.
    // The reference lasts only while the map entry or the caller's array does, so callers copy it
    // at once.
    const VdRsCodesMap::CPair* pair = overrides.PLookup(number);
    return pair != nullptr ? pair->value : codes;
}

// Deletes the elements of one kind and empties the array.
template <class Element>
void deleteElements(AcArray<Element*>& elements)
{
    // The array holds dangling pointers between this loop and removeAll, so nothing may look
    // elements up in between.
    for (Element* element : elements)
        delete element;
    elements.removeAll();
}

// Takes the element at the index (none outside the array) out of the array, deleting it
// when `del` is set.
template <class Element>
void removeElementAt(AcArray<Element*>& elements, int index, int del)
{
    if (index < 0 || index >= elements.length())
        return;
    // The pointer is read before removeAt, because afterwards the slot holds the next element:
    // taking index 1 out of three moves the third into its place. With `del` zero nothing here
    // frees the element, and the caller must still hold a pointer to it.
    Element* element = elements[index];
    elements.removeAt(index);
    if (del != 0)
        delete element;
}
} // namespace vdRsAppliedSubassembly

VdRsAppliedSubassembly::VdRsAppliedSubassembly() = default;

// The record starts without an owner, so the assignment gives every copied element and value a
// null owner too; setOwnerDbObject hands one on later.
VdRsAppliedSubassembly::VdRsAppliedSubassembly(const VdRsAppliedSubassembly& source) : VdRsObject(nullptr)
{
    *this = source;
}

VdRsAppliedSubassembly& VdRsAppliedSubassembly::operator=(const VdRsAppliedSubassembly& source)
{
    // Without this test clearAll would delete the very elements and values about to be copied.
    if (this == &source)
        return *this;
    // This record's own owner is kept; only the contents are replaced. Points are copied before
    // links and shapes, because those find their ends and corners by number among the new points.
    clearAll();
    AcDbObject* owner = ownerDbObject();
    for (const VdRsCorridorPoint* point : source.m_points)
    {
        auto* copy = new VdRsCorridorPoint(*point);
        // The qualified call runs the base class version alone, not an override in the element's
        // class; the applied subassembly is set separately on the next line.
        copy->VdRsObject::setOwnerDbObject(owner);
        copy->setOwnerAppliedSubassembly(this);
        m_points.append(copy);
    }
    for (const VdRsCorridorLink* link : source.m_links)
    {
        // The ends must be this record's points, as the source's may be deleted before the copy.
        // The search is by exact number, without pointByNumber's fallback, so an end with no
        // copied counterpart stays null.
        VdRsCorridorPoint* start =
            link->m_start != nullptr ? findPointAtNum(static_cast<int>(link->m_start->m_number), m_points) : nullptr;
        VdRsCorridorPoint* end =
            link->m_end != nullptr ? findPointAtNum(static_cast<int>(link->m_end->m_number), m_points) : nullptr;
        // A link that lost an end through removePoint or removePoints has a null there and is
        // dropped here.
        if (start == nullptr || end == nullptr)
            continue;
        auto* copy = new VdRsCorridorLink(*link);
        copy->VdRsObject::setOwnerDbObject(owner);
        copy->m_ownerApplied = this;
        copy->m_start = start;
        copy->m_end = end;
        m_links.append(copy);
    }
    for (const VdRsCorridorShape* shape : source.m_shapes)
    {
        AcArray<VdRsCorridorPoint*> corners;
        // One unresolved corner rejects the whole shape: a four-cornered shape with one corner
        // emptied by removePoint is left out, not copied as a triangle.
        bool whole = true;
        for (const VdRsCorridorPoint* corner : shape->m_points)
        {
            VdRsCorridorPoint* mine =
                corner != nullptr ? findPointAtNum(static_cast<int>(corner->m_number), m_points) : nullptr;
            if (mine == nullptr)
            {
                whole = false;
                break;
            }
            corners.append(mine);
        }
        if (!whole)
            continue;
        auto* copy = new VdRsCorridorShape(*shape);
        copy->VdRsObject::setOwnerDbObject(owner);
        copy->m_ownerApplied = this;
        copy->m_points = corners;
        m_shapes.append(copy);
    }
    // clearAll keeps the grip-point values, so they are deleted here before the copies go in.
    deleteValues(m_grip);
    // The target map must be empty on entry, since SetAt over an existing key would lose the value
    // held there. Each entry must hold a value, because it is dereferenced to make the copy.
    const auto copyValues = [owner](VdRsParamValueMap& to, const VdRsParamValueMap& from) {
        POSITION position = from.GetStartPosition();
        while (position != nullptr)
        {
            CString key;
            VdRsParamValue* value = nullptr;
            from.GetNextAssoc(position, key, value);
            auto* copy = new VdRsParamValue(*value);
            copy->setOwnerDbObject(owner);
            to.SetAt(key, copy);
        }
    };
    copyValues(m_changed, source.m_changed);
    copyValues(m_output, source.m_output);
    copyValues(m_grip, source.m_grip);
    copyCodes(m_pointCodes, source.m_pointCodes);
    copyCodes(m_linkCodes, source.m_linkCodes);
    copyCodes(m_shapeCodes, source.m_shapeCodes);
    copyDescriptions(m_targetDescriptions, source.m_targetDescriptions);
    // The base id and the key read from an archive travel together, so a copy of a loaded record
    // whose id is still null can be resolved as the source can.
    m_baseId = source.m_baseId;
    m_hasBaseKey = source.m_hasBaseKey;
    m_baseKey = source.m_baseKey;
    m_updated = source.m_updated;
    return *this;
}

VdRsAppliedSubassembly::~VdRsAppliedSubassembly()
{
    // clearAll leaves the grip-point values alone, so they need their own deletion.
    clearAll();
    deleteValues(m_grip);
}

void VdRsAppliedSubassembly::clearAll()
{
    // Shapes and links go before the points they refer to, so none of them is left holding a
    // deleted point.
    vdRsAppliedSubassembly::deleteElements(m_shapes);
    vdRsAppliedSubassembly::deleteElements(m_links);
    vdRsAppliedSubassembly::deleteElements(m_points);
    deleteValues(m_changed);
    deleteValues(m_output);
    m_pointCodes.RemoveAll();
    m_linkCodes.RemoveAll();
    m_shapeCodes.RemoveAll();
}

void VdRsAppliedSubassembly::setOwnerDbObject(AcDbObject* owner)
{
    // The base class takes the owner first, then every part gets the same one, so that access
    // checks throughout the record go through one object.
    VdRsObject::setOwnerDbObject(owner);
    // Grip-point values too: a value left with a former owner would check access through an
    // object that may be gone.
    for (VdRsParamValueMap* values : {&m_changed, &m_output, &m_grip})
        setValuesOwner(*values, owner);
    for (VdRsCorridorPoint* point : m_points)
        point->setOwnerDbObject(owner);
    for (VdRsCorridorLink* link : m_links)
        link->setOwnerDbObject(owner);
    for (VdRsCorridorShape* shape : m_shapes)
        shape->setOwnerDbObject(owner);
}

void VdRsAppliedSubassembly::deleteValues(VdRsParamValueMap& values)
{
    POSITION position = values.GetStartPosition();
    while (position != nullptr)
    {
        CString key;
        VdRsParamValue* value = nullptr;
        // GetNextAssoc moves the position on before the value is deleted; the entries keep stale
        // pointers until RemoveAll.
        values.GetNextAssoc(position, key, value);
        delete value;
    }
    values.RemoveAll();
}

void VdRsAppliedSubassembly::copyCodes(VdRsCodesMap& to, const VdRsCodesMap& from)
{
    // The target is emptied first, so both arguments must be different maps, or the codes would be
    // lost.
    to.RemoveAll();
    POSITION position = from.GetStartPosition();
    while (position != nullptr)
    {
        int number = 0;
        AcArray<CString> codes;
        from.GetNextAssoc(position, number, codes);
        to.SetAt(number, codes);
    }
}

void VdRsAppliedSubassembly::initElement(VdRsCorridorElement* element, long number, const VdRsCodesMap& overrides,
                                         const AcArray<CString>& codes)
{
    element->VdRsObject::setOwnerDbObject(ownerDbObject());
    element->adoptOwner(this);
    element->m_number = number;
    element->m_codes = vdRsAppliedSubassembly::overrideOr(overrides, static_cast<int>(number), codes);
}

void VdRsAppliedSubassembly::adoptElement(VdRsCorridorElement* element, int setOwner, const VdRsCodesMap& overrides)
{
    // The owner object is set even when `setOwner` is zero; that flag governs only the link back
    // to this record.
    element->setOwnerDbObject(ownerDbObject());
    if (setOwner != 0)
        element->adoptOwner(this);
    // The element must already carry its number, as the override is looked up by it. Unlike in
    // initElement, an element without an override keeps the codes it came with.
    if (const VdRsCodesMap::CPair* pair = overrides.PLookup(static_cast<int>(element->m_number)))
        element->m_codes = pair->value;
}

int VdRsAppliedSubassembly::codesOf(const VdRsCodesMap& overrides, int number, const VdRsCorridorElement* element,
                                    AcArray<CString>& codes)
{
    // The override wins even over an existing element, and an empty one still answers 1. When the
    // result is 0, `codes` is left as the caller passed it.
    if (overrides.Lookup(number, codes))
        return 1;
    if (element == nullptr)
        return 0;
    codes = element->m_codes;
    return 1;
}

void VdRsAppliedSubassembly::setValuesOwner(VdRsParamValueMap& values, AcDbObject* owner)
{
    POSITION position = values.GetStartPosition();
    while (position != nullptr)
    {
        CString key;
        VdRsParamValue* value = nullptr;
        values.GetNextAssoc(position, key, value);
        value->setOwnerDbObject(owner);
    }
}

void VdRsAppliedSubassembly::copyDescriptions(CMapStringToString& to, const CMapStringToString& from)
{
    to.RemoveAll();
    POSITION position = from.GetStartPosition();
    while (position != nullptr)
    {
        CString target;
        CString description;
        from.GetNextAssoc(position, target, description);
        to.SetAt(target, description);
    }
}

const AcArray<VdRsCorridorPoint*>& VdRsAppliedSubassembly::points() const
{
    assertReadEnabled();
    return m_points;
}

const AcArray<VdRsCorridorLink*>& VdRsAppliedSubassembly::links() const
{
    assertReadEnabled();
    return m_links;
}

const AcArray<VdRsCorridorShape*>& VdRsAppliedSubassembly::shapes() const
{
    assertReadEnabled();
    return m_shapes;
}

VdRsCorridorPoint* VdRsAppliedSubassembly::findPointAtNum(int number, const AcArray<VdRsCorridorPoint*>& points)
{
    // Numbers need not be unique: with duplicates the earliest in the array answers.
    for (VdRsCorridorPoint* point : points)
    {
        if (point->m_number == number)
            return point;
    }
    return nullptr;
}

VdRsCorridorPoint* VdRsAppliedSubassembly::pointByNumber(int number)
{
    assertReadEnabled();
    // While a drawing record is being read, the index answers instead of the scans below.
    if (m_pointIndex != nullptr)
        return indexedPoint(number);
    if (VdRsCorridorPoint* point = findPointAtNum(number, m_points))
        return point;
    // The fallback serves real numbers only: a negative number (a missing end is filed as -1)
    // names no point.
    if (number < 0)
        return nullptr;
    // Walking backwards finds the last such point. With points 1, 2 and 10000, asking for 7 gives
    // point 10000, while asking for -1 gives null.
    for (int i = m_points.length() - 1; i >= 0; --i)
    {
        if (m_points[i]->m_number == kFallbackPointNumber)
            return m_points[i];
    }
    return nullptr;
}

const VdRsCorridorPoint* VdRsAppliedSubassembly::pointByNumber(int number) const
{
    // The cast lets both forms share one lookup, which changes no member.
    return const_cast<VdRsAppliedSubassembly*>(this)->pointByNumber(number);
}

VdRsCorridorPoint* VdRsAppliedSubassembly::pointByOffsetElevation(double offset, double elevation)
{
    assertReadEnabled();
    for (VdRsCorridorPoint* point : m_points)
    {
        // The comparison has no tolerance: a point stored at offset 0.1 + 0.2 is not found by 0.3.
        if (point->m_offset == offset && point->m_elevation == elevation)
            return point;
    }
    return nullptr;
}

VdRsCorridorLink* VdRsAppliedSubassembly::linkByNumber(int number)
{
    assertReadEnabled();
    // Links have no fallback number, so an unmatched number gives null.
    for (VdRsCorridorLink* link : m_links)
    {
        if (link->m_number == number)
            return link;
    }
    return nullptr;
}

const VdRsCorridorLink* VdRsAppliedSubassembly::linkByNumber(int number) const
{
    return const_cast<VdRsAppliedSubassembly*>(this)->linkByNumber(number);
}

VdRsCorridorPoint* VdRsAppliedSubassembly::addPoint(double offset, double elevation, int number,
                                                    const AcArray<CString>& codes)
{
    assertWriteEnabled();
    auto* point = new VdRsCorridorPoint();
    initElement(point, number, m_pointCodes, codes);
    point->m_offset = offset;
    point->m_elevation = elevation;
    // A number already in use is not refused; the new point is appended, but lookups by number go
    // on finding the earlier one.
    m_points.append(point);
    return point;
}

void VdRsAppliedSubassembly::addPoint(VdRsCorridorPoint* point, int setOwner)
{
    assertWriteEnabled();
    adoptElement(point, setOwner, m_pointCodes);
    // From here the record deletes the point, so it must come from new and belong to no other
    // record.
    m_points.append(point);
}

void VdRsAppliedSubassembly::removePoint(int index, int del)
{
    assertWriteEnabled();
    if (index < 0 || index >= m_points.length())
        return;
    VdRsCorridorPoint* point = m_points[index];
    // No link or shape may keep a point that is no longer this record's.
    for (VdRsCorridorLink* link : m_links)
    {
        if (link->m_start == point)
            link->m_start = nullptr;
        if (link->m_end == point)
            link->m_end = nullptr;
    }
    for (VdRsCorridorShape* shape : m_shapes)
    {
        for (VdRsCorridorPoint*& corner : shape->m_points)
        {
            if (corner == point)
                corner = nullptr;
        }
    }
    vdRsAppliedSubassembly::removeElementAt(m_points, index, del);
}

void VdRsAppliedSubassembly::removePoints()
{
    assertWriteEnabled();
    for (VdRsCorridorLink* link : m_links)
    {
        link->m_start = nullptr;
        link->m_end = nullptr;
    }
    // setAll keeps the length, so each shape retains its corner count with every corner empty.
    // This has to happen before the points are deleted.
    for (VdRsCorridorShape* shape : m_shapes)
        shape->m_points.setAll(nullptr);
    vdRsAppliedSubassembly::deleteElements(m_points);
}

int VdRsAppliedSubassembly::addLink(int startNumber, int endNumber, int number, const AcArray<CString>& codes)
{
    assertWriteEnabled();
    // With points 1, 2 and 10000, a link from 1 to 7 ends at point 10000; without a point 10000 it
    // is refused.
    VdRsCorridorPoint* start = pointByNumber(startNumber);
    VdRsCorridorPoint* end = pointByNumber(endNumber);
    if (start == nullptr || end == nullptr)
        return 0;
    auto* link = new VdRsCorridorLink();
    initElement(link, number, m_linkCodes, codes);
    link->m_start = start;
    link->m_end = end;
    m_links.append(link);
    return 1;
}

void VdRsAppliedSubassembly::addLink(VdRsCorridorLink* link, int setOwner)
{
    assertWriteEnabled();
    adoptElement(link, setOwner, m_linkCodes);
    // The link's ends are taken as they are, with no check that they are points of this record.
    m_links.append(link);
}

void VdRsAppliedSubassembly::removeLink(int index, int del)
{
    assertWriteEnabled();
    vdRsAppliedSubassembly::removeElementAt(m_links, index, del);
}

void VdRsAppliedSubassembly::removeLinks()
{
    assertWriteEnabled();
    vdRsAppliedSubassembly::deleteElements(m_links);
}

int VdRsAppliedSubassembly::addShape(const AcArray<int>& pointNumbers, const AcArray<CString>& codes)
{
    assertWriteEnabled();
    AcArray<VdRsCorridorPoint*> corners;
    for (const int number : pointNumbers)
    {
        // Numbers that resolve to no point are skipped. If 9 does not resolve, 1, 2, 3, 9 gives a
        // shape with three corners, while 1, 2, 9 gives none.
        if (VdRsCorridorPoint* point = pointByNumber(number))
            corners.append(point);
    }
    if (corners.length() < 3)
        return 0;
    auto* shape = new VdRsCorridorShape();
    // The length is taken before the append, so the first shape is number 0, and an override meant
    // for it must be stored under 0.
    initElement(shape, m_shapes.length(), m_shapeCodes, codes);
    shape->m_points = corners;
    m_shapes.append(shape);
    return 1;
}

void VdRsAppliedSubassembly::addShape(VdRsCorridorShape* shape, int setOwner)
{
    assertWriteEnabled();
    adoptElement(shape, setOwner, m_shapeCodes);
    m_shapes.append(shape);
}

void VdRsAppliedSubassembly::removeShape(int index, int del)
{
    assertWriteEnabled();
    vdRsAppliedSubassembly::removeElementAt(m_shapes, index, del);
}

void VdRsAppliedSubassembly::removeShapes()
{
    assertWriteEnabled();
    vdRsAppliedSubassembly::deleteElements(m_shapes);
}

void VdRsAppliedSubassembly::setPointCodes(int number, const AcArray<CString>& codes)
{
    assertWriteEnabled();
    m_pointCodes.SetAt(number, codes);
    if (VdRsCorridorPoint* point = pointByNumber(number))
        point->m_codes = codes;
}

void VdRsAppliedSubassembly::setLinkCodes(int number, const AcArray<CString>& codes)
{
    assertWriteEnabled();
    m_linkCodes.SetAt(number, codes);
    if (VdRsCorridorLink* link = linkByNumber(number))
        link->m_codes = codes;
}

void VdRsAppliedSubassembly::setShapeCodes(int number, const AcArray<CString>& codes)
{
    assertWriteEnabled();
    m_shapeCodes.SetAt(number, codes);
    // Only the first shape with the number takes the codes at once.
    for (VdRsCorridorShape* shape : m_shapes)
    {
        if (shape->m_number == number)
        {
            shape->m_codes = codes;
            break;
        }
    }
}

int VdRsAppliedSubassembly::getPointCodes(int number, AcArray<CString>& codes) const
{
    assertReadEnabled();
    return codesOf(m_pointCodes, number, pointByNumber(number), codes);
}

int VdRsAppliedSubassembly::getLinkCodes(int number, AcArray<CString>& codes) const
{
    assertReadEnabled();
    return codesOf(m_linkCodes, number, linkByNumber(number), codes);
}

int VdRsAppliedSubassembly::getShapeCodes(int number, AcArray<CString>& codes) const
{
    assertReadEnabled();
    // Stays null when no shape has the number; codesOf can then still answer from the override
    // alone.
    const VdRsCorridorShape* numbered = nullptr;
    for (const VdRsCorridorShape* shape : m_shapes)
    {
        if (shape->m_number == number)
        {
            numbered = shape;
            break;
        }
    }
    return codesOf(m_shapeCodes, number, numbered, codes);
}

void VdRsAppliedSubassembly::setCodesChangedFromAppliedSubassembly(const VdRsAppliedSubassembly* source)
{
    assertWriteEnabled();
    // Copying from itself must be stopped here, because copyCodes empties its target before
    // reading the source.
    if (source == nullptr || source == this)
        return;
    copyCodes(m_pointCodes, source->m_pointCodes);
    copyCodes(m_linkCodes, source->m_linkCodes);
    copyCodes(m_shapeCodes, source->m_shapeCodes);
}

bool VdRsAppliedSubassembly::isUpdated() const
{
    // The flag is read and set without an access check, unlike the elements and codes, so the
    // owner's open state does not matter.
    return m_updated;
}

void VdRsAppliedSubassembly::setUpdated(bool updated)
{
    m_updated = updated;
}
