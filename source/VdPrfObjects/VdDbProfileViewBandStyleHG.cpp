/*
 * Holds the style of a profile view band that labels horizontal geometry: one label layout per
 * kind of element and a display component list addressed by fixed index. The constructor fills
 * both, connectLayouts binds the layouts to their label types, and
 * updateDisplayStyleForDrawLabelMode hides the components that the current labelling mode does not
 * use. dwgOutFields files the newest record form, while dwgInFields accepts older ones too,
 * reading into temporaries before it changes this class's own members. It then calls
 * upgradeComponents, which brings an older component list to the present 33 entries. The component
 * table, the display accessors, the hiding lists and the upgrade steps all depend on the same
 * indices, so a change to one has to be carried into the others.
 */
#include "VdDbProfileViewBandStyleHG.h"

#include "VdRsDisplayStyle.h"
#include "VdStValueAngle.h"
#include "VdStValueDistance.h"

#include "db/AcDbDwgFiler.h"
#include "db/resbuf.h"
#include "ge/AcGeVector2d.h"
#include "rx/AcRxMembers.h"

// The factory lambda below goes through the default constructor, so an object made to be filled
// from a drawing already has default layouts and formats. Whatever an older record lacks keeps
// those defaults.
VD_ACRX_DEFINE_DESC(VdDbProfileViewBandStyleHG)
VD_ACRX_DEFINE_RXINIT(VdDbProfileViewBandStyleHG, VdDbProfileViewBandStyle, 29, 6, 0,
                      []() -> AcRxObject* { return new VdDbProfileViewBandStyleHG(); },
                      ACRX_T("VDDBPROFILEVIEWBANDSTYLEHG"),
                      VDPF_PROXY_DESCRIPTION(L"Стиль полоски горизонтальной геометрии"))

VdDbProfileViewBandStyleHG::LayoutData VdDbProfileViewBandStyleHG::layout_data;

namespace vdDbProfileViewBandStyleHG
{
// Starting state of one component. New styles take both fields from here; upgradeComponents takes
// only the name and passes its own visibility, so changing a flag in the table does not affect
// upgraded lists.
struct ComponentDefault
{
    const wchar_t* name;
    int visible;
};

// The kind's plan-view components, indices 3 to 32. The dash of the projection names is U+2013.
const ComponentDefault kComponents[VdDbProfileViewBandStyleHG::kComponentCount - 3] = {
    {L"Границы элементов", 0},
    {L"Диаграмма - Прямая", 1},
    {L"Диаграмма - Кривая", 1},
    {L"Диаграмма - Клотоида", 1},
    {L"Подпись - Прямая", 1},
    {L"Подпись - Клотоида (П_К+)", 1},
    {L"Подпись - Кривая (+)", 1},
    {L"Подпись - Клотоида (К_П+)", 1},
    {L"Подпись - Клотоида (П_К-)", 1},
    {L"Подпись - Кривая (-)", 1},
    {L"Подпись - Клотоида (К_П-)", 1},
    {L"Подпись - Клотоида (К_К+)", 1},
    {L"Подпись - Клотоида (К_К-)", 1},
    {L"Подпись - Комбинация Клотоида-Дуга-Клотоида (+)", 0},
    {L"Подпись - Комбинация Клотоида-Дуга-Клотоида (-)", 0},
    {L"Подпись - Комбинация Клотоида-Клотоида (+)", 0},
    {L"Подпись - Комбинация Клотоида-Клотоида (-)", 0},
    {L"Подпись - Составная кривая", 0},
    {L"Подпись - Клотоида (начало комбинации)", 1},
    {L"Подпись - Клотоида (середина комбинации)", 1},
    {L"Подпись - Клотоида (конец комбинации)", 1},
    {L"Подпись - Излом", 0},
    {L"Подпись - Вершина угла (поворот влево)", 0},
    {L"Подпись - Вершина угла (поворот вправо)", 0},
    {L"Проектная графика \u2013 Прямые", 1},
    {L"Проектная графика \u2013 Кривые", 1},
    {L"Проектная графика \u2013 Подписи прямых", 1},
    {L"Проектная графика \u2013 Подписи кривых", 1},
    {L"Проектная графика \u2013 Подписи клотоид", 1},
    {L"Проектная графика \u2013 Подписи границ элементов", 1},
};

// Takes an index of the full component list, not of the table, and does no range check: only 3 to
// 32 are valid. For example, component(27) gives kComponents[24], the projection tangents.
const ComponentDefault& component(int index)
{
    return kComponents[index - 3];
}

// Starting value for the station labels only; the constructor gets the other four projection
// formats from the distance and angle value types.
const wchar_t* const kDefaultStationFormat = L"Uds_m|Fst_s|P2|Rn|Sn|Ap|En|B2|Tp|Dn|W0|Or_s";

// The component lists older versions filed: the element labels of the first versions, the
// break label, the projection components and the group labels, each brought in at its place.
const wchar_t* const kOldElementLabels[] = {
    L"Прямая",          L"Клотоида (П_К+)", L"Кривая (+)",      L"Клотоида (К_П+)", L"Клотоида (П_К-)",
    L"Кривая (-)",      L"Клотоида (К_П-)", L"Клотоида (К_К+)", L"Клотоида (К_К-)",
};
// The order has to match components 16 to 20, and that of kOldElementLabels components 7 to 15.
// upgradeComponents later renames by index, so a swapped entry would end up under another label's
// name.
const wchar_t* const kOldGroupLabels[] = {
    L"Комбинация Клотоида-Дуга-Клотоида (+)", L"Комбинация Клотоида-Дуга-Клотоида (-)",
    L"Комбинация Клотоида-Клотоида (+)",      L"Комбинация Клотоида-Клотоида (-)",
    L"Составная кривая",
};

// The length the list has once the short lists of older versions are completed (the steps run
// one after the other, so a short list passes through every later one).
int completedLength(int length)
{
    // A list of 3 has only the base entries; 9 element labels and 2 angle point labels make 14.
    // The later steps add 1 break label, 6 projection components and 5 group labels: 14 to 15, 21
    // and 26. Other lengths come back unchanged, which lets the caller reject them. These numbers
    // mirror the steps in upgradeComponents and must change together with them.
    if (length == 3)
        length = 14;
    if (length == 14)
        length = 15;
    if (length == 15)
        length = 21;
    if (length == 21)
        length = 26;
    return length;
}

// Leaves value as it was when the read fails, as readInt and readText do too. The flag comes back
// as exactly 0 or 1.
bool readFlag(AcDbDwgFiler* filer, int& value)
{
    Adesk::Boolean flag = false;
    if (filer->readBoolean(&flag) != Acad::eOk)
        return false;
    value = flag ? 1 : 0;
    return true;
}

bool readInt(AcDbDwgFiler* filer, int& value)
{
    Adesk::Int32 read = 0;
    if (filer->readInt32(&read) != Acad::eOk)
        return false;
    value = read;
    return true;
}

bool readText(AcDbDwgFiler* filer, CString& value)
{
    ACHAR* text = nullptr;
    if (filer->readString(&text) != Acad::eOk)
        return false;
    // The text is copied into the CString before the buffer that the filer allocated is released
    // on the next line. A null buffer gives an empty string.
    value = text != nullptr ? text : L"";
    acutDelBuffer(text);
    return true;
}
} // namespace vdDbProfileViewBandStyleHG

VdDbProfileViewBandStyleHG::VdDbProfileViewBandStyleHG()
{
    using namespace vdDbProfileViewBandStyleHG;
    setHeight(25.0);
    setTitleTextContent(L"Горизонтальная геометрия");
    // Binds the layouts as soon as the object exists; operator= has to repeat this because it
    // overwrites them.
    connectLayouts();
    // Appending puts each entry at its table index only if the base constructor has left exactly
    // three components in the list. With another count, every display accessor would return the
    // wrong component.
    for (int i = 3; i < kComponentCount; ++i)
        m_arrDisplayStyles2d.append(new VdRsDisplayStyle(component(i).name, this, component(i).visible, 0));
    m_projStationFormat = kDefaultStationFormat;
    const VdStValueDistance distance;
    const VdStValueAngle angle;
    m_projTangentFormat = distance.formatString();
    m_projCurveAngFormat = angle.formatString();
    // Curve lengths and spirals share the distance format of the tangents; only the curve angle
    // has a format of its own.
    m_projCurveLenFormat = m_projTangentFormat;
    m_projSpiralFormat = m_projTangentFormat;
}

// The base is default-constructed on purpose: the assignment then copies the base part and this
// class's fields, so a new member needs to be added to operator= alone to be copied here.
VdDbProfileViewBandStyleHG::VdDbProfileViewBandStyleHG(const VdDbProfileViewBandStyleHG& source)
    : VdDbProfileViewBandStyle()
{
    *this = source;
}

VdDbProfileViewBandStyleHG::~VdDbProfileViewBandStyleHG() = default;

VdDbProfileViewBandStyleHG& VdDbProfileViewBandStyleHG::operator=(const VdDbProfileViewBandStyleHG& source)
{
    assertWriteEnabled();
    // Self-assignment stops here, before the base part and the layouts are assigned onto
    // themselves.
    if (this == &source)
        return *this;
    VdDbProfileViewBandStyle::operator=(source);
    // Members are copied one by one, so a field added to the class but not to this list would be
    // silently lost in clone, copyFrom and the copy constructor.
    m_layoutTangent = source.m_layoutTangent;
    m_layoutSpiralPlus_T_C = source.m_layoutSpiralPlus_T_C;
    m_layoutCurvePlus = source.m_layoutCurvePlus;
    m_layoutSpiralPlus_C_T = source.m_layoutSpiralPlus_C_T;
    m_layoutSpiralMinus_T_C = source.m_layoutSpiralMinus_T_C;
    m_layoutCurveMinus = source.m_layoutCurveMinus;
    m_layoutSpiralMinus_C_T = source.m_layoutSpiralMinus_C_T;
    m_layoutSpiralPlus_C_C = source.m_layoutSpiralPlus_C_C;
    m_layoutSpiralMinus_C_C = source.m_layoutSpiralMinus_C_C;
    m_layoutPI_Left = source.m_layoutPI_Left;
    m_layoutPI_Right = source.m_layoutPI_Right;
    m_layoutBreakLeft = source.m_layoutBreakLeft;
    m_layoutBreakRight = source.m_layoutBreakRight;
    m_layoutComboSpiCurSpiPlus = source.m_layoutComboSpiCurSpiPlus;
    m_layoutComboSpiCurSpiMinus = source.m_layoutComboSpiCurSpiMinus;
    m_layoutComboSpiSpiPlus = source.m_layoutComboSpiSpiPlus;
    m_layoutComboSpiSpiMinus = source.m_layoutComboSpiSpiMinus;
    m_layoutMultiCurve = source.m_layoutMultiCurve;
    m_layoutSpiralStart = source.m_layoutSpiralStart;
    m_layoutSpiralMiddle = source.m_layoutSpiralMiddle;
    m_layoutSpiralEnd = source.m_layoutSpiralEnd;
    m_curvePIVisibility = source.m_curvePIVisibility;
    m_reservedOption = source.m_reservedOption;
    m_drawComboOnly = source.m_drawComboOnly;
    m_useProjectGraphic = source.m_useProjectGraphic;
    m_projStationTextHeight = source.m_projStationTextHeight;
    m_projMinTextHeight = source.m_projMinTextHeight;
    m_projTangentTextHeight = source.m_projTangentTextHeight;
    m_projCurveTextHeight = source.m_projCurveTextHeight;
    m_projSpiralTextHeight = source.m_projSpiralTextHeight;
    m_projStationFormat = source.m_projStationFormat;
    m_projTangentFormat = source.m_projTangentFormat;
    m_projCurveAngFormat = source.m_projCurveAngFormat;
    m_projCurveLenFormat = source.m_projCurveLenFormat;
    m_projSpiralFormat = source.m_projSpiralFormat;
    m_graphCurveShift = source.m_graphCurveShift;
    m_graphRoundCurve = source.m_graphRoundCurve;
    m_graphRoundSpiral = source.m_graphRoundSpiral;
    // Must follow the layout assignments: it binds the layouts to this style again, whatever
    // connection the assigned values brought with them.
    connectLayouts();
    return *this;
}

// Returns a new object that the caller owns. The copy includes the projection mode switch, which
// reading from a drawing would turn off.
AcRxObject* VdDbProfileViewBandStyleHG::clone() const
{
    assertReadEnabled();
    return new VdDbProfileViewBandStyleHG(*this);
}

Acad::ErrorStatus VdDbProfileViewBandStyleHG::copyFrom(const AcRxObject* other)
{
    const VdDbProfileViewBandStyleHG* source = VdDbProfileViewBandStyleHG::cast(other);
    // A source of another class is refused before the write assertion, so this style stays
    // untouched.
    if (source == nullptr)
        return Acad::eWrongObjectType;
    assertWriteEnabled();
    *this = *source;
    return Acad::eOk;
}

// Gives each layout its label type, its display name and the labelling modes it belongs to. The
// modes have to agree with updateDisplayStyleForDrawLabelMode: a simple-only layout there has its
// component hidden in the other modes, and an extended-only one is hidden in simple mode.
void VdDbProfileViewBandStyleHG::connectLayouts()
{
    using VdPf::kDrawLabelBoth;
    using VdPf::kDrawLabelExtended;
    using VdPf::kDrawLabelSimple;
    connectToTangentLayout(&m_layoutTangent, L"Прямая", kDrawLabelBoth);
    connectToSpiralLayout(&m_layoutSpiralPlus_T_C, L"Клотоида (П_К+)", kDrawLabelExtended);
    connectToCurveLayout(&m_layoutCurvePlus, L"Кривая (+)", kDrawLabelBoth);
    connectToSpiralLayout(&m_layoutSpiralPlus_C_T, L"Клотоида (К_П+)", kDrawLabelExtended);
    connectToSpiralLayout(&m_layoutSpiralMinus_T_C, L"Клотоида (П_К-)", kDrawLabelExtended);
    connectToCurveLayout(&m_layoutCurveMinus, L"Кривая (-)", kDrawLabelBoth);
    connectToSpiralLayout(&m_layoutSpiralMinus_C_T, L"Клотоида (К_П-)", kDrawLabelExtended);
    connectToSpiralLayout(&m_layoutSpiralPlus_C_C, L"Клотоида (К_К+)", kDrawLabelExtended);
    connectToSpiralLayout(&m_layoutSpiralMinus_C_C, L"Клотоида (К_К-)", kDrawLabelExtended);
    connectToComboSpiCurSpi(&m_layoutComboSpiCurSpiPlus, L"Комбинация Клотоида-Дуга-Клотоида (+)", kDrawLabelExtended);
    connectToComboSpiCurSpi(&m_layoutComboSpiCurSpiMinus, L"Комбинация Клотоида-Дуга-Клотоида (-)",
                            kDrawLabelExtended);
    connectToComboSpiSpi(&m_layoutComboSpiSpiPlus, L"Комбинация Клотоида-Клотоида (+)", kDrawLabelExtended);
    connectToComboSpiSpi(&m_layoutComboSpiSpiMinus, L"Комбинация Клотоида-Клотоида (-)", kDrawLabelExtended);
    connectToMultiCurve(&m_layoutMultiCurve, L"Составная кривая", kDrawLabelExtended);
    // These three replace the detailed spiral labels in simple mode. They tell spirals apart only
    // by their place between tangents and curves, not by the direction of the turn.
    connectToSpiralLayout(&m_layoutSpiralStart, L"Клотоида (от прямой)", kDrawLabelSimple);
    connectToSpiralLayout(&m_layoutSpiralMiddle, L"Клотоида (между кривыми)", kDrawLabelSimple);
    connectToSpiralLayout(&m_layoutSpiralEnd, L"Клотоида (от кривой)", kDrawLabelSimple);
    connectToBreakLayout(&m_layoutBreakLeft, L"Излом (поворот влево)", kDrawLabelExtended);
    connectToBreakLayout(&m_layoutBreakRight, L"Излом (поворот вправо)", kDrawLabelExtended);
    connectToPILayout(&m_layoutPI_Left, L"Вершина угла (поворот влево)", kDrawLabelBoth);
    connectToPILayout(&m_layoutPI_Right, L"Вершина угла (поворот вправо)", kDrawLabelBoth);
}

// --- Layouts ---

VdRsLabelLayout& VdDbProfileViewBandStyleHG::layoutTangent() { return m_layoutTangent; }
// The layout accessors return the member itself, so an edit through the reference changes the
// style directly.
VdRsLabelLayout& VdDbProfileViewBandStyleHG::layoutSpiralPlus_T_C() { return m_layoutSpiralPlus_T_C; }
VdRsLabelLayout& VdDbProfileViewBandStyleHG::layoutCurvePlus() { return m_layoutCurvePlus; }
VdRsLabelLayout& VdDbProfileViewBandStyleHG::layoutSpiralPlus_C_T() { return m_layoutSpiralPlus_C_T; }
VdRsLabelLayout& VdDbProfileViewBandStyleHG::layoutSpiralMinus_T_C() { return m_layoutSpiralMinus_T_C; }
VdRsLabelLayout& VdDbProfileViewBandStyleHG::layoutCurveMinus() { return m_layoutCurveMinus; }
VdRsLabelLayout& VdDbProfileViewBandStyleHG::layoutSpiralMinus_C_T() { return m_layoutSpiralMinus_C_T; }
VdRsLabelLayout& VdDbProfileViewBandStyleHG::layoutSpiralPlus_C_C() { return m_layoutSpiralPlus_C_C; }
VdRsLabelLayout& VdDbProfileViewBandStyleHG::layoutSpiralMinus_C_C() { return m_layoutSpiralMinus_C_C; }
VdRsLabelLayout& VdDbProfileViewBandStyleHG::layoutPI_Left() { return m_layoutPI_Left; }
VdRsLabelLayout& VdDbProfileViewBandStyleHG::layoutPI_Right() { return m_layoutPI_Right; }
// The left and right break layouts have separate label contents but share one display component,
// number 24. The two angle point layouts have one each, 25 and 26.
VdRsLabelLayout& VdDbProfileViewBandStyleHG::layoutBreakLeft() { return m_layoutBreakLeft; }
VdRsLabelLayout& VdDbProfileViewBandStyleHG::layoutBreakRight() { return m_layoutBreakRight; }
VdRsLabelLayout& VdDbProfileViewBandStyleHG::layoutComboSpiCurSpiPlus() { return m_layoutComboSpiCurSpiPlus; }
VdRsLabelLayout& VdDbProfileViewBandStyleHG::layoutComboSpiCurSpiMinus() { return m_layoutComboSpiCurSpiMinus; }
VdRsLabelLayout& VdDbProfileViewBandStyleHG::layoutComboSpiSpiPlus() { return m_layoutComboSpiSpiPlus; }
VdRsLabelLayout& VdDbProfileViewBandStyleHG::layoutComboSpiSpiMinus() { return m_layoutComboSpiSpiMinus; }
VdRsLabelLayout& VdDbProfileViewBandStyleHG::layoutMultiCurve() { return m_layoutMultiCurve; }
VdRsLabelLayout& VdDbProfileViewBandStyleHG::layoutSpiralStart() { return m_layoutSpiralStart; }
VdRsLabelLayout& VdDbProfileViewBandStyleHG::layoutSpiralMiddle() { return m_layoutSpiralMiddle; }
VdRsLabelLayout& VdDbProfileViewBandStyleHG::layoutSpiralEnd() { return m_layoutSpiralEnd; }

// --- Display components (null past the end of a shorter list) ---

VdRsDisplayStyle* VdDbProfileViewBandStyleHG::displayGraphVerticalTick() const { return displayComponentAt(3); }
VdRsDisplayStyle* VdDbProfileViewBandStyleHG::displayGraphTangent() const { return displayComponentAt(4); }
VdRsDisplayStyle* VdDbProfileViewBandStyleHG::displayGraphCurve() const { return displayComponentAt(5); }
VdRsDisplayStyle* VdDbProfileViewBandStyleHG::displayGraphSpiral() const { return displayComponentAt(6); }
VdRsDisplayStyle* VdDbProfileViewBandStyleHG::displayLabelTangent() const { return displayComponentAt(7); }
VdRsDisplayStyle* VdDbProfileViewBandStyleHG::displayLabelSpiralPlus_T_C() const { return displayComponentAt(8); }
VdRsDisplayStyle* VdDbProfileViewBandStyleHG::displayLabelCurvePlus() const { return displayComponentAt(9); }
VdRsDisplayStyle* VdDbProfileViewBandStyleHG::displayLabelSpiralPlus_C_T() const { return displayComponentAt(10); }
VdRsDisplayStyle* VdDbProfileViewBandStyleHG::displayLabelSpiralMinus_T_C() const { return displayComponentAt(11); }
VdRsDisplayStyle* VdDbProfileViewBandStyleHG::displayLabelCurveMinus() const { return displayComponentAt(12); }
VdRsDisplayStyle* VdDbProfileViewBandStyleHG::displayLabelSpiralMinus_C_T() const { return displayComponentAt(13); }
VdRsDisplayStyle* VdDbProfileViewBandStyleHG::displayLabelSpiralPlus_C_C() const { return displayComponentAt(14); }
VdRsDisplayStyle* VdDbProfileViewBandStyleHG::displayLabelSpiralMinus_C_C() const { return displayComponentAt(15); }
VdRsDisplayStyle* VdDbProfileViewBandStyleHG::displayLabelComboSpiCurSpiPlus() const { return displayComponentAt(16); }
VdRsDisplayStyle* VdDbProfileViewBandStyleHG::displayLabelComboSpiCurSpiMinus() const
{
    return displayComponentAt(17);
}
VdRsDisplayStyle* VdDbProfileViewBandStyleHG::displayLabelComboSpiSpiPlus() const { return displayComponentAt(18); }
VdRsDisplayStyle* VdDbProfileViewBandStyleHG::displayLabelComboSpiSpiMinus() const { return displayComponentAt(19); }
VdRsDisplayStyle* VdDbProfileViewBandStyleHG::displayLabelMultiCurve() const { return displayComponentAt(20); }
VdRsDisplayStyle* VdDbProfileViewBandStyleHG::displayLabelSpiralStart() const { return displayComponentAt(21); }
VdRsDisplayStyle* VdDbProfileViewBandStyleHG::displayLabelSpiralMiddle() const { return displayComponentAt(22); }
VdRsDisplayStyle* VdDbProfileViewBandStyleHG::displayLabelSpiralEnd() const { return displayComponentAt(23); }
VdRsDisplayStyle* VdDbProfileViewBandStyleHG::displayLabelBreak() const { return displayComponentAt(24); }
VdRsDisplayStyle* VdDbProfileViewBandStyleHG::displayLabelPI_Left() const { return displayComponentAt(25); }
VdRsDisplayStyle* VdDbProfileViewBandStyleHG::displayLabelPI_Right() const { return displayComponentAt(26); }
// Components 27 to 32 belong to the projection graphics; updateDisplayStyleForDrawLabelMode hides
// all six in every labelling mode.
VdRsDisplayStyle* VdDbProfileViewBandStyleHG::displayProjTangent() const { return displayComponentAt(27); }
VdRsDisplayStyle* VdDbProfileViewBandStyleHG::displayProjCurve() const { return displayComponentAt(28); }
VdRsDisplayStyle* VdDbProfileViewBandStyleHG::displayProjTangentLabel() const { return displayComponentAt(29); }
VdRsDisplayStyle* VdDbProfileViewBandStyleHG::displayProjCurveLabel() const { return displayComponentAt(30); }
VdRsDisplayStyle* VdDbProfileViewBandStyleHG::displayProjSpiralLabel() const { return displayComponentAt(31); }
VdRsDisplayStyle* VdDbProfileViewBandStyleHG::displayProjBordersLabel() const { return displayComponentAt(32); }

// --- Fields ---

int VdDbProfileViewBandStyleHG::useProjectGraphic() const
{
    assertReadEnabled();
    return m_useProjectGraphic;
}

// The value lasts only until the next dwgInFields, which resets it to 0 even though dwgOutFields
// files it.
void VdDbProfileViewBandStyleHG::setUseProjectGraphic(int use)
{
    // The assertion has to come before the assignment: by default ObjectARX also uses it to record
    // the old state for undo, so a change made ahead of it would be missed. The other setters keep
    // the same order.
    assertWriteEnabled();
    m_useProjectGraphic = use;
}

int VdDbProfileViewBandStyleHG::curvePIVisibility() const
{
    assertReadEnabled();
    return m_curvePIVisibility;
}

void VdDbProfileViewBandStyleHG::setCurvePIVisibility(int visible)
{
    assertWriteEnabled();
    // Stored as given but filed as a Boolean, so a 2 set here comes back as 1 after saving and
    // loading. The same holds for drawComboOnly, graphRoundCurve and graphRoundSpiral.
    m_curvePIVisibility = visible;
}

int VdDbProfileViewBandStyleHG::drawComboOnly() const
{
    assertReadEnabled();
    return m_drawComboOnly;
}

void VdDbProfileViewBandStyleHG::setDrawComboOnly(int only)
{
    assertWriteEnabled();
    m_drawComboOnly = only;
}

CString VdDbProfileViewBandStyleHG::projStationFormat() const
{
    assertReadEnabled();
    return m_projStationFormat;
}

void VdDbProfileViewBandStyleHG::setProjStationFormat(const CString& format)
{
    assertWriteEnabled();
    m_projStationFormat = format;
}

CString VdDbProfileViewBandStyleHG::projTangentFormat() const
{
    assertReadEnabled();
    return m_projTangentFormat;
}

void VdDbProfileViewBandStyleHG::setProjTangentFormat(const CString& format)
{
    assertWriteEnabled();
    m_projTangentFormat = format;
}

CString VdDbProfileViewBandStyleHG::projCurveAngFormat() const
{
    assertReadEnabled();
    return m_projCurveAngFormat;
}

void VdDbProfileViewBandStyleHG::setProjCurveAngFormat(const CString& format)
{
    assertWriteEnabled();
    m_projCurveAngFormat = format;
}

CString VdDbProfileViewBandStyleHG::projCurveLenFormat() const
{
    assertReadEnabled();
    return m_projCurveLenFormat;
}

void VdDbProfileViewBandStyleHG::setProjCurveLenFormat(const CString& format)
{
    assertWriteEnabled();
    m_projCurveLenFormat = format;
}

CString VdDbProfileViewBandStyleHG::projSpiralFormat() const
{
    assertReadEnabled();
    return m_projSpiralFormat;
}

void VdDbProfileViewBandStyleHG::setProjSpiralFormat(const CString& format)
{
    assertWriteEnabled();
    m_projSpiralFormat = format;
}

double VdDbProfileViewBandStyleHG::projStationTextHeight() const
{
    assertReadEnabled();
    return m_projStationTextHeight;
}

void VdDbProfileViewBandStyleHG::setProjStationTextHeight(double height)
{
    assertWriteEnabled();
    // No height setter checks its range; zero and negative values are stored and filed as they
    // are.
    m_projStationTextHeight = height;
}

double VdDbProfileViewBandStyleHG::projMinTextHeight() const
{
    assertReadEnabled();
    return m_projMinTextHeight;
}

void VdDbProfileViewBandStyleHG::setProjMinTextHeight(double height)
{
    assertWriteEnabled();
    m_projMinTextHeight = height;
}

double VdDbProfileViewBandStyleHG::projTangentTextHeight() const
{
    assertReadEnabled();
    return m_projTangentTextHeight;
}

void VdDbProfileViewBandStyleHG::setProjTangentTextHeight(double height)
{
    assertWriteEnabled();
    m_projTangentTextHeight = height;
}

double VdDbProfileViewBandStyleHG::projCurveTextHeight() const
{
    assertReadEnabled();
    return m_projCurveTextHeight;
}

void VdDbProfileViewBandStyleHG::setProjCurveTextHeight(double height)
{
    assertWriteEnabled();
    m_projCurveTextHeight = height;
}

double VdDbProfileViewBandStyleHG::projSpiralTextHeight() const
{
    assertReadEnabled();
    return m_projSpiralTextHeight;
}

void VdDbProfileViewBandStyleHG::setProjSpiralTextHeight(double height)
{
    assertWriteEnabled();
    m_projSpiralTextHeight = height;
}

double VdDbProfileViewBandStyleHG::graphCurveShift()
{
    assertReadEnabled();
    return m_graphCurveShift;
}

void VdDbProfileViewBandStyleHG::setGraphCurveShift(double shift)
{
    assertWriteEnabled();
    m_graphCurveShift = shift;
}

int VdDbProfileViewBandStyleHG::graphRoundCurve()
{
    assertReadEnabled();
    return m_graphRoundCurve;
}

void VdDbProfileViewBandStyleHG::setGraphRoundCurve(int round)
{
    assertWriteEnabled();
    m_graphRoundCurve = round;
}

int VdDbProfileViewBandStyleHG::graphRoundSpiral()
{
    assertReadEnabled();
    return m_graphRoundSpiral;
}

void VdDbProfileViewBandStyleHG::setGraphRoundSpiral(int round)
{
    assertWriteEnabled();
    m_graphRoundSpiral = round;
}

int VdDbProfileViewBandStyleHG::reservedOption() const
{
    assertReadEnabled();
    return m_reservedOption;
}

void VdDbProfileViewBandStyleHG::setReservedOption(int option)
{
    assertWriteEnabled();
    // Filed as a full 32-bit integer, unlike the flags, so values other than 0 and 1 survive
    // saving. Only a version 5 record reduces it to 0 or 1.
    m_reservedOption = option;
}

// --- Labelling mode ---

void VdDbProfileViewBandStyleHG::updateDisplayStyleForDrawLabelMode()
{
    assertWriteEnabled();
    // Any mode other than simple is treated as extended by the lists below.
    const bool simple = drawLabelMode() == VdPf::kDrawLabelSimple;
    auto hide = [this](int index, bool hidden) {
        // A list not yet completed may be shorter than 33, so a missing component is skipped.
        if (VdRsDisplayStyle* display = displayComponentAt(index); display != nullptr)
            display->setHidden(hidden ? 1 : 0);
    };
    // Detailed spiral labels, group labels and the break label. Tangent, curve and angle point
    // labels (7, 9, 12, 25 and 26) are in neither list because their layouts serve both modes;
    // their hidden state is left alone.
    for (int index : {8, 10, 11, 13, 14, 15, 16, 17, 18, 19, 20, 24})
        hide(index, simple);
    // The three simple spiral labels get the opposite state, so the detailed and the simple spiral
    // labels are never both unhidden by this method.
    for (int index : {21, 22, 23})
        hide(index, !simple);
    for (int index = 27; index <= 32; ++index)
        hide(index, true);
}

// --- Filing ---

Acad::ErrorStatus VdDbProfileViewBandStyleHG::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    if (const Acad::ErrorStatus es = VdDbProfileViewBandStyle::dwgOutFields(filer); es != Acad::eOk)
        return es;
    // The version comes before this class's fields because dwgInFields decides from it which of
    // them to expect. Any change to what is written below needs a new number and a matching
    // condition there.
    if (const Acad::ErrorStatus es = filer->writeUInt32(kCurrentVersionNumber); es != Acad::eOk)
        return es;
    // No names or count are filed, so the order alone identifies a layout. It must equal the order
    // of layoutsRead in dwgInFields; the break layouts, for instance, follow the simple spirals
    // although they came in earlier versions.
    for (const VdRsLabelLayout* layout :
         {&m_layoutTangent, &m_layoutSpiralPlus_T_C, &m_layoutCurvePlus, &m_layoutSpiralPlus_C_T,
          &m_layoutSpiralMinus_T_C, &m_layoutCurveMinus, &m_layoutSpiralMinus_C_T, &m_layoutSpiralPlus_C_C,
          &m_layoutSpiralMinus_C_C, &m_layoutComboSpiCurSpiPlus, &m_layoutComboSpiCurSpiMinus,
          &m_layoutComboSpiSpiPlus, &m_layoutComboSpiSpiMinus, &m_layoutMultiCurve, &m_layoutSpiralStart,
          &m_layoutSpiralMiddle, &m_layoutSpiralEnd, &m_layoutBreakLeft, &m_layoutBreakRight, &m_layoutPI_Left,
          &m_layoutPI_Right})
        layout->dwgOutFields(filer);
    filer->writeInt32(m_reservedOption);
    filer->writeBoolean(m_curvePIVisibility != 0);
    filer->writeBoolean(m_drawComboOnly != 0);
    filer->writeBoolean(m_useProjectGraphic != 0);
    // Tangent, station, spiral, curve angle, curve length: dwgInFields reads into its formats
    // array in this order and unpacks it by position. The heights below have their own order, with
    // the minimum last.
    filer->writeString(m_projTangentFormat);
    filer->writeString(m_projStationFormat);
    filer->writeString(m_projSpiralFormat);
    filer->writeString(m_projCurveAngFormat);
    filer->writeString(m_projCurveLenFormat);
    filer->writeDouble(m_projTangentTextHeight);
    filer->writeDouble(m_projSpiralTextHeight);
    filer->writeDouble(m_projStationTextHeight);
    filer->writeDouble(m_projCurveTextHeight);
    filer->writeDouble(m_projMinTextHeight);
    filer->writeDouble(m_graphCurveShift);
    filer->writeBoolean(m_graphRoundCurve != 0);
    filer->writeBoolean(m_graphRoundSpiral != 0);
    // The results of the single writes are not checked one by one; a failure recorded by the filer
    // is reported here.
    return filer->filerStatus();
}

// Reads the base part, the version, the layouts and then the plain fields, each under the versions
// that filed it. An error on the way leaves this class's own members as they were, but the base
// part has been read by then and is not restored.
Acad::ErrorStatus VdDbProfileViewBandStyleHG::dwgInFields(AcDbDwgFiler* filer)
{
    using namespace vdDbProfileViewBandStyleHG;
    assertWriteEnabled();
    if (const Acad::ErrorStatus es = VdDbProfileViewBandStyle::dwgInFields(filer); es != Acad::eOk)
        return es;
    Adesk::UInt32 version = 0;
    if (const Acad::ErrorStatus es = filer->readUInt32(&version); es != Acad::eOk)
        return es;
    // A newer record is refused before the component list is touched.
    if (version > kCurrentVersionNumber)
        return Acad::eMakeMeProxy;
    // Every component accessor relies on the fixed indices: a list that no version filed (26
    // components once completed for versions before 10, 33 for version 10) is refused.
    const int completed = completedLength(m_arrDisplayStyles2d.length());
    // A version 4 record with 14 components completes to 26 and passes. A version 10 record with
    // 26 is refused, since only 33 is right there. Passing this test also guarantees that
    // upgradeComponents can bring an older list to its full length.
    if (completed != (version < 10 ? 26 : kComponentCount))
        return Acad::eInvalidInput;

    // Read over copies; taken only when the record was read whole.
    struct LayoutRead
    {
        // Takes the layout read only in the final loop; until then it serves just as an address.
        VdRsLabelLayout* member;
        // First version whose records hold the layout. A version 4 record therefore gives 12
        // layouts: the eleven marked 2 and the left break. Version 9 gives 18 and version 10 all
        // 21.
        Adesk::UInt32 since;
        Adesk::UInt32 until; // 0: still filed
    };
    // In filing order, with the versions that hold each layout.
    const LayoutRead layoutsRead[] = {
        {&m_layoutTangent, 2, 0},          {&m_layoutSpiralPlus_T_C, 2, 0},      {&m_layoutCurvePlus, 2, 0},
        {&m_layoutSpiralPlus_C_T, 2, 0},   {&m_layoutSpiralMinus_T_C, 2, 0},     {&m_layoutCurveMinus, 2, 0},
        {&m_layoutSpiralMinus_C_T, 2, 0},  {&m_layoutSpiralPlus_C_C, 2, 0},      {&m_layoutSpiralMinus_C_C, 2, 0},
        {&m_layoutComboSpiCurSpiPlus, 9, 0}, {&m_layoutComboSpiCurSpiMinus, 9, 0}, {&m_layoutComboSpiSpiPlus, 9, 0},
        {&m_layoutComboSpiSpiMinus, 9, 0}, {&m_layoutMultiCurve, 9, 0},          {&m_layoutSpiralStart, 10, 0},
        {&m_layoutSpiralMiddle, 10, 0},    {&m_layoutSpiralEnd, 10, 0},          {&m_layoutBreakLeft, 3, 0},
        {&m_layoutBreakRight, 5, 0},       {&m_layoutPI_Left, 2, 0},             {&m_layoutPI_Right, 2, 0},
    };
    // Parallel to targets: read[i] is meant for *targets[i]. Entries skipped for their version
    // appear in neither, so indices here do not match layoutsRead.
    AcArray<VdRsLabelLayout*> read;
    AcArray<VdRsLabelLayout*> targets;
    bool ok = true;
    for (const LayoutRead& entry : layoutsRead)
    {
        // After a failure nothing more is read, as the filer's position could no longer be relied
        // on.
        if (!ok || version < entry.since)
            continue;
        VdRsLabelLayout* copy = new VdRsLabelLayout(this);
        // Appended before it is read, so the clean-up below also deletes a copy whose reading
        // failed.
        read.append(copy);
        targets.append(entry.member);
        ok = copy->dwgInFields(filer) == Acad::eOk;
    }

    int legacyFlag = 0;
    // The temporaries start from the present values, so a field that the record's version does not
    // hold keeps its value when they are taken over.
    int reservedOption = m_reservedOption;
    int curvePIVisibility = m_curvePIVisibility;
    int drawComboOnly = m_drawComboOnly;
    int useProjectGraphic = m_useProjectGraphic;
    CString formats[5] = {m_projTangentFormat, m_projStationFormat, m_projSpiralFormat, m_projCurveAngFormat,
                          m_projCurveLenFormat};
    double heights[5] = {m_projTangentTextHeight, m_projSpiralTextHeight, m_projStationTextHeight,
                         m_projCurveTextHeight, m_projMinTextHeight};
    double graphCurveShift = m_graphCurveShift;
    int graphRoundCurve = m_graphRoundCurve;
    int graphRoundSpiral = m_graphRoundSpiral;
    // Versions 3 to 5 filed a flag at this place. It has to be consumed in all three to keep the
    // following fields aligned, but only version 5 gives it a meaning; 3 and 4 drop it.
    if (ok && version >= 3 && version <= 5)
        ok = readFlag(filer, legacyFlag);
    if (ok && version == 5)
        reservedOption = legacyFlag != 0 ? 1 : 0;
    // From version 6 on an integer stands where the flag was, so exactly one of the two is read
    // for any version from 3 up.
    if (ok && version >= 6)
        ok = readInt(filer, reservedOption);
    if (ok && version >= 4)
        ok = readFlag(filer, curvePIVisibility);
    if (ok && version >= 9)
        ok = readFlag(filer, drawComboOnly);
    // Read only to move the filer past the value; the member is set to 0 further down whatever was
    // filed.
    if (ok && version >= 8)
        ok = readFlag(filer, useProjectGraphic);
    if (ok && version >= 7)
    {
        // Once ok is false the short circuit stops further reads, here and in the loop over the
        // heights.
        for (CString& format : formats)
            ok = ok && readText(filer, format);
        for (double& height : heights)
            ok = ok && filer->readDouble(&height) == Acad::eOk;
    }
    if (ok && version >= 10)
        ok = filer->readDouble(&graphCurveShift) == Acad::eOk && readFlag(filer, graphRoundCurve) &&
             readFlag(filer, graphRoundSpiral);
    if (!ok || filer->filerStatus() != Acad::eOk)
    {
        for (VdRsLabelLayout* copy : read)
            delete copy;
        // Falls back to a general filer error when a read reported failure but the filer's own
        // status is still good, so the caller never gets eOk for a partial record.
        return filer->filerStatus() != Acad::eOk ? filer->filerStatus() : Acad::eFilerError;
    }

    // The layouts read take their members' places; each member keeps its connection (values,
    // anchors and callbacks are not filed).
    for (int i = 0; i < read.length(); ++i)
    {
        // Has to be a copy taken before the assignment, which overwrites the member's feature data
        // with that of the temporary layout.
        const VdStFeatureData connection = targets[i]->featureData();
        *targets[i] = *read[i];
        targets[i]->featureData() = connection;
        delete read[i];
    }
    m_reservedOption = reservedOption;
    m_curvePIVisibility = curvePIVisibility;
    m_drawComboOnly = drawComboOnly;
    m_projTangentFormat = formats[0];
    m_projStationFormat = formats[1];
    m_projSpiralFormat = formats[2];
    m_projCurveAngFormat = formats[3];
    m_projCurveLenFormat = formats[4];
    m_projTangentTextHeight = heights[0];
    m_projSpiralTextHeight = heights[1];
    m_projStationTextHeight = heights[2];
    m_projCurveTextHeight = heights[3];
    m_projMinTextHeight = heights[4];
    m_graphCurveShift = graphCurveShift;
    m_graphRoundCurve = graphRoundCurve;
    m_graphRoundSpiral = graphRoundSpiral;
    // Projection mode is a switch of the running program: every read turns it off.
    (void)useProjectGraphic;
    m_useProjectGraphic = 0;

    // Runs last, when the record has been accepted, because it changes the component list in place
    // and has no way back.
    upgradeComponents(version);
    return filer->filerStatus();
}

// Each step starts from the length the previous one leaves, so a list enters at its own stage and
// passes through the rest: 3, 14, 15, 21, 26. A version 10 list of 33 matches no step and returns
// before the renumbering.
void VdDbProfileViewBandStyleHG::upgradeComponents(Adesk::UInt32 version)
{
    using namespace vdDbProfileViewBandStyleHG;
    AcArray<VdRsDisplayStyle*>& list = m_arrDisplayStyles2d;
    if (list.length() == 3)
    {
        for (const wchar_t* name : kOldElementLabels)
            list.append(new VdRsDisplayStyle(name, this, 1, 0));
        list.append(new VdRsDisplayStyle(L"Вершина угла (поворот влево)", this, 0, 0));
        list.append(new VdRsDisplayStyle(L"Вершина угла (поворот вправо)", this, 0, 0));
    }
    // In the old order the angle point labels stand at 12 and 13; the break label goes in front of
    // them and moves them to 13 and 14.
    if (list.length() == 14)
        list.insertAt(12, new VdRsDisplayStyle(L"Излом", this, 0, 0));
    if (list.length() == 15)
        for (int index = 27; index <= 32; ++index)
            list.append(new VdRsDisplayStyle(component(index).name, this, 1, 0));
    // The five group labels take 12 to 16, straight after the element labels. This moves the break
    // to 17, the angle points to 18 and 19 and the projection components to 20 to 25.
    if (list.length() == 21)
        for (int i = 0; i < 5; ++i)
            list.insertAt(12 + i, new VdRsDisplayStyle(kOldGroupLabels[i], this, 0, 0));
    if (version >= 10 || list.length() != 26)
        return;
    // Four graphics components move everything after the base entries up by 4, giving 30. They are
    // created switched off, although the table turns three of them on for new styles, so an
    // upgraded band does not start with them visible.
    for (int index = 3; index <= 6; ++index)
        list.insertAt(index, new VdRsDisplayStyle(component(index).name, this, 0, 0));
    // Must run after the insertion above, when element and group labels have reached 7 to 20. It
    // replaces their old names, whether filed or just added, with the present ones.
    for (int index = 7; index <= 20; ++index)
        list[index]->setName(component(index).name);
    // Completes the list to 33 and moves the break from 21 to 24, the angle points to 25 and 26
    // and the projection components to 27 to 32. Ascending order keeps each insertion at its final
    // index.
    for (int index = 21; index <= 23; ++index)
        list.insertAt(index, new VdRsDisplayStyle(component(index).name, this, 0, 0));
    for (int index = 24; index <= 26; ++index)
        list[index]->setName(component(index).name);
    // Needs the final indices, so it comes last; it sets the hidden state of the components just
    // added to suit the labelling mode.
    updateDisplayStyleForDrawLabelMode();
}

// Angle between the direction into the point and the direction out of it. For start (0,0), point
// (10,0) and end (10,5) the vectors are (10,0) and (0,5), which gives pi/2; a straight line
// through gives 0.
double vdpfPIDeflectionAngle(const VdRsAlignmentPlan::PIInfo& record)
{
    const AcGeVector2d in = record.point - record.startPoint;
    const AcGeVector2d out = record.endPoint - record.point;
    // With one argument angleTo gives an unsigned angle from 0 to pi, so left and right turns of
    // equal size return the same value. The caller has to find the side of the turn in another
    // way.
    return in.angleTo(out);
}
