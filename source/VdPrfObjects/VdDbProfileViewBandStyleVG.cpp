// The vertical-geometry band style: construction, copying, accessors, the labelling-mode
// components and DWG filing with the version ladder.

#include "VdDbProfileViewBandStyleVG.h"

#include "VdPf.h"
#include "VdRsDisplayStyle.h"
#include "VdStValueDistance.h"
#include "VdStValueGrade.h"
#include "vdutNumbers.h"

#include "db/AcDbDwgFiler.h"
#include "db/resbuf.h"
#include "rx/AcRxMembers.h"

// Keeps the label layouts, display components and scalar settings of a band style, and reads
// records of older versions into today's shape. Components live in the list m_arrDisplayStyles2d
// and are reached by fixed index, so the name tables, the accessors, the labelling-mode switch and
// the migration must agree on one order. Construction and assignment both finish their layouts
// through connectLayouts. Reading runs the base part first, then edits a copy of the component
// list, then reads layouts and scalars in filed order; the edited list and the scalars reach the
// style only after the last read has succeeded.
VD_ACRX_DEFINE_DESC(VdDbProfileViewBandStyleVG)
VD_ACRX_DEFINE_RXINIT(VdDbProfileViewBandStyleVG, VdDbProfileViewBandStyle, 29, 6, 0,
                      []() -> AcRxObject* { return new VdDbProfileViewBandStyleVG(); },
                      ACRX_T("VDDBPROFILEVIEWBANDSTYLEVG"),
                      VDPF_PROXY_DESCRIPTION(L"Стиль полоски вертикальной геометрии"))

namespace vdDbProfileViewBandStyleVG
{
// Stored names of the fifteen layouts, in member order.
const wchar_t* const kLayoutNames[15] = {
    L"Восходящая прямая",
    L"Нисходящая прямая",
    L"Горизонтальная прямая",
    L"Выпуклая кривая",
    L"Вогнутая кривая",
    L"Выпуклая кривая ( + - )",
    L"Выпуклая кривая ( + + )",
    L"Выпуклая кривая ( - - )",
    L"Выпуклая кривая ( 0 - )",
    L"Выпуклая кривая ( + 0 )",
    L"Вогнутая кривая ( - + )",
    L"Вогнутая кривая ( - - )",
    L"Вогнутая кривая ( + + )",
    L"Вогнутая кривая ( 0 + )",
    L"Вогнутая кривая ( - 0 )",
};

// Names of the components 3 to 26 (the en dash in the projection names is as drawings store it).
const wchar_t* const kComponentNames[24] = {
    L"Границы элементов",
    L"Диаграмма - Восходящая прямая",
    L"Диаграмма - Нисходящая прямая",
    L"Диаграмма - Горизонтальная прямая",
    L"Диаграмма - Выпуклая кривая",
    L"Диаграмма - Вогнутая кривая",
    L"Подпись - Восходящая прямая",
    L"Подпись - Нисходящая прямая",
    L"Подпись - Горизонтальная прямая",
    L"Подпись - Выпуклая кривая",
    L"Подпись - Вогнутая кривая",
    L"Подпись - Выпуклая кривая ( + - )",
    L"Подпись - Выпуклая кривая ( + + )",
    L"Подпись - Выпуклая кривая ( - - )",
    L"Подпись - Выпуклая кривая ( 0 - )",
    L"Подпись - Выпуклая кривая ( + 0 )",
    L"Подпись - Вогнутая кривая ( - + )",
    L"Подпись - Вогнутая кривая ( - - )",
    L"Подпись - Вогнутая кривая ( + + )",
    L"Подпись - Вогнутая кривая ( 0 + )",
    L"Подпись - Вогнутая кривая ( - 0 )",
    L"Проектная графика \u2013 Подписи пикетажа",
    L"Проектная графика \u2013 Подписи прямых",
    L"Проектная графика \u2013 Подписи кривых",
};
// A component's list index less this value is its entry in kComponentNames: component 24 has entry
// 21, the station labels of the projection graphics.
constexpr int kFirstOwnComponent = 3;
// Where the migration inserts the six diagram components that records before version 7 do not
// have.
constexpr int kFirstGraphComponent = 3;
constexpr int kFirstLabelComponent = 9;
constexpr int kFirstProjectionComponent = 24;

// Default of m_projStationFormat, set by the constructor; the other four projection formats come
// from default VdStValueGrade and VdStValueDistance objects instead.
const wchar_t* const kProjStationFormat = L"<[(Uds_m|Fst_s|P0|Rn|Sn|Ap|En|B2|Tp|Dn|W0|Or_s)]>";
// Used only while a version 4 list is migrated, for the component added at index 19.
const wchar_t* const kProjRadiusComponent = L"Проектная графика \u2013 Подписи радиусов";

// Turns the filed Boolean into 0 or 1. On a failed read the caller's value stays as it was, so a
// default put there beforehand survives.
bool readFlag(AcDbDwgFiler* filer, int& value)
{
    Adesk::Boolean flag = false;
    if (filer->readBoolean(&flag) != Acad::eOk)
        return false;
    value = flag ? 1 : 0;
    return true;
}

// readString allocates the text and the caller must free it, hence acutDelBuffer on both paths. A
// null buffer after a successful read gives an empty string; a failed read leaves the value alone.
bool readText(AcDbDwgFiler* filer, CString& value)
{
    ACHAR* buffer = nullptr;
    if (filer->readString(&buffer) != Acad::eOk)
    {
        acutDelBuffer(buffer);
        return false;
    }
    value = buffer != nullptr ? CString(buffer) : CString();
    acutDelBuffer(buffer);
    return true;
}

// Reduces the status to a bool so that dwgInFields can chain reads with &&, which stops at the
// first failure and keeps later values from being read out of position.
bool readDouble(AcDbDwgFiler* filer, double& value)
{
    return filer->readDouble(&value) == Acad::eOk;
}

// The component list of a record filed by an older version, brought to today's order by the
// renames, inserts and appends of the version ladder. The list is edited as a copy: new
// components are owned by the copy until take() hands the result over; an index that the list
// does not reach leaves the style's list as it was (failed()).
class ComponentMigration
{
public:
    // Copying the array copies pointers only, so the style's list and the working list refer to
    // the same components at first. The list is held by reference and must outlive this object.
    ComponentMigration(AcArray<VdRsDisplayStyle*>& list, AcDbObject* owner) : m_list(list), m_work(list), m_owner(owner)
    {
    }
    // Without take() the new components belong to nobody else and are deleted here. The components
    // that came with the record are still in the style's list and must not be touched.
    ~ComponentMigration()
    {
        if (!m_taken)
            for (VdRsDisplayStyle* created : m_created)
                delete created;
    }
    // A second copy would delete the same created components again.
    ComponentMigration(const ComponentMigration&) = delete;
    ComponentMigration& operator=(const ComponentMigration&) = delete;

    int count() const { return m_work.length(); }
    bool failed() const { return m_failed; }
    // Does no range check: the caller must compare with count() first, as migrateComponents does
    // before it fetches 16 to 19.
    VdRsDisplayStyle* at(int index) const { return m_work[index]; }

    // Stores the component, not the index, so later inserts and moves cannot send the name to a
    // neighbour. The name pointer is kept as it is and must stay valid until take(); the string
    // constants passed here do.
    void rename(int index, const wchar_t* name)
    {
        if (m_failed || index < 0 || index >= m_work.length())
        {
            m_failed = true;
            return;
        }
        m_renames.append(Rename{m_work[index], name});
    }
    void insert(int index, const wchar_t* name, int visible)
    {
        // An index equal to the length is allowed and appends, which is how append() works;
        // rename, set and removeAt need an existing entry.
        if (m_failed || index < 0 || index > m_work.length())
        {
            m_failed = true;
            return;
        }
        // Recorded in m_created at once, so that the destructor can delete it if the read is
        // refused later on.
        auto* component = new VdRsDisplayStyle(CString(name), m_owner, visible, 0);
        m_created.append(component);
        m_work.insertAt(index, component);
    }
    void append(const wchar_t* name, int visible) { insert(m_work.length(), name, visible); }
    void fail() { m_failed = true; }
    // The entry leaves the list; the component itself is deleted when the result is taken.
    void drop(VdRsDisplayStyle* component) { m_dropped.append(component); }
    // Overwrites the entry without deleting the component that was there. The caller must place
    // that one elsewhere or drop() it, or it is lost when the list is taken.
    void set(int index, VdRsDisplayStyle* component)
    {
        if (m_failed || index < 0 || index >= m_work.length())
        {
            m_failed = true;
            return;
        }
        m_work[index] = component;
    }
    // Takes out only the entry. It suits a component that by now also stands at another index.
    void removeAt(int index)
    {
        if (m_failed || index < 0 || index >= m_work.length())
        {
            m_failed = true;
            return;
        }
        m_work.removeAt(index);
    }

    // The edited list becomes the style's: renames applied, dropped components deleted.
    void take()
    {
        // Names change only here, so a record refused halfway leaves the existing components with
        // their old names. This must come before the deletions, because a recorded rename may
        // point to a dropped component.
        for (const Rename& rename : m_renames)
            rename.component->setName(CString(rename.name));
        for (VdRsDisplayStyle* dropped : m_dropped)
        {
            // A component that still has an entry in the final list is kept even if it was
            // dropped, since deleting it would leave a dangling pointer in the style.
            if (!m_work.contains(dropped))
                delete dropped;
        }
        // From here the style's list holds the created components, and m_taken keeps the
        // destructor from deleting them.
        m_list = m_work;
        m_taken = true;
    }

private:
    struct Rename
    {
        VdRsDisplayStyle* component;
        const wchar_t* name;
    };
    // The style's own list, written only by take().
    AcArray<VdRsDisplayStyle*>& m_list;
    AcArray<VdRsDisplayStyle*> m_work;
    AcDbObject* m_owner;
    AcArray<VdRsDisplayStyle*> m_created;
    AcArray<VdRsDisplayStyle*> m_dropped;
    AcArray<Rename> m_renames;
    // Once set it stays set, and rename, insert, set and removeAt then do nothing. The migration
    // can therefore run to its end without checking each step; the caller asks failed() once.
    bool m_failed = false;
    bool m_taken = false;
};

// Renames take effect at take(); a component renamed twice gets the later name, so the
// migration's renames are recorded in the order the ladder gives them.
void migrateComponents(ComponentMigration& m, Adesk::UInt32 version)
{
    // The first steps go by the length of the list, not by the version, and each one leads into
    // the next: 12 entries grow to 14, then 16, then 19. Each length is the three base components
    // plus one per label layout that versions 1, 2 and 3 file: 9, 11 and 13. Lists of other
    // lengths pass by these tests.
    if (m.count() == 12)
    {
        // Indices count the inserts already made. Entry 9 of the 12 stands at 10 after the insert
        // at 7, so rename(10) reaches it, and the insert at 11 puts its new neighbour right behind
        // it.
        m.rename(6, L"Выпуклая кривая ( + - )");
        m.insert(7, L"Выпуклая кривая ( + + )", 1);
        m.rename(10, L"Вогнутая кривая ( - + )");
        m.insert(11, L"Вогнутая кривая ( - - )", 1);
    }
    bool projectionOfVersion4or5 = false;
    if (m.count() == 14)
    {
        // Both inserts come before the renames, which use the final positions. Of the 14 entries,
        // 8 and 9 move to 9 and 10 through the insert at 8, and 12 and 13 end at 14 and 15 through
        // both inserts.
        m.insert(8, L"Выпуклая кривая ( - - )", 1);
        m.insert(13, L"Вогнутая кривая ( + + )", 1);
        m.rename(9, L"Выпуклая кривая ( 0 - )");
        m.rename(10, L"Выпуклая кривая ( + 0 )");
        m.rename(14, L"Вогнутая кривая ( 0 + )");
        m.rename(15, L"Вогнутая кривая ( - 0 )");
    }
    // A 16-entry list has no projection components yet and gets them in today's order, so it needs
    // no reordering even if its version is 4 or 5.
    if (m.count() == 16)
    {
        m.append(kComponentNames[21], 1);
        m.append(kComponentNames[22], 1);
        m.append(kComponentNames[23], 1);
    }
    else if (version == 4)
    {
        // Brings a version 4 list to the 20 entries the reordering below expects. A list with
        // fewer than 19 entries makes this insert fail.
        m.insert(19, kProjRadiusComponent, 1);
        projectionOfVersion4or5 = true;
    }
    else if (version == 5)
    {
        projectionOfVersion4or5 = true;
    }
    // Entries 16 to 19 are read without a range check below, so both the length and the failure
    // flag must be tested first.
    if (projectionOfVersion4or5 && !m.failed() && m.count() >= 20)
    {
        // Versions 4 and 5 kept the projection components in another order, with one more.
        VdRsDisplayStyle* old16 = m.at(16);
        VdRsDisplayStyle* old17 = m.at(17);
        VdRsDisplayStyle* old18 = m.at(18);
        VdRsDisplayStyle* old19 = m.at(19);
        // The renames go by position and so must come before the entries are moved. Old 16 becomes
        // the tangent labels and old 18 the station labels, while old 17 has no place in today's
        // order.
        m.rename(16, kComponentNames[22]);
        m.drop(old17);
        m.rename(18, kComponentNames[21]);
        if (version == 5)
            m.rename(19, kComponentNames[23]);
        // Today's order has stations before tangents, so old 18 goes to 16 and old 16 to 17. The
        // saved pointers are needed because the first assignment overwrites entry 16.
        m.set(16, old18);
        m.set(17, old16);
        if (version == 4)
        {
            m.removeAt(18);
            m.insert(18, kComponentNames[23], 1);
        }
        else
        {
            // In version 5 the last component carries the curve labels: it moves to 18 and its
            // second entry at 19 is removed. Entries A, B, C, D at 16 to 19 thus become C, A, D.
            m.set(18, old19);
            m.removeAt(19);
        }
    }
    else if (projectionOfVersion4or5)
    {
        m.fail(); // too short a list for its version
    }
    // Eight more components take a 19-entry list to 27, with last index 26. Lists from version 7
    // on already have this order and pass through unchanged.
    if (version < 7)
    {
        // Inserting at a rising index keeps the table order at 3 to 8. The diagram components are
        // created with visible 0, where the constructor passes 1, so a style from an older drawing
        // does not start with them switched on.
        for (int i = 0; i < 6; ++i)
            m.insert(kFirstGraphComponent + i, kComponentNames[i], 0);
        // The tangent labels stood at 3 to 5 and are at 9 to 11 after the six inserts.
        m.rename(9, kComponentNames[6]);
        m.rename(10, kComponentNames[7]);
        m.rename(11, kComponentNames[8]);
        // The two labels of the simple mode go between the tangent labels and the detailed curve
        // labels, which move from 12 to 14 and on. Which of them is hidden is settled after
        // take().
        m.insert(12, kComponentNames[9], 1);
        m.insert(13, kComponentNames[10], 1);
        // Replaces the shorter names recorded above: the crest label at index 6 of a 12-entry list
        // has reached 14 by now and gets entry 11, the same curve with the label prefix. The
        // projection components from 24 on keep their names.
        for (int i = 14; i <= 23; ++i)
            m.rename(i, kComponentNames[i - kFirstOwnComponent]);
    }
}
} // namespace vdDbProfileViewBandStyleVG

// Relies on the base constructor having put components 0 to 2 in the list, because each append
// must land on the index that its accessor uses.
VdDbProfileViewBandStyleVG::VdDbProfileViewBandStyleVG()
{
    using namespace vdDbProfileViewBandStyleVG;
    setHeight(10.0);
    setTitleTextContent(L"Вертикальная геометрия");
    // The angle is held in radians, about 0.698 for 40 degrees.
    m_graphCurveAngle = vdutDegToRad(40.0);
    connectLayouts();
    // Entries 0 to 20 become components 3 to 23; the second loop adds entries 21 to 23 as
    // components 24 to 26.
    for (int i = 0; i < kFirstProjectionComponent - kFirstOwnComponent; ++i)
        m_arrDisplayStyles2d.append(new VdRsDisplayStyle(CString(kComponentNames[i]), this, 1, 0));
    m_projStationFormat = kProjStationFormat;
    m_projTangentGradeFormat = VdStValueGrade().formatString();
    m_projTangentLengthFormat = VdStValueDistance().formatString();
    m_projCurveRadiusFormat = VdStValueDistance().formatString();
    m_projCurveLengthFormat = VdStValueDistance().formatString();
    for (int i = kFirstProjectionComponent - kFirstOwnComponent; i < kComponentCount - kFirstOwnComponent; ++i)
        m_arrDisplayStyles2d.append(new VdRsDisplayStyle(CString(kComponentNames[i]), this, 1, 0));
    // Must follow both loops, since it sets the hidden state only on components already in the
    // list.
    updateDisplayStyleForDrawLabelMode();
}

// Builds the base with its defaults and leaves the copying to operator=, so there is one list of
// members to extend when a field is added.
VdDbProfileViewBandStyleVG::VdDbProfileViewBandStyleVG(const VdDbProfileViewBandStyleVG& source)
    : VdDbProfileViewBandStyle()
{
    *this = source;
}

// Needs write access even for self-assignment. A field added to the class must be added here as
// well, or clones and copies lose it. Unlike reading from a drawing, this carries
// m_useProjectGraphic over unchanged.
VdDbProfileViewBandStyleVG& VdDbProfileViewBandStyleVG::operator=(const VdDbProfileViewBandStyleVG& source)
{
    assertWriteEnabled();
    if (this == &source)
        return *this;
    VdDbProfileViewBandStyle::operator=(source);
    m_layoutUphillTangent = source.m_layoutUphillTangent;
    m_layoutDownhillTangent = source.m_layoutDownhillTangent;
    m_layoutHorizontalTangent = source.m_layoutHorizontalTangent;
    m_layoutCrestCurve = source.m_layoutCrestCurve;
    m_layoutSagCurve = source.m_layoutSagCurve;
    m_layoutCrestCurvePlusMinus = source.m_layoutCrestCurvePlusMinus;
    m_layoutCrestCurvePlusPlus = source.m_layoutCrestCurvePlusPlus;
    m_layoutCrestCurveMinusMinus = source.m_layoutCrestCurveMinusMinus;
    m_layoutCrestCurveStartZeroGrade = source.m_layoutCrestCurveStartZeroGrade;
    m_layoutCrestCurveEndZeroGrade = source.m_layoutCrestCurveEndZeroGrade;
    m_layoutSagCurveMinusPlus = source.m_layoutSagCurveMinusPlus;
    m_layoutSagCurveMinusMinus = source.m_layoutSagCurveMinusMinus;
    m_layoutSagCurvePlusPlus = source.m_layoutSagCurvePlusPlus;
    m_layoutSagCurveStartZeroGrade = source.m_layoutSagCurveStartZeroGrade;
    m_layoutSagCurveEndZeroGrade = source.m_layoutSagCurveEndZeroGrade;
    m_gradePrecision = source.m_gradePrecision;
    m_curveVisibility = source.m_curveVisibility;
    m_graphTangentShift = source.m_graphTangentShift;
    m_graphCurveCrestShiftBottom = source.m_graphCurveCrestShiftBottom;
    m_graphCurveSagShiftTop = source.m_graphCurveSagShiftTop;
    m_graphCurveCrestShiftMiddle = source.m_graphCurveCrestShiftMiddle;
    m_graphCurveSagShiftMiddle = source.m_graphCurveSagShiftMiddle;
    m_graphCurveAngle = source.m_graphCurveAngle;
    m_graphCurveSplitSameSign = source.m_graphCurveSplitSameSign;
    m_graphAutoSmallSegmentLength = source.m_graphAutoSmallSegmentLength;
    m_graphSmallSegmentLength = source.m_graphSmallSegmentLength;
    m_useProjectGraphic = source.m_useProjectGraphic;
    m_projMinTextHeight = source.m_projMinTextHeight;
    m_projStationTextHeight = source.m_projStationTextHeight;
    m_projStationFormat = source.m_projStationFormat;
    m_projTangentTextHeight = source.m_projTangentTextHeight;
    m_projCurveTextHeight = source.m_projCurveTextHeight;
    m_projTangentGradeFormat = source.m_projTangentGradeFormat;
    m_projTangentLengthFormat = source.m_projTangentLengthFormat;
    m_projCurveRadiusFormat = source.m_projCurveRadiusFormat;
    m_projCurveLengthFormat = source.m_projCurveLengthFormat;
    // Comes after the layouts are copied, so that the connection is made on the contents this
    // style now holds.
    connectLayouts();
    return *this;
}

VdDbProfileViewBandStyleVG::~VdDbProfileViewBandStyleVG() = default;

// The caller owns the returned object.
AcRxObject* VdDbProfileViewBandStyleVG::clone() const
{
    assertReadEnabled();
    return new VdDbProfileViewBandStyleVG(*this);
}

// The type is checked before write access is asked for, so an object of another class is refused
// without touching this style. Classes derived from this one also pass the cast.
Acad::ErrorStatus VdDbProfileViewBandStyleVG::copyFrom(const AcRxObject* other)
{
    const VdDbProfileViewBandStyleVG* source = VdDbProfileViewBandStyleVG::cast(other);
    if (source == nullptr)
        return Acad::eWrongObjectType;
    assertWriteEnabled();
    *this = *source;
    return Acad::eOk;
}

// Pairs each layout with the stored name at the same index and with the labelling mode it serves.
// Layout i also belongs to label component i + 9: layout 3, the simple crest curve, to component
// 12.
void VdDbProfileViewBandStyleVG::connectLayouts()
{
    using namespace vdDbProfileViewBandStyleVG;
    VdRsLabelLayout* const layouts[15] = {
        &m_layoutUphillTangent,
        &m_layoutDownhillTangent,
        &m_layoutHorizontalTangent,
        &m_layoutCrestCurve,
        &m_layoutSagCurve,
        &m_layoutCrestCurvePlusMinus,
        &m_layoutCrestCurvePlusPlus,
        &m_layoutCrestCurveMinusMinus,
        &m_layoutCrestCurveStartZeroGrade,
        &m_layoutCrestCurveEndZeroGrade,
        &m_layoutSagCurveMinusPlus,
        &m_layoutSagCurveMinusMinus,
        &m_layoutSagCurvePlusPlus,
        &m_layoutSagCurveStartZeroGrade,
        &m_layoutSagCurveEndZeroGrade,
    };
    // Tangents are labelled in both modes; only the curves differ between simple and extended.
    for (int i = 0; i < 3; ++i)
        connectToTangentLayout(layouts[i], CString(kLayoutNames[i]), VdPf::kDrawLabelBoth);
    for (int i = 3; i < 5; ++i)
        connectToCurveLayout(layouts[i], CString(kLayoutNames[i]), VdPf::kDrawLabelSimple);
    for (int i = 5; i < 15; ++i)
        connectToCurveLayout(layouts[i], CString(kLayoutNames[i]), VdPf::kDrawLabelExtended);
}

// Makes the hidden state of the label components follow the labelling mode. It has to run again
// whenever the mode or the list changes, because nothing here watches them.
void VdDbProfileViewBandStyleVG::updateDisplayStyleForDrawLabelMode()
{
    assertWriteEnabled();
    const int simple = drawLabelMode() == VdPf::kDrawLabelSimple ? 1 : 0;
    const int count = m_arrDisplayStyles2d.length();
    // Starts at 12 because the components below it do not depend on the mode. The test against
    // count lets a shorter list through without reading past its end.
    for (int i = 12; i <= 26 && i < count; ++i)
    {
        // In simple mode 12 and 13 are shown and 14 to 23 hidden; in every other mode it is the
        // reverse. The projection components 24 to 26 stay hidden in both.
        if (i <= 13)
            m_arrDisplayStyles2d[i]->setHidden(simple ? 0 : 1);
        else if (i <= 23)
            m_arrDisplayStyles2d[i]->setHidden(simple);
        else
            m_arrDisplayStyles2d[i]->setHidden(1);
    }
}

// --- Layouts ---

#define VDPF_VG_LAYOUT_ACCESSORS(NAME, MEMBER)                                                                 \
    VdRsLabelLayout& VdDbProfileViewBandStyleVG::NAME()                                                       \
    {                                                                                                         \
        assertReadEnabled();                                                                                  \
        return MEMBER;                                                                                        \
    }                                                                                                         \
    const VdRsLabelLayout& VdDbProfileViewBandStyleVG::NAME() const                                           \
    {                                                                                                         \
        assertReadEnabled();                                                                                  \
        return MEMBER;                                                                                        \
    }

// Both forms return the member itself, not a copy, so the reference is valid only as long as the
// style lives, and a later assignment to the style changes what it refers to.
VDPF_VG_LAYOUT_ACCESSORS(layoutUphillTangent, m_layoutUphillTangent)
VDPF_VG_LAYOUT_ACCESSORS(layoutDownhillTangent, m_layoutDownhillTangent)
VDPF_VG_LAYOUT_ACCESSORS(layoutHorizontalTangent, m_layoutHorizontalTangent)
VDPF_VG_LAYOUT_ACCESSORS(layoutCrestCurve, m_layoutCrestCurve)
VDPF_VG_LAYOUT_ACCESSORS(layoutSagCurve, m_layoutSagCurve)
VDPF_VG_LAYOUT_ACCESSORS(layoutCrestCurvePlusMinus, m_layoutCrestCurvePlusMinus)
VDPF_VG_LAYOUT_ACCESSORS(layoutCrestCurvePlusPlus, m_layoutCrestCurvePlusPlus)
VDPF_VG_LAYOUT_ACCESSORS(layoutCrestCurveMinusMinus, m_layoutCrestCurveMinusMinus)
VDPF_VG_LAYOUT_ACCESSORS(layoutCrestCurveStartZeroGrade, m_layoutCrestCurveStartZeroGrade)
VDPF_VG_LAYOUT_ACCESSORS(layoutCrestCurveEndZeroGrade, m_layoutCrestCurveEndZeroGrade)
VDPF_VG_LAYOUT_ACCESSORS(layoutSagCurveMinusPlus, m_layoutSagCurveMinusPlus)
VDPF_VG_LAYOUT_ACCESSORS(layoutSagCurveMinusMinus, m_layoutSagCurveMinusMinus)
VDPF_VG_LAYOUT_ACCESSORS(layoutSagCurvePlusPlus, m_layoutSagCurvePlusPlus)
VDPF_VG_LAYOUT_ACCESSORS(layoutSagCurveStartZeroGrade, m_layoutSagCurveStartZeroGrade)
VDPF_VG_LAYOUT_ACCESSORS(layoutSagCurveEndZeroGrade, m_layoutSagCurveEndZeroGrade)

#undef VDPF_VG_LAYOUT_ACCESSORS

// --- Display components ---

#define VDPF_VG_COMPONENT_ACCESSOR(NAME, INDEX)                                                                \
    VdRsDisplayStyle* VdDbProfileViewBandStyleVG::NAME() const                                                \
    {                                                                                                         \
        assertReadEnabled();                                                                                  \
        return displayComponentAt(INDEX);                                                                       \
    }

VDPF_VG_COMPONENT_ACCESSOR(displayGraphVerticalTick, 3)
VDPF_VG_COMPONENT_ACCESSOR(displayGraphUphillTangent, 4)
VDPF_VG_COMPONENT_ACCESSOR(displayGraphDownhillTangent, 5)
VDPF_VG_COMPONENT_ACCESSOR(displayGraphHorizontalTangent, 6)
VDPF_VG_COMPONENT_ACCESSOR(displayGraphCrestCurve, 7)
VDPF_VG_COMPONENT_ACCESSOR(displayGraphSagCurve, 8)
VDPF_VG_COMPONENT_ACCESSOR(displayLabelUphillTangent, 9)
VDPF_VG_COMPONENT_ACCESSOR(displayLabelDownhillTangent, 10)
VDPF_VG_COMPONENT_ACCESSOR(displayLabelHorizontalTangent, 11)
VDPF_VG_COMPONENT_ACCESSOR(displayLabelCrestCurve, 12)
VDPF_VG_COMPONENT_ACCESSOR(displayLabelSagCurve, 13)
VDPF_VG_COMPONENT_ACCESSOR(displayLabelCrestCurvePlusMinus, 14)
VDPF_VG_COMPONENT_ACCESSOR(displayLabelCrestCurvePlusPlus, 15)
VDPF_VG_COMPONENT_ACCESSOR(displayLabelCrestCurveMinusMinus, 16)
VDPF_VG_COMPONENT_ACCESSOR(displayLabelCrestCurveStartZeroGrade, 17)
VDPF_VG_COMPONENT_ACCESSOR(displayLabelCrestCurveEndZeroGrade, 18)
VDPF_VG_COMPONENT_ACCESSOR(displayLabelSagCurveMinusPlus, 19)
VDPF_VG_COMPONENT_ACCESSOR(displayLabelSagCurveMinusMinus, 20)
VDPF_VG_COMPONENT_ACCESSOR(displayLabelSagCurvePlusPlus, 21)
VDPF_VG_COMPONENT_ACCESSOR(displayLabelSagCurveStartZeroGrade, 22)
VDPF_VG_COMPONENT_ACCESSOR(displayLabelSagCurveEndZeroGrade, 23)
VDPF_VG_COMPONENT_ACCESSOR(displayProjStationLabel, 24)
VDPF_VG_COMPONENT_ACCESSOR(displayProjTangentLabel, 25)
VDPF_VG_COMPONENT_ACCESSOR(displayProjCurveLabel, 26)

#undef VDPF_VG_COMPONENT_ACCESSOR

// --- Scalar fields ---

#define VDPF_VG_FIELD(TYPE, GETTER, SETTER, MEMBER)                                                            \
    TYPE VdDbProfileViewBandStyleVG::GETTER() const                                                           \
    {                                                                                                         \
        assertReadEnabled();                                                                                  \
        return MEMBER;                                                                                        \
    }                                                                                                         \
    void VdDbProfileViewBandStyleVG::SETTER(TYPE value)                                                       \
    {                                                                                                         \
        assertWriteEnabled();                                                                                 \
        MEMBER = value;                                                                                       \
    }

VDPF_VG_FIELD(long, gradePrecision, setGradePrecision, m_gradePrecision)
VDPF_VG_FIELD(int, curveVisibility, setCurveVisibility, m_curveVisibility)
VDPF_VG_FIELD(int, useProjectGraphic, setUseProjectGraphic, m_useProjectGraphic)
VDPF_VG_FIELD(double, projStationTextHeight, setProjStationTextHeight, m_projStationTextHeight)
VDPF_VG_FIELD(double, projTangentTextHeight, setProjTangentTextHeight, m_projTangentTextHeight)
VDPF_VG_FIELD(double, projCurveTextHeight, setProjCurveTextHeight, m_projCurveTextHeight)
VDPF_VG_FIELD(double, graphTangentShift, setGraphTangentShift, m_graphTangentShift)
VDPF_VG_FIELD(double, graphCurveCrestShiftBottom, setGraphCurveCrestShiftBottom, m_graphCurveCrestShiftBottom)
VDPF_VG_FIELD(double, graphCurveSagShiftTop, setGraphCurveSagShiftTop, m_graphCurveSagShiftTop)
VDPF_VG_FIELD(double, graphCurveCrestShiftMiddle, setGraphCurveCrestShiftMiddle, m_graphCurveCrestShiftMiddle)
VDPF_VG_FIELD(double, graphCurveSagShiftMiddle, setGraphCurveSagShiftMiddle, m_graphCurveSagShiftMiddle)
VDPF_VG_FIELD(double, graphCurveAngle, setGraphCurveAngle, m_graphCurveAngle)
VDPF_VG_FIELD(int, graphAutoSmallSegmentLength, setGraphAutoSmallSegmentLength, m_graphAutoSmallSegmentLength)
VDPF_VG_FIELD(double, graphSmallSegmentLength, setGraphSmallSegmentLength, m_graphSmallSegmentLength)
VDPF_VG_FIELD(int, graphCurveSplitSameSign, setGraphCurveSplitSameSign, m_graphCurveSplitSameSign)

#undef VDPF_VG_FIELD

#define VDPF_VG_TEXT_FIELD(GETTER, SETTER, MEMBER)                                                             \
    CString VdDbProfileViewBandStyleVG::GETTER() const                                                        \
    {                                                                                                         \
        assertReadEnabled();                                                                                  \
        return MEMBER;                                                                                        \
    }                                                                                                         \
    void VdDbProfileViewBandStyleVG::SETTER(const CString& value)                                             \
    {                                                                                                         \
        assertWriteEnabled();                                                                                 \
        MEMBER = value;                                                                                       \
    }

VDPF_VG_TEXT_FIELD(projStationFormat, setProjStationFormat, m_projStationFormat)
VDPF_VG_TEXT_FIELD(projTangentGradeFormat, setProjTangentGradeFormat, m_projTangentGradeFormat)
VDPF_VG_TEXT_FIELD(projTangentLengthFormat, setProjTangentLengthFormat, m_projTangentLengthFormat)
VDPF_VG_TEXT_FIELD(projCurveRadiusFormat, setProjCurveRadiusFormat, m_projCurveRadiusFormat)
VDPF_VG_TEXT_FIELD(projCurveLengthFormat, setProjCurveLengthFormat, m_projCurveLengthFormat)

#undef VDPF_VG_TEXT_FIELD

double VdDbProfileViewBandStyleVG::projMinTextHeight() const
{
    assertReadEnabled();
    return m_projMinTextHeight;
}

// Returns 0 for a negative height and leaves the style as it was, without even asking for write
// access; zero is accepted. Returns 1 when the height is stored.
int VdDbProfileViewBandStyleVG::setProjMinTextHeight(double height)
{
    if (vdutDblCmp(height, 0.0) < 0)
        return 0;
    assertWriteEnabled();
    m_projMinTextHeight = height;
    return 1;
}

// --- Filing ---

Acad::ErrorStatus VdDbProfileViewBandStyleVG::dwgOutFields(AcDbDwgFiler* filer) const
{
    // The order of the writes is the file format: dwgInFields reads the same sequence, so a value
    // added, removed or moved here needs a new version number and a matching branch there.
    assertReadEnabled();
    if (const Acad::ErrorStatus es = VdDbProfileViewBandStyle::dwgOutFields(filer); es != Acad::eOk)
        return es;
    filer->writeUInt32(kCurrentVersionNumber);
    // The position in this table is the bit number that dwgInFields tests for each layout, so both
    // tables must keep the same order.
    const VdRsLabelLayout* const layouts[15] = {
        &m_layoutUphillTangent,
        &m_layoutDownhillTangent,
        &m_layoutHorizontalTangent,
        &m_layoutCrestCurve,
        &m_layoutSagCurve,
        &m_layoutCrestCurvePlusMinus,
        &m_layoutCrestCurvePlusPlus,
        &m_layoutCrestCurveMinusMinus,
        &m_layoutCrestCurveStartZeroGrade,
        &m_layoutCrestCurveEndZeroGrade,
        &m_layoutSagCurveMinusPlus,
        &m_layoutSagCurveMinusMinus,
        &m_layoutSagCurvePlusPlus,
        &m_layoutSagCurveStartZeroGrade,
        &m_layoutSagCurveEndZeroGrade,
    };
    for (const VdRsLabelLayout* layout : layouts)
        layout->dwgOutFields(filer);
    filer->writeInt32(static_cast<Adesk::Int32>(m_gradePrecision));
    // Integer flags are filed as Booleans, so any nonzero value, 2 for example, comes back as 1.
    filer->writeBoolean(m_curveVisibility != 0);
    filer->writeBoolean(m_useProjectGraphic != 0);
    filer->writeDouble(m_projTangentTextHeight);
    filer->writeDouble(m_projStationTextHeight);
    filer->writeDouble(m_projMinTextHeight);
    filer->writeString(m_projTangentGradeFormat.GetString());
    filer->writeString(m_projTangentLengthFormat.GetString());
    filer->writeString(m_projStationFormat.GetString());
    filer->writeDouble(m_projCurveTextHeight);
    filer->writeString(m_projCurveRadiusFormat.GetString());
    filer->writeString(m_projCurveLengthFormat.GetString());
    filer->writeDouble(m_graphTangentShift);
    filer->writeDouble(m_graphCurveCrestShiftBottom);
    filer->writeDouble(m_graphCurveSagShiftTop);
    filer->writeDouble(m_graphCurveCrestShiftMiddle);
    filer->writeDouble(m_graphCurveSagShiftMiddle);
    filer->writeDouble(m_graphCurveAngle);
    // Stands between the angle and the automatic-length flag, although it came with version 8 and
    // its neighbours with version 7. The reader has a version test at exactly this place.
    filer->writeBoolean(m_graphCurveSplitSameSign != 0);
    filer->writeBoolean(m_graphAutoSmallSegmentLength != 0);
    filer->writeDouble(m_graphSmallSegmentLength);
    // The single writes are not checked; their outcome is taken from the filer's status at the
    // end.
    return filer->filerStatus();
}

// Reads in three stages: the component list is migrated on a copy, the layouts are read in place,
// and the scalars go into locals. A failure in any stage returns before the list or the scalars of
// this class are assigned.
Acad::ErrorStatus VdDbProfileViewBandStyleVG::dwgInFields(AcDbDwgFiler* filer)
{
    using namespace vdDbProfileViewBandStyleVG;
    assertWriteEnabled();
    if (const Acad::ErrorStatus es = VdDbProfileViewBandStyle::dwgInFields(filer); es != Acad::eOk)
        return es;
    Adesk::UInt32 version = 0;
    if (const Acad::ErrorStatus es = filer->readUInt32(&version); es != Acad::eOk)
        return es;
    // Asks the host to keep the object as a proxy, so data of a newer version is preserved instead
    // of being misread.
    if (version > kCurrentVersionNumber)
        return Acad::eMakeMeProxy;

    // The component list of an older record is brought up to date first; a list too short for
    // its version is refused before anything of this class changes.
    ComponentMigration migration(m_arrDisplayStyles2d, this);
    // Has to follow the base read, because the migration starts from the component list as it
    // stands after that.
    migrateComponents(migration, version);
    // Accepting a shorter list would leave some accessors with no component at their fixed index.
    // On this return the migration's destructor deletes what it created.
    if (migration.failed() || migration.count() < kComponentCount)
        return Acad::eFilerError;

    // The layouts of the version, in table order (the table's numbers are member indices + 1).
    VdRsLabelLayout* const layouts[15] = {
        &m_layoutUphillTangent,
        &m_layoutDownhillTangent,
        &m_layoutHorizontalTangent,
        &m_layoutCrestCurve,
        &m_layoutSagCurve,
        &m_layoutCrestCurvePlusMinus,
        &m_layoutCrestCurvePlusPlus,
        &m_layoutCrestCurveMinusMinus,
        &m_layoutCrestCurveStartZeroGrade,
        &m_layoutCrestCurveEndZeroGrade,
        &m_layoutSagCurveMinusPlus,
        &m_layoutSagCurveMinusMinus,
        &m_layoutSagCurvePlusPlus,
        &m_layoutSagCurveStartZeroGrade,
        &m_layoutSagCurveEndZeroGrade,
    };
    // Bit i: layout i (0-based) is filed by the version.
    unsigned filed = 0;
    // A set bit means that the record holds that layout; the others keep their present content.
    // Version 0 matches no branch, so no layout is read for it.
    if (version == 1)
        filed = 0b110011100100111; // 1, 2, 3, 6, 9, 10, 11, 14, 15
    else if (version == 2)
        filed = 0b110111101100111; // as 1 with 7 and 12
    else if (version >= 3 && version <= 6)
        filed = 0b111111111100111; // 1, 2, 3, 6 to 15
    else if (version >= 7)
        filed = 0b111111111111111;
    // Each layout keeps its own content when its record is refused, and the host puts the
    // whole style back when the read fails; the scalars are read aside and taken at the end.
    for (int i = 0; i < 15; ++i)
    {
        if ((filed & (1u << i)) == 0)
            continue;
        if (const Acad::ErrorStatus es = layouts[i]->dwgInFields(filer); es != Acad::eOk)
            return es;
    }

    // The locals start from the style's present values, so a value that the record's version does
    // not file is assigned back unchanged at the end.
    Adesk::Int32 gradePrecision = static_cast<Adesk::Int32>(m_gradePrecision);
    int curveVisibility = m_curveVisibility;
    int useProjectGraphic = m_useProjectGraphic;
    double projTangentTextHeight = m_projTangentTextHeight;
    double projStationTextHeight = m_projStationTextHeight;
    double projMinTextHeight = m_projMinTextHeight;
    CString projTangentGradeFormat = m_projTangentGradeFormat;
    CString projTangentLengthFormat = m_projTangentLengthFormat;
    CString projStationFormat = m_projStationFormat;
    double projCurveTextHeight = m_projCurveTextHeight;
    CString projCurveRadiusFormat = m_projCurveRadiusFormat;
    CString projCurveLengthFormat = m_projCurveLengthFormat;
    double graphTangentShift = m_graphTangentShift;
    double graphCurveCrestShiftBottom = m_graphCurveCrestShiftBottom;
    double graphCurveSagShiftTop = m_graphCurveSagShiftTop;
    double graphCurveCrestShiftMiddle = m_graphCurveCrestShiftMiddle;
    double graphCurveSagShiftMiddle = m_graphCurveSagShiftMiddle;
    double graphCurveAngle = m_graphCurveAngle;
    int graphCurveSplitSameSign = m_graphCurveSplitSameSign;
    int graphAutoSmallSegmentLength = m_graphAutoSmallSegmentLength;
    double graphSmallSegmentLength = m_graphSmallSegmentLength;

    bool ok = true;
    // A version 0 record ends at its version number, so no scalar is read for it.
    if (version >= 1)
        ok = filer->readInt32(&gradePrecision) == Acad::eOk && readFlag(filer, curveVisibility);
    if (ok && version >= 4)
    {
        // The projection flag has to be read to keep the filer in step, even though its value is
        // not taken over.
        ok = readFlag(filer, useProjectGraphic) && readDouble(filer, projTangentTextHeight);
        if (ok && (version == 4 || version == 5))
        {
            double discarded = 0.0; // a value of versions 4 and 5 that nothing uses
            ok = readDouble(filer, discarded);
        }
        ok = ok && readDouble(filer, projStationTextHeight) && readDouble(filer, projMinTextHeight) &&
             readText(filer, projTangentGradeFormat) && readText(filer, projTangentLengthFormat) &&
             readText(filer, projStationFormat);
    }
    // Each later version adds its values after those of the one before, so the blocks must stay in
    // this order. A version 5 record takes this block and stops before the curve length format.
    if (ok && version >= 5)
        ok = readDouble(filer, projCurveTextHeight) && readText(filer, projCurveRadiusFormat);
    if (ok && version >= 6)
        ok = readText(filer, projCurveLengthFormat);
    if (ok && version >= 7)
    {
        ok = readDouble(filer, graphTangentShift) && readDouble(filer, graphCurveCrestShiftBottom) &&
             readDouble(filer, graphCurveSagShiftTop) && readDouble(filer, graphCurveCrestShiftMiddle) &&
             readDouble(filer, graphCurveSagShiftMiddle) && readDouble(filer, graphCurveAngle);
        // In a version 7 record the next value is already the automatic-length flag; reading the
        // split flag there would shift all that follows.
        if (ok && version >= 8)
            ok = readFlag(filer, graphCurveSplitSameSign);
        ok = ok && readFlag(filer, graphAutoSmallSegmentLength) && readDouble(filer, graphSmallSegmentLength);
    }
    // Prefers the filer's own error. If a read failed but the filer reports eOk, eFilerError is
    // returned so that the failure is not lost.
    if (!ok || filer->filerStatus() != Acad::eOk)
        return filer->filerStatus() != Acad::eOk ? filer->filerStatus() : Acad::eFilerError;

    // No read follows this point, so the new list and the scalars are taken over together.
    migration.take();
    // The components just inserted have no hidden state that fits the labelling mode yet. It must
    // follow take(), since it works on the style's own list.
    if (version < 7)
        updateDisplayStyleForDrawLabelMode();
    m_gradePrecision = gradePrecision;
    m_curveVisibility = curveVisibility;
    (void)useProjectGraphic; // a style read from a drawing always starts in full mode
    m_useProjectGraphic = 0;
    m_projTangentTextHeight = projTangentTextHeight;
    m_projStationTextHeight = projStationTextHeight;
    m_projMinTextHeight = projMinTextHeight;
    m_projTangentGradeFormat = projTangentGradeFormat;
    m_projTangentLengthFormat = projTangentLengthFormat;
    m_projStationFormat = projStationFormat;
    m_projCurveTextHeight = projCurveTextHeight;
    m_projCurveRadiusFormat = projCurveRadiusFormat;
    m_projCurveLengthFormat = projCurveLengthFormat;
    m_graphTangentShift = graphTangentShift;
    m_graphCurveCrestShiftBottom = graphCurveCrestShiftBottom;
    m_graphCurveSagShiftTop = graphCurveSagShiftTop;
    m_graphCurveCrestShiftMiddle = graphCurveCrestShiftMiddle;
    m_graphCurveSagShiftMiddle = graphCurveSagShiftMiddle;
    m_graphCurveAngle = graphCurveAngle;
    m_graphCurveSplitSameSign = graphCurveSplitSameSign;
    m_graphAutoSmallSegmentLength = graphAutoSmallSegmentLength;
    m_graphSmallSegmentLength = graphSmallSegmentLength;
    return filer->filerStatus();
}
