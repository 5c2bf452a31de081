/*
 * Keeps a dimension together with its owner id, flags, application pointer and value callback, and
 * manages the lifetime of the dimension alone. Copying clones the dimension, so two objects do not
 * delete the same one, while the application pointer and callback are shared as they are.
 */
#include "db/AcDbDimData.h"

#include "db/AcDbDimension.h"

namespace
{
AcDbDimension* cloneOf(const AcDbDimension* dimension)
{
    return dimension != nullptr ? AcDbDimension::cast(dimension->clone()) : nullptr;
}
} // namespace

AcDbDimData::AcDbDimData() = default;

AcDbDimData::AcDbDimData(AcDbDimension* dimension, AcDbObjectId ownerId, Adesk::UInt32 bitFlags,
                         void* appData, DimDataSetValueFuncPtr setDimFunc)
    : m_dimension(dimension), m_ownerId(ownerId), m_flags(bitFlags), m_appData(appData),
      m_setValue(setDimFunc)
{
}

AcDbDimData::~AcDbDimData()
{
    delete m_dimension;
}

AcDbDimData::AcDbDimData(const AcDbDimData& other)
    : m_dimension(cloneOf(other.m_dimension)), m_ownerId(other.m_ownerId), m_flags(other.m_flags),
      m_appData(other.m_appData), m_setValue(other.m_setValue)
{
}

AcDbDimData& AcDbDimData::operator=(const AcDbDimData& other)
{
    if (this != &other)
    {
        // The clone is made before setDimension deletes the dimension held until now.
        setDimension(cloneOf(other.m_dimension));
        m_ownerId = other.m_ownerId;
        m_flags = other.m_flags;
        m_appData = other.m_appData;
        m_setValue = other.m_setValue;
    }
    return *this;
}

void AcDbDimData::setDimension(AcDbDimension* dimension)
{
    // Setting the dimension already held must not delete it, or m_dimension would dangle.
    if (dimension != m_dimension)
        delete m_dimension;
    m_dimension = dimension;
}
