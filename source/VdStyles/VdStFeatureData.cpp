/*
 * Describes a feature to its users through a list of values, a list of captioned locations and a
 * set of callbacks that answer queries about it. Values and their editor flags lie in two parallel
 * arrays, as do location captions and numbers, so each pair must grow and be cleared together. The
 * object owns its values: copying clones them, and clearing or destruction deletes them. Queries
 * are forwarded to the matching callback and answer 0 while none is set.
 */
#include "VdStFeatureData.h"

#include "VdStValue.h"

#include "mfc/CException.h"

VdStFeatureData::VdStFeatureData() = default;

// Assignment does the whole copy; its clearing step finds nothing to delete, because the arrays of
// a new object are empty.
VdStFeatureData::VdStFeatureData(const VdStFeatureData& source)
{
    *this = source;
}

VdStFeatureData& VdStFeatureData::operator=(const VdStFeatureData& source)
{
    // Without this test, self-assignment would delete the very values it is about to clone.
    if (this == &source)
        return *this;
    m_getLocation = source.m_getLocation;
    m_getValue = source.m_getValue;
    m_getStationData = source.m_getStationData;
    m_getDirection = source.m_getDirection;
    m_getDirectionOnLocation = source.m_getDirectionOnLocation;
    m_getIsGraphReversed = source.m_getIsGraphReversed;
    // The old values must be deleted before clones are appended, or they would stay in front of
    // them and shift every index against the editor flags.
    removeAll();
    m_locationCaptions = source.m_locationCaptions;
    m_locationNumbers = source.m_locationNumbers;
    // A null entry is copied as null rather than skipped, which keeps each value at the index of
    // its flag.
    for (const VdStValue* value : source.m_values)
        m_values.append(value != nullptr ? value->clone() : nullptr);
    m_useInEditor = source.m_useInEditor;
    return *this;
}

VdStFeatureData::~VdStFeatureData()
{
    removeAll();
}

// Deletes the values, so pointers obtained earlier from valueAt become invalid. The callbacks stay
// set.
void VdStFeatureData::removeAll()
{
    for (VdStValue* value : m_values)
        delete value;
    m_values.removeAll();
    m_useInEditor.removeAll();
    m_locationCaptions.removeAll();
    m_locationNumbers.removeAll();
}

void VdStFeatureData::valueAppend(VdStValue* value, int useInEditor)
{
    // Ownership passes to this object, which later calls delete on the pointer; it must come from
    // new and be appended only once.
    m_values.append(value);
    m_useInEditor.append(useInEditor);
}

int VdStFeatureData::valueCount() const
{
    return m_values.length();
}

VdStValue* VdStFeatureData::valueAt(int index) const
{
    return m_values.at(index);
}

VdStValue* VdStFeatureData::valueAt(const CString& name) const
{
    for (VdStValue* value : m_values)
    {
        // The comparison is case-sensitive, and the first of several equal names wins.
        if (value != nullptr && value->name() == name)
            return value;
    }
    return nullptr;
}

int VdStFeatureData::valueUseInEditor(int index) const
{
    return m_useInEditor.at(index);
}

void VdStFeatureData::locationAppend(const CString& caption, unsigned long number)
{
    m_locationCaptions.append(caption);
    m_locationNumbers.append(number);
}

int VdStFeatureData::locationCount() const
{
    return m_locationCaptions.length();
}

CString VdStFeatureData::locationCaption(int index) const
{
    // An index outside the list throws an MFC invalid-argument exception instead of returning an
    // empty caption.
    if (index < 0 || index >= m_locationCaptions.length())
        AfxThrowInvalidArgException();
    return m_locationCaptions[index];
}

unsigned long VdStFeatureData::locationNumber(int index) const
{
    return m_locationNumbers.at(index);
}

void VdStFeatureData::setFeatureGetLocationFunc(FeatureGetLocationFunc func)
{
    m_getLocation = func;
}

VdStFeatureData::FeatureGetLocationFunc VdStFeatureData::featureGetLocationFunc() const
{
    return m_getLocation;
}

void VdStFeatureData::setFeatureGetValueFunc(FeatureGetValueFunc func)
{
    m_getValue = func;
}

VdStFeatureData::FeatureGetValueFunc VdStFeatureData::featureGetValueFunc() const
{
    return m_getValue;
}

void VdStFeatureData::setFeatureGetStationDataFunc(FeatureGetStationDataFunc func)
{
    m_getStationData = func;
}

VdStFeatureData::FeatureGetStationDataFunc VdStFeatureData::featureGetStationDataFunc() const
{
    return m_getStationData;
}

void VdStFeatureData::setFeatureGetDirectionFunc(FeatureGetDirectionFunc func)
{
    m_getDirection = func;
}

VdStFeatureData::FeatureGetDirectionFunc VdStFeatureData::featureGetDirectionFunc() const
{
    return m_getDirection;
}

void VdStFeatureData::setFeatureGetDirectionOnLocationFunc(FeatureGetDirectionOnLocationFunc func)
{
    m_getDirectionOnLocation = func;
}

VdStFeatureData::FeatureGetDirectionOnLocationFunc VdStFeatureData::featureGetDirectionOnLocationFunc() const
{
    return m_getDirectionOnLocation;
}

void VdStFeatureData::setFeatureGetIsGraphReversedFunc(FeatureGetIsGraphReversedFunc func)
{
    m_getIsGraphReversed = func;
}

VdStFeatureData::FeatureGetIsGraphReversedFunc VdStFeatureData::featureGetIsGraphReversedFunc() const
{
    return m_getIsGraphReversed;
}

int VdStFeatureData::getLocation(unsigned long anchor, AcGePoint2d& point, const VdRsLabelEntity* component) const
{
    // Without a callback the point is left as the caller passed it, so the result must be tested
    // before the point is used.
    return m_getLocation != nullptr ? m_getLocation(anchor, point, component) : 0;
}

int VdStFeatureData::getValue(const CString& name, COleVariant& value, const VdStValue* format) const
{
    return m_getValue != nullptr ? m_getValue(name, value, format) : 0;
}

int VdStFeatureData::getStationData(const CString& name, VdSt::ValueType type, COleVariant& value) const
{
    return m_getStationData != nullptr ? m_getStationData(name, type, value) : 0;
}

int VdStFeatureData::getFeatureDirection(AcGeVector2d& direction, unsigned long anchor) const
{
    // The callback that knows the anchor takes precedence, and its answer is final: if it returns
    // 0, the general one is not tried.
    if (m_getDirectionOnLocation != nullptr)
        return m_getDirectionOnLocation(direction, anchor);
    // The general callback receives no anchor, so it cannot tell one location from another.
    if (m_getDirection != nullptr)
        return m_getDirection(direction);
    return 0;
}

int VdStFeatureData::isGraphReversed() const
{
    if (m_getIsGraphReversed == nullptr)
        return 0;
    // The answer arrives through the reference argument; 0 stands if the callback does not write
    // to it.
    int reversed = 0;
    m_getIsGraphReversed(reversed);
    return reversed;
}
