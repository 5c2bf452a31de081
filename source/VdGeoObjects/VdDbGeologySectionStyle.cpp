/*
 * Holds how a geological section is shown: display components and consistency hatches, each in a
 * 2D and a 3D list, together with label style ids, switches, widths and offsets. A component is
 * known only by its place in its list, so the tables of names, the indexes in the accessors and
 * the lists must agree. Accessors that take a draw context choose the list by its view. On
 * reading, the base class comes first, then adaptComponentLists brings the lists to full length,
 * then the style's own fields follow by version. Setters only store; referenceUpdate has the
 * sections that use the style updated.
 */
#include "VdDbGeologySectionStyle.h"

#include "VdGoObjectManager.h"
#include "VdRsDisplayHatchStyle.h"
#include "VdRsDisplayStyle.h"
#include "vdgoRegistration.h"
#include "vdstStoreFunctions.h"

#include "db/AcDbDwgFiler.h"
#include "mfc/CString.h"

// The factory makes a default style, whose lists the constructor has already filled; reading a
// drawing then works on that object through dwgInFields.
VD_ACRX_DEFINE_DESC(VdDbGeologySectionStyle)
VD_ACRX_DEFINE_RXINIT(
    VdDbGeologySectionStyle, VdDbObjectStyle, 29, 6, 0,
    []() -> AcRxObject* { return new VdDbGeologySectionStyle(); }, ACRX_T("VDDBGEOLOGYSECTIONSTYLE"),
    VDGO_APP_TEXT(L"Стиль разреза"))

namespace vdDbGeologySectionStyle
{
// One row of the table that new components are made from. The row number is the component's index
// in both display lists, so a row put in the middle shifts the later accessors and calls for a
// conversion of stored lists.
struct Component
{
    const wchar_t* name;
    // Applies to the 2D list alone; completeDisplayList creates 3D components with visibility 0
    // whatever stands here.
    int planVisible;
};

// The display components in list order, with their visibility in a new plan list.
constexpr Component kComponents[VdDbGeologySectionStyle::kDisplayCount] = {
    {L"Разрез - верхняя граница", 1},
    {L"Разрез - нижняя граница", 1},
    {L"Разрез - левая граница", 1},
    {L"Разрез - правая граница", 1},
    {L"ИГЭ - граница", 1},
    {L"ИГЭ - штриховка", 1},
    {L"Водоносный горизонт - граница", 1},
    {L"Выработка - правый столбец литологии", 1},
    {L"Выработка - левый столбец литологии", 1},
    {L"Выработка - столбец консистенции", 1},
    {L"Выработка - подпись устья", 1},
    {L"Выработка - подпись кровли", 1},
    {L"Выработка - подпись подошвы", 1},
    {L"Выработка - подпись левого столбца литологии", 1},
    {L"Выработка - подпись правого столбца литологии", 1},
    {L"Выработка - подпись проб (знак)", 1},
    {L"Выработка - подпись проб (текст)", 1},
    {L"Выработка - подпись водоносного горизонта", 1},
    {L"Выработка - границы элементов", 0},
    {L"Выработка - штриховка консистенции", 0},
    {L"Выработка - штриховка левой колонки литологии", 0},
    {L"Выработка - штриховка правой колонки литологии", 0}};

// The consistency hatch components in list order (consistency -1 to 6).
constexpr const wchar_t* kHatches[VdDbGeologySectionStyle::kHatchCount] = {
    L"Неизвестно",
    L"Твердая (маловлажная)",
    L"Полутвердая",
    L"Тугопластичная",
    L"Пластичная (влажная)",
    L"Мягкопластичная",
    L"Текучепластичная",
    L"Текучая (насыщенная водой)"};

// Index of the component that a style of 21 components lacked, and of the one renamed.
constexpr int kRightElementLabel = 14;
// Index 13 is the same before and after the conversion; only the component's name changes there.
constexpr int kLeftElementLabel = 13;

// Appends the default display components behind those the list holds.
void completeDisplayList(AcArray<VdRsDisplayStyle*>& list, AcDbObject* owner, bool plan)
{
    // Starts at the current length, so components already held keep their settings and a full list
    // is left alone. A list of 20 gains components 20 and 21. It fills the end only and cannot
    // mend a gap in the middle, which is why convertDisplayList has to run before it.
    for (int i = list.length(); i < VdDbGeologySectionStyle::kDisplayCount; ++i)
        list.append(new VdRsDisplayStyle(kComponents[i].name, owner, plan ? kComponents[i].planVisible : 0, 0));
}

// The hatch counterpart: it adds the missing hatches at the end by their place in kHatches, and
// does nothing to a full list.
void completeHatchList(AcArray<VdRsDisplayHatchStyle*>& list, AcDbObject* owner)
{
    for (int i = list.length(); i < VdDbGeologySectionStyle::kHatchCount; ++i)
        list.append(new VdRsDisplayHatchStyle(kHatches[i], owner));
}

// A style of 21 components: component 13 becomes the left column's label and the right
// column's label is inserted at 14, the later components moving up by one.
void convertDisplayList(AcArray<VdRsDisplayStyle*>& list, AcDbObject* owner, int visible)
{
    // Index 13 lies before the insertion point, so the rename is not affected by the shift. The
    // insertion moves old component 14 to 15 and old component 20 to 21. The list must hold more
    // than 13 components; the caller passes one of exactly 21.
    list[kLeftElementLabel]->setName(kComponents[kLeftElementLabel].name);
    list.insertAt(kRightElementLabel, new VdRsDisplayStyle(kComponents[kRightElementLabel].name, owner, visible, 0));
}
} // namespace vdDbGeologySectionStyle

// Each list is filled from empty. In the 2D list the first 18 components are visible and the last
// four hidden, as the table says; in the 3D list all start hidden.
VdDbGeologySectionStyle::VdDbGeologySectionStyle()
{
    using namespace vdDbGeologySectionStyle;
    completeDisplayList(m_arrDisplayStyles2d, this, true);
    completeHatchList(m_arrDisplayHatchStyles2d, this);
    completeDisplayList(m_arrDisplayStyles3d, this, false);
    completeHatchList(m_arrDisplayHatchStyles3d, this);
}

// The base starts as a default one and the assignment then copies base and own fields. Thus clone,
// copyFrom and this constructor share one list of fields, and a new member needs its line only in
// operator=.
VdDbGeologySectionStyle::VdDbGeologySectionStyle(const VdDbGeologySectionStyle& source) : VdDbObjectStyle()
{
    *this = source;
}

VdDbGeologySectionStyle& VdDbGeologySectionStyle::operator=(const VdDbGeologySectionStyle& source)
{
    if (this == &source)
        return *this;
    // Must come before the first change, since it is what marks the object as modified and lets
    // the old state be recorded for undo.
    assertWriteEnabled();
    // The base class copies its own part first; the display and hatch lists are not among the
    // fields assigned below.
    VdDbObjectStyle::operator=(source);
    m_boreholeLabelStyle = source.m_boreholeLabelStyle;
    m_upperBoundaryLabelStyle = source.m_upperBoundaryLabelStyle;
    m_bottomBoundaryLabelStyle = source.m_bottomBoundaryLabelStyle;
    m_leftElementLabelStyle = source.m_leftElementLabelStyle;
    m_probeLabelStyle = source.m_probeLabelStyle;
    m_aquiferLabelStyle = source.m_aquiferLabelStyle;
    m_rightElementLabelStyle = source.m_rightElementLabelStyle;
    m_useElementColor = source.m_useElementColor;
    m_extrapolateLeftSide = source.m_extrapolateLeftSide;
    m_extrapolateRightSide = source.m_extrapolateRightSide;
    m_showGripBoreholeElement = source.m_showGripBoreholeElement;
    m_showGripThinning = source.m_showGripThinning;
    m_showGripThinningLens = source.m_showGripThinningLens;
    m_leftElementColumnWidth = source.m_leftElementColumnWidth;
    m_rightElementColumnWidth = source.m_rightElementColumnWidth;
    m_consistencyColumnWidth = source.m_consistencyColumnWidth;
    m_probeSignOffsetX = source.m_probeSignOffsetX;
    m_probeSignOffsetY = source.m_probeSignOffsetY;
    m_probeSignSize = source.m_probeSignSize;
    m_sectionLeftSideWidth = source.m_sectionLeftSideWidth;
    m_sectionRightSideWidth = source.m_sectionRightSideWidth;
    return *this;
}

VdDbGeologySectionStyle::~VdDbGeologySectionStyle() = default;

// Returns a new style that belongs to the caller and is not in a database.
AcRxObject* VdDbGeologySectionStyle::clone() const
{
    assertReadEnabled();
    return new VdDbGeologySectionStyle(*this);
}

// Unlike operator=, this accepts any runtime object, so the kind is checked first. Copying onto
// itself counts as success, and a null or foreign source leaves the style unchanged.
Acad::ErrorStatus VdDbGeologySectionStyle::copyFrom(const AcRxObject* source)
{
    assertWriteEnabled();
    if (source == nullptr)
        return Acad::eNullObjectPointer;
    if (source == this)
        return Acad::eOk;
    // The cast gives null for an object of another class, which is reported as the wrong kind and
    // not as a null argument.
    const VdDbGeologySectionStyle* style = VdDbGeologySectionStyle::cast(source);
    if (style == nullptr)
        return Acad::eNotThatKindOfClass;
    *this = *style;
    return Acad::eOk;
}

// Gives null past the end of a short list, so callers must test the result. Only the upper end is
// checked: the index must not be negative. The component stays the style's own, so it should be
// used only while the style is open.
VdRsDisplayStyle* VdDbGeologySectionStyle::display2dAtIndex(int index) const
{
    assertReadEnabled();
    return index < m_arrDisplayStyles2d.length() ? m_arrDisplayStyles2d[index] : nullptr;
}

// The same rule for the 3D list, whose length may differ from that of the 2D list until
// adaptComponentLists has run.
VdRsDisplayStyle* VdDbGeologySectionStyle::display3dAtIndex(int index) const
{
    assertReadEnabled();
    return index < m_arrDisplayStyles3d.length() ? m_arrDisplayStyles3d[index] : nullptr;
}

// The view of the draw context decides between the lists, so the same index can give a visible
// component in one view and a hidden one in another.
VdRsDisplayStyle* VdDbGeologySectionStyle::displayFor(AcGiWorldDraw* draw, int index) const
{
    return isView2D(draw) != 0 ? display2dAtIndex(index) : display3dAtIndex(index);
}

// Picks the hatch list in the same way and also checks only the upper end; displayHatchConsistency
// stops negative indexes before calling it.
VdRsDisplayHatchStyle* VdDbGeologySectionStyle::hatchFor(AcGiWorldDraw* draw, int index) const
{
    assertReadEnabled();
    const AcArray<VdRsDisplayHatchStyle*>& list = isView2D(draw) != 0 ? m_arrDisplayHatchStyles2d : m_arrDisplayHatchStyles3d;
    return index < list.length() ? list[index] : nullptr;
}

// First of the accessor groups that tie a name to an index of kComponents. Each group has three
// forms: by draw context, from the 2D list and from the 3D list. The three must carry the same
// number, and that number must be the component's row in the table.
VdRsDisplayStyle* VdDbGeologySectionStyle::displaySectionTopBorder(AcGiWorldDraw* draw) const
{
    return displayFor(draw, 0);
}

VdRsDisplayStyle* VdDbGeologySectionStyle::display2dSectionTopBorder() const
{
    return display2dAtIndex(0);
}

VdRsDisplayStyle* VdDbGeologySectionStyle::display3dSectionTopBorder() const
{
    return display3dAtIndex(0);
}

VdRsDisplayStyle* VdDbGeologySectionStyle::displaySectionBottomBorder(AcGiWorldDraw* draw) const
{
    return displayFor(draw, 1);
}

VdRsDisplayStyle* VdDbGeologySectionStyle::display2dSectionBottomBorder() const
{
    return display2dAtIndex(1);
}

VdRsDisplayStyle* VdDbGeologySectionStyle::display3dSectionBottomBorder() const
{
    return display3dAtIndex(1);
}

VdRsDisplayStyle* VdDbGeologySectionStyle::displaySectionLeftBorder(AcGiWorldDraw* draw) const
{
    return displayFor(draw, 2);
}

VdRsDisplayStyle* VdDbGeologySectionStyle::display2dSectionLeftBorder() const
{
    return display2dAtIndex(2);
}

VdRsDisplayStyle* VdDbGeologySectionStyle::display3dSectionLeftBorder() const
{
    return display3dAtIndex(2);
}

VdRsDisplayStyle* VdDbGeologySectionStyle::displaySectionRightBorder(AcGiWorldDraw* draw) const
{
    return displayFor(draw, 3);
}

VdRsDisplayStyle* VdDbGeologySectionStyle::display2dSectionRightBorder() const
{
    return display2dAtIndex(3);
}

VdRsDisplayStyle* VdDbGeologySectionStyle::display3dSectionRightBorder() const
{
    return display3dAtIndex(3);
}

VdRsDisplayStyle* VdDbGeologySectionStyle::displayElementBorder(AcGiWorldDraw* draw) const
{
    return displayFor(draw, 4);
}

// The section's grips depend on this component: subGetGripPoints offers none while it is missing
// or hidden, whatever the three grip switches say.
VdRsDisplayStyle* VdDbGeologySectionStyle::display2dElementBorder() const
{
    return display2dAtIndex(4);
}

VdRsDisplayStyle* VdDbGeologySectionStyle::display3dElementBorder() const
{
    return display3dAtIndex(4);
}

VdRsDisplayStyle* VdDbGeologySectionStyle::displayElementHatch(AcGiWorldDraw* draw) const
{
    return displayFor(draw, 5);
}

VdRsDisplayStyle* VdDbGeologySectionStyle::display2dElementHatch() const
{
    return display2dAtIndex(5);
}

VdRsDisplayStyle* VdDbGeologySectionStyle::display3dElementHatch() const
{
    return display3dAtIndex(5);
}

VdRsDisplayStyle* VdDbGeologySectionStyle::displayAquiferBorder(AcGiWorldDraw* draw) const
{
    return displayFor(draw, 6);
}

VdRsDisplayStyle* VdDbGeologySectionStyle::display2dAquiferBorder() const
{
    return display2dAtIndex(6);
}

VdRsDisplayStyle* VdDbGeologySectionStyle::display3dAquiferBorder() const
{
    return display3dAtIndex(6);
}

// The right column comes before the left one here, 7 and then 8, while the labels of these columns
// stand the other way round, left at 13 and right at 14.
VdRsDisplayStyle* VdDbGeologySectionStyle::displayBoreholeRightElementColumn(AcGiWorldDraw* draw) const
{
    return displayFor(draw, 7);
}

VdRsDisplayStyle* VdDbGeologySectionStyle::display2dBoreholeRightElementColumn() const
{
    return display2dAtIndex(7);
}

VdRsDisplayStyle* VdDbGeologySectionStyle::display3dBoreholeRightElementColumn() const
{
    return display3dAtIndex(7);
}

// Index 8, after the right column; swapping the two numbers would exchange the settings of the
// columns without any error.
VdRsDisplayStyle* VdDbGeologySectionStyle::displayBoreholeLeftElementColumn(AcGiWorldDraw* draw) const
{
    return displayFor(draw, 8);
}

VdRsDisplayStyle* VdDbGeologySectionStyle::display2dBoreholeLeftElementColumn() const
{
    return display2dAtIndex(8);
}

VdRsDisplayStyle* VdDbGeologySectionStyle::display3dBoreholeLeftElementColumn() const
{
    return display3dAtIndex(8);
}

VdRsDisplayStyle* VdDbGeologySectionStyle::displayBoreholeConsistencyElementColumn(AcGiWorldDraw* draw) const
{
    return displayFor(draw, 9);
}

VdRsDisplayStyle* VdDbGeologySectionStyle::display2dBoreholeConsistencyElementColumn() const
{
    return display2dAtIndex(9);
}

VdRsDisplayStyle* VdDbGeologySectionStyle::display3dBoreholeConsistencyElementColumn() const
{
    return display3dAtIndex(9);
}

// Index 10 opens the run of labels and signs that goes on to 17.
VdRsDisplayStyle* VdDbGeologySectionStyle::displayBoreholeLabel(AcGiWorldDraw* draw) const
{
    return displayFor(draw, 10);
}

VdRsDisplayStyle* VdDbGeologySectionStyle::display2dBoreholeLabel() const
{
    return display2dAtIndex(10);
}

VdRsDisplayStyle* VdDbGeologySectionStyle::display3dBoreholeLabel() const
{
    return display3dAtIndex(10);
}

VdRsDisplayStyle* VdDbGeologySectionStyle::displayBoreholeUpperBoundaryLabel(AcGiWorldDraw* draw) const
{
    return displayFor(draw, 11);
}

VdRsDisplayStyle* VdDbGeologySectionStyle::display2dBoreholeUpperBoundaryLabel() const
{
    return display2dAtIndex(11);
}

VdRsDisplayStyle* VdDbGeologySectionStyle::display3dBoreholeUpperBoundaryLabel() const
{
    return display3dAtIndex(11);
}

VdRsDisplayStyle* VdDbGeologySectionStyle::displayBoreholeBottomBoundaryLabel(AcGiWorldDraw* draw) const
{
    return displayFor(draw, 12);
}

VdRsDisplayStyle* VdDbGeologySectionStyle::display2dBoreholeBottomBoundaryLabel() const
{
    return display2dAtIndex(12);
}

VdRsDisplayStyle* VdDbGeologySectionStyle::display3dBoreholeBottomBoundaryLabel() const
{
    return display3dAtIndex(12);
}

// A stored style of 21 components has this entry under another name; the conversion renames it and
// keeps its settings.
VdRsDisplayStyle* VdDbGeologySectionStyle::displayBoreholeLeftElementLabel(AcGiWorldDraw* draw) const
{
    return displayFor(draw, 13);
}

VdRsDisplayStyle* VdDbGeologySectionStyle::display2dBoreholeLeftElementLabel() const
{
    return display2dAtIndex(13);
}

VdRsDisplayStyle* VdDbGeologySectionStyle::display3dBoreholeLeftElementLabel() const
{
    return display3dAtIndex(13);
}

// The component that convertDisplayList inserts. In a list of 21 components index 14 is still the
// probe sign, so this accessor is right only after adaptComponentLists has run.
VdRsDisplayStyle* VdDbGeologySectionStyle::displayBoreholeRightElementLabel(AcGiWorldDraw* draw) const
{
    return displayFor(draw, 14);
}

VdRsDisplayStyle* VdDbGeologySectionStyle::display2dBoreholeRightElementLabel() const
{
    return display2dAtIndex(14);
}

VdRsDisplayStyle* VdDbGeologySectionStyle::display3dBoreholeRightElementLabel() const
{
    return display3dAtIndex(14);
}

// From this index on, components stand one place higher than in a list of 21, where the probe sign
// was at 14.
VdRsDisplayStyle* VdDbGeologySectionStyle::displayBoreholeProbeSign(AcGiWorldDraw* draw) const
{
    return displayFor(draw, 15);
}

VdRsDisplayStyle* VdDbGeologySectionStyle::display2dBoreholeProbeSign() const
{
    return display2dAtIndex(15);
}

VdRsDisplayStyle* VdDbGeologySectionStyle::display3dBoreholeProbeSign() const
{
    return display3dAtIndex(15);
}

VdRsDisplayStyle* VdDbGeologySectionStyle::displayBoreholeProbeLabel(AcGiWorldDraw* draw) const
{
    return displayFor(draw, 16);
}

VdRsDisplayStyle* VdDbGeologySectionStyle::display2dBoreholeProbeLabel() const
{
    return display2dAtIndex(16);
}

VdRsDisplayStyle* VdDbGeologySectionStyle::display3dBoreholeProbeLabel() const
{
    return display3dAtIndex(16);
}

VdRsDisplayStyle* VdDbGeologySectionStyle::displayBoreholeAquiferLabel(AcGiWorldDraw* draw) const
{
    return displayFor(draw, 17);
}

VdRsDisplayStyle* VdDbGeologySectionStyle::display2dBoreholeAquiferLabel() const
{
    return display2dAtIndex(17);
}

VdRsDisplayStyle* VdDbGeologySectionStyle::display3dBoreholeAquiferLabel() const
{
    return display3dAtIndex(17);
}

// Components 18 to 21 are hidden in a new 2D list as well as in a new 3D list, so they draw
// nothing until someone switches them on.
VdRsDisplayStyle* VdDbGeologySectionStyle::displayBoreholeElementBorder(AcGiWorldDraw* draw) const
{
    return displayFor(draw, 18);
}

// The draw context is not used: the 2D list is taken whatever the view. The same holds for the 2D
// and 3D forms of the three hatch groups that follow.
VdRsDisplayStyle* VdDbGeologySectionStyle::display2dBoreholeElementBorder(AcGiWorldDraw* /*draw*/) const
{
    return display2dAtIndex(18);
}

VdRsDisplayStyle* VdDbGeologySectionStyle::display3dBoreholeElementBorder(AcGiWorldDraw* /*draw*/) const
{
    return display3dAtIndex(18);
}

// This is the display component of the consistency hatching as a whole; the hatch for a single
// consistency comes from the other lists, through displayHatchConsistency.
VdRsDisplayStyle* VdDbGeologySectionStyle::displayBoreholeConsistencyHatch(AcGiWorldDraw* draw) const
{
    return displayFor(draw, 19);
}

VdRsDisplayStyle* VdDbGeologySectionStyle::display2dBoreholeConsistencyHatch(AcGiWorldDraw* /*draw*/) const
{
    return display2dAtIndex(19);
}

VdRsDisplayStyle* VdDbGeologySectionStyle::display3dBoreholeConsistencyHatch(AcGiWorldDraw* /*draw*/) const
{
    return display3dAtIndex(19);
}

// Here the left side comes first, 20 before 21, in contrast to the columns at 7 and 8.
VdRsDisplayStyle* VdDbGeologySectionStyle::displayBoreholeLeftElementHatch(AcGiWorldDraw* draw) const
{
    return displayFor(draw, 20);
}

VdRsDisplayStyle* VdDbGeologySectionStyle::display2dBoreholeLeftElementHatch(AcGiWorldDraw* /*draw*/) const
{
    return display2dAtIndex(20);
}

VdRsDisplayStyle* VdDbGeologySectionStyle::display3dBoreholeLeftElementHatch(AcGiWorldDraw* /*draw*/) const
{
    return display3dAtIndex(20);
}

VdRsDisplayStyle* VdDbGeologySectionStyle::displayBoreholeRightElementHatch(AcGiWorldDraw* draw) const
{
    return displayFor(draw, 21);
}

VdRsDisplayStyle* VdDbGeologySectionStyle::display2dBoreholeRightElementHatch(AcGiWorldDraw* /*draw*/) const
{
    return display2dAtIndex(21);
}

VdRsDisplayStyle* VdDbGeologySectionStyle::display3dBoreholeRightElementHatch(AcGiWorldDraw* /*draw*/) const
{
    return display3dAtIndex(21);
}

// The accessors from here on read the hatch lists, whose indexes are the consistency value plus
// one: unknown is -1 and so takes index 0.
VdRsDisplayHatchStyle* VdDbGeologySectionStyle::displayHatchConsistencyUnknown(AcGiWorldDraw* draw) const
{
    return hatchFor(draw, 0);
}

VdRsDisplayHatchStyle* VdDbGeologySectionStyle::displayHatchConsistencySolid(AcGiWorldDraw* draw) const
{
    return hatchFor(draw, 1);
}

VdRsDisplayHatchStyle* VdDbGeologySectionStyle::displayHatchConsistencyHalfsolid(AcGiWorldDraw* draw) const
{
    return hatchFor(draw, 2);
}

VdRsDisplayHatchStyle* VdDbGeologySectionStyle::displayHatchConsistencyHardplastic(AcGiWorldDraw* draw) const
{
    return hatchFor(draw, 3);
}

VdRsDisplayHatchStyle* VdDbGeologySectionStyle::displayHatchConsistencyPlastic(AcGiWorldDraw* draw) const
{
    return hatchFor(draw, 4);
}

VdRsDisplayHatchStyle* VdDbGeologySectionStyle::displayHatchConsistencySoftplastic(AcGiWorldDraw* draw) const
{
    return hatchFor(draw, 5);
}

VdRsDisplayHatchStyle* VdDbGeologySectionStyle::displayHatchConsistencyRunplastic(AcGiWorldDraw* draw) const
{
    return hatchFor(draw, 6);
}

// The last hatch, index 7 for consistency 6.
VdRsDisplayHatchStyle* VdDbGeologySectionStyle::displayHatchConsistencyRun(AcGiWorldDraw* draw) const
{
    return hatchFor(draw, 7);
}

// Finds the hatch from a consistency value instead of by name. Value -1 gives index 0, value 3
// gives index 4 and value 6 gives index 7, the same entries the named accessors return.
VdRsDisplayHatchStyle* VdDbGeologySectionStyle::displayHatchConsistency(VdGo::ConsistencyType consistency,
                                                                        AcGiWorldDraw* draw) const
{
    // Consistency -1 (unknown) is the first component.
    const int index = static_cast<int>(consistency) + 1;
    // The lower test is needed because hatchFor checks only the upper end: a value of -2 would
    // otherwise become index -1 and read before the list.
    if (index < 0 || index >= kHatchCount)
        return nullptr;
    return hatchFor(draw, index);
}

// The seven label styles are held as object ids, so the caller has to open the style itself and be
// ready for an id that does not open.
AcDbObjectId VdDbGeologySectionStyle::boreholeLabelStyle() const
{
    assertReadEnabled();
    return m_boreholeLabelStyle;
}

// The write check comes before the change so that the old value can be recorded for undo; the
// other setters keep this order. None of them updates the sections, so after one or several
// changes the caller uses referenceUpdate.
void VdDbGeologySectionStyle::setBoreholeLabelStyle(const AcDbObjectId& id)
{
    assertWriteEnabled();
    m_boreholeLabelStyle = id;
}

AcDbObjectId VdDbGeologySectionStyle::upperBoundaryLabelStyle() const
{
    assertReadEnabled();
    return m_upperBoundaryLabelStyle;
}

void VdDbGeologySectionStyle::setUpperBoundaryLabelStyle(const AcDbObjectId& id)
{
    assertWriteEnabled();
    m_upperBoundaryLabelStyle = id;
}

AcDbObjectId VdDbGeologySectionStyle::bottomBoundaryLabelStyle() const
{
    assertReadEnabled();
    return m_bottomBoundaryLabelStyle;
}

void VdDbGeologySectionStyle::setBottomBoundaryLabelStyle(const AcDbObjectId& id)
{
    assertWriteEnabled();
    m_bottomBoundaryLabelStyle = id;
}

AcDbObjectId VdDbGeologySectionStyle::leftElementLabelStyle() const
{
    assertReadEnabled();
    return m_leftElementLabelStyle;
}

void VdDbGeologySectionStyle::setLeftElementLabelStyle(const AcDbObjectId& id)
{
    assertWriteEnabled();
    m_leftElementLabelStyle = id;
}

AcDbObjectId VdDbGeologySectionStyle::probeLabelStyle() const
{
    assertReadEnabled();
    return m_probeLabelStyle;
}

void VdDbGeologySectionStyle::setProbeLabelStyle(const AcDbObjectId& id)
{
    assertWriteEnabled();
    m_probeLabelStyle = id;
}

AcDbObjectId VdDbGeologySectionStyle::aquiferLabelStyle() const
{
    assertReadEnabled();
    return m_aquiferLabelStyle;
}

void VdDbGeologySectionStyle::setAquiferLabelStyle(const AcDbObjectId& id)
{
    assertWriteEnabled();
    m_aquiferLabelStyle = id;
}

AcDbObjectId VdDbGeologySectionStyle::rightElementLabelStyle() const
{
    assertReadEnabled();
    return m_rightElementLabelStyle;
}

// This id is stored last in the record and only from version 3 on, apart from the six other label
// ids.
void VdDbGeologySectionStyle::setRightElementLabelStyle(const AcDbObjectId& id)
{
    assertWriteEnabled();
    m_rightElementLabelStyle = id;
}

int VdDbGeologySectionStyle::useElementColor() const
{
    assertReadEnabled();
    return m_useElementColor;
}

// The value is kept as given but stored in the drawing as a boolean, so a 5 comes back as 1.
// Callers should test for non-zero and not for 1. The extrapolation and grip switches behave in
// the same way.
void VdDbGeologySectionStyle::setUseElementColor(int value)
{
    assertWriteEnabled();
    m_useElementColor = value;
}

int VdDbGeologySectionStyle::extrapolateLeftSide() const
{
    assertReadEnabled();
    return m_extrapolateLeftSide;
}

// One switch for each side of the section, filed next to each other as left and then right; the
// widths of the sides are separate numbers and are not touched by it.
void VdDbGeologySectionStyle::setExtrapolateLeftSide(int value)
{
    assertWriteEnabled();
    m_extrapolateLeftSide = value;
}

int VdDbGeologySectionStyle::extrapolateRightSide() const
{
    assertReadEnabled();
    return m_extrapolateRightSide;
}

void VdDbGeologySectionStyle::setExtrapolateRightSide(int value)
{
    assertWriteEnabled();
    m_extrapolateRightSide = value;
}

// Non-zero lets subGetGripPoints give grips to nodes on a borehole column, except the top of the
// column.
int VdDbGeologySectionStyle::showGripBoreholeElement() const
{
    assertReadEnabled();
    return m_showGripBoreholeElement;
}

void VdDbGeologySectionStyle::setShowGripBoreholeElement(int value)
{
    assertWriteEnabled();
    m_showGripBoreholeElement = value;
}

// Governs the grips of nodes off the boreholes where three or more lines meet, the ones that can
// also slide along a path.
int VdDbGeologySectionStyle::showGripThinning() const
{
    assertReadEnabled();
    return m_showGripThinning;
}

void VdDbGeologySectionStyle::setShowGripThinning(int value)
{
    assertWriteEnabled();
    m_showGripThinning = value;
}

// Governs the grips of the remaining nodes: off the boreholes and with fewer than three lines.
int VdDbGeologySectionStyle::showGripThinningLens() const
{
    assertReadEnabled();
    return m_showGripThinningLens;
}

void VdDbGeologySectionStyle::setShowGripThinningLens(int value)
{
    assertWriteEnabled();
    m_showGripThinningLens = value;
}

double VdDbGeologySectionStyle::leftElementColumnWidth() const
{
    assertReadEnabled();
    return m_leftElementColumnWidth;
}

// Stored without a range check, as are the other widths, offsets and sizes below, so a negative or
// zero value reaches whoever reads it.
void VdDbGeologySectionStyle::setLeftElementColumnWidth(double value)
{
    assertWriteEnabled();
    m_leftElementColumnWidth = value;
}

double VdDbGeologySectionStyle::rightElementColumnWidth() const
{
    assertReadEnabled();
    return m_rightElementColumnWidth;
}

void VdDbGeologySectionStyle::setRightElementColumnWidth(double value)
{
    assertWriteEnabled();
    m_rightElementColumnWidth = value;
}

double VdDbGeologySectionStyle::consistencyColumnWidth() const
{
    assertReadEnabled();
    return m_consistencyColumnWidth;
}

void VdDbGeologySectionStyle::setConsistencyColumnWidth(double value)
{
    assertWriteEnabled();
    m_consistencyColumnWidth = value;
}

double VdDbGeologySectionStyle::probeSignOffsetX() const
{
    assertReadEnabled();
    return m_probeSignOffsetX;
}

// The offset is signed and kept apart from the sign's size; changing one does not rescale the
// other.
void VdDbGeologySectionStyle::setProbeSignOffsetX(double value)
{
    assertWriteEnabled();
    m_probeSignOffsetX = value;
}

double VdDbGeologySectionStyle::probeSignOffsetY() const
{
    assertReadEnabled();
    return m_probeSignOffsetY;
}

void VdDbGeologySectionStyle::setProbeSignOffsetY(double value)
{
    assertWriteEnabled();
    m_probeSignOffsetY = value;
}

double VdDbGeologySectionStyle::probeSignSize() const
{
    assertReadEnabled();
    return m_probeSignSize;
}

void VdDbGeologySectionStyle::setProbeSignSize(double value)
{
    assertWriteEnabled();
    m_probeSignSize = value;
}

double VdDbGeologySectionStyle::sectionLeftSideWidth() const
{
    assertReadEnabled();
    return m_sectionLeftSideWidth;
}

// Keeps the width even while the left side's extrapolation is off, so switching it on again finds
// the old value.
void VdDbGeologySectionStyle::setSectionLeftSideWidth(double value)
{
    assertWriteEnabled();
    m_sectionLeftSideWidth = value;
}

double VdDbGeologySectionStyle::sectionRightSideWidth() const
{
    assertReadEnabled();
    return m_sectionRightSideWidth;
}

void VdDbGeologySectionStyle::setSectionRightSideWidth(double value)
{
    assertWriteEnabled();
    m_sectionRightSideWidth = value;
}

// Brings lists read from a drawing to the present 22 components and 8 hatches. The length of the
// 2D list alone tells whether the older layout is present, and the 3D list is converted along with
// it. Running it again does no harm: with 22 components the test fails and the completions add
// nothing.
void VdDbGeologySectionStyle::adaptComponentLists()
{
    using namespace vdDbGeologySectionStyle;
    // Exactly 21 is the mark of the layout without the right column's label. A list of another
    // length is taken as already in the present order and is only completed at its end.
    if (m_arrDisplayStyles2d.length() == kDisplayCount - 1)
    {
        // The new label is made visible in the 2D list, as in a new style, and hidden in the 3D
        // list below.
        convertDisplayList(m_arrDisplayStyles2d, this, 1);
        if (!m_arrDisplayStyles3d.isEmpty())
        {
            // A shorter other-views list has no component 13 to rename: completion fills it.
            if (m_arrDisplayStyles3d.length() > kLeftElementLabel)
                m_arrDisplayStyles3d[kLeftElementLabel]->setName(kComponents[kLeftElementLabel].name);
            // A length of 14 is enough, because inserting at 14 then means appending. With 14
            // components, 13 is renamed and the new label becomes the fifteenth; with 13, nothing
            // happens here and the completion supplies both.
            if (m_arrDisplayStyles3d.length() >= kRightElementLabel)
                m_arrDisplayStyles3d.insertAt(
                    kRightElementLabel, new VdRsDisplayStyle(kComponents[kRightElementLabel].name, this, 0, 0));
        }
    }
    // Completion has to follow the conversion. Done first, it would bring a list of 21 to 22 by
    // adding a second last component, and the length test would no longer recognise the older
    // layout.
    completeDisplayList(m_arrDisplayStyles2d, this, true);
    completeDisplayList(m_arrDisplayStyles3d, this, false);
    completeHatchList(m_arrDisplayHatchStyles2d, this);
    completeHatchList(m_arrDisplayHatchStyles3d, this);
}

// Called after the style has changed. A style with no references returns at once and spares the
// pass over the sections; otherwise the sections that use this id are updated.
void VdDbGeologySectionStyle::referenceUpdate() const
{
    if (referenceCount() <= 0)
        return;
    VdGoObjectManager manager;
    manager.updateSections(objectId(), database());
}

// The order of the writes is the file format and must match dwgInFields step by step. The three
// grip switches belong to version 2 and the right label's id to version 3, so they stand at the
// end although related fields come earlier. A new field goes behind them, with a higher version
// number and a matching test on reading.
Acad::ErrorStatus VdDbGeologySectionStyle::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    if (const Acad::ErrorStatus es = VdDbObjectStyle::dwgOutFields(filer); es != Acad::eOk)
        return es;
    // Written before the style's own fields, because the reader needs it to know how many of them
    // follow.
    if (const Acad::ErrorStatus es = filer->writeUInt32(kCurrentVersionNumber); es != Acad::eOk)
        return es;
    filer->writeHardPointerId(m_boreholeLabelStyle);
    filer->writeHardPointerId(m_upperBoundaryLabelStyle);
    filer->writeHardPointerId(m_bottomBoundaryLabelStyle);
    filer->writeHardPointerId(m_leftElementLabelStyle);
    filer->writeHardPointerId(m_probeLabelStyle);
    filer->writeHardPointerId(m_aquiferLabelStyle);
    // The switches are ints in memory; the comparison reduces them to the boolean that is filed.
    filer->writeBoolean(m_useElementColor != 0);
    filer->writeDouble(m_leftElementColumnWidth);
    filer->writeDouble(m_rightElementColumnWidth);
    filer->writeDouble(m_consistencyColumnWidth);
    filer->writeDouble(m_probeSignOffsetX);
    filer->writeDouble(m_probeSignOffsetY);
    filer->writeDouble(m_probeSignSize);
    filer->writeBoolean(m_extrapolateLeftSide != 0);
    filer->writeBoolean(m_extrapolateRightSide != 0);
    filer->writeDouble(m_sectionLeftSideWidth);
    filer->writeDouble(m_sectionRightSideWidth);
    filer->writeBoolean(m_showGripBoreholeElement != 0);
    filer->writeBoolean(m_showGripThinning != 0);
    filer->writeBoolean(m_showGripThinningLens != 0);
    filer->writeHardPointerId(m_rightElementLabelStyle);
    // The single writes are not checked one by one; the filer's status reports a failure among
    // them.
    return filer->filerStatus();
}

// Reads the base part, the version and then the fields that version has. Fields a drawing of an
// older version lacks keep the values the object already had.
Acad::ErrorStatus VdDbGeologySectionStyle::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    if (const Acad::ErrorStatus es = VdDbObjectStyle::dwgInFields(filer); es != Acad::eOk)
        return es;
    Adesk::UInt32 version = 0;
    if (const Acad::ErrorStatus es = vdstReadVersion(filer, kCurrentVersionNumber, version); es != Acad::eOk)
        return es;
    // Runs as soon as the base part and the version are read, ahead of the return for version 0,
    // so that old styles too end with full lists and the fixed indexes find their components.
    adaptComponentLists();
    // Version 0 has no fields of its own after the number; reading on would take data that belongs
    // to something else.
    if (version == 0)
        return filer->filerStatus();
    // Read into locals first: a record cut short changes no field.
    AcDbHardPointerId labelStyles[6];
    // Filled in the order of writing: borehole, upper boundary, bottom boundary, left element,
    // probe, aquifer. The assignments further down rely on these places.
    for (AcDbHardPointerId& id : labelStyles)
        filer->readHardPointerId(&id);
    Adesk::Boolean useElementColor = false;
    filer->readBoolean(&useElementColor);
    // Holds the left, right and consistency column widths, then the probe sign's x offset, y
    // offset and size.
    double widths[6] = {};
    for (double& value : widths)
        filer->readDouble(&value);
    Adesk::Boolean extrapolate[2] = {false, false};
    filer->readBoolean(&extrapolate[0]);
    filer->readBoolean(&extrapolate[1]);
    double sides[2] = {};
    filer->readDouble(&sides[0]);
    filer->readDouble(&sides[1]);
    Adesk::Boolean grips[3] = {false, false, false};
    // A version 1 record goes straight from the side widths to its end, so trying to read the
    // switches would run past it.
    if (version >= 2)
        for (Adesk::Boolean& grip : grips)
            filer->readBoolean(&grip);
    AcDbHardPointerId rightLabelStyle;
    if (version >= 3)
        filer->readHardPointerId(&rightLabelStyle);
    // The one check for all the reads above; from here on nothing can fail and the fields are
    // taken over together.
    if (filer->filerStatus() != Acad::eOk)
        return filer->filerStatus();
    m_boreholeLabelStyle = labelStyles[0];
    m_upperBoundaryLabelStyle = labelStyles[1];
    m_bottomBoundaryLabelStyle = labelStyles[2];
    m_leftElementLabelStyle = labelStyles[3];
    m_probeLabelStyle = labelStyles[4];
    m_aquiferLabelStyle = labelStyles[5];
    m_useElementColor = useElementColor ? 1 : 0;
    m_leftElementColumnWidth = widths[0];
    m_rightElementColumnWidth = widths[1];
    m_consistencyColumnWidth = widths[2];
    m_probeSignOffsetX = widths[3];
    m_probeSignOffsetY = widths[4];
    m_probeSignSize = widths[5];
    m_extrapolateLeftSide = extrapolate[0] ? 1 : 0;
    m_extrapolateRightSide = extrapolate[1] ? 1 : 0;
    m_sectionLeftSideWidth = sides[0];
    m_sectionRightSideWidth = sides[1];
    // The same test as at the read. Without it a version 1 drawing would store the locals' false
    // and switch the three kinds of grips off, instead of leaving the switches as they were.
    if (version >= 2)
    {
        m_showGripBoreholeElement = grips[0] ? 1 : 0;
        m_showGripThinning = grips[1] ? 1 : 0;
        m_showGripThinningLens = grips[2] ? 1 : 0;
    }
    // For versions 1 and 2 the local id was never read, so assigning it would wipe out the id the
    // style already has.
    if (version >= 3)
        m_rightElementLabelStyle = rightLabelStyle;
    return filer->filerStatus();
}
