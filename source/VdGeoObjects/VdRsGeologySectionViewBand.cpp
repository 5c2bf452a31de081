#include "VdRsGeologySectionViewBand.h"

VdRsGeologySectionViewBand::VdRsGeologySectionViewBand(BandType type) : m_type(static_cast<Adesk::UInt8>(type)) {}

VdRsGeologySectionViewBand::VdRsGeologySectionViewBand(const VdRsGeologySectionViewBand& source) : VdRsObject()
{
    *this = source;
}

VdRsGeologySectionViewBand& VdRsGeologySectionViewBand::operator=(const VdRsGeologySectionViewBand& source)
{
    if (this == &source)
        return *this;
    m_location = source.m_location;
    m_type = source.m_type;
    m_visibility = source.m_visibility;
    m_description = source.m_description;
    m_style = source.m_style;
    m_gap = source.m_gap;
    m_weeding = source.m_weeding;
    return *this;
}

VdRsGeologySectionViewBand::~VdRsGeologySectionViewBand() = default;

VdRsGeologySectionViewBand::BandType VdRsGeologySectionViewBand::type() const
{
    return static_cast<BandType>(m_type);
}

VdRsGeologySectionViewBand::BandLocation VdRsGeologySectionViewBand::location() const
{
    return static_cast<BandLocation>(m_location);
}

void VdRsGeologySectionViewBand::setLocation(BandLocation location)
{
    m_location = static_cast<Adesk::UInt8>(location);
}

CString VdRsGeologySectionViewBand::typeString() const
{
    return m_type == kSection ? CString(L"Данные разреза") : CString();
}

AcDbObjectId VdRsGeologySectionViewBand::style() const
{
    return m_style;
}

void VdRsGeologySectionViewBand::setStyle(const AcDbObjectId& style)
{
    m_style = style;
}

double VdRsGeologySectionViewBand::gap() const
{
    return m_gap;
}

void VdRsGeologySectionViewBand::setGap(double gap)
{
    m_gap = gap;
}

double VdRsGeologySectionViewBand::weeding() const
{
    return m_weeding;
}

void VdRsGeologySectionViewBand::setWeeding(double weeding)
{
    m_weeding = weeding;
}

int VdRsGeologySectionViewBand::visibility() const
{
    return m_visibility;
}

void VdRsGeologySectionViewBand::setVisibility(int visible)
{
    m_visibility = visible;
}

CString VdRsGeologySectionViewBand::description() const
{
    return m_description;
}

void VdRsGeologySectionViewBand::setDescription(const CString& description)
{
    m_description = description;
}
