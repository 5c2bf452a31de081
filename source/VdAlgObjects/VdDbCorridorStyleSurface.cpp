/*
 * Holds the display components of a corridor surface style and the settings of its long and short
 * slope lines, and files both. completeComponents() fills the 2-D and 3-D lists up to a fixed set
 * of positions; it runs on construction, assignment and reading, so the accessors can fetch a
 * component by its constant. The accessors that take a draw context choose between the two lists
 * by the view. Setters only store a value after a write check; regenerating the corridors is the
 * separate step referenceUpdate(). Reading collects the slope settings in a Fields object and
 * takes them over only when all were read.
 */
#include "VdDbCorridorStyleSurface.h"

#include "VdAgObjectManager.h"
#include "VdRsDisplayHatchStyle.h"
#include "VdRsDisplayStyle.h"
#include "vdagFunctions.h"

#include "db/AcDbDwgFiler.h"
#include "rx/AcRxMembers.h"

ACRX_DXF_DEFINE_MEMBERS(VdDbCorridorStyleSurface, VdDbObjectStyle, 29, 6, 0, VDDBCORRIDORSTYLESURFACE,
                        VdAlgObjects | Стиль поверхности коридора)

namespace vdDbCorridorStyleSurface
{
struct ComponentDefault
{
    const wchar_t* name;
    int visible;
};

// The row number is the position of the component in the 2-D and 3-D lists, so the rows must stay
// in the order of the constants the accessors use. Inserting a row in the middle would shift the
// meaning of components already stored.
const ComponentDefault kComponents[VdDbCorridorStyleSurface::kComponentCount] = {
    {L"Граница", 1},
    {L"Поверхность", 1},
    {L"Откос", 0},
    {L"Штриховка", 0},
};

constexpr const wchar_t* kHatchSurface = L"Штриховка поверхности";

// A lineweight is filed as its low 8 bits; the bytes 253 to 255 are the negative lineweights
// (by-default, by-block and by-layer).
Adesk::UInt8 lineWeightByte(AcDb::LineWeight weight)
{
    // By-layer, -1, becomes 255 and by-default, -3, becomes 253. A weight of 25 stays 25.
    return static_cast<Adesk::UInt8>(static_cast<int>(weight) & 0xFF);
}

AcDb::LineWeight lineWeightOfByte(Adesk::UInt8 byte)
{
    // Undoes lineWeightByte(): 254 - 256 = -2 is by-block again. The largest real lineweight is
    // 211, so real weights do not meet the three reserved bytes.
    return static_cast<AcDb::LineWeight>(byte >= 253 ? static_cast<int>(byte) - 256 : static_cast<int>(byte));
}

// The own fields of a record, read aside before they are taken.
struct Fields
{
    // The starting values of these members do not reach the style, because dwgInFields() drops the
    // whole object when the read fails.
    Adesk::Boolean fromStart = true;
    Adesk::Boolean longByPercent = true;
    double longLength = 0.0;
    double longPercent = 0.0;
    Adesk::UInt8 longWeight = 0;
    AcDbHardPointerId longLinetype;
    Adesk::Boolean shortByPercent = true;
    double shortLength = 0.0;
    double shortPercent = 0.0;
    Adesk::UInt8 shortWeight = 0;
    AcDbHardPointerId shortLinetype;

    // The order and types must match the writes in dwgOutFields() one for one. Single results are
    // ignored; the filer status at the end tells whether any of the reads failed.
    Acad::ErrorStatus read(AcDbDwgFiler* filer)
    {
        filer->readBoolean(&fromStart);
        filer->readBoolean(&longByPercent);
        filer->readDouble(&longLength);
        filer->readDouble(&longPercent);
        filer->readUInt8(&longWeight);
        filer->readHardPointerId(&longLinetype);
        filer->readBoolean(&shortByPercent);
        filer->readDouble(&shortLength);
        filer->readDouble(&shortPercent);
        filer->readUInt8(&shortWeight);
        filer->readHardPointerId(&shortLinetype);
        return filer->filerStatus();
    }
};
} // namespace vdDbCorridorStyleSurface

VdDbCorridorStyleSurface::VdDbCorridorStyleSurface()
{
    // A new style has to own its components before any accessor is used.
    completeComponents();
}

// The base is built empty on purpose: the assignment copies the base part and then completes the
// lists, so both are done in one place.
VdDbCorridorStyleSurface::VdDbCorridorStyleSurface(const VdDbCorridorStyleSurface& source) : VdDbObjectStyle()
{
    *this = source;
}

VdDbCorridorStyleSurface& VdDbCorridorStyleSurface::operator=(const VdDbCorridorStyleSurface& source)
{
    if (this == &source)
        return *this;
    assertWriteEnabled();
    VdDbObjectStyle::operator=(source);
    // The base assignment can bring lists shorter than this class expects; the missing positions
    // are filled before the style is used.
    completeComponents();
    m_slopeFromStart = source.m_slopeFromStart;
    m_slopeLongLengthByPercent = source.m_slopeLongLengthByPercent;
    m_slopeLongLength = source.m_slopeLongLength;
    m_slopeLongPercent = source.m_slopeLongPercent;
    m_slopeLongLineWeight = source.m_slopeLongLineWeight;
    m_slopeLongLineTypeId = source.m_slopeLongLineTypeId;
    m_slopeShortLengthByPercent = source.m_slopeShortLengthByPercent;
    m_slopeShortLength = source.m_slopeShortLength;
    m_slopeShortPercent = source.m_slopeShortPercent;
    m_slopeShortLineWeight = source.m_slopeShortLineWeight;
    m_slopeShortLineTypeId = source.m_slopeShortLineTypeId;
    return *this;
}

VdDbCorridorStyleSurface::~VdDbCorridorStyleSurface() = default;

AcRxObject* VdDbCorridorStyleSurface::clone() const
{
    assertReadEnabled();
    return new VdDbCorridorStyleSurface(*this);
}

Acad::ErrorStatus VdDbCorridorStyleSurface::copyFrom(const AcRxObject* other)
{
    const auto* source = VdDbCorridorStyleSurface::cast(other);
    if (source == nullptr)
        return Acad::eWrongObjectType;
    *this = *source;
    return Acad::eOk;
}

// Appends the default component of every position a list lacks (all of them for a new style).
void VdDbCorridorStyleSurface::completeComponents()
{
    using namespace vdDbCorridorStyleSurface;
    // Starts at the current length, so existing components keep their place and settings. A list
    // of two gains positions 2 and 3, both invisible; a full list is left alone, which makes
    // repeated calls harmless.
    for (AcArray<VdRsDisplayStyle*>* list : {&m_arrDisplayStyles2d, &m_arrDisplayStyles3d})
        for (int i = list->length(); i < kComponentCount; ++i)
            list->append(new VdRsDisplayStyle(kComponents[i].name, this, kComponents[i].visible, 0));
    // One hatch component is enough here, as the accessors read only index 0 of these lists.
    for (AcArray<VdRsDisplayHatchStyle*>* list : {&m_arrDisplayHatchStyles2d, &m_arrDisplayHatchStyles3d})
        if (list->isEmpty())
            list->append(new VdRsDisplayHatchStyle(kHatchSurface, this));
}

VdRsDisplayStyle* VdDbCorridorStyleSurface::display2dBorder() const
{
    return displayStyle2dAt(kBorder);
}

VdRsDisplayStyle* VdDbCorridorStyleSurface::display2dSurface() const
{
    return displayStyle2dAt(kSurface);
}

VdRsDisplayStyle* VdDbCorridorStyleSurface::display2dSlope() const
{
    return displayStyle2dAt(kSlope);
}

VdRsDisplayStyle* VdDbCorridorStyleSurface::display2dHatch() const
{
    return displayStyle2dAt(kHatch);
}

// Comes from the separate hatch list, whereas display2dHatch() returns the ordinary display
// component at kHatch. The two are set independently.
VdRsDisplayHatchStyle* VdDbCorridorStyleSurface::display2dHatchSurface() const
{
    return displayHatchStyle2dAt(0);
}

VdRsDisplayStyle* VdDbCorridorStyleSurface::display3dBorder() const
{
    return displayStyle3dAt(kBorder);
}

VdRsDisplayStyle* VdDbCorridorStyleSurface::display3dSurface() const
{
    return displayStyle3dAt(kSurface);
}

VdRsDisplayStyle* VdDbCorridorStyleSurface::display3dSlope() const
{
    return displayStyle3dAt(kSlope);
}

VdRsDisplayStyle* VdDbCorridorStyleSurface::display3dHatch() const
{
    return displayStyle3dAt(kHatch);
}

VdRsDisplayHatchStyle* VdDbCorridorStyleSurface::display3dHatchSurface() const
{
    return displayHatchStyle3dAt(0);
}

// The view is asked on each call, so one style can serve 2-D and 3-D views in turn. The result
// should not be kept for another context.
VdRsDisplayStyle* VdDbCorridorStyleSurface::displayBorder(AcGiWorldDraw* context) const
{
    return isView2D(context) ? display2dBorder() : display3dBorder();
}

VdRsDisplayStyle* VdDbCorridorStyleSurface::displaySurface(AcGiWorldDraw* context) const
{
    return isView2D(context) ? display2dSurface() : display3dSurface();
}

VdRsDisplayStyle* VdDbCorridorStyleSurface::displaySlope(AcGiWorldDraw* context) const
{
    return isView2D(context) ? display2dSlope() : display3dSlope();
}

VdRsDisplayStyle* VdDbCorridorStyleSurface::displayHatch(AcGiWorldDraw* context) const
{
    return isView2D(context) ? display2dHatch() : display3dHatch();
}

VdRsDisplayHatchStyle* VdDbCorridorStyleSurface::displayHatchSurface(AcGiWorldDraw* context) const
{
    return isView2D(context) ? display2dHatchSurface() : display3dHatchSurface();
}

// The write check comes before the change in every setter, since it also records the old state for
// undo. The number is stored as given but filed as a Boolean: 5 is written as true and comes back
// as 1.
void VdDbCorridorStyleSurface::setSlopeFromStart(int fromStart)
{
    assertWriteEnabled();
    m_slopeFromStart = fromStart;
}

// Only switches between the two measures. The length and the percentage are both kept and filed,
// so switching back finds the earlier value.
void VdDbCorridorStyleSurface::setSlopeLongLengthByPercent(int byPercent)
{
    assertWriteEnabled();
    m_slopeLongLengthByPercent = byPercent;
}

// Stored without a range check, and it does not change the by-percent flag; a caller that wants
// the length used sets the flag too.
void VdDbCorridorStyleSurface::setSlopeLongLength(double length)
{
    assertWriteEnabled();
    m_slopeLongLength = length;
}

void VdDbCorridorStyleSurface::setSlopeLongPercent(double percent)
{
    assertWriteEnabled();
    m_slopeLongPercent = percent;
}

// Filing keeps one byte, so values from -3 to 252 survive a save and a reload.
void VdDbCorridorStyleSurface::setSlopeLongLineWeigth(AcDb::LineWeight weight)
{
    assertWriteEnabled();
    m_slopeLongLineWeight = weight;
}

// Filed as a hard pointer, which keeps the linetype from being purged while the style refers to
// it.
void VdDbCorridorStyleSurface::setSlopeLongLineTypeId(const AcDbObjectId& id)
{
    assertWriteEnabled();
    m_slopeLongLineTypeId = id;
}

// The short line has its own flag, length, percentage, weight and linetype; setting them leaves
// the long line unchanged.
void VdDbCorridorStyleSurface::setSlopeShortLengthByPercent(int byPercent)
{
    assertWriteEnabled();
    m_slopeShortLengthByPercent = byPercent;
}

void VdDbCorridorStyleSurface::setSlopeShortLength(double length)
{
    assertWriteEnabled();
    m_slopeShortLength = length;
}

void VdDbCorridorStyleSurface::setSlopeShortPercent(double percent)
{
    assertWriteEnabled();
    m_slopeShortPercent = percent;
}

void VdDbCorridorStyleSurface::setSlopeShortLineWeigth(AcDb::LineWeight weight)
{
    assertWriteEnabled();
    m_slopeShortLineWeight = weight;
}

void VdDbCorridorStyleSurface::setSlopeShortLineTypeId(const AcDbObjectId& id)
{
    assertWriteEnabled();
    m_slopeShortLineTypeId = id;
}

void VdDbCorridorStyleSurface::referenceUpdate() const
{
    assertReadEnabled();
    AcDbDatabase* db = database();
    VdAgObjectManager* manager = vdagObjectManager();
    // A style outside a database, or one that nothing refers to, has no drawing to refresh.
    if (db == nullptr || manager == nullptr || referenceCount() <= 0)
        return;
    // The request names the object kind and the database, not this style, so it is not limited to
    // corridors that use it.
    manager->updateObjects(VdAg::kObjectCorridor, db);
}

Acad::ErrorStatus VdDbCorridorStyleSurface::dwgOutFields(AcDbDwgFiler* filer) const
{
    using vdDbCorridorStyleSurface::lineWeightByte;
    assertReadEnabled();
    Acad::ErrorStatus es = VdDbObjectStyle::dwgOutFields(filer);
    if (es != Acad::eOk)
        return es;
    // This version covers only the fields below; the base part is filed ahead of it. A new field
    // needs a higher number and a matching branch in dwgInFields().
    filer->writeUInt32(kCurrentVersionNumber);
    // The flags are ints in memory; the comparison turns any nonzero value into true.
    filer->writeBoolean(m_slopeFromStart != 0);
    filer->writeBoolean(m_slopeLongLengthByPercent != 0);
    filer->writeDouble(m_slopeLongLength);
    filer->writeDouble(m_slopeLongPercent);
    filer->writeUInt8(lineWeightByte(m_slopeLongLineWeight));
    filer->writeHardPointerId(m_slopeLongLineTypeId);
    filer->writeBoolean(m_slopeShortLengthByPercent != 0);
    filer->writeDouble(m_slopeShortLength);
    filer->writeDouble(m_slopeShortPercent);
    filer->writeUInt8(lineWeightByte(m_slopeShortLineWeight));
    filer->writeHardPointerId(m_slopeShortLineTypeId);
    return filer->filerStatus();
}

Acad::ErrorStatus VdDbCorridorStyleSurface::dwgInFields(AcDbDwgFiler* filer)
{
    using vdDbCorridorStyleSurface::lineWeightOfByte;
    assertWriteEnabled();
    Acad::ErrorStatus es = VdDbObjectStyle::dwgInFields(filer);
    // A plan list of three components predates the hatch component; whatever the base read
    // left, the accessors find every position.
    completeComponents();
    // The base status is tested only after the lists are completed, so a failed read also leaves
    // the accessors with components to return.
    if (es != Acad::eOk)
        return es;
    Adesk::UInt32 version = 0;
    if ((es = filer->readUInt32(&version)) != Acad::eOk)
        return es;
    if (version > kCurrentVersionNumber)
        return Acad::eMakeMeProxy;
    // A version 0 record carries none of the slope fields, so the style keeps the values it has.
    if (version < 1)
        return filer->filerStatus();
    vdDbCorridorStyleSurface::Fields f;
    if ((es = f.read(filer)) != Acad::eOk)
        return es;
    // From here nothing can fail, so the slope settings change all together or not at all.
    m_slopeFromStart = f.fromStart ? 1 : 0;
    m_slopeLongLengthByPercent = f.longByPercent ? 1 : 0;
    m_slopeLongLength = f.longLength;
    m_slopeLongPercent = f.longPercent;
    m_slopeLongLineWeight = lineWeightOfByte(f.longWeight);
    m_slopeLongLineTypeId = f.longLinetype;
    m_slopeShortLengthByPercent = f.shortByPercent ? 1 : 0;
    m_slopeShortLength = f.shortLength;
    m_slopeShortPercent = f.shortPercent;
    m_slopeShortLineWeight = lineWeightOfByte(f.shortWeight);
    m_slopeShortLineTypeId = f.shortLinetype;
    return Acad::eOk;
}
