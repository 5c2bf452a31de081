/*
 * Holds the limits and switches for checking a road alignment in plan and profile, together with
 * the display components for marking violations, as one style object stored in the drawing. The
 * constructor fills in default display components and a default table of spiral lengths by radius;
 * assignment, clone and the DWG filing methods carry the settings between objects and files.
 * Callers change settings through accessors that assert the open mode, then call referenceUpdate
 * to have the alignments refreshed. The spiral table has its own path: getSpiralLength sorts it by
 * radius, drops repeated radii and interpolates between neighbouring rows.
 */
#include "VdDbAlignmentErrorStyle.h"

#include "VdAgObjectManager.h"
#include "VdRsDisplayHatchStyle.h"
#include "VdRsDisplayStyle.h"
#include "vdagFunctions.h"
#include "vdedColors.h"
#include "vdstStoreFunctions.h"

#include "db/AcDbDwgFiler.h"
#include "rx/AcRxMembers.h"

// Ties the class to the ObjectARX runtime under its DXF name and its parent class. Stored objects
// are matched to this class by the registered name, so renaming it would cut them off from this
// code.
ACRX_DXF_DEFINE_MEMBERS(VdDbAlignmentErrorStyle, VdDbObjectStyle, 29, 6, 0, VDDBALIGNMENTERRORSTYLE,
                        VdAlgObjects | Стиль отображения нарушений трассы)

namespace vdDbAlignmentErrorStyle
{
// Marks a limit that could not be found. It lies far below any real length, and the two-radius
// getSpiralLength depends on that when it compares limits.
constexpr double kUndefined = -1e20;

// One row of the default table: a run of radii sharing the same limits.
struct DefaultRows
{
    // Sized for the longest row; shorter rows leave the remaining places at zero.
    double radii[7];
    // Number of radii in use. Without it the zero places would enter the table as rows of radius
    // 0.
    int count;
    double minLength;
    double maxLength;
};

// The seven entries expand to 16 table rows, from radius 4000 down to 250. The descending order
// does no harm, because the table is sorted before each lookup.
const DefaultRows kDefaultRows[] = {
    {{4000, 3000, 2500, 2000, 1800, 1500, 1200}, 7, 20, 20},
    {{1000, 800, 700}, 3, 30, 40},
    {{600, 500}, 2, 30, 60},
    {{400}, 1, 60, 100},
    {{350}, 1, 80, 120},
    {{300}, 1, 80, 160},
    {{250}, 1, 80, 160},
};

// The plan display components: name, visible, colour index (0: the component's default).
struct DisplayDefault
{
    // Passed to the component as its name.
    const wchar_t* name;
    // 1 for shown, 0 for hidden.
    int visible;
    // Text given to vdedStringToColor; a null pointer means no colour is set and the component
    // keeps the one it was created with.
    const wchar_t* color;
};

// The order is part of the contract: the constructor appends components in this sequence and the
// display accessors fetch them by enumerator, so a moved line here would hand out the wrong
// component.
const DisplayDefault kDisplayDefaults[VdDbAlignmentErrorStyle::kDisplayCount] = {
    {L"План - Значок нарушения", 1, L"2"},
    {L"План - Символ нарушения", 1, L"250"},
    {L"Контурные ограничения", 0, nullptr},
    {L"Профиль - Значок нарушения", 0, L"1"},
    {L"Профиль - Символ нарушения", 0, L"5"},
    {L"Профиль - Зона минимального уклона", 0, nullptr},
    {L"Профиль - Зона вертикальной кривой", 0, nullptr},
};

// The hatch component names begin with a blank, which sets them apart from the display
// components of the same zones.
const wchar_t* const kHatchNames[VdDbAlignmentErrorStyle::kHatchCount] = {
    L" Профиль - Зона минимального уклона",
    L" Профиль - Зона вертикальной кривой",
};

// A table row takes three doubles.
constexpr int kItemsPerRow = 3;

// Writes the fields of version 1 in their filed order.
class FieldWriter
{
public:
    explicit FieldWriter(AcDbDwgFiler* filer) : m_filer(filer) {}
    // Filed as a hard pointer, which keeps the referenced text style or layer from being purged
    // while this style uses it.
    void id(const AcDbObjectId& value) { m_filer->writeHardPointerId(value); }
    // Only zero or non-zero survives filing: a flag holding 2 is written as true and comes back as
    // 1.
    void flag(const int& value) { m_filer->writeBoolean(value != 0); }
    void int32(const Adesk::Int32& value) { m_filer->writeInt32(value); }
    void real(const double& value) { m_filer->writeDouble(value); }

private:
    // Borrowed for the length of one filing call. Write results are not looked at here;
    // dwgOutFields returns the status the filer has gathered.
    AcDbDwgFiler* m_filer;
};

// Reads them back; a failed read leaves the member as it was (the filer keeps the status).
class FieldReader
{
public:
    explicit FieldReader(AcDbDwgFiler* filer) : m_filer(filer) {}
    // Reads into a temporary of the hard pointer type, matching the writer, and converts to a
    // plain id on assignment.
    void id(AcDbObjectId& value)
    {
        AcDbHardPointerId read;
        if (m_filer->readHardPointerId(&read) == Acad::eOk)
            value = read;
    }
    // The method names and parameter kinds mirror FieldWriter, so the same visiting code can drive
    // either class.
    void flag(int& value)
    {
        Adesk::Boolean read = false;
        if (m_filer->readBoolean(&read) == Acad::eOk)
            value = read ? 1 : 0;
    }
    void int32(Adesk::Int32& value)
    {
        Adesk::Int32 read = 0;
        if (m_filer->readInt32(&read) == Acad::eOk)
            value = read;
    }
    void real(double& value)
    {
        double read = 0.0;
        if (m_filer->readDouble(&read) == Acad::eOk)
            value = read;
    }

private:
    // Borrowed like the writer's; the caller keeps the filer and asks it for the status
    // afterwards.
    AcDbDwgFiler* m_filer;
};

// The rows of the sorted table with one row per radius (the first of equal radii), so that
// the broken lines through them have no vertical segment.
AcArray<VdDbAlignmentErrorStyle::SpiralLength> distinctRows(const AcArray<VdDbAlignmentErrorStyle::SpiralLength>& table)
{
    // Equal radii are found only when adjacent, hence the need for sorted input: radii 250, 300,
    // 300, 350 give 250, 300, 350. An empty table gives an empty result.
    AcArray<VdDbAlignmentErrorStyle::SpiralLength> rows;
    for (int i = 0; i < table.length(); ++i)
        if (rows.isEmpty() || rows.last().radius != table[i].radius)
            rows.append(table[i]);
    return rows;
}

// The value at x on the straight line through (x1, y1) and (x2, y2), x1 != x2.
double onLine(double x, double x1, double y1, double x2, double y2)
{
    // Nothing clamps x, so a point outside x1..x2 is extrapolated along the same line. For x = 450
    // between (400, 60) and (500, 30) the result is 60 + (-30) * 50 / 100 = 45.
    return y1 + (y2 - y1) * (x - x1) / (x2 - x1);
}
} // namespace vdDbAlignmentErrorStyle

VdDbAlignmentErrorStyle::VdDbAlignmentErrorStyle()
{
    using namespace vdDbAlignmentErrorStyle;
    // The text styles and the border layer belong to a drawing: they stay null until the style
    // is made for one (the style manager gives it that drawing's) or read from one.
    setDefaultSpiralLengths();
    // Each component receives this style as its second argument, so it is tied to the object being
    // built and not to the shared default table.
    for (const DisplayDefault& item : kDisplayDefaults)
    {
        auto* component = new VdRsDisplayStyle(item.name, this, item.visible, 0);
        if (item.color != nullptr)
            component->setColor(vdedStringToColor(item.color));
        // The position in the array is the component's identity later on, so appending must follow
        // the table without skipping an entry.
        m_arrDisplayStyles2d.append(component);
    }
    for (const wchar_t* name : kHatchNames)
        m_arrDisplayHatchStyles2d.append(new VdRsDisplayHatchStyle(name, this));
}

// The base is default-constructed and all copying is left to operator=, so a new field has to be
// added to the copying code in one place only.
VdDbAlignmentErrorStyle::VdDbAlignmentErrorStyle(const VdDbAlignmentErrorStyle& source) : VdDbObjectStyle()
{
    *this = source;
}

VdDbAlignmentErrorStyle::~VdDbAlignmentErrorStyle() = default;

// Every field that is filed must be listed here as well, or clone and copyFrom would silently lose
// it.
VdDbAlignmentErrorStyle& VdDbAlignmentErrorStyle::operator=(const VdDbAlignmentErrorStyle& source)
{
    // Self-assignment has to stop here: further down the target's spiral table is emptied before
    // the source's is read, and with one object in both roles the rows would be gone.
    if (this == &source)
        return *this;
    // Must come before the first change, since ObjectARX checks the open mode here and also starts
    // undo recording.
    assertWriteEnabled();
    VdDbObjectStyle::operator=(source);
    // Ids are copied as they are, so the copy refers to the same text styles and layer as the
    // source, and therefore to the source's drawing.
    m_planTextStyle = source.m_planTextStyle;
    m_planSignOffset = source.m_planSignOffset;
    m_planSignSize = source.m_planSignSize;
    m_tangentCheckAngle = source.m_tangentCheckAngle;
    m_tangentMaxAngle = source.m_tangentMaxAngle;
    m_tangentCheckMinLength = source.m_tangentCheckMinLength;
    m_tangentMinLengthSameDegree = source.m_tangentMinLengthSameDegree;
    m_tangentMinLengthDifferentDegree = source.m_tangentMinLengthDifferentDegree;
    m_tangentCheckMaxLength = source.m_tangentCheckMaxLength;
    m_tangentMaxLengthSameDegree = source.m_tangentMaxLengthSameDegree;
    m_tangentMaxLengthDifferentDegree = source.m_tangentMaxLengthDifferentDegree;
    m_curveCheckMinRadius = source.m_curveCheckMinRadius;
    m_curveMinRadius = source.m_curveMinRadius;
    m_curveCheckMaxRadius = source.m_curveCheckMaxRadius;
    m_curveMaxRadius = source.m_curveMaxRadius;
    m_curveCheckMinLength = source.m_curveCheckMinLength;
    m_curveMinLength = source.m_curveMinLength;
    m_curveCheckMaxLength = source.m_curveCheckMaxLength;
    m_curveMaxLength = source.m_curveMaxLength;
    m_curveCheckSameDegreeCount = source.m_curveCheckSameDegreeCount;
    m_curveSameDegreeCount = source.m_curveSameDegreeCount;
    m_curveCheckMaxDeltaSameDegree = source.m_curveCheckMaxDeltaSameDegree;
    m_curveMaxDeltaSameDegree = source.m_curveMaxDeltaSameDegree;
    m_spiralCheckMinLength = source.m_spiralCheckMinLength;
    m_spiralMinLength = source.m_spiralMinLength;
    m_spiralCheckMaxLength = source.m_spiralCheckMaxLength;
    m_spiralMaxLength = source.m_spiralMaxLength;
    m_spiralCheckSamplingStep = source.m_spiralCheckSamplingStep;
    m_spiralSamplingStep = source.m_spiralSamplingStep;
    m_spiralUseSpiralLengthArray = source.m_spiralUseSpiralLengthArray;
    // Appending alone would put the source's rows behind those the target already has.
    m_spiralLengthArray.removeAll();
    for (int i = 0; i < source.m_spiralLengthArray.length(); ++i)
        m_spiralLengthArray.append(source.m_spiralLengthArray[i]);
    m_borderCheck = source.m_borderCheck;
    m_borderLayerId = source.m_borderLayerId;
    m_profileTextStyle = source.m_profileTextStyle;
    m_profileSignOffset = source.m_profileSignOffset;
    m_profileSignSize = source.m_profileSignSize;
    m_profileVerticalCurveLeftOffset = source.m_profileVerticalCurveLeftOffset;
    m_profileVerticalCurveRightOffset = source.m_profileVerticalCurveRightOffset;
    m_profileGradeMinimumLeftOffset = source.m_profileGradeMinimumLeftOffset;
    m_profileGradeMinimumRightOffset = source.m_profileGradeMinimumRightOffset;
    m_profileCheckGeometry = source.m_profileCheckGeometry;
    m_profileCheckGradeMinimum = source.m_profileCheckGradeMinimum;
    m_profileGradeMinimum = source.m_profileGradeMinimum;
    m_profileCheckGrade = source.m_profileCheckGrade;
    m_profileGradeIn = source.m_profileGradeIn;
    m_profileGradeOut = source.m_profileGradeOut;
    m_profileCheckGradeChange = source.m_profileCheckGradeChange;
    m_profileGradeChangeCrest = source.m_profileGradeChangeCrest;
    m_profileGradeChangeSag = source.m_profileGradeChangeSag;
    m_profileCheckRadius = source.m_profileCheckRadius;
    m_profileRadiusCrest = source.m_profileRadiusCrest;
    m_profileRadiusSag = source.m_profileRadiusSag;
    m_profileCheckLength = source.m_profileCheckLength;
    m_profileLength = source.m_profileLength;
    return *this;
}

// Returns a new heap object that the caller takes over. It goes through the copy constructor and
// so through operator=.
AcRxObject* VdDbAlignmentErrorStyle::clone() const
{
    assertReadEnabled();
    return new VdDbAlignmentErrorStyle(*this);
}

Acad::ErrorStatus VdDbAlignmentErrorStyle::copyFrom(const AcRxObject* other)
{
    // The cast gives null both for a null pointer and for an object of another class; either way
    // the target is left untouched.
    const auto* source = VdDbAlignmentErrorStyle::cast(other);
    if (source == nullptr)
        return Acad::eWrongObjectType;
    *this = *source;
    return Acad::eOk;
}

void VdDbAlignmentErrorStyle::setDefaultSpiralLengths()
{
    // Replaces the table instead of extending it, so repeated calls still end with the same 16
    // rows.
    m_spiralLengthArray.removeAll();
    for (const vdDbAlignmentErrorStyle::DefaultRows& rows : vdDbAlignmentErrorStyle::kDefaultRows)
        for (int i = 0; i < rows.count; ++i)
            m_spiralLengthArray.append(SpiralLength{rows.radii[i], rows.minLength, rows.maxLength});
}

// --- Accessors ---

#define VD_ERROR_STYLE_MEMBER(TYPE, GETTER, SETTER, MEMBER)                                                    \
    TYPE VdDbAlignmentErrorStyle::GETTER() const                                                              \
    {                                                                                                          \
        assertReadEnabled();                                                                                   \
        return MEMBER;                                                                                         \
    }                                                                                                          \
    void VdDbAlignmentErrorStyle::SETTER(TYPE value)                                                          \
    {                                                                                                          \
        assertWriteEnabled();                                                                                  \
        MEMBER = value;                                                                                        \
    }

// Ids get a macro of their own because their setter takes a const reference, while the plain one
// passes values. In both, the getter needs the object open for read and the setter needs it open
// for write.
#define VD_ERROR_STYLE_ID(GETTER, SETTER, MEMBER)                                                              \
    AcDbObjectId VdDbAlignmentErrorStyle::GETTER() const                                                      \
    {                                                                                                          \
        assertReadEnabled();                                                                                   \
        return MEMBER;                                                                                         \
    }                                                                                                          \
    void VdDbAlignmentErrorStyle::SETTER(const AcDbObjectId& value)                                           \
    {                                                                                                          \
        assertWriteEnabled();                                                                                  \
        MEMBER = value;                                                                                        \
    }

// The setters store the value as given, without a range check and without refreshing anything;
// after a group of changes referenceUpdate has to be called separately. Each check switch is an
// int kept apart from its limit, so turning a check off does not lose the number.
VD_ERROR_STYLE_ID(planTextStyle, setPlanTextStyle, m_planTextStyle)
VD_ERROR_STYLE_MEMBER(double, planSignOffset, setPlanSignOffset, m_planSignOffset)
VD_ERROR_STYLE_MEMBER(double, planSignSize, setPlanSignSize, m_planSignSize)
VD_ERROR_STYLE_MEMBER(int, tangentCheckAngle, setTangentCheckAngle, m_tangentCheckAngle)
VD_ERROR_STYLE_MEMBER(double, tangentMaxAngle, setTangentMaxAngle, m_tangentMaxAngle)
VD_ERROR_STYLE_MEMBER(int, tangentCheckMinLength, setTangentCheckMinLength, m_tangentCheckMinLength)
VD_ERROR_STYLE_MEMBER(double, tangentMinLengthSameDegree, setTangentMinLengthSameDegree, m_tangentMinLengthSameDegree)
VD_ERROR_STYLE_MEMBER(double, tangentMinLengthDifferentDegree, setTangentMinLengthDifferentDegree,
                      m_tangentMinLengthDifferentDegree)
VD_ERROR_STYLE_MEMBER(int, tangentCheckMaxLength, setTangentCheckMaxLength, m_tangentCheckMaxLength)
VD_ERROR_STYLE_MEMBER(double, tangentMaxLengthSameDegree, setTangentMaxLengthSameDegree, m_tangentMaxLengthSameDegree)
VD_ERROR_STYLE_MEMBER(double, tangentMaxLengthDifferentDegree, setTangentMaxLengthDifferentDegree,
                      m_tangentMaxLengthDifferentDegree)
VD_ERROR_STYLE_MEMBER(int, curveCheckMinRadius, setCurveCheckMinRadius, m_curveCheckMinRadius)
VD_ERROR_STYLE_MEMBER(double, curveMinRadius, setCurveMinRadius, m_curveMinRadius)
VD_ERROR_STYLE_MEMBER(int, curveCheckMaxRadius, setCurveCheckMaxRadius, m_curveCheckMaxRadius)
VD_ERROR_STYLE_MEMBER(double, curveMaxRadius, setCurveMaxRadius, m_curveMaxRadius)
VD_ERROR_STYLE_MEMBER(int, curveCheckMinLength, setCurveCheckMinLength, m_curveCheckMinLength)
VD_ERROR_STYLE_MEMBER(double, curveMinLength, setCurveMinLength, m_curveMinLength)
VD_ERROR_STYLE_MEMBER(int, curveCheckMaxLength, setCurveCheckMaxLength, m_curveCheckMaxLength)
VD_ERROR_STYLE_MEMBER(double, curveMaxLength, setCurveMaxLength, m_curveMaxLength)
VD_ERROR_STYLE_MEMBER(int, curveCheckSameDegreeCount, setCurveCheckSameDegreeCount, m_curveCheckSameDegreeCount)
VD_ERROR_STYLE_MEMBER(int, curveCheckMaxDeltaSameDegree, setCurveCheckMaxDeltaSameDegree,
                      m_curveCheckMaxDeltaSameDegree)
VD_ERROR_STYLE_MEMBER(double, curveMaxDeltaSameDegree, setCurveMaxDeltaSameDegree, m_curveMaxDeltaSameDegree)
VD_ERROR_STYLE_MEMBER(int, spiralCheckMinLength, setSpiralCheckMinLength, m_spiralCheckMinLength)
VD_ERROR_STYLE_MEMBER(double, spiralMinLength, setSpiralMinLength, m_spiralMinLength)
VD_ERROR_STYLE_MEMBER(int, spiralCheckMaxLength, setSpiralCheckMaxLength, m_spiralCheckMaxLength)
VD_ERROR_STYLE_MEMBER(double, spiralMaxLength, setSpiralMaxLength, m_spiralMaxLength)
VD_ERROR_STYLE_MEMBER(int, spiralCheckSamplingStep, setSpiralCheckSamplingStep, m_spiralCheckSamplingStep)
VD_ERROR_STYLE_MEMBER(double, spiralSamplingStep, setSpiralSamplingStep, m_spiralSamplingStep)
VD_ERROR_STYLE_MEMBER(int, spiralUseSpiralLengthArray, setSpiralUseSpiralLengthArray, m_spiralUseSpiralLengthArray)
VD_ERROR_STYLE_MEMBER(int, borderCheck, setBorderCheck, m_borderCheck)
VD_ERROR_STYLE_ID(borderLayerId, setBorderLayerId, m_borderLayerId)
VD_ERROR_STYLE_ID(profileTextStyle, setProfileTextStyle, m_profileTextStyle)
VD_ERROR_STYLE_MEMBER(double, profileSignOffset, setProfileSignOffset, m_profileSignOffset)
VD_ERROR_STYLE_MEMBER(double, profileSignSize, setProfileSignSize, m_profileSignSize)
VD_ERROR_STYLE_MEMBER(double, profileVerticalCurveLeftOffset, setProfileVerticalCurveLeftOffset,
                      m_profileVerticalCurveLeftOffset)
VD_ERROR_STYLE_MEMBER(double, profileVerticalCurveRightOffset, setProfileVerticalCurveRightOffset,
                      m_profileVerticalCurveRightOffset)
VD_ERROR_STYLE_MEMBER(double, profileGradeMinimumLeftOffset, setProfileGradeMinimumLeftOffset,
                      m_profileGradeMinimumLeftOffset)
VD_ERROR_STYLE_MEMBER(double, profileGradeMinimumRightOffset, setProfileGradeMinimumRightOffset,
                      m_profileGradeMinimumRightOffset)
VD_ERROR_STYLE_MEMBER(int, profileCheckGeometry, setProfileCheckGeometry, m_profileCheckGeometry)
VD_ERROR_STYLE_MEMBER(int, profileCheckGradeMinimum, setProfileCheckGradeMinimum, m_profileCheckGradeMinimum)
VD_ERROR_STYLE_MEMBER(double, profileGradeMinimum, setProfileGradeMinimum, m_profileGradeMinimum)
VD_ERROR_STYLE_MEMBER(int, profileCheckGrade, setProfileCheckGrade, m_profileCheckGrade)
VD_ERROR_STYLE_MEMBER(double, profileGradeIn, setProfileGradeIn, m_profileGradeIn)
VD_ERROR_STYLE_MEMBER(double, profileGradeOut, setProfileGradeOut, m_profileGradeOut)
VD_ERROR_STYLE_MEMBER(int, profileCheckGradeChange, setProfileCheckGradeChange, m_profileCheckGradeChange)
VD_ERROR_STYLE_MEMBER(double, profileGradeChangeCrest, setProfileGradeChangeCrest, m_profileGradeChangeCrest)
VD_ERROR_STYLE_MEMBER(double, profileGradeChangeSag, setProfileGradeChangeSag, m_profileGradeChangeSag)
VD_ERROR_STYLE_MEMBER(int, profileCheckRadius, setProfileCheckRadius, m_profileCheckRadius)
VD_ERROR_STYLE_MEMBER(double, profileRadiusCrest, setProfileRadiusCrest, m_profileRadiusCrest)
VD_ERROR_STYLE_MEMBER(double, profileRadiusSag, setProfileRadiusSag, m_profileRadiusSag)
VD_ERROR_STYLE_MEMBER(int, profileCheckLength, setProfileCheckLength, m_profileCheckLength)
VD_ERROR_STYLE_MEMBER(double, profileLength, setProfileLength, m_profileLength)

#undef VD_ERROR_STYLE_MEMBER
#undef VD_ERROR_STYLE_ID

long VdDbAlignmentErrorStyle::curveSameDegreeCount() const
{
    // Written by hand because the interface uses long while the member is a 32-bit integer, which
    // the macros with their single type cannot express.
    assertReadEnabled();
    return m_curveSameDegreeCount;
}

void VdDbAlignmentErrorStyle::setCurveSameDegreeCount(long count)
{
    assertWriteEnabled();
    // The field is filed with writeInt32, so the value is brought to that width on entry.
    m_curveSameDegreeCount = static_cast<Adesk::Int32>(count);
}

AcArray<VdDbAlignmentErrorStyle::SpiralLength>& VdDbAlignmentErrorStyle::spiralLengthArray()
{
    // Hands out the table itself, so the caller's edits take effect directly. Rows may be added in
    // any order, as lookups sort first, but a reference to a row should not be held across a
    // lookup, which may move other data into its place.
    return m_spiralLengthArray;
}

const AcArray<VdDbAlignmentErrorStyle::SpiralLength>& VdDbAlignmentErrorStyle::spiralLengthArray() const
{
    return m_spiralLengthArray;
}

VdRsDisplayStyle* VdDbAlignmentErrorStyle::displayPlanSign() const
{
    // This and the following accessors differ only in the enumerator, which stands for a position
    // in the array filled by the constructor.
    return displayStyle2dAt(kPlanSign);
}

VdRsDisplayStyle* VdDbAlignmentErrorStyle::displayPlanSymbol() const
{
    return displayStyle2dAt(kPlanSymbol);
}

VdRsDisplayStyle* VdDbAlignmentErrorStyle::displayBorderSign() const
{
    return displayStyle2dAt(kBorderSign);
}

VdRsDisplayStyle* VdDbAlignmentErrorStyle::displayProfileSign() const
{
    return displayStyle2dAt(kProfileSign);
}

VdRsDisplayStyle* VdDbAlignmentErrorStyle::displayProfileSymbol() const
{
    return displayStyle2dAt(kProfileSymbol);
}

VdRsDisplayStyle* VdDbAlignmentErrorStyle::displayProfileRegionGrade() const
{
    return displayStyle2dAt(kProfileRegionGrade);
}

VdRsDisplayStyle* VdDbAlignmentErrorStyle::displayProfileRegionCurve() const
{
    return displayStyle2dAt(kProfileRegionCurve);
}

VdRsDisplayHatchStyle* VdDbAlignmentErrorStyle::displayHatchProfileRegionGrade() const
{
    // Hatch components sit in a separate array with its own enumerators; a display enumerator used
    // here would address the wrong list.
    return displayHatchStyle2dAt(kHatchProfileRegionGrade);
}

VdRsDisplayHatchStyle* VdDbAlignmentErrorStyle::displayHatchProfileRegionCurve() const
{
    return displayHatchStyle2dAt(kHatchProfileRegionCurve);
}

void VdDbAlignmentErrorStyle::referenceUpdate() const
{
    // Read access is enough, because the method changes the alignments and not the style.
    assertReadEnabled();
    // Null as long as the style has not been added to a drawing, in which case there is nothing to
    // update.
    AcDbDatabase* db = database();
    VdAgObjectManager* manager = vdagObjectManager();
    if (db == nullptr || manager == nullptr || referenceCount() <= 0)
        return;
    // Reached only when the style is referenced at least once, which spares an unused style the
    // pass over the drawing's alignments.
    manager->updateObjects(VdAg::kObjectAlignment, db);
}

// --- The spiral length table ---

void VdDbAlignmentErrorStyle::sortSpiralLengthArray()
{
    // An exchange sort in place, ascending by radius. Its quadratic cost is of no weight for a
    // table of this size, and with zero or one row the outer loop does not run at all.
    const int count = m_spiralLengthArray.length();
    for (int i = 0; i + 1 < count; ++i)
        for (int k = i + 1; k < count; ++k)
            if (m_spiralLengthArray[i].radius > m_spiralLengthArray[k].radius)
            {
                // The row is exchanged as a whole, so the length limits stay with their radius.
                const SpiralLength row = m_spiralLengthArray[i];
                m_spiralLengthArray[i] = m_spiralLengthArray[k];
                m_spiralLengthArray[k] = row;
            }
}

// Compares exactly, without a tolerance, and returns the first match or -1. The index holds only
// until the table is next sorted, and getSpiralLength sorts it.
int VdDbAlignmentErrorStyle::findRadius(double radius) const
{
    for (int i = 0; i < m_spiralLengthArray.length(); ++i)
        if (m_spiralLengthArray[i].radius == radius)
            return i;
    return -1;
}

// Not const, because it sorts the member table in place. With a non-zero outsideAllowed a radius
// beyond the table is extrapolated; with zero it gives undefined limits.
void VdDbAlignmentErrorStyle::getSpiralLength(double radius, double& minLength, double& maxLength, int outsideAllowed)
{
    using namespace vdDbAlignmentErrorStyle;
    // Set before anything else so that both early returns below leave the caller with undefined
    // limits and not with old values.
    minLength = kUndefined;
    maxLength = kUndefined;
    if (m_spiralLengthArray.isEmpty())
        return;
    sortSpiralLengthArray();
    // Interpolation divides by the difference of two neighbouring radii, so repeated radii have to
    // be dropped first. The member table keeps them.
    const AcArray<SpiralLength> rows = distinctRows(m_spiralLengthArray);
    // The end radii themselves count as inside. With the default table, 250 and 4000 are answered
    // while 200 and 5000 are refused unless outsideAllowed is set.
    if (outsideAllowed == 0 && (radius < rows.first().radius || radius > rows.last().radius))
        return;
    // One distinct radius makes no segment, so its limits are returned unchanged; reading rows[1]
    // below would run past the end.
    if (rows.length() == 1)
    {
        minLength = rows[0].minLength;
        maxLength = rows[0].maxLength;
        return;
    }
    // The segment whose span holds the radius; the first or last one beyond the table.
    int segment = 0;
    // The bound keeps segment + 1 a valid row, so a radius above the table stops at the last
    // segment. With the defaults, 450 passes 300, 350 and 400 and stops at the segment from 400 to
    // 500. A radius equal to a row ends in the segment below it, with the same result as from the
    // one above.
    while (segment + 2 < rows.length() && radius > rows[segment + 1].radius)
        ++segment;
    const SpiralLength& a = rows[segment];
    const SpiralLength& b = rows[segment + 1];
    // For 450 in the default table, the rows 400 (60 to 100) and 500 (30 to 60) give a minimum of
    // 45 and a maximum of 80.
    minLength = onLine(radius, a.radius, a.minLength, b.radius, b.minLength);
    maxLength = onLine(radius, a.radius, a.maxLength, b.radius, b.maxLength);
}

// Finds the lengths that suit both radii at once, by intersecting their two ranges.
void VdDbAlignmentErrorStyle::getSpiralLength(double radius1, double radius2, double& minLength, double& maxLength,
                                              int outsideAllowed)
{
    using namespace vdDbAlignmentErrorStyle;
    double min1 = kUndefined, max1 = kUndefined, min2 = kUndefined, max2 = kUndefined;
    getSpiralLength(radius1, min1, max1, outsideAllowed);
    getSpiralLength(radius2, min2, max2, outsideAllowed);
    // The larger minimum and the smaller maximum bound the common range. By the defaults, 400
    // allows 60 to 100 and 600 allows 30 to 60, which leaves exactly 60.
    minLength = min1 > min2 ? min1 : min2;
    maxLength = max1 < max2 ? max1 : max2;
    // Catches ranges that do not meet: 250 needs at least 80 and 600 allows at most 60. It also
    // covers one undefined radius, whose -1e20 wins as the smaller maximum and falls below the
    // other's minimum. If both are undefined, the marker is already in both results.
    if (maxLength < minLength)
    {
        minLength = kUndefined;
        maxLength = kUndefined;
    }
}

// --- Filing ---

template <class Visitor, class Style> void VdDbAlignmentErrorStyle::visitFieldsV1(Visitor& v, Style& s)
{
    // The sequence of calls is the file format: moving, adding or removing one shifts everything
    // read after it in existing drawings. A new field belongs in a later version block. Style is a
    // template parameter so that the writer can visit a const object and the reader a changeable
    // one.
    v.id(s.m_planTextStyle);
    v.real(s.m_planSignOffset);
    v.real(s.m_planSignSize);
    v.flag(s.m_tangentCheckAngle);
    v.real(s.m_tangentMaxAngle);
    v.flag(s.m_tangentCheckMinLength);
    v.real(s.m_tangentMinLengthSameDegree);
    v.real(s.m_tangentMinLengthDifferentDegree);
    v.flag(s.m_tangentCheckMaxLength);
    v.real(s.m_tangentMaxLengthSameDegree);
    v.real(s.m_tangentMaxLengthDifferentDegree);
    v.flag(s.m_curveCheckMinRadius);
    v.real(s.m_curveMinRadius);
    v.flag(s.m_curveCheckMaxRadius);
    v.real(s.m_curveMaxRadius);
    v.flag(s.m_curveCheckMinLength);
    v.real(s.m_curveMinLength);
    v.flag(s.m_curveCheckMaxLength);
    v.real(s.m_curveMaxLength);
    v.flag(s.m_curveCheckSameDegreeCount);
    // A number and not a switch, so it must go through int32; flag would reduce it to 0 or 1.
    v.int32(s.m_curveSameDegreeCount);
    v.flag(s.m_curveCheckMaxDeltaSameDegree);
    v.real(s.m_curveMaxDeltaSameDegree);
    v.flag(s.m_spiralCheckMinLength);
    v.real(s.m_spiralMinLength);
    v.flag(s.m_spiralCheckMaxLength);
    v.real(s.m_spiralMaxLength);
    v.flag(s.m_spiralCheckSamplingStep);
    v.real(s.m_spiralSamplingStep);
    // The switch for using the spiral table is not visited among the spiral settings, because it
    // is filed only from version 2 on, behind this whole block.
    v.flag(s.m_borderCheck);
    v.id(s.m_borderLayerId);
    v.id(s.m_profileTextStyle);
    v.real(s.m_profileSignOffset);
    v.real(s.m_profileSignSize);
    v.real(s.m_profileVerticalCurveLeftOffset);
    v.real(s.m_profileVerticalCurveRightOffset);
    v.real(s.m_profileGradeMinimumLeftOffset);
    v.real(s.m_profileGradeMinimumRightOffset);
    v.flag(s.m_profileCheckGeometry);
    v.flag(s.m_profileCheckGradeMinimum);
    v.real(s.m_profileGradeMinimum);
    v.flag(s.m_profileCheckGrade);
    v.real(s.m_profileGradeIn);
    v.real(s.m_profileGradeOut);
    v.flag(s.m_profileCheckGradeChange);
    v.real(s.m_profileGradeChangeCrest);
    v.real(s.m_profileGradeChangeSag);
    v.flag(s.m_profileCheckRadius);
    v.real(s.m_profileRadiusCrest);
    v.real(s.m_profileRadiusSag);
    v.flag(s.m_profileCheckLength);
    v.real(s.m_profileLength);
}

Acad::ErrorStatus VdDbAlignmentErrorStyle::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    // The parent's data comes first in the stream, and dwgInFields reads it back first.
    Acad::ErrorStatus es = VdDbObjectStyle::dwgOutFields(filer);
    if (es != Acad::eOk)
        return es;
    // Precedes the fields, since the reader decides from it which blocks follow.
    if ((es = filer->writeUInt32(kCurrentVersionNumber)) != Acad::eOk)
        return es;
    vdDbAlignmentErrorStyle::FieldWriter writer(filer);
    visitFieldsV1(writer, *this);
    // From here on comes the version 2 part: the switch, the row count, then the rows.
    filer->writeBoolean(m_spiralUseSpiralLengthArray != 0);
    filer->writeInt32(m_spiralLengthArray.length());
    for (int i = 0; i < m_spiralLengthArray.length(); ++i)
    {
        // Three doubles per row; kItemsPerRow, which the reader uses to check the count, has to
        // agree with this.
        filer->writeDouble(m_spiralLengthArray[i].radius);
        filer->writeDouble(m_spiralLengthArray[i].minLength);
        filer->writeDouble(m_spiralLengthArray[i].maxLength);
    }
    // Most writes above ignore their own result, so this is where a failure among them reaches the
    // caller.
    return filer->filerStatus();
}

Acad::ErrorStatus VdDbAlignmentErrorStyle::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    Acad::ErrorStatus es = VdDbObjectStyle::dwgInFields(filer);
    if (es != Acad::eOk)
        return es;
    Adesk::UInt32 version = 0;
    if ((es = filer->readUInt32(&version)) != Acad::eOk)
        return es;
    // Data from a newer version cannot be interpreted here. With eMakeMeProxy ObjectARX keeps the
    // object as a proxy, preserving its data, so the test must come before any field is read or
    // changed.
    if (version > kCurrentVersionNumber)
        return Acad::eMakeMeProxy;
    if (version >= 1)
    {
        vdDbAlignmentErrorStyle::FieldReader reader(filer);
        visitFieldsV1(reader, *this);
    }
    // A version 1 object skips this block and keeps the switch and table it had before reading,
    // which for a newly constructed style is the default table.
    if (version >= 2)
    {
        vdDbAlignmentErrorStyle::FieldReader reader(filer);
        reader.flag(m_spiralUseSpiralLengthArray);
        Adesk::Int32 count = 0;
        if ((es = filer->readInt32(&count)) != Acad::eOk)
            return es;
        // The count comes from the file, so it is checked against the filer before the loop relies
        // on it. On refusal the existing table is still whole.
        if (!vdstFilerHolds(filer, count, vdDbAlignmentErrorStyle::kItemsPerRow))
            return Acad::eFilerError;
        // The constructor has already put the default rows in; without this the filed rows would
        // be added behind them.
        m_spiralLengthArray.removeAll();
        for (Adesk::Int32 i = 0; i < count; ++i)
        {
            SpiralLength row;
            filer->readDouble(&row.radius);
            filer->readDouble(&row.minLength);
            filer->readDouble(&row.maxLength);
            // Checked before the append, so a partly read row does not enter the table; complete
            // rows read before it remain.
            if (filer->filerStatus() != Acad::eOk)
                return filer->filerStatus();
            m_spiralLengthArray.append(row);
        }
    }
    // Layer "0" of the drawing being read; without one the layer stays null.
    if (m_borderLayerId.isNull() && filer->database() != nullptr)
        m_borderLayerId = vdstLayerZeroId(filer->database());
    // FieldReader passes over failed reads without reporting them, so the filer's status is what
    // tells the caller about them.
    return filer->filerStatus();
}
