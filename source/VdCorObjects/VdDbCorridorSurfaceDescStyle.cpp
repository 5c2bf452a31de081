/*
 * Keeps the settings of a corridor surface description style, from the switches for what follows a
 * build through layer names and contour settings to the colour and weight of breaklines, and files
 * them with the object. A new object starts from the constructor's defaults; copying and cloning
 * go through the assignment operator. The record is written at version 2 in a fixed order that
 * dwgInFields repeats item for item. A new setting therefore has to be added to the constructor,
 * the assignment and both filing methods. The accessors check how the object is open and then read
 * or set one member; no setting is acted on here.
 */
#include "VdDbCorridorSurfaceDescStyle.h"

#include "vdcrCopyFrom.h"
#include "vdstStoreFunctions.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbDwgFiler.h"
#include "rx/AcRxMembers.h"

#include <numbers>

// The lambda in the registration below makes objects with the constructor's defaults. An object
// created for reading therefore starts from them, which matters for records that lack the version
// 2 fields.
VD_ACRX_DEFINE_DESC(VdDbCorridorSurfaceDescStyle)
VD_ACRX_DEFINE_RXINIT(VdDbCorridorSurfaceDescStyle, VdDbObjectStyle, 29, 6, 0,
                      []() -> AcRxObject* { return new VdDbCorridorSurfaceDescStyle(); },
                      ACRX_T("VDDBCORRIDORSURFACEDESCSTYLE"), ACRX_T("VdCrObjects|Стиль описания поверхности коридора"))

const unsigned long VdDbCorridorSurfaceDescStyle::kCurrentVersionNumber = 2;

namespace vdDbCorridorSurfaceDescStyle
{
// The style holds colours as plain 16-bit colour indexes; the getters use this to answer them as
// AcCmColor.
AcCmColor colorOfIndex(Adesk::UInt16 index)
{
    AcCmColor color;
    color.setColorIndex(index);
    return color;
}
} // namespace vdDbCorridorSurfaceDescStyle

// The defaults give four minor contour steps to one major step (2.0 / 0.5 = 4). The desegmentation
// angle is in radians: pi / 60 is 3 degrees. The last four values also serve when a record older
// than version 2 is read into a new object, as such a record does not hold them.
VdDbCorridorSurfaceDescStyle::VdDbCorridorSurfaceDescStyle()
    : m_zoomAfterBuild(1),
      m_drawAfterBuild(1),
      m_saveAfterBuild(1),
      m_drawType(1),
      m_surfaceColor(1),
      m_layerPrefix(L"R_*_"),
      m_layerView(L"SRF-VIEW"),
      m_layerBoundaries(L"SRF-BND"),
      m_layerBreaklines(L"SRF-BRK"),
      m_layerBorders(L"SRF-BRD"),
      m_layerRedPrefix(L"V_*_"),
      m_layerRedContours(L"OPOR-CNT"),
      m_layerRedContoursMinor(L"RED-CNT-MIN"),
      m_layerRedContoursMajor(L"RED-CNT-MAJ"),
      m_drawContours(1),
      m_countourStepMin(0.5),
      m_countourStepMaj(2.0),
      m_countourColorMin(44),
      m_countourColorMaj(42),
      m_countourType(0),
      m_countourPolySmoothingType(0),
      m_countourPolyDesegmentation(0),
      m_countourPolyDesegmentationAngle(std::numbers::pi / 60.0),
      m_countourPolyFix(0),
      m_countourPolyGeneralization(0),
      m_countourPolySmoothSegLen(1.0),
      m_countourPolyGeneralizationDiam(3.0),
      m_countourPolySplineFactor(2),
      m_countourPolyWidthMin(0.0),
      m_countourPolyWidthMaj(0.3),
      m_buildSurface(1),
      m_clearBreaklinesLayer(1),
      m_breaklinesColor(0),
      m_breaklinesWidth(AcDb::kLnWt000)
{
}

// Runs the default constructor first so that the members have values, then assigns over them. A
// member left out of the assignment operator would silently keep its default in copies and clones.
VdDbCorridorSurfaceDescStyle::VdDbCorridorSurfaceDescStyle(const VdDbCorridorSurfaceDescStyle& source)
    : VdDbCorridorSurfaceDescStyle()
{
    *this = source;
}

VdDbCorridorSurfaceDescStyle& VdDbCorridorSurfaceDescStyle::operator=(const VdDbCorridorSurfaceDescStyle& source)
{
    // Returns before the write check, so assigning a style to itself needs no write access and
    // does not mark the object as changed.
    if (this == &source)
        return *this;
    // Has to come before the first change: this call also records the object's state for undo, and
    // later it would record values already overwritten.
    assertWriteEnabled();
    // The base class copies its own part; the list below covers just the members declared by this
    // class.
    VdDbObjectStyle::operator=(source);
    m_zoomAfterBuild = source.m_zoomAfterBuild;
    m_drawAfterBuild = source.m_drawAfterBuild;
    m_saveAfterBuild = source.m_saveAfterBuild;
    m_drawType = source.m_drawType;
    m_surfaceColor = source.m_surfaceColor;
    m_layerPrefix = source.m_layerPrefix;
    m_layerView = source.m_layerView;
    m_layerBoundaries = source.m_layerBoundaries;
    m_layerBreaklines = source.m_layerBreaklines;
    m_layerBorders = source.m_layerBorders;
    m_layerRedPrefix = source.m_layerRedPrefix;
    m_layerRedContours = source.m_layerRedContours;
    m_layerRedContoursMinor = source.m_layerRedContoursMinor;
    m_layerRedContoursMajor = source.m_layerRedContoursMajor;
    m_drawContours = source.m_drawContours;
    m_countourStepMin = source.m_countourStepMin;
    m_countourStepMaj = source.m_countourStepMaj;
    m_countourColorMin = source.m_countourColorMin;
    m_countourColorMaj = source.m_countourColorMaj;
    m_countourType = source.m_countourType;
    m_countourPolySmoothingType = source.m_countourPolySmoothingType;
    m_countourPolyDesegmentation = source.m_countourPolyDesegmentation;
    m_countourPolyDesegmentationAngle = source.m_countourPolyDesegmentationAngle;
    m_countourPolyFix = source.m_countourPolyFix;
    m_countourPolyGeneralization = source.m_countourPolyGeneralization;
    m_countourPolySmoothSegLen = source.m_countourPolySmoothSegLen;
    m_countourPolyGeneralizationDiam = source.m_countourPolyGeneralizationDiam;
    m_countourPolySplineFactor = source.m_countourPolySplineFactor;
    m_countourPolyWidthMin = source.m_countourPolyWidthMin;
    m_countourPolyWidthMaj = source.m_countourPolyWidthMaj;
    m_buildSurface = source.m_buildSurface;
    m_clearBreaklinesLayer = source.m_clearBreaklinesLayer;
    m_breaklinesColor = source.m_breaklinesColor;
    m_breaklinesWidth = source.m_breaklinesWidth;
    return *this;
}

VdDbCorridorSurfaceDescStyle::~VdDbCorridorSurfaceDescStyle() = default;

// The copy is a new object made by the copy constructor; the caller owns it until it is handed to
// a database or deleted.
AcRxObject* VdDbCorridorSurfaceDescStyle::clone() const
{
    assertReadEnabled();
    return new VdDbCorridorSurfaceDescStyle(*this);
}

// Nothing about the source object is tested here: it goes to vdcrCopyFrom as it came, and the
// status of that call is the answer.
Acad::ErrorStatus VdDbCorridorSurfaceDescStyle::copyFrom(const AcRxObject* other)
{
    assertWriteEnabled();
    return vdcrCopyFrom(*this, other);
}

// The sequence and the width of the items are the file format. Changing either needs a new version
// number and a matching branch in dwgInFields, or existing drawings would be misread.
Acad::ErrorStatus VdDbCorridorSurfaceDescStyle::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    if (const Acad::ErrorStatus es = VdDbObjectStyle::dwgOutFields(filer); es != Acad::eOk)
        return es;
    // Written ahead of the fields so that the reader knows which of them follow. A style read from
    // a version 1 record is saved as version 2, with the four later fields included.
    filer->writeUInt32(kCurrentVersionNumber);
    // Switches are held as int but filed as Boolean, so a non-zero value such as 5 comes back as
    // 1.
    filer->writeBoolean(m_zoomAfterBuild != 0);
    filer->writeBoolean(m_drawAfterBuild != 0);
    filer->writeBoolean(m_saveAfterBuild != 0);
    // Filed as a full number, unlike the switches around it, so values other than 0 and 1 survive.
    filer->writeInt32(m_drawType);
    // Colour indexes take 16 bits in the record, and the reader must use the same width.
    filer->writeUInt16(m_surfaceColor);
    filer->writeString(m_layerPrefix);
    filer->writeString(m_layerView);
    filer->writeString(m_layerBoundaries);
    filer->writeString(m_layerBreaklines);
    filer->writeString(m_layerBorders);
    filer->writeString(m_layerRedPrefix);
    filer->writeString(m_layerRedContours);
    filer->writeString(m_layerRedContoursMinor);
    filer->writeString(m_layerRedContoursMajor);
    filer->writeBoolean(m_drawContours != 0);
    filer->writeDouble(m_countourStepMin);
    filer->writeDouble(m_countourStepMaj);
    filer->writeUInt16(m_countourColorMin);
    filer->writeUInt16(m_countourColorMaj);
    filer->writeBoolean(m_countourType != 0);
    filer->writeInt32(m_countourPolySmoothingType);
    filer->writeBoolean(m_countourPolyDesegmentation != 0);
    // Filed in radians as held, with no conversion on either side.
    filer->writeDouble(m_countourPolyDesegmentationAngle);
    filer->writeBoolean(m_countourPolyFix != 0);
    filer->writeBoolean(m_countourPolyGeneralization != 0);
    filer->writeDouble(m_countourPolySmoothSegLen);
    filer->writeDouble(m_countourPolyGeneralizationDiam);
    filer->writeInt32(m_countourPolySplineFactor);
    filer->writeDouble(m_countourPolyWidthMin);
    filer->writeDouble(m_countourPolyWidthMaj);
    // The part added by version 2. It stands at the end so that an older record is simply this one
    // cut short, and dwgInFields can skip it with one test.
    filer->writeBoolean(m_buildSurface != 0);
    filer->writeBoolean(m_clearBreaklinesLayer != 0);
    filer->writeUInt32(static_cast<Adesk::UInt32>(m_breaklinesColor));
    // Line weights such as kLnWtByLayer are negative: -1 is filed as 4294967295, and the reader
    // turns it back to -1 through Int32.
    filer->writeUInt32(static_cast<Adesk::UInt32>(m_breaklinesWidth));
    // Answers a failure of the item writes above, whose own results are not looked at.
    return filer->filerStatus();
}

// Read into a copy and taken whole: a refused record leaves the members as they were.
Acad::ErrorStatus VdDbCorridorSurfaceDescStyle::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    if (const Acad::ErrorStatus es = VdDbObjectStyle::dwgInFields(filer); es != Acad::eOk)
        return es;
    Adesk::UInt32 version = 0;
    // Passes the highest version known here as the limit; when the version is refused, no field of
    // this class has been read yet.
    if (const Acad::ErrorStatus es = vdstReadVersion(filer, kCurrentVersionNumber, version); es != Acad::eOk)
        return es;
    // Scratch variables shared by the reads below, one for each filer type that does not match the
    // type of its target. Their value has to be taken before the next read overwrites it.
    Adesk::Boolean flag = false;
    Adesk::Int32 integer = 0;
    Adesk::UInt16 index = 0;
    Adesk::UInt32 number = 0;
    // The copies start from the members' present values. For the fields that the record holds,
    // these values are then replaced.
    int zoomAfterBuild = m_zoomAfterBuild;
    int drawAfterBuild = m_drawAfterBuild;
    int saveAfterBuild = m_saveAfterBuild;
    int drawType = m_drawType;
    Adesk::UInt16 surfaceColor = m_surfaceColor;
    CString layerPrefix = m_layerPrefix;
    CString layerView = m_layerView;
    CString layerBoundaries = m_layerBoundaries;
    CString layerBreaklines = m_layerBreaklines;
    CString layerBorders = m_layerBorders;
    CString layerRedPrefix = m_layerRedPrefix;
    CString layerRedContours = m_layerRedContours;
    CString layerRedContoursMinor = m_layerRedContoursMinor;
    CString layerRedContoursMajor = m_layerRedContoursMajor;
    int drawContours = m_drawContours;
    double countourStepMin = m_countourStepMin;
    double countourStepMaj = m_countourStepMaj;
    Adesk::UInt16 countourColorMin = m_countourColorMin;
    Adesk::UInt16 countourColorMaj = m_countourColorMaj;
    int countourType = m_countourType;
    int countourPolySmoothingType = m_countourPolySmoothingType;
    int countourPolyDesegmentation = m_countourPolyDesegmentation;
    double countourPolyDesegmentationAngle = m_countourPolyDesegmentationAngle;
    int countourPolyFix = m_countourPolyFix;
    int countourPolyGeneralization = m_countourPolyGeneralization;
    double countourPolySmoothSegLen = m_countourPolySmoothSegLen;
    double countourPolyGeneralizationDiam = m_countourPolyGeneralizationDiam;
    int countourPolySplineFactor = m_countourPolySplineFactor;
    double countourPolyWidthMin = m_countourPolyWidthMin;
    double countourPolyWidthMaj = m_countourPolyWidthMaj;
    // For these four the starting value counts: a record before version 2 does not file them, so
    // the object keeps what it had.
    int buildSurface = m_buildSurface;
    int clearBreaklinesLayer = m_clearBreaklinesLayer;
    unsigned long breaklinesColor = m_breaklinesColor;
    AcDb::LineWeight breaklinesWidth = m_breaklinesWidth;
    // From here the reads follow dwgOutFields exactly. One item too many or too few would give the
    // later fields their neighbours' values.
    filer->readBoolean(&flag);
    zoomAfterBuild = flag ? 1 : 0;
    filer->readBoolean(&flag);
    drawAfterBuild = flag ? 1 : 0;
    filer->readBoolean(&flag);
    saveAfterBuild = flag ? 1 : 0;
    filer->readInt32(&integer);
    drawType = integer;
    filer->readUInt16(&index);
    surfaceColor = index;
    // Nine names follow one another with nothing to tell them apart but their position, so their
    // order must match the writer's.
    layerPrefix = vdstReadString(filer);
    layerView = vdstReadString(filer);
    layerBoundaries = vdstReadString(filer);
    layerBreaklines = vdstReadString(filer);
    layerBorders = vdstReadString(filer);
    layerRedPrefix = vdstReadString(filer);
    layerRedContours = vdstReadString(filer);
    layerRedContoursMinor = vdstReadString(filer);
    layerRedContoursMajor = vdstReadString(filer);
    filer->readBoolean(&flag);
    drawContours = flag ? 1 : 0;
    // The doubles are read straight into the copies, since the types agree; the members are still
    // untouched.
    filer->readDouble(&countourStepMin);
    filer->readDouble(&countourStepMaj);
    filer->readUInt16(&index);
    countourColorMin = index;
    filer->readUInt16(&index);
    countourColorMaj = index;
    filer->readBoolean(&flag);
    countourType = flag ? 1 : 0;
    filer->readInt32(&integer);
    countourPolySmoothingType = integer;
    filer->readBoolean(&flag);
    countourPolyDesegmentation = flag ? 1 : 0;
    filer->readDouble(&countourPolyDesegmentationAngle);
    filer->readBoolean(&flag);
    countourPolyFix = flag ? 1 : 0;
    filer->readBoolean(&flag);
    countourPolyGeneralization = flag ? 1 : 0;
    filer->readDouble(&countourPolySmoothSegLen);
    filer->readDouble(&countourPolyGeneralizationDiam);
    filer->readInt32(&integer);
    countourPolySplineFactor = integer;
    filer->readDouble(&countourPolyWidthMin);
    filer->readDouble(&countourPolyWidthMaj);
    // Versions 0 and 1 end before these fields; reading them there would run into items that do
    // not belong to this record.
    if (version >= 2)
    {
        filer->readBoolean(&flag);
        buildSurface = flag ? 1 : 0;
        filer->readBoolean(&flag);
        clearBreaklinesLayer = flag ? 1 : 0;
        filer->readUInt32(&number);
        breaklinesColor = number;
        filer->readUInt32(&number);
        // A weight that is none of AcDb::LineWeight was written by no writer: the record is
        // damaged.
        if (!AcDbDatabase::isValidLineWeight(static_cast<Adesk::Int32>(number)))
        {
            // The filer is marked as failed too, so that a caller that looks at its status instead
            // of the returned one also sees the refusal.
            filer->setFilerStatus(Acad::eFilerError);
            return Acad::eFilerError;
        }
        // The step through Int32 restores the sign: 4294967295 becomes -1, which is kLnWtByLayer.
        breaklinesWidth = static_cast<AcDb::LineWeight>(static_cast<Adesk::Int32>(number));
    }
    // One test stands for the reads above that were not checked singly. It must stay ahead of the
    // assignments, or a record cut short would be taken in part.
    if (const Acad::ErrorStatus es = filer->filerStatus(); es != Acad::eOk)
        return es;
    // From here there is no status left to test, so the members change together. A copy read above
    // but not assigned here would be lost without a sign.
    m_zoomAfterBuild = zoomAfterBuild;
    m_drawAfterBuild = drawAfterBuild;
    m_saveAfterBuild = saveAfterBuild;
    m_drawType = drawType;
    m_surfaceColor = surfaceColor;
    m_layerPrefix = layerPrefix;
    m_layerView = layerView;
    m_layerBoundaries = layerBoundaries;
    m_layerBreaklines = layerBreaklines;
    m_layerBorders = layerBorders;
    m_layerRedPrefix = layerRedPrefix;
    m_layerRedContours = layerRedContours;
    m_layerRedContoursMinor = layerRedContoursMinor;
    m_layerRedContoursMajor = layerRedContoursMajor;
    m_drawContours = drawContours;
    m_countourStepMin = countourStepMin;
    m_countourStepMaj = countourStepMaj;
    m_countourColorMin = countourColorMin;
    m_countourColorMaj = countourColorMaj;
    m_countourType = countourType;
    m_countourPolySmoothingType = countourPolySmoothingType;
    m_countourPolyDesegmentation = countourPolyDesegmentation;
    m_countourPolyDesegmentationAngle = countourPolyDesegmentationAngle;
    m_countourPolyFix = countourPolyFix;
    m_countourPolyGeneralization = countourPolyGeneralization;
    m_countourPolySmoothSegLen = countourPolySmoothSegLen;
    m_countourPolyGeneralizationDiam = countourPolyGeneralizationDiam;
    m_countourPolySplineFactor = countourPolySplineFactor;
    m_countourPolyWidthMin = countourPolyWidthMin;
    m_countourPolyWidthMaj = countourPolyWidthMaj;
    m_buildSurface = buildSurface;
    m_clearBreaklinesLayer = clearBreaklinesLayer;
    m_breaklinesColor = breaklinesColor;
    m_breaklinesWidth = breaklinesWidth;
    return Acad::eOk;
}

// The getters call assertReadEnabled first, so the object must be open at least for read.
int VdDbCorridorSurfaceDescStyle::zoomAfterBuild() const
{
    assertReadEnabled();
    return m_zoomAfterBuild;
}

// The setters call assertWriteEnabled before the change, which records the old value for undo;
// swapping the two lines would spoil that. The spelling of the name is part of the interface that
// callers use.
void VdDbCorridorSurfaceDescStyle::setZoomAfterBuid(int value)
{
    assertWriteEnabled();
    m_zoomAfterBuild = value;
}

int VdDbCorridorSurfaceDescStyle::drawAfterBuild() const
{
    assertReadEnabled();
    return m_drawAfterBuild;
}

// Takes any int; once the style has been filed and read back, a non-zero value has become 1.
void VdDbCorridorSurfaceDescStyle::setDrawAfterBuid(int value)
{
    assertWriteEnabled();
    m_drawAfterBuild = value;
}

int VdDbCorridorSurfaceDescStyle::saveAfterBuild() const
{
    assertReadEnabled();
    return m_saveAfterBuild;
}

// Independent of the other two after-build switches: setting one does not change the others.
void VdDbCorridorSurfaceDescStyle::setSaveAfterBuid(int value)
{
    assertWriteEnabled();
    m_saveAfterBuild = value;
}

int VdDbCorridorSurfaceDescStyle::drawType() const
{
    assertReadEnabled();
    return m_drawType;
}

// Stored without a range check and filed as Int32, so the number comes back as it was given.
void VdDbCorridorSurfaceDescStyle::setDrawType(int value)
{
    assertWriteEnabled();
    m_drawType = value;
}

// Builds a new colour from the stored index. Changing the result does not change the style; that
// takes one of the setters.
AcCmColor VdDbCorridorSurfaceDescStyle::surfaceColor() const
{
    assertReadEnabled();
    return vdDbCorridorSurfaceDescStyle::colorOfIndex(m_surfaceColor);
}

// Takes just the index out of the colour. An RGB value or a colour book name that the colour
// carries is not kept.
void VdDbCorridorSurfaceDescStyle::setSurfaceColor(const AcCmColor& color)
{
    assertWriteEnabled();
    m_surfaceColor = color.colorIndex();
}

// For callers that have a bare number. It is cut to 16 bits without a range check: 7 stays 7,
// while 65537 would be stored as 1.
void VdDbCorridorSurfaceDescStyle::setSurfaceColorIndex(int index)
{
    assertWriteEnabled();
    m_surfaceColor = static_cast<Adesk::UInt16>(index);
}

// Answers a string of the caller's own, which stays valid after the style is closed.
CString VdDbCorridorSurfaceDescStyle::layerPrefix() const
{
    assertReadEnabled();
    return m_layerPrefix;
}

// The text is kept as given, asterisk included; it is not checked here as a layer name, nor is a
// layer looked up or made.
void VdDbCorridorSurfaceDescStyle::setLayerPrefix(const CString& value)
{
    assertWriteEnabled();
    m_layerPrefix = value;
}

CString VdDbCorridorSurfaceDescStyle::layerView() const
{
    assertReadEnabled();
    return m_layerView;
}

// Stores the name alone: layers already in the drawing are neither renamed nor moved to by this
// call.
void VdDbCorridorSurfaceDescStyle::setLayerView(const CString& value)
{
    assertWriteEnabled();
    m_layerView = value;
}

CString VdDbCorridorSurfaceDescStyle::layerBoundaries() const
{
    assertReadEnabled();
    return m_layerBoundaries;
}

// An empty string is accepted and stored like any other; the default does not come back by itself.
void VdDbCorridorSurfaceDescStyle::setLayerBoundaries(const CString& value)
{
    assertWriteEnabled();
    m_layerBoundaries = value;
}

CString VdDbCorridorSurfaceDescStyle::layerBreaklines() const
{
    assertReadEnabled();
    return m_layerBreaklines;
}

// Affects the name and nothing else; the switch for clearing this layer, the colour and the weight
// of breaklines have setters of their own.
void VdDbCorridorSurfaceDescStyle::setLayerBreaklines(const CString& value)
{
    assertWriteEnabled();
    m_layerBreaklines = value;
}

CString VdDbCorridorSurfaceDescStyle::layerBorders() const
{
    assertReadEnabled();
    return m_layerBorders;
}

void VdDbCorridorSurfaceDescStyle::setLayerBorders(const CString& value)
{
    assertWriteEnabled();
    m_layerBorders = value;
}

CString VdDbCorridorSurfaceDescStyle::layerRedPrefix() const
{
    assertReadEnabled();
    return m_layerRedPrefix;
}

// A second prefix, held apart from the one set by setLayerPrefix; changing either leaves the other
// as it was.
void VdDbCorridorSurfaceDescStyle::setLayerRedPrefix(const CString& value)
{
    assertWriteEnabled();
    m_layerRedPrefix = value;
}

CString VdDbCorridorSurfaceDescStyle::layerRedContours() const
{
    assertReadEnabled();
    return m_layerRedContours;
}

// The plain, minor and major contour layers are three separate names, and none is derived from
// another.
void VdDbCorridorSurfaceDescStyle::setLayerRedContours(const CString& value)
{
    assertWriteEnabled();
    m_layerRedContours = value;
}

CString VdDbCorridorSurfaceDescStyle::layerRedContoursMinor() const
{
    assertReadEnabled();
    return m_layerRedContoursMinor;
}

void VdDbCorridorSurfaceDescStyle::setLayerRedContoursMinor(const CString& value)
{
    assertWriteEnabled();
    m_layerRedContoursMinor = value;
}

CString VdDbCorridorSurfaceDescStyle::layerRedContoursMajor() const
{
    assertReadEnabled();
    return m_layerRedContoursMajor;
}

void VdDbCorridorSurfaceDescStyle::setLayerRedContoursMajor(const CString& value)
{
    assertWriteEnabled();
    m_layerRedContoursMajor = value;
}

int VdDbCorridorSurfaceDescStyle::drawContours() const
{
    assertReadEnabled();
    return m_drawContours;
}

// Turning contours off leaves their steps, colours and widths in place, so they are there again
// when it is turned back on.
void VdDbCorridorSurfaceDescStyle::setDrawContours(int value)
{
    assertWriteEnabled();
    m_drawContours = value;
}

double VdDbCorridorSurfaceDescStyle::countourStepMin() const
{
    assertReadEnabled();
    return m_countourStepMin;
}

// The minor step is not compared with the major one, nor tested for zero or a negative value. A
// caller that wants the major step to be a multiple of it, as 2.0 is of 0.5, has to see to that.
void VdDbCorridorSurfaceDescStyle::setCountourStepMin(double value)
{
    assertWriteEnabled();
    m_countourStepMin = value;
}

double VdDbCorridorSurfaceDescStyle::countourStepMaj() const
{
    assertReadEnabled();
    return m_countourStepMaj;
}

// Does not adjust the minor step, so the ratio between the two changes with this call.
void VdDbCorridorSurfaceDescStyle::setCountourStepMaj(double value)
{
    assertWriteEnabled();
    m_countourStepMaj = value;
}

AcCmColor VdDbCorridorSurfaceDescStyle::countourColorMin() const
{
    assertReadEnabled();
    return vdDbCorridorSurfaceDescStyle::colorOfIndex(m_countourColorMin);
}

// As with the surface colour, the index is what remains of the colour passed in.
void VdDbCorridorSurfaceDescStyle::setCountourColorMin(const AcCmColor& color)
{
    assertWriteEnabled();
    m_countourColorMin = color.colorIndex();
}

// Keeps the low 16 bits of the number, with no range check.
void VdDbCorridorSurfaceDescStyle::setCountourColorMinIndex(int index)
{
    assertWriteEnabled();
    m_countourColorMin = static_cast<Adesk::UInt16>(index);
}

AcCmColor VdDbCorridorSurfaceDescStyle::countourColorMaj() const
{
    assertReadEnabled();
    return vdDbCorridorSurfaceDescStyle::colorOfIndex(m_countourColorMaj);
}

void VdDbCorridorSurfaceDescStyle::setCountourColorMaj(const AcCmColor& color)
{
    assertWriteEnabled();
    m_countourColorMaj = color.colorIndex();
}

// The major colour is set apart from the minor one; their defaults are 42 and 44.
void VdDbCorridorSurfaceDescStyle::setCountourColorMajIndex(int index)
{
    assertWriteEnabled();
    m_countourColorMaj = static_cast<Adesk::UInt16>(index);
}

int VdDbCorridorSurfaceDescStyle::countourType() const
{
    assertReadEnabled();
    return m_countourType;
}

// Held as int but filed as a Boolean, so just the difference between zero and non-zero lasts
// through a save.
void VdDbCorridorSurfaceDescStyle::setCountourType(int value)
{
    assertWriteEnabled();
    m_countourType = value;
}

int VdDbCorridorSurfaceDescStyle::countourPolySmoothingType() const
{
    assertReadEnabled();
    return m_countourPolySmoothingType;
}

// Unlike the contour type, this is filed as Int32 and keeps its exact number.
void VdDbCorridorSurfaceDescStyle::setCountourPolySmoothingType(int value)
{
    assertWriteEnabled();
    m_countourPolySmoothingType = value;
}

int VdDbCorridorSurfaceDescStyle::countourPolyDesegmentation() const
{
    assertReadEnabled();
    return m_countourPolyDesegmentation;
}

// A switch on its own: turning it off does not reset the angle that goes with it.
void VdDbCorridorSurfaceDescStyle::setCountourPolyDesegmentation(int value)
{
    assertWriteEnabled();
    m_countourPolyDesegmentation = value;
}

double VdDbCorridorSurfaceDescStyle::countourPolyDesegmentationAngle() const
{
    assertReadEnabled();
    return m_countourPolyDesegmentationAngle;
}

// Expects radians, as the default shows: for 3 degrees pass about 0.05236, not 3. The value is
// neither converted nor limited.
void VdDbCorridorSurfaceDescStyle::setCountourPolyDesegmentationAngle(double value)
{
    assertWriteEnabled();
    m_countourPolyDesegmentationAngle = value;
}

int VdDbCorridorSurfaceDescStyle::countourPolyFix() const
{
    assertReadEnabled();
    return m_countourPolyFix;
}

void VdDbCorridorSurfaceDescStyle::setCountourPolyFix(int value)
{
    assertWriteEnabled();
    m_countourPolyFix = value;
}

int VdDbCorridorSurfaceDescStyle::countourPolyGeneralization() const
{
    assertReadEnabled();
    return m_countourPolyGeneralization;
}

// Leaves the generalization diameter as it is, so the diameter can be set before or after the
// switch.
void VdDbCorridorSurfaceDescStyle::setCountourPolyGeneralization(int value)
{
    assertWriteEnabled();
    m_countourPolyGeneralization = value;
}

double VdDbCorridorSurfaceDescStyle::countourPolySmoothSegLen() const
{
    assertReadEnabled();
    return m_countourPolySmoothSegLen;
}

// Stored as given, zero and negative lengths included; the default is 1.0.
void VdDbCorridorSurfaceDescStyle::setCountourPolySmoothSegLen(double value)
{
    assertWriteEnabled();
    m_countourPolySmoothSegLen = value;
}

double VdDbCorridorSurfaceDescStyle::countourPolyGeneralizationDiam() const
{
    assertReadEnabled();
    return m_countourPolyGeneralizationDiam;
}

void VdDbCorridorSurfaceDescStyle::setCountourPolyGeneralizationDiam(double value)
{
    assertWriteEnabled();
    m_countourPolyGeneralizationDiam = value;
}

int VdDbCorridorSurfaceDescStyle::countourPolySplineFactor() const
{
    assertReadEnabled();
    return m_countourPolySplineFactor;
}

// A whole number, filed as Int32 and not as a switch, so values above 1 are kept; the default is
// 2.
void VdDbCorridorSurfaceDescStyle::setCountourPolySplineFactor(int value)
{
    assertWriteEnabled();
    m_countourPolySplineFactor = value;
}

double VdDbCorridorSurfaceDescStyle::countourPolyWidthMin() const
{
    assertReadEnabled();
    return m_countourPolyWidthMin;
}

// The default is 0.0, against 0.3 for the major contours; the two widths are not compared.
void VdDbCorridorSurfaceDescStyle::setCountourPolyWidthMin(double value)
{
    assertWriteEnabled();
    m_countourPolyWidthMin = value;
}

double VdDbCorridorSurfaceDescStyle::countourPolyWidthMaj() const
{
    assertReadEnabled();
    return m_countourPolyWidthMaj;
}

void VdDbCorridorSurfaceDescStyle::setCountourPolyWidthMaj(double value)
{
    assertWriteEnabled();
    m_countourPolyWidthMaj = value;
}

int VdDbCorridorSurfaceDescStyle::buildSurface() const
{
    assertReadEnabled();
    return m_buildSurface;
}

// Filed from version 2 on. Reading an older record leaves this as it was, which is 1 in a new
// object.
void VdDbCorridorSurfaceDescStyle::setBuildSurface(int value)
{
    assertWriteEnabled();
    m_buildSurface = value;
}

int VdDbCorridorSurfaceDescStyle::clearBreaklinesLayer() const
{
    assertReadEnabled();
    return m_clearBreaklinesLayer;
}

// Records the wish and clears nothing itself. Like the surface switch it is missing from records
// before version 2.
void VdDbCorridorSurfaceDescStyle::setClearBreaklinesLayer(int value)
{
    assertWriteEnabled();
    m_clearBreaklinesLayer = value;
}

// Answers the raw number, where the other colour getters build an AcCmColor from an index.
unsigned long VdDbCorridorSurfaceDescStyle::breaklinesColor() const
{
    assertReadEnabled();
    return m_breaklinesColor;
}

// The number is stored unchecked and filed as 32 bits, so it must fit into them to come back
// unchanged.
void VdDbCorridorSurfaceDescStyle::setBreaklinesColor(unsigned long value)
{
    assertWriteEnabled();
    m_breaklinesColor = value;
}

AcDb::LineWeight VdDbCorridorSurfaceDescStyle::breaklinesWidth() const
{
    assertReadEnabled();
    return m_breaklinesWidth;
}

// Pass a real AcDb::LineWeight value, the negative ones such as kLnWtByLayer included. The setter
// does not check it, but dwgInFields refuses the whole record when isValidLineWeight rejects the
// number filed.
void VdDbCorridorSurfaceDescStyle::setBreaklinesWidth(AcDb::LineWeight value)
{
    assertWriteEnabled();
    m_breaklinesWidth = value;
}
