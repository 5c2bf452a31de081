/*
 * Keeps the settings of a profile style: one display component per drawn element in separate 2D
 * and 3D lists, hatches for the two areas, and a Fields record with grips, sampling, snapping and
 * work-point options. Components are found by fixed index, so the constructors and the assignment
 * fill short lists, and dwgInFields brings older lists to today's layout before reading the
 * fields. Accessors check the open state and then touch one field; the step setters also refuse
 * values that cannot advance. The filed record is positional, so dwgOutFields and dwgInFields must
 * change together, with a new version number.
 */
#include "VdDbProfileStyle.h"
#include "VdPf.h"

#include "VdAgObjectManager.h"
#include "VdRsDisplayHatchStyle.h"
#include "VdRsDisplayStyle.h"
#include "VdStValue.h"
#include "vdagFunctions.h"
#include "vdstProductFunctions.h"
#include "vdstStoreFunctions.h"

#include "db/AcDbDwgFiler.h"
#include "db/resbuf.h"
#include "db/AcDbHostApplicationServices.h"
#include "ed/AcApDocManager.h"
#include "rx/AcRxMembers.h"

#include <cmath>
#include <memory>

VD_ACRX_DEFINE_DESC(VdDbProfileStyle)
VD_ACRX_DEFINE_RXINIT(
    VdDbProfileStyle, VdDbObjectStyle, 29, 6, 0, []() -> AcRxObject* { return new VdDbProfileStyle(); },
    ACRX_T("VDDBPROFILESTYLE"), VDPF_PROXY_DESCRIPTION(L"Стиль профиля"))

namespace vdDbProfileStyle
{
// Name and initial visibility of one component in the two kinds of view. The names are kept apart
// because they may differ: the circular curve has another name in 3D than in 2D.
struct ComponentDefault
{
    const wchar_t* name2d;
    int on2d;
    const wchar_t* name3d;
    int on3d;
};

// A row's place is the component's index in the style's lists and must agree with ComponentIndex.
// In a new style the first five components are on in 2D, and the parabola alone is on in 3D.
const ComponentDefault kComponents[VdDbProfileStyle::kComponentCount] = {
    {L"Прямая", 1, L"Прямая", 0},
    {L"Круговая кривая", 1, L"Вертикальная кривая", 0},
    {L"Параболическая кривая", 1, L"Параболическая кривая", 1},
    {L"Стрелка направления", 1, L"Стрелка направления", 0},
    {L"Продолжение прямых", 1, L"Продолжение прямых", 0},
    {L"Точка закрепления кривой", 0, L"Точка закрепления кривой", 0},
    {L"Точка перелома профиля", 0, L"Точка перелома профиля", 0},
    {L"3Д полилиния", 0, L"3Д полилиния", 0},
    {L"Цельная линия профиля", 0, L"Цельная линия профиля", 0},
    {L"Проектирование - Отметки насыпи", 0, L"Проектирование - Отметки насыпи", 0},
    {L"Проектирование - Отметки выемки", 0, L"Проектирование - Отметки выемки", 0},
    {L"Проектирование - Площадь насыпи", 0, L"Проектирование - Площадь насыпи", 0},
    {L"Проектирование - Площадь выемки", 0, L"Проектирование - Площадь выемки", 0},
};
// Both views use these names. The hatch accessors address fill as 0 and cut as 1, so the order
// matters.
const wchar_t* const kHatchComponents[VdDbProfileStyle::kHatchComponentCount] = {L"Площадь насыпи",
                                                                                 L"Площадь выемки"};

// Positions in the display lists, and so also in lists already stored in drawings. A component put
// in the middle moves those behind it, and upgradeComponents then needs a step that makes the same
// move in older lists.
enum ComponentIndex : int
{
    kTangent = 0,
    kCurve = 1,
    kParabola = 2,
    kArrow = 3,
    kExtension = 4,
    kThrough = 5,
    kPVI = 6,
    kChain3d = 7,
    kSolidLine = 8,
    kElevationFill = 9,
    kElevationCut = 10,
    kAreaFill = 11,
    kAreaCut = 12,
};

// On a failed read the value keeps what it held. The bool result lets dwgInFields chain reads with
// && and stop at the first failure, before later fields are read out of place.
bool readFlag(AcDbDwgFiler* filer, int& value)
{
    Adesk::Boolean flag = false;
    if (filer->readBoolean(&flag) != Acad::eOk)
        return false;
    value = flag ? 1 : 0;
    return true;
}

bool readValue(AcDbDwgFiler* filer, double& value)
{
    return filer->readDouble(&value) == Acad::eOk;
}

// The overloads share one name, so the type of the field chooses how many bytes are taken from the
// filer; changing a field's type changes the filed layout.
bool readValue(AcDbDwgFiler* filer, Adesk::UInt32& value)
{
    return filer->readUInt32(&value) == Acad::eOk;
}

bool readText(AcDbDwgFiler* filer, CString& value)
{
    ACHAR* text = nullptr;
    if (filer->readString(&text) != Acad::eOk)
        return false;
    // A null string counts as empty. The filer allocated the text, so it is released once the
    // CString holds its own copy.
    value = text != nullptr ? text : L"";
    acutDelString(text);
    return true;
}

// The format of the drawing's elevation values, when a document is current.
CString defaultWorkTextFormat()
{
    // Without a current document there is no drawing to ask, and the format stays empty.
    if (acDocManager == nullptr || acDocManager->curDocument() == nullptr)
        return CString();
    const VdStValue* value =
        vdstSettingsValue(VdSt::kValueElevation, acdbHostApplicationServices()->workingDatabase(), nullptr);
    return value != nullptr ? value->formatString() : CString();
}

// A step the style keeps: positive and finite (0, a negative or a NaN step never advances).
bool usableStep(double step)
{
    // NaN already fails the first comparison; infinity passes it and is caught by the second.
    return step > 0.0 && std::isfinite(step);
}
} // namespace vdDbProfileStyle

VdDbProfileStyle::VdDbProfileStyle()
{
    // These two defaults depend on the drawing and are looked up when the style is made, while the
    // other fields start from the initial values of Fields.
    m_fields.workTextStyle = vdstStandardTextStyleId();
    m_fields.workTextFormat = vdDbProfileStyle::defaultWorkTextFormat();
    // The lists must be full before an accessor is called, because the accessors use fixed
    // indexes.
    completeComponents();
}

// The base is built empty on purpose: the assignment in the body copies the base part and the
// fields together.
VdDbProfileStyle::VdDbProfileStyle(const VdDbProfileStyle& source) : VdDbObjectStyle()
{
    *this = source;
}

VdDbProfileStyle::~VdDbProfileStyle() = default;

VdDbProfileStyle& VdDbProfileStyle::operator=(const VdDbProfileStyle& source)
{
    assertWriteEnabled();
    // The write check stands before this test, so even an assignment to itself needs the style
    // open for write.
    if (this == &source)
        return *this;
    VdDbObjectStyle::operator=(source);
    m_fields = source.m_fields;
    // Fills up whatever the base part left short; lists of full length pass unchanged.
    completeComponents();
    return *this;
}

AcRxObject* VdDbProfileStyle::clone() const
{
    assertReadEnabled();
    // The copy belongs to the caller.
    return new VdDbProfileStyle(*this);
}

Acad::ErrorStatus VdDbProfileStyle::copyFrom(const AcRxObject* other)
{
    assertWriteEnabled();
    // A null or an object of another class casts to null: the style then stays as it is, and the
    // result is still eOk.
    if (const VdDbProfileStyle* source = VdDbProfileStyle::cast(other); source != nullptr)
        *this = *source;
    return Acad::eOk;
}

// Starts at the present length of each list, so existing components keep their settings: an empty
// list gets all thirteen, one of eleven gets the rows 11 and 12. It goes by position alone, so a
// stored list lacking a component in the middle must go through upgradeComponents instead.
void VdDbProfileStyle::completeComponents()
{
    using vdDbProfileStyle::kComponents;
    for (int i = m_arrDisplayStyles2d.length(); i < kComponentCount; ++i)
        m_arrDisplayStyles2d.append(
            new VdRsDisplayStyle(kComponents[i].name2d, this, kComponents[i].on2d, 0));
    for (int i = m_arrDisplayStyles3d.length(); i < kComponentCount; ++i)
        m_arrDisplayStyles3d.append(
            new VdRsDisplayStyle(kComponents[i].name3d, this, kComponents[i].on3d, 0));
    for (int i = m_arrDisplayHatchStyles2d.length(); i < kHatchComponentCount; ++i)
        m_arrDisplayHatchStyles2d.append(
            new VdRsDisplayHatchStyle(vdDbProfileStyle::kHatchComponents[i], this));
    for (int i = m_arrDisplayHatchStyles3d.length(); i < kHatchComponentCount; ++i)
        m_arrDisplayHatchStyles3d.append(
            new VdRsDisplayHatchStyle(vdDbProfileStyle::kHatchComponents[i], this));
}

// Brings stored lists of 6, 7, 11 or 12 components to 13. Each step tests the length the previous
// step left, so a list of 6 passes through 7, 11 and 12, while one of 12 enters at the last step.
// The order of the steps therefore matters. False means the lengths fit no known layout or did not
// end complete.
bool VdDbProfileStyle::upgradeComponents()
{
    using namespace vdDbProfileStyle;
    const int stored = m_arrDisplayStyles2d.length();
    // Tested before anything is added, so lists refused here are left as they were read. The 2D
    // and 3D lists must agree, because the later steps look at the 2D length for both.
    if ((stored != 6 && stored != 7 && stored != 11 && stored != 12 && stored != kComponentCount) ||
        m_arrDisplayStyles3d.length() != stored)
        return false;
    const auto component = [this](int index, bool plan)
    {
        // An added component is on in both views if it is the parabola or the solid line and off
        // otherwise; the on flags of kComponents are not used here.
        return new VdRsDisplayStyle(plan ? kComponents[index].name2d : kComponents[index].name3d, this,
                                    index == kParabola || index == kSolidLine ? 1 : 0, 0);
    };
    // A list of 6 holds tangent, curve, arrow, extension, through point and PVI; the 3D polyline
    // goes behind them.
    if (m_arrDisplayStyles2d.length() == 6)
        m_arrDisplayStyles2d.append(component(kChain3d, true));
    if (m_arrDisplayStyles3d.length() == 6)
        m_arrDisplayStyles3d.append(component(kChain3d, false));
    if (m_arrDisplayStyles2d.length() == 7)
    {
        // The four are appended although their final indexes are not reached yet: the elevation
        // fill lands at 7, moves to 8 when the parabola goes in and to 9, its index in
        // ComponentIndex, when the solid line does.
        for (int i = kElevationFill; i <= kAreaCut; ++i)
            m_arrDisplayStyles2d.append(component(i, true));
        // Lists of this length come from a layout without hatches, so the two hatches are added
        // along with the areas they fill.
        for (const wchar_t* name : kHatchComponents)
            m_arrDisplayHatchStyles2d.append(new VdRsDisplayHatchStyle(name, this));
        for (int i = kElevationFill; i <= kAreaCut; ++i)
            m_arrDisplayStyles3d.append(component(i, false));
        for (const wchar_t* name : kHatchComponents)
            m_arrDisplayHatchStyles3d.append(new VdRsDisplayHatchStyle(name, this));
    }
    // The insertions need the index in the other-views list too; a shorter list (not written
    // by the system) takes the component at its end.
    const auto insert = [](AcArray<VdRsDisplayStyle*>& list, int index, VdRsDisplayStyle* style)
    {
        if (index <= list.length())
            list.insertAt(index, style);
        else
            list.append(style);
    };
    // The parabola goes in at 2, between curve and arrow, and moves the components from the arrow
    // on up by one.
    if (m_arrDisplayStyles2d.length() == 11)
    {
        insert(m_arrDisplayStyles2d, kParabola, component(kParabola, true));
        insert(m_arrDisplayStyles3d, kParabola, component(kParabola, false));
    }
    // Must follow the parabola: index 8 is right only when the parabola is already counted, just
    // behind the 3D polyline at 7.
    if (m_arrDisplayStyles2d.length() == 12)
    {
        insert(m_arrDisplayStyles2d, kSolidLine, component(kSolidLine, true));
        insert(m_arrDisplayStyles3d, kSolidLine, component(kSolidLine, false));
    }
    // Every fixed index of the accessors must exist.
    return m_arrDisplayStyles2d.length() == kComponentCount && m_arrDisplayStyles3d.length() == kComponentCount &&
           m_arrDisplayHatchStyles2d.length() == kHatchComponentCount &&
           m_arrDisplayHatchStyles3d.length() == kHatchComponentCount;
}

// The context decides between the 2D and the 3D component. The other accessors that take a context
// choose in the same way, so drawing code need not ask for the kind of view itself.
VdRsDisplayStyle* VdDbProfileStyle::displayTangent(AcGiWorldDraw* context) const
{
    return isView2D(context) ? display2dTangent() : display3dTangent();
}

VdRsDisplayStyle* VdDbProfileStyle::displayCurve(AcGiWorldDraw* context) const
{
    return isView2D(context) ? display2dCurve() : display3dCurve();
}

VdRsDisplayStyle* VdDbProfileStyle::displayParabola(AcGiWorldDraw* context) const
{
    return isView2D(context) ? display2dParabola() : display3dParabola();
}

VdRsDisplayStyle* VdDbProfileStyle::displayArrow(AcGiWorldDraw* context) const
{
    return isView2D(context) ? display2dArrow() : display3dArrow();
}

VdRsDisplayStyle* VdDbProfileStyle::displayExtension(AcGiWorldDraw* context) const
{
    return isView2D(context) ? display2dExtension() : display3dExtension();
}

VdRsDisplayStyle* VdDbProfileStyle::displayThrough(AcGiWorldDraw* context) const
{
    return isView2D(context) ? display2dThrough() : display3dThrough();
}

VdRsDisplayStyle* VdDbProfileStyle::displayPVI(AcGiWorldDraw* context) const
{
    return isView2D(context) ? display2dPVI() : display3dPVI();
}

// The 3D polyline has a component for 2D views as well, so both lists keep the same indexes.
VdRsDisplayStyle* VdDbProfileStyle::displayChain3d(AcGiWorldDraw* context) const
{
    return isView2D(context) ? display2dChain3d() : display3dChain3d();
}

VdRsDisplayStyle* VdDbProfileStyle::displaySolidLine(AcGiWorldDraw* context) const
{
    return isView2D(context) ? display2dSolidLine() : display3dSolidLine();
}

VdRsDisplayStyle* VdDbProfileStyle::displayElevationFill(AcGiWorldDraw* context) const
{
    return isView2D(context) ? display2dElevationFill() : display3dElevationFill();
}

VdRsDisplayStyle* VdDbProfileStyle::displayElevationCut(AcGiWorldDraw* context) const
{
    return isView2D(context) ? display2dElevationCut() : display3dElevationCut();
}

VdRsDisplayStyle* VdDbProfileStyle::displayAreaFill(AcGiWorldDraw* context) const
{
    return isView2D(context) ? display2dAreaFill() : display3dAreaFill();
}

VdRsDisplayStyle* VdDbProfileStyle::displayAreaCut(AcGiWorldDraw* context) const
{
    return isView2D(context) ? display2dAreaCut() : display3dAreaCut();
}

// Hatches live in lists of their own and are chosen by the same view test as the line components.
VdRsDisplayHatchStyle* VdDbProfileStyle::displayHatchAreaFill(AcGiWorldDraw* context) const
{
    return isView2D(context) ? display2dHatchAreaFill() : display3dHatchAreaFill();
}

VdRsDisplayHatchStyle* VdDbProfileStyle::display2dHatchAreaFill() const
{
    // 0 is the place of the fill hatch in kHatchComponents, not a ComponentIndex; 1 is the cut.
    return displayHatchStyle2dAt(0);
}

VdRsDisplayHatchStyle* VdDbProfileStyle::display3dHatchAreaFill() const
{
    return displayHatchStyle3dAt(0);
}

VdRsDisplayHatchStyle* VdDbProfileStyle::displayHatchAreaCut(AcGiWorldDraw* context) const
{
    return isView2D(context) ? display2dHatchAreaCut() : display3dHatchAreaCut();
}

VdRsDisplayHatchStyle* VdDbProfileStyle::display2dHatchAreaCut() const
{
    return displayHatchStyle2dAt(1);
}

VdRsDisplayHatchStyle* VdDbProfileStyle::display3dHatchAreaCut() const
{
    return displayHatchStyle3dAt(1);
}

// The index is valid because the constructors and the assignment fill the lists and a read refuses
// lists it cannot complete. The pointer leads to the style's own component, so a change made
// through it changes the style.
VdRsDisplayStyle* VdDbProfileStyle::display2dTangent() const
{
    return displayStyle2dAt(vdDbProfileStyle::kTangent);
}

VdRsDisplayStyle* VdDbProfileStyle::display3dTangent() const
{
    return displayStyle3dAt(vdDbProfileStyle::kTangent);
}

VdRsDisplayStyle* VdDbProfileStyle::display2dCurve() const
{
    return displayStyle2dAt(vdDbProfileStyle::kCurve);
}

VdRsDisplayStyle* VdDbProfileStyle::display3dCurve() const
{
    return displayStyle3dAt(vdDbProfileStyle::kCurve);
}

VdRsDisplayStyle* VdDbProfileStyle::display2dParabola() const
{
    // The parabola's index, 2, holds for older drawings only after upgradeComponents has inserted
    // the missing component.
    return displayStyle2dAt(vdDbProfileStyle::kParabola);
}

VdRsDisplayStyle* VdDbProfileStyle::display3dParabola() const
{
    return displayStyle3dAt(vdDbProfileStyle::kParabola);
}

VdRsDisplayStyle* VdDbProfileStyle::display2dArrow() const
{
    return displayStyle2dAt(vdDbProfileStyle::kArrow);
}

VdRsDisplayStyle* VdDbProfileStyle::display3dArrow() const
{
    return displayStyle3dAt(vdDbProfileStyle::kArrow);
}

VdRsDisplayStyle* VdDbProfileStyle::display2dExtension() const
{
    return displayStyle2dAt(vdDbProfileStyle::kExtension);
}

VdRsDisplayStyle* VdDbProfileStyle::display3dExtension() const
{
    return displayStyle3dAt(vdDbProfileStyle::kExtension);
}

VdRsDisplayStyle* VdDbProfileStyle::display2dThrough() const
{
    return displayStyle2dAt(vdDbProfileStyle::kThrough);
}

VdRsDisplayStyle* VdDbProfileStyle::display3dThrough() const
{
    return displayStyle3dAt(vdDbProfileStyle::kThrough);
}

VdRsDisplayStyle* VdDbProfileStyle::display2dPVI() const
{
    return displayStyle2dAt(vdDbProfileStyle::kPVI);
}

VdRsDisplayStyle* VdDbProfileStyle::display3dPVI() const
{
    return displayStyle3dAt(vdDbProfileStyle::kPVI);
}

VdRsDisplayStyle* VdDbProfileStyle::display2dChain3d() const
{
    return displayStyle2dAt(vdDbProfileStyle::kChain3d);
}

VdRsDisplayStyle* VdDbProfileStyle::display3dChain3d() const
{
    return displayStyle3dAt(vdDbProfileStyle::kChain3d);
}

VdRsDisplayStyle* VdDbProfileStyle::display2dSolidLine() const
{
    // In lists of 12 components this index still held the elevation fill; the upgrade moves that
    // one up by one.
    return displayStyle2dAt(vdDbProfileStyle::kSolidLine);
}

VdRsDisplayStyle* VdDbProfileStyle::display3dSolidLine() const
{
    return displayStyle3dAt(vdDbProfileStyle::kSolidLine);
}

VdRsDisplayStyle* VdDbProfileStyle::display2dElevationFill() const
{
    return displayStyle2dAt(vdDbProfileStyle::kElevationFill);
}

VdRsDisplayStyle* VdDbProfileStyle::display3dElevationFill() const
{
    return displayStyle3dAt(vdDbProfileStyle::kElevationFill);
}

VdRsDisplayStyle* VdDbProfileStyle::display2dElevationCut() const
{
    return displayStyle2dAt(vdDbProfileStyle::kElevationCut);
}

VdRsDisplayStyle* VdDbProfileStyle::display3dElevationCut() const
{
    return displayStyle3dAt(vdDbProfileStyle::kElevationCut);
}

VdRsDisplayStyle* VdDbProfileStyle::display2dAreaFill() const
{
    return displayStyle2dAt(vdDbProfileStyle::kAreaFill);
}

VdRsDisplayStyle* VdDbProfileStyle::display3dAreaFill() const
{
    return displayStyle3dAt(vdDbProfileStyle::kAreaFill);
}

VdRsDisplayStyle* VdDbProfileStyle::display2dAreaCut() const
{
    return displayStyle2dAt(vdDbProfileStyle::kAreaCut);
}

VdRsDisplayStyle* VdDbProfileStyle::display3dAreaCut() const
{
    return displayStyle3dAt(vdDbProfileStyle::kAreaCut);
}

int VdDbProfileStyle::gripPVI() const
{
    assertReadEnabled();
    return m_fields.gripPVI;
}

void VdDbProfileStyle::setGripPVI(int value)
{
    assertWriteEnabled();
    // The int is kept as given but filed as a boolean: 5 reads back as 5 from this object and as 1
    // after a save and a load. The other int flags of the style behave the same.
    m_fields.gripPVI = value;
}

int VdDbProfileStyle::gripTangentMid() const
{
    assertReadEnabled();
    return m_fields.gripTangentMid;
}

void VdDbProfileStyle::setGripTangentMid(int value)
{
    assertWriteEnabled();
    m_fields.gripTangentMid = value;
}

int VdDbProfileStyle::gripCurveMid() const
{
    assertReadEnabled();
    return m_fields.gripCurveMid;
}

void VdDbProfileStyle::setGripCurveMid(int value)
{
    assertWriteEnabled();
    m_fields.gripCurveMid = value;
}

int VdDbProfileStyle::gripCurveStartEnd() const
{
    assertReadEnabled();
    return m_fields.gripCurveStartEnd;
}

void VdDbProfileStyle::setGripCurveStartEnd(int value)
{
    assertWriteEnabled();
    m_fields.gripCurveStartEnd = value;
}

int VdDbProfileStyle::gripCurveThrough() const
{
    assertReadEnabled();
    return m_fields.gripCurveThrough;
}

void VdDbProfileStyle::setGripCurveThrough(int value)
{
    assertWriteEnabled();
    m_fields.gripCurveThrough = value;
}

VdDbProfileStyle::FixingType VdDbProfileStyle::curveFixingType() const
{
    assertReadEnabled();
    return m_fields.curveFixingType;
}

void VdDbProfileStyle::setCurveFixingType(FixingType value)
{
    assertWriteEnabled();
    // Filed as a single unsigned byte, so the values of FixingType must stay within 0 to 255.
    m_fields.curveFixingType = value;
}

unsigned long VdDbProfileStyle::curveSegmentCount() const
{
    assertReadEnabled();
    return m_fields.curveSegmentCount;
}

void VdDbProfileStyle::setCurveSegmentCount(unsigned long value)
{
    assertWriteEnabled();
    // The field and its filed form have 32 bits. Where unsigned long has 64, the higher bits are
    // dropped.
    m_fields.curveSegmentCount = static_cast<Adesk::UInt32>(value);
}

double VdDbProfileStyle::curveSegmentStep() const
{
    assertReadEnabled();
    return m_fields.curveSegmentStep;
}

void VdDbProfileStyle::setCurveSegmentStep(double value)
{
    assertWriteEnabled();
    // A step of 0, a negative, an infinite or a NaN step is ignored without notice and the
    // previous one stays, so a caller that must know has to read the step back.
    if (vdDbProfileStyle::usableStep(value))
        m_fields.curveSegmentStep = value;
}

unsigned long VdDbProfileStyle::tangentSegmentCount() const
{
    assertReadEnabled();
    return m_fields.tangentSegmentCount;
}

void VdDbProfileStyle::setTangentSegmentCount(unsigned long value)
{
    assertWriteEnabled();
    // Filed from version 2 on; a record of version 1 leaves the count the style had before the
    // read.
    m_fields.tangentSegmentCount = static_cast<Adesk::UInt32>(value);
}

double VdDbProfileStyle::chain3dStep() const
{
    assertReadEnabled();
    return m_fields.chain3dStep;
}

void VdDbProfileStyle::setChain3dStep(double value)
{
    assertWriteEnabled();
    // The same rule as for the curve step. On reading, a bad step is replaced by the default
    // instead, since the value before the read has nothing to do with the record.
    if (vdDbProfileStyle::usableStep(value))
        m_fields.chain3dStep = value;
}

int VdDbProfileStyle::showDimRadius() const
{
    assertReadEnabled();
    return m_fields.showDimRadius;
}

void VdDbProfileStyle::setShowDimRadius(int value)
{
    assertWriteEnabled();
    m_fields.showDimRadius = value;
}

int VdDbProfileStyle::showDimGrade() const
{
    assertReadEnabled();
    return m_fields.showDimGrade;
}

void VdDbProfileStyle::setShowDimGrade(int value)
{
    assertWriteEnabled();
    m_fields.showDimGrade = value;
}

int VdDbProfileStyle::useSnapRadius() const
{
    assertReadEnabled();
    return m_fields.useSnapRadius;
}

void VdDbProfileStyle::setUseSnapRadius(int value)
{
    assertWriteEnabled();
    // The flag is separate from the radius: switching the snap off keeps the number for the next
    // time it is switched on. Grade, station and elevation are held in the same two parts.
    m_fields.useSnapRadius = value;
}

double VdDbProfileStyle::snapRadius() const
{
    assertReadEnabled();
    return m_fields.snapRadius;
}

void VdDbProfileStyle::setSnapRadius(double value)
{
    assertWriteEnabled();
    // Stored as given; the usableStep test covers the three steps and not the snap values.
    m_fields.snapRadius = value;
}

int VdDbProfileStyle::useSnapGrade() const
{
    assertReadEnabled();
    return m_fields.useSnapGrade;
}

void VdDbProfileStyle::setUseSnapGrade(int value)
{
    assertWriteEnabled();
    m_fields.useSnapGrade = value;
}

double VdDbProfileStyle::snapGrade() const
{
    assertReadEnabled();
    return m_fields.snapGrade;
}

void VdDbProfileStyle::setSnapGrade(double value)
{
    assertWriteEnabled();
    m_fields.snapGrade = value;
}

int VdDbProfileStyle::useSnapStation() const
{
    assertReadEnabled();
    return m_fields.useSnapStation;
}

void VdDbProfileStyle::setUseSnapStation(int value)
{
    assertWriteEnabled();
    m_fields.useSnapStation = value;
}

double VdDbProfileStyle::snapStation() const
{
    assertReadEnabled();
    return m_fields.snapStation;
}

void VdDbProfileStyle::setSnapStation(double value)
{
    assertWriteEnabled();
    m_fields.snapStation = value;
}

int VdDbProfileStyle::useSnapElevation() const
{
    assertReadEnabled();
    return m_fields.useSnapElevation;
}

void VdDbProfileStyle::setUseSnapElevation(int value)
{
    assertWriteEnabled();
    m_fields.useSnapElevation = value;
}

double VdDbProfileStyle::snapElevation() const
{
    assertReadEnabled();
    return m_fields.snapElevation;
}

void VdDbProfileStyle::setSnapElevation(double value)
{
    assertWriteEnabled();
    m_fields.snapElevation = value;
}

AcDbObjectId VdDbProfileStyle::workTextStyle() const
{
    assertReadEnabled();
    return m_fields.workTextStyle;
}

void VdDbProfileStyle::setWorkTextStyle(const AcDbObjectId& value)
{
    assertWriteEnabled();
    // Filed as a hard pointer, which keeps the text style from being purged while this style
    // refers to it.
    m_fields.workTextStyle = value;
}

double VdDbProfileStyle::workTextHeight() const
{
    assertReadEnabled();
    return m_fields.workTextHeight;
}

void VdDbProfileStyle::setWorkTextHeight(double value)
{
    assertWriteEnabled();
    m_fields.workTextHeight = value;
}

double VdDbProfileStyle::workTextOffset() const
{
    assertReadEnabled();
    return m_fields.workTextOffset;
}

void VdDbProfileStyle::setWorkTextOffset(double value)
{
    assertWriteEnabled();
    m_fields.workTextOffset = value;
}

CString VdDbProfileStyle::workTextFormat() const
{
    assertReadEnabled();
    // Starts as the drawing's elevation format, taken once when the style was made; later changes
    // of the drawing's setting do not reach it.
    return m_fields.workTextFormat;
}

void VdDbProfileStyle::setWorkTextFormat(const CString& value)
{
    assertWriteEnabled();
    m_fields.workTextFormat = value;
}

int VdDbProfileStyle::workPointStart() const
{
    assertReadEnabled();
    // The first of the work-point flags. They are filed from version 4 on, so an older record
    // leaves them at the values the style already had.
    return m_fields.workPointStart;
}

void VdDbProfileStyle::setWorkPointStart(int value)
{
    assertWriteEnabled();
    m_fields.workPointStart = value;
}

int VdDbProfileStyle::workPointEnd() const
{
    assertReadEnabled();
    return m_fields.workPointEnd;
}

void VdDbProfileStyle::setWorkPointEnd(int value)
{
    assertWriteEnabled();
    m_fields.workPointEnd = value;
}

int VdDbProfileStyle::workPointKilometre() const
{
    assertReadEnabled();
    return m_fields.workPointKilometre;
}

void VdDbProfileStyle::setWorkPointKilometre(int value)
{
    assertWriteEnabled();
    m_fields.workPointKilometre = value;
}

int VdDbProfileStyle::workPointStationMajor() const
{
    assertReadEnabled();
    return m_fields.workPointStationMajor;
}

void VdDbProfileStyle::setWorkPointStationMajor(int value)
{
    assertWriteEnabled();
    m_fields.workPointStationMajor = value;
}

int VdDbProfileStyle::workPointStationMinor() const
{
    assertReadEnabled();
    return m_fields.workPointStationMinor;
}

void VdDbProfileStyle::setWorkPointStationMinor(int value)
{
    assertWriteEnabled();
    m_fields.workPointStationMinor = value;
}

int VdDbProfileStyle::workPointPVIProfile1() const
{
    assertReadEnabled();
    return m_fields.workPointPVIProfile1;
}

void VdDbProfileStyle::setWorkPointPVIProfile1(int value)
{
    assertWriteEnabled();
    m_fields.workPointPVIProfile1 = value;
}

int VdDbProfileStyle::workPointPVIProfile2() const
{
    assertReadEnabled();
    return m_fields.workPointPVIProfile2;
}

void VdDbProfileStyle::setWorkPointPVIProfile2(int value)
{
    assertWriteEnabled();
    m_fields.workPointPVIProfile2 = value;
}

int VdDbProfileStyle::workPointVGProfile1() const
{
    assertReadEnabled();
    return m_fields.workPointVGProfile1;
}

void VdDbProfileStyle::setWorkPointVGProfile1(int value)
{
    assertWriteEnabled();
    m_fields.workPointVGProfile1 = value;
}

int VdDbProfileStyle::workPointVGProfile2() const
{
    assertReadEnabled();
    return m_fields.workPointVGProfile2;
}

void VdDbProfileStyle::setWorkPointVGProfile2(int value)
{
    assertWriteEnabled();
    m_fields.workPointVGProfile2 = value;
}

int VdDbProfileStyle::workPointIntersect() const
{
    assertReadEnabled();
    return m_fields.workPointIntersect;
}

void VdDbProfileStyle::setWorkPointIntersect(int value)
{
    assertWriteEnabled();
    m_fields.workPointIntersect = value;
}

int VdDbProfileStyle::workPointExtremumProfile1() const
{
    assertReadEnabled();
    // This flag, its counterpart for the second profile and the station-data flag joined the
    // record in version 5, ahead of the minor step.
    return m_fields.workPointExtremumProfile1;
}

void VdDbProfileStyle::setWorkPointExtremumProfile1(int value)
{
    assertWriteEnabled();
    m_fields.workPointExtremumProfile1 = value;
}

int VdDbProfileStyle::workPointExtremumProfile2() const
{
    assertReadEnabled();
    return m_fields.workPointExtremumProfile2;
}

void VdDbProfileStyle::setWorkPointExtremumProfile2(int value)
{
    assertWriteEnabled();
    m_fields.workPointExtremumProfile2 = value;
}

int VdDbProfileStyle::workPointStationData() const
{
    assertReadEnabled();
    return m_fields.workPointStationData;
}

void VdDbProfileStyle::setWorkPointStationData(int value)
{
    assertWriteEnabled();
    m_fields.workPointStationData = value;
}

double VdDbProfileStyle::workPointStationMinorStep() const
{
    assertReadEnabled();
    return m_fields.workPointStationMinorStep;
}

void VdDbProfileStyle::setWorkPointStationMinorStep(double value)
{
    assertWriteEnabled();
    // Refused when it cannot advance, like the other two steps; the previous step stays in force.
    if (vdDbProfileStyle::usableStep(value))
        m_fields.workPointStationMinorStep = value;
}

// Asks the manager to update the profiles of the style's database. The request names the kind of
// object and the database, not this style, and is skipped when nothing refers to the style or no
// manager exists.
void VdDbProfileStyle::referenceUpdate() const
{
    assertReadEnabled();
    if (referenceCount() <= 0)
        return;
    if (VdAgObjectManager* manager = vdagObjectManager(); manager != nullptr)
        manager->updateObjects(VdAg::kObjectProfile, database());
}

// Writes the current layout whatever version was read before. The fields carry no tags, so their
// order and types are the format: a change here needs the matching read in dwgInFields and a new
// version.
Acad::ErrorStatus VdDbProfileStyle::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    if (const Acad::ErrorStatus es = VdDbObjectStyle::dwgOutFields(filer); es != Acad::eOk)
        return es;
    if (const Acad::ErrorStatus es = filer->writeUInt32(kCurrentVersionNumber); es != Acad::eOk)
        return es;
    // The single writes below are not tested; the filer's own status at the end tells whether the
    // record went through.
    const Fields& f = m_fields;
    filer->writeBoolean(f.gripPVI != 0);
    filer->writeBoolean(f.gripTangentMid != 0);
    filer->writeBoolean(f.gripCurveMid != 0);
    filer->writeBoolean(f.gripCurveStartEnd != 0);
    filer->writeBoolean(f.gripCurveThrough != 0);
    filer->writeUInt8(static_cast<Adesk::UInt8>(f.curveFixingType));
    filer->writeUInt32(f.curveSegmentCount);
    filer->writeDouble(f.curveSegmentStep);
    // These two stand in the middle of the version 1 fields, which is why the reading branches
    // there and not at the end.
    filer->writeUInt32(f.tangentSegmentCount);
    filer->writeDouble(f.chain3dStep);
    filer->writeBoolean(f.showDimRadius != 0);
    filer->writeBoolean(f.showDimGrade != 0);
    filer->writeBoolean(f.useSnapRadius != 0);
    filer->writeDouble(f.snapRadius);
    filer->writeBoolean(f.useSnapGrade != 0);
    filer->writeDouble(f.snapGrade);
    filer->writeBoolean(f.useSnapStation != 0);
    filer->writeDouble(f.snapStation);
    filer->writeBoolean(f.useSnapElevation != 0);
    filer->writeDouble(f.snapElevation);
    filer->writeHardPointerId(f.workTextStyle);
    filer->writeDouble(f.workTextHeight);
    filer->writeDouble(f.workTextOffset);
    filer->writeString(f.workTextFormat);
    filer->writeBoolean(f.workPointStart != 0);
    filer->writeBoolean(f.workPointEnd != 0);
    filer->writeBoolean(f.workPointKilometre != 0);
    filer->writeBoolean(f.workPointStationMajor != 0);
    filer->writeBoolean(f.workPointStationMinor != 0);
    filer->writeBoolean(f.workPointPVIProfile1 != 0);
    filer->writeBoolean(f.workPointPVIProfile2 != 0);
    filer->writeBoolean(f.workPointVGProfile1 != 0);
    filer->writeBoolean(f.workPointVGProfile2 != 0);
    filer->writeBoolean(f.workPointIntersect != 0);
    filer->writeBoolean(f.workPointExtremumProfile1 != 0);
    filer->writeBoolean(f.workPointExtremumProfile2 != 0);
    filer->writeBoolean(f.workPointStationData != 0);
    // Nothing follows the step. The reading expects one more text behind it in version 5 alone, so
    // this layout belongs to a higher version.
    filer->writeDouble(f.workPointStationMinorStep);
    return filer->filerStatus();
}

Acad::ErrorStatus VdDbProfileStyle::dwgInFields(AcDbDwgFiler* filer)
{
    using vdDbProfileStyle::readFlag;
    using vdDbProfileStyle::readText;
    using vdDbProfileStyle::readValue;
    assertWriteEnabled();
    // The base part goes first, because the component lists must be loaded before
    // upgradeComponents can measure them.
    if (const Acad::ErrorStatus es = VdDbObjectStyle::dwgInFields(filer); es != Acad::eOk)
        return es;
    // Component lists of a length no writer made are refused (the whole read then changes
    // nothing), not left for the fixed-index accessors to run past.
    if (!upgradeComponents())
        return Acad::eFilerError;
    Adesk::UInt32 version = 0;
    if (const Acad::ErrorStatus es = filer->readUInt32(&version); es != Acad::eOk)
        return es;
    // The layout of a newer version is unknown here; eMakeMeProxy lets the database keep the
    // object as a proxy instead of misreading it.
    if (version > kCurrentVersionNumber)
        return Acad::eMakeMeProxy;
    // Read over a copy of the current fields; taken only when the record was read whole.
    Fields f = m_fields;
    bool ok = true;
    // Version 0 holds no fields, so the style keeps those it has.
    if (version >= 1)
    {
        Adesk::UInt8 fixing = 0;
        ok = readFlag(filer, f.gripPVI) && readFlag(filer, f.gripTangentMid) &&
             readFlag(filer, f.gripCurveMid) && readFlag(filer, f.gripCurveStartEnd) &&
             readFlag(filer, f.gripCurveThrough) && filer->readUInt8(&fixing) == Acad::eOk &&
             readValue(filer, f.curveSegmentCount) && readValue(filer, f.curveSegmentStep);
        // Assigned even after a failed read, which does no harm because f is then thrown away.
        f.curveFixingType = static_cast<FixingType>(fixing);
        // In version 1 the dimension flags follow the curve step directly; reading the count and
        // the step there would take the flags' bytes.
        if (ok && version >= 2)
            ok = readValue(filer, f.tangentSegmentCount) && readValue(filer, f.chain3dStep);
        ok = ok && readFlag(filer, f.showDimRadius) && readFlag(filer, f.showDimGrade) &&
             readFlag(filer, f.useSnapRadius) && readValue(filer, f.snapRadius) &&
             readFlag(filer, f.useSnapGrade) && readValue(filer, f.snapGrade) &&
             readFlag(filer, f.useSnapStation) && readValue(filer, f.snapStation) &&
             readFlag(filer, f.useSnapElevation) && readValue(filer, f.snapElevation);
    }
    if (ok && version >= 3)
    {
        // The filer fills a hard pointer id, so the id is read into a local of that type and then
        // assigned to the field.
        AcDbHardPointerId textStyle;
        ok = filer->readHardPointerId(&textStyle) == Acad::eOk && readValue(filer, f.workTextHeight) &&
             readValue(filer, f.workTextOffset) && readText(filer, f.workTextFormat);
        f.workTextStyle = textStyle;
    }
    if (ok && version >= 4)
    {
        ok = readFlag(filer, f.workPointStart) && readFlag(filer, f.workPointEnd) &&
             readFlag(filer, f.workPointKilometre) && readFlag(filer, f.workPointStationMajor) &&
             readFlag(filer, f.workPointStationMinor) && readFlag(filer, f.workPointPVIProfile1) &&
             readFlag(filer, f.workPointPVIProfile2) && readFlag(filer, f.workPointVGProfile1) &&
             readFlag(filer, f.workPointVGProfile2) && readFlag(filer, f.workPointIntersect);
        // Version 4 goes from the intersection flag straight to the minor step; from version 5 on
        // three flags stand between them.
        if (ok && version >= 5)
            ok = readFlag(filer, f.workPointExtremumProfile1) &&
                 readFlag(filer, f.workPointExtremumProfile2) && readFlag(filer, f.workPointStationData);
        ok = ok && readValue(filer, f.workPointStationMinorStep);
        // Version 5 filed a text here that the style no longer keeps. It must still be read, so
        // that the filer stands at the end of the record.
        CString dropped;
        if (ok && version == 5)
            ok = readText(filer, dropped);
    }
    // The filer's own error is passed on when there is one; eFilerError covers a read that failed
    // while the filer still reports eOk.
    if (!ok || filer->filerStatus() != Acad::eOk)
        return filer->filerStatus() != Acad::eOk ? filer->filerStatus() : Acad::eFilerError;
    // A step the setters refuse reads as its default.
    const Fields defaults;
    // Goes over the three steps by member pointer: a stored curve step of 0 is replaced by the
    // initial value from Fields, while 2.5 stays. Code that advances by these steps relies on them
    // being positive.
    for (auto step : {&Fields::curveSegmentStep, &Fields::chain3dStep, &Fields::workPointStationMinorStep})
        if (!vdDbProfileStyle::usableStep(f.*step))
            f.*step = defaults.*step;
    // The one place where the read fields reach the style, after the whole record was read and its
    // steps were corrected.
    m_fields = f;
    return filer->filerStatus();
}
