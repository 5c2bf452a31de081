/*
 * Supplies the values, anchor points and reference direction that a label style needs to label a
 * corridor point, link or shape. Connecting a style empties its feature data, installs three
 * callbacks and lists the names and anchors of one element kind from the tables below. While a
 * label is drawn, the callbacks answer from the shared record layout_data, so that record must
 * describe the element before drawing starts. Resolving an edge anchor also leaves a flag in the
 * record that changes the direction answered afterwards. The generator object itself adds just the
 * element kind to its base part, and files it after a version number.
 */
#include "VdRsCorridorGenerator.h"

#include "VdDbLabelStyle.h"
#include "VdRsLabelLayout.h"
#include "VdSt.h"
#include "VdStFeatureData.h"
#include "vdstRoundFunctions.h"
#include "vdstStoreFunctions.h"
#include "vdstValueFunctions.h"

#include "db/AcDbDwgFiler.h"
#include "db/AcDbHostApplicationServices.h"
#include "mfc/COleVariant.h"

#include <cmath>
#include <iterator>

VdRsCorridorGenerator::LayoutData VdRsCorridorGenerator::layout_data;

namespace vdRsCorridorGenerator
{
// One row of a value table: the name by which layout_FeatureGetValue is asked, and the type from
// which the default value is built.
struct Value
{
    const wchar_t* caption;
    VdSt::ValueType type;
};
// One row of an anchor table. The number, not the caption, comes back to
// layout_FeatureGetLocation, so it must be one that function handles.
struct Anchor
{
    const wchar_t* caption;
    unsigned long number;
};

// The captions are the value names of label tokens as well as the texts of the style editor;
// they stand as stored in label styles, misspellings included.
const Value kPointValues[] = {
    {L"Текущий код точки", VdSt::kValueString},
    {L"Все коды точки", VdSt::kValueString},
    {L"Описание текущего кода точки", VdSt::kValueString},
    {L"Смещение точки элемента конструкции", VdSt::kValueDistance},
    {L"Направление смещения точки элемента конструкции", VdSt::kValueString},
    {L"Относительная отметка точки элемента конструкции", VdSt::kValueElevation},
    {L"Абсолютная отметка точки элемента конструкции", VdSt::kValueElevation},
};
const Anchor kPointAnchors[] = {
    {L"Положение метки", 0}, {L"Верхний край вида сечения", 1}, {L"Нижний край вида сечения", 2}};

// Each caption must equal a literal in layout_FeatureGetValue character for character. A row added
// here without a branch there would appear in the style, but its value would be left unset by the
// callback.
const Value kLinkValues[] = {
    {L"Текущий код звена", VdSt::kValueString},
    {L"Все коды звена", VdSt::kValueString},
    {L"Описание текущего кода зена", VdSt::kValueString},
    {L"Длина звена", VdSt::kValueDistance},
    {L"Длина откоса звена", VdSt::kValueDistance},
    {L"Уклон", VdSt::kValueGrade},
    {L"Смещение начальной точки звена", VdSt::kValueDistance},
    {L"Направление смещения начальной точки звеня", VdSt::kValueString},
    {L"Относительная отметка начальной точки звена", VdSt::kValueElevation},
    {L"Абсолютная отметка начальной точки звена", VdSt::kValueElevation},
    {L"Смещение конечной точки звена", VdSt::kValueDistance},
    {L"Направление смещения конечной точки звеня", VdSt::kValueString},
    {L"Относительная отметка конечной точки звена", VdSt::kValueElevation},
    {L"Абсолютная отметка конечной точки звена", VdSt::kValueElevation},
    {L"Изменение отметки звена", VdSt::kValueElevation},
};
// All kinds share one location callback, so link numbers continue after the point numbers 0 to 2.
// Their order carries meaning: 3 to 5 lie on the link, 6 to 8 on the upper edge and 9 to 11 on the
// lower edge, each time as start, middle, end.
const Anchor kLinkAnchors[] = {{L"Начало", 3},
                               {L"Середина", 4},
                               {L"Конец", 5},
                               {L"Верхний край вида сечения - в начале", 6},
                               {L"Верхний край вида сечения - посередине", 7},
                               {L"Верхний край вида сечения - в конце", 8},
                               {L"Нижний край вида сечения - в начале", 9},
                               {L"Нижний край вида сечения - посередине", 10},
                               {L"Нижний край вида сечения - в конце", 11}};

const Value kShapeValues[] = {
    {L"Текущий код фигуры", VdSt::kValueString},
    {L"Все коды фигуры", VdSt::kValueString},
    {L"Описание текущего кода фигуры", VdSt::kValueString},
    {L"Площадь фигуры", VdSt::kValueArea},
};
// Shapes reuse number 0, which resolves to startPoint just as it does for points.
const Anchor kShapeAnchors[] = {{L"Положение метки", 0}};

// The array sizes are deduced, so a row added to a table is appended with no count to update. The
// callbacks come in as arguments because they are private members that this free function cannot
// name.
template <size_t NV, size_t NA>
void connect(VdDbLabelStyle* style, const Value (&values)[NV], const Anchor (&anchors)[NA],
             VdStFeatureData::FeatureGetLocationFunc location, VdStFeatureData::FeatureGetValueFunc value,
             VdStFeatureData::FeatureGetDirectionFunc direction)
{
    VdStFeatureData& data = style->layout().featureData();
    // Clearing first keeps a style that is connected twice from listing its values and anchors
    // twice, and drops those of another element kind.
    data.removeAll();
    data.setFeatureGetLocationFunc(location);
    data.setFeatureGetValueFunc(value);
    data.setFeatureGetDirectionFunc(direction);
    for (const Value& entry : values)
        data.valueAppend(vdstDefaultValue(entry.type, entry.caption, nullptr), 1);
    for (const Anchor& entry : anchors)
        data.locationAppend(entry.caption, entry.number);
}

// An offset of exactly zero counts as right.
CString side(double offset)
{
    return offset >= 0.0 ? CString(L"Право") : CString(L"Лево");
}
} // namespace vdRsCorridorGenerator

VdRsCorridorGenerator::VdRsCorridorGenerator(AcDbObject* owner) : VdRsLabelGenerator(owner)
{
}

VdRsCorridorGenerator::VdRsCorridorGenerator(const VdRsCorridorGenerator& source)
    : VdRsLabelGenerator(source), m_generatorType(source.m_generatorType)
{
}

VdRsCorridorGenerator& VdRsCorridorGenerator::operator=(const VdRsCorridorGenerator& source)
{
    if (this == &source)
        return *this;
    VdRsLabelGenerator::operator=(source);
    m_generatorType = source.m_generatorType;
    return *this;
}

VdRsCorridorGenerator::~VdRsCorridorGenerator() = default;

VdRsCorridorGenerator::GeneratorType VdRsCorridorGenerator::generatorType() const
{
    assertReadEnabled();
    return m_generatorType;
}

// The style id goes to the base part. The kind is not compared with the style, so the caller must
// pass a style meant for that kind.
void VdRsCorridorGenerator::setGeneratorType(GeneratorType type, const AcDbObjectId& labelStyleId)
{
    assertWriteEnabled();
    m_generatorType = type;
    setStyleId(labelStyleId);
}

// The read check is made inside generatorType(). The default branch matters because a filed type
// is taken from a byte without a range check, and a value other than 0, 1 or 2 then leaves the
// style untouched.
void VdRsCorridorGenerator::connectToLabelStyle(VdDbLabelStyle* style) const
{
    switch (generatorType())
    {
    case kGeneratorPoint:
        connectToLabelStylePoint(style);
        break;
    case kGeneratorLink:
        connectToLabelStyleLink(style);
        break;
    case kGeneratorShape:
        connectToLabelStyleShape(style);
        break;
    default:
        break;
    }
}

void VdRsCorridorGenerator::disconnectFromLabelStyle(VdDbLabelStyle* style)
{
    style->layout().featureData().removeAll();
}

void VdRsCorridorGenerator::connectToLabelStylePoint(VdDbLabelStyle* style)
{
    using namespace vdRsCorridorGenerator;
    connect(style, kPointValues, kPointAnchors, &layout_FeatureGetLocation, &layout_FeatureGetValue,
            &layout_FeatureGetDirection);
}

void VdRsCorridorGenerator::connectToLabelStyleLink(VdDbLabelStyle* style)
{
    using namespace vdRsCorridorGenerator;
    connect(style, kLinkValues, kLinkAnchors, &layout_FeatureGetLocation, &layout_FeatureGetValue,
            &layout_FeatureGetDirection);
}

void VdRsCorridorGenerator::connectToLabelStyleShape(VdDbLabelStyle* style)
{
    using namespace vdRsCorridorGenerator;
    connect(style, kShapeValues, kShapeAnchors, &layout_FeatureGetLocation, &layout_FeatureGetValue,
            &layout_FeatureGetDirection);
}

// Gives the point for an anchor number and reports 1 in every case, so the caller cannot tell from
// the result that a point was left unchanged. For a link from (2, 1) to (6, 3), anchor 4 gives (4,
// 2), while anchor 10 inside a section view gives x = 4 at bottomElevation.
int VdRsCorridorGenerator::layout_FeatureGetLocation(unsigned long anchor, AcGePoint2d& point,
                                                     const VdRsLabelEntity* /*component*/)
{
    const LayoutData& d = layout_data;
    const AcGePoint2d mid((d.startPoint.x + d.endPoint.x) / 2.0, (d.startPoint.y + d.endPoint.y) / 2.0);
    switch (anchor)
    {
    // Number 0 serves points and shapes, number 3 the start of a link; both kinds of element keep
    // that position in startPoint.
    case 0:
    case 3:
        point = d.startPoint;
        return 1;
    case 4:
        point = mid;
        return 1;
    case 5:
        point = d.endPoint;
        return 1;
    default:
        break;
    }
    // The edge anchors exist only inside a section view.
    if (anchor > 11 || d.inSectionView == 0)
        return 1;
    // The start x stands for anchors 1, 2, 6 and 9; the middle and end anchors replace it below.
    double x = d.startPoint.x;
    if (anchor == 7 || anchor == 10)
        x = mid.x;
    else if (anchor == 8 || anchor == 11)
        x = d.endPoint.x;
    // Anchors 1, 6, 7 and 8 lie on the upper edge. The others that get this far, 2, 9, 10 and 11,
    // lie on the lower one.
    const bool top = anchor == 1 || (anchor >= 6 && anchor <= 8);
    point = AcGePoint2d(x, top ? d.topElevation : d.bottomElevation);
    // Makes layout_FeatureGetDirection answer horizontal from now on, so the anchor has to be
    // resolved before the direction is asked. The flag is only set here, never cleared, and must
    // be 0 again before the next label.
    layout_data.onViewEdge = 1;
    return 1;
}

// One chain serves all three kinds, as their value names differ. Link lengths come from the end
// positions: from (0, 0) to (3, 4), the length is 3, measured along offsets only, and the slope
// length is 5. Absolute elevations are the origin elevation plus the relative one.
int VdRsCorridorGenerator::layout_FeatureGetValue(const CString& name, COleVariant& value,
                                                  const VdStValue* /*format*/)
{
    using vdRsCorridorGenerator::side;
    const LayoutData& d = layout_data;
    const AcGePoint2d& s = d.startOffsetElevation;
    const AcGePoint2d& e = d.endOffsetElevation;
    if (name == L"Текущий код точки" || name == L"Текущий код звена" || name == L"Текущий код фигуры")
        value = COleVariant(d.code);
    else if (name == L"Все коды точки" || name == L"Все коды звена" || name == L"Все коды фигуры")
        value = COleVariant(d.codes);
    else if (name == L"Описание текущего кода точки" || name == L"Описание текущего кода зена" ||
             name == L"Описание текущего кода фигуры")
        value = COleVariant(d.description);
    else if (name == L"Смещение точки элемента конструкции")
        value = COleVariant(d.offset);
    else if (name == L"Направление смещения точки элемента конструкции")
        value = COleVariant(d.offsetSide);
    else if (name == L"Относительная отметка точки элемента конструкции")
        value = COleVariant(d.relativeElevation);
    else if (name == L"Абсолютная отметка точки элемента конструкции")
        value = COleVariant(d.originElevation + d.relativeElevation);
    else if (name == L"Длина звена")
        value = COleVariant(std::fabs(e.x - s.x));
    else if (name == L"Длина откоса звена")
        value = COleVariant(s.distanceTo(e));
    else if (name == L"Уклон")
    {
        // A vertical link has no offset difference to divide by and keeps grade 0. Otherwise the
        // elevations are rounded before the division, while the offsets are not. With elevations 0
        // and -0.1 that rounding leaves alone, at offsets 1 and 5, the grade is -0.1 / 4 = -0.025.
        double grade = 0.0;
        if (e.x - s.x != 0.0)
        {
            AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
            grade = (vdstRoundSectionGradeElevation(e.y, db) - vdstRoundSectionGradeElevation(s.y, db)) / (e.x - s.x);
        }
        value = COleVariant(grade);
    }
    else if (name == L"Смещение начальной точки звена")
        value = COleVariant(s.x);
    else if (name == L"Направление смещения начальной точки звеня")
        value = COleVariant(side(s.x));
    else if (name == L"Относительная отметка начальной точки звена")
        value = COleVariant(s.y);
    else if (name == L"Абсолютная отметка начальной точки звена")
        value = COleVariant(d.originElevation + s.y);
    else if (name == L"Смещение конечной точки звена")
        value = COleVariant(e.x);
    else if (name == L"Направление смещения конечной точки звеня")
        value = COleVariant(side(e.x));
    else if (name == L"Относительная отметка конечной точки звена")
        value = COleVariant(e.y);
    else if (name == L"Абсолютная отметка конечной точки звена")
        value = COleVariant(d.originElevation + e.y);
    else if (name == L"Изменение отметки звена")
    {
        // Each elevation is rounded before subtracting, so the change agrees with the rounded
        // elevations. If rounding is to two places, 1.004 and 2.006 become 1.00 and 2.01 and give
        // 1.01, where the unrounded difference would be 1.002. A falling link gives a negative
        // change.
        AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
        value = COleVariant(vdstRoundSectionElevation(e.y, db) - vdstRoundSectionElevation(s.y, db));
    }
    else if (name == L"Площадь фигуры")
        value = COleVariant(d.area);
    return 1;
}

// A label on a view edge is aligned with the horizontal edge instead of the element's own
// direction.
int VdRsCorridorGenerator::layout_FeatureGetDirection(AcGeVector2d& direction)
{
    direction = layout_data.onViewEdge != 0 ? AcGeVector2d(1.0, 0.0) : layout_data.direction;
    return 1;
}

// The order written here, base part, version, type, is the order readFields expects; change both
// together.
Acad::ErrorStatus VdRsCorridorGenerator::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    if (const Acad::ErrorStatus es = VdRsLabelGenerator::dwgOutFields(filer); es != Acad::eOk)
        return es;
    filer->writeUInt32(kCurrentVersionNumber);
    filer->writeUInt8(static_cast<Adesk::UInt8>(m_generatorType));
    return filer->filerStatus();
}

// readWhole gets both the plain read and the matching write of this class, so dwgOutFields has to
// cover every field that readFields can change.
Acad::ErrorStatus VdRsCorridorGenerator::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    return readWhole(
        filer, [this](AcDbDwgFiler* in) { return readFields(in); },
        [this](AcDbDwgFiler* out) { return dwgOutFields(out); });
}

// The base part is read before this class's version is checked, so a refusal can come after base
// fields were taken in. Call it through dwgInFields, not directly.
Acad::ErrorStatus VdRsCorridorGenerator::readFields(AcDbDwgFiler* filer)
{
    if (const Acad::ErrorStatus es = VdRsLabelGenerator::dwgInFields(filer); es != Acad::eOk)
        return es;
    Adesk::UInt32 version = 0;
    if (const Acad::ErrorStatus es = vdstReadVersion(filer, kCurrentVersionNumber, version); es != Acad::eOk)
        return es;
    Adesk::UInt8 type = 0;
    if (const Acad::ErrorStatus es = filer->readUInt8(&type); es != Acad::eOk)
        return es;
    // Reached only after the byte was read successfully, so a failed read leaves the type alone.
    m_generatorType = static_cast<GeneratorType>(type);
    return filer->filerStatus();
}
