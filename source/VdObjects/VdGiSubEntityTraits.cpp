/*
 * Holds one current value for each drawing property and hands it back until a setter replaces it.
 * The constructor seeds the values from the working database; drawing code then overwrites them,
 * and VdGiWorldDraw reads them whenever it stamps a recorded entity. A change therefore affects
 * entities recorded afterwards, not those already stamped.
 */
#include "VdGiSubEntityTraits.h"

#include "db/AcCmColor.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbHostApplicationServices.h"
#include "rx/AcRxMembers.h"

ACRX_NO_CONS_DEFINE_MEMBERS(VdGiSubEntityTraits, AcGiSubEntityTraits)

VdGiSubEntityTraits::VdGiSubEntityTraits()
{
    // Without a working database the member initialisers stand: null layer and linetype ids,
    // lineweight by layer, thickness 0 and linetype scale 1.
    const AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    if (db == nullptr)
        return;
    m_color.setColor(db->cecolor().color());
    m_layerId = db->clayer();
    m_linetypeId = db->celtype();
    m_lineWeight = db->celweight();
    m_thickness = db->thickness();
    m_linetypeScale = db->ltscale();
}

VdGiSubEntityTraits::~VdGiSubEntityTraits() = default;

void VdGiSubEntityTraits::setColor(const Adesk::UInt16 color)
{
    // The index replaces the whole colour, an RGB value set by setTrueColor included: both setters
    // write the same field, so the later call wins.
    m_color.setColorIndex(static_cast<Adesk::Int16>(color));
}

void VdGiSubEntityTraits::setTrueColor(const AcCmEntityColor& color)
{
    m_color = color;
}

void VdGiSubEntityTraits::setLayer(const AcDbObjectId layerId)
{
    m_layerId = layerId;
}

void VdGiSubEntityTraits::setLineType(const AcDbObjectId linetypeId)
{
    m_linetypeId = linetypeId;
}

void VdGiSubEntityTraits::setSelectionMarker(const Adesk::GsMarker /*markerId*/)
{
    // Recorded entities carry no selection markers.
}

void VdGiSubEntityTraits::setFillType(const AcGiFillType fillType)
{
    m_fillType = fillType;
}

void VdGiSubEntityTraits::setLineWeight(const AcDb::LineWeight lineWeight)
{
    m_lineWeight = lineWeight;
}

void VdGiSubEntityTraits::setLineTypeScale(double lineTypeScale)
{
    m_linetypeScale = lineTypeScale;
}

void VdGiSubEntityTraits::setThickness(double thickness)
{
    m_thickness = thickness;
}

Adesk::UInt16 VdGiSubEntityTraits::color() const
{
    return static_cast<Adesk::UInt16>(m_color.colorIndex());
}

AcCmEntityColor VdGiSubEntityTraits::trueColor() const
{
    return m_color;
}

AcDbObjectId VdGiSubEntityTraits::layerId() const
{
    return m_layerId;
}

AcDbObjectId VdGiSubEntityTraits::lineTypeId() const
{
    return m_linetypeId;
}

AcGiFillType VdGiSubEntityTraits::fillType() const
{
    return m_fillType;
}

AcDb::LineWeight VdGiSubEntityTraits::lineWeight() const
{
    return m_lineWeight;
}

double VdGiSubEntityTraits::lineTypeScale() const
{
    return m_linetypeScale;
}

double VdGiSubEntityTraits::thickness() const
{
    return m_thickness;
}
