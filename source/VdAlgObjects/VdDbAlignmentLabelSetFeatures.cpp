// The values, anchors and direction that single alignment labels hand their label styles,
// answered from the current-label record.

#include "VdDbAlignmentLabelSet.h"

#include "VdAgConstants.h"
#include "VdAgObjectsApp.h"
#include "VdAlgObjectsModule.h"
#include "VdDbAlignment.h"
#include "VdDbLabelStyle.h"
#include "VdDbStyleEntity.h"
#include "VdRsAlignmentLabel.h"
#include "VdRsEntityBreak.h"
#include "VdRsEntityCurve.h"
#include "VdRsEntitySpiral.h"
#include "VdRsEntityTangent.h"
#include "VdStFeatureData.h"
#include "vdagLabelCaptions.h"
#include "vdagLabelValues.h"
#include "vdstRoundFunctions.h"

#include "db/AcDbHostApplicationServices.h"
#include "ge/AcGeVector2d.h"
#include "mfc/COleVariant.h"

#include <cmath>

namespace vdDbAlignmentLabelSetFeatures
{
// Marks a number that was not computed. It is compared exactly, so it has to be passed on
// unchanged: arithmetic on it would make it look like a real value.
constexpr double kUndefined = -1e20;
using LayoutData = VdDbAlignmentLabelSet::LayoutData;

bool isUndefinedPoint(const AcGePoint2d& point)
{
    // Both coordinates must carry the marker; a point with just one of them at -1e20 counts as
    // defined.
    return point.isEqualTo(AcGePoint2d(kUndefined, kUndefined), AcGeContext::gTol);
}

// The result is what the value callback returns: 1 with the number stored, or 0 with the variant
// left as the caller passed it.
int defined(double number, COleVariant& value)
{
    if (number == kUndefined)
        return 0;
    value = COleVariant(number);
    return 1;
}

// The direction of an alignment at a length, on its station alignment when that lends the
// stationing.
AcGeVector2d directionAt(const VdDbAlignment* alignment, double length)
{
    // The length is measured along the given alignment, so it is converted to a length on the
    // station alignment before that plan is asked. The direction returned is then the station
    // alignment's, not the alignment's own.
    if (alignment->useStationAlignment() != 0)
        return alignment->stationAlignmentPlan().direction(alignment->convertLength(length, 1));
    return alignment->plan().direction(length);
}

bool startsWith(const CString& text, const CString& head)
{
    // Left returns the whole text when it is shorter than the head, so short names simply do not
    // match. The comparison is case-sensitive.
    return text.Left(head.GetLength()) == head;
}

// "<alignment number>_<label number>".
CString numberText(const LayoutData& d)
{
    CString text;
    // Alignment 3 and label 12 give "3_12". The alignment number is cast because a variadic call
    // does not convert it to the int that %d expects. Without a current label the second part is
    // -1.
    text.Format(L"%d_%d", static_cast<int>(d.labelledAlignment->number()),
                d.currentLabel != nullptr ? d.currentLabel->number() : -1);
    return text;
}

// The PI values shared by PI labels and curve elements; `alignment` formats the PI station.
bool piValue(const LayoutData& d, const CString& name, COleVariant& value, const VdStValue* format,
             VdDbAlignment* alignment, bool allDistances, int& result)
{
    // Two answers are given: the return value tells whether the name is a PI value at all, and
    // result whether that value exists. A known name with an undefined radius returns true with
    // result 0, so the caller stops there and does not try other names. With allDistances false,
    // the incoming and outgoing tangents and the shift count as unknown names.
    result = 1;
    if (name == L"ВУ - Номер")
        value = COleVariant(static_cast<LONG>(d.numberPI));
    else if (name == L"ВУ - Пикет")
        value = COleVariant(vdagLabelStation(d.stationPI, alignment, format));
    else if (name == L"ВУ - Восток")
        value = COleVariant(d.pointPI.x);
    else if (name == L"ВУ - Север")
        value = COleVariant(d.pointPI.y);
    else if (name == L"ВУ - Входное направление")
        value = COleVariant(d.directionInPI);
    else if (name == L"ВУ - Выходное направление")
        value = COleVariant(d.directionOutPI);
    else if (name == L"ВУ - Угол поворота")
        value = COleVariant(d.anglePI);
    else if (name == L"ВУ - Описание")
        value = COleVariant(d.descriptionTextPI);
    else if (name == L"ВУ - Радиус")
        result = defined(d.radiusPI, value);
    else if (name == L"ВУ - Длина")
        result = defined(d.lengthPI, value);
    else if (name == L"ВУ - Кривизна")
        result = defined(d.degreePI, value);
    else if (name == L"ВУ - Тангенс")
        result = defined(d.tangentPI, value);
    else if (name == L"ВУ - Длина хорды")
        result = defined(d.chordPI, value);
    else if (name == L"ВУ - Домер")
        result = defined(d.middleOrdinatePI, value);
    else if (name == L"ВУ - Биссектриса")
        result = defined(d.bisectrixPI, value);
    else if (allDistances && name == L"ВУ - Входной тангенс")
        result = defined(d.tangentInPI, value);
    else if (allDistances && name == L"ВУ - Выходной тангенс")
        result = defined(d.tangentOutPI, value);
    else if (allDistances && name == L"ВУ - Величина сдвижки")
        result = defined(d.shiftPI, value);
    else
        return false;
    return true;
}

// Station-offset and point-on labels.
int stationOffsetValue(const LayoutData& d, const CString& name, COleVariant& value, const VdStValue* format)
{
    // Both are measured on the labelled alignment, and the profile lookups below use this same
    // station for either profile.
    const double s = d.labelStationOffset.x;
    const double o = d.labelStationOffset.y;
    const VdAgObjectsApp* app = vdagModuleApp();
    // Elevation and grade come from one call through a function pointer of the application object.
    // Either pointer may be null, and then profile values are simply unavailable. The outputs are
    // set to undefined first, so a failed call cannot leave old numbers in them.
    auto elevationOf = [&](VdDbStyleEntity* profile, double& elevation, double& grade) {
        elevation = kUndefined;
        grade = kUndefined;
        return profile != nullptr && app != nullptr && app->profileDataAtStationFunc != nullptr &&
               app->profileDataAtStationFunc(reinterpret_cast<VdDbProfile*>(static_cast<AcDbObject*>(profile)), s,
                                             &elevation, &grade) != 0;
    };
    // Two conditions must hold: the lookup succeeds and the number asked for is defined. When a
    // station has an elevation but no grade, the elevation is answered with 1 and the grade with
    // 0.
    auto profileValue = [&](VdDbStyleEntity* profile, bool grade) {
        double elevation = kUndefined;
        double slope = kUndefined;
        if (!elevationOf(profile, elevation, slope))
            return 0;
        return defined(grade ? slope : elevation, value);
    };
    // The order of the arguments gives the sign: the second profile is subtracted from the first.
    // Both elevations must exist; the grade is fetched only because the lookup returns it as well.
    auto difference = [&](VdDbStyleEntity* from, VdDbStyleEntity* to) {
        double e1 = kUndefined;
        double e2 = kUndefined;
        double grade = kUndefined;
        if (!elevationOf(from, e1, grade) || !elevationOf(to, e2, grade) || e1 == kUndefined || e2 == kUndefined)
            return 0;
        AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
        // Each elevation is rounded before subtracting, so the difference agrees with the rounded
        // elevations. If rounding is to two decimals, 10.126 and 8.113 give 10.13 - 8.11 = 2.02,
        // while rounding the raw difference 2.013 would give 2.01.
        value = COleVariant(vdstRoundProfileElevation(e1, db) - vdstRoundProfileElevation(e2, db));
        return 1;
    };
    // The output index picks one result of the segment lookup: 0 the length, 1 the grade of a
    // tangent, 2 the radius of a curve.
    auto segment = [&](VdDbStyleEntity* profile, int output) {
        if (profile == nullptr || app == nullptr || app->profileSegmentAtStationFunc == nullptr)
            return 0;
        double outputs[3] = {kUndefined, kUndefined, kUndefined};
        if (app->profileSegmentAtStationFunc(reinterpret_cast<VdDbProfile*>(static_cast<AcDbObject*>(profile)), s,
                                             &outputs[0], &outputs[1], &outputs[2]) == 0)
            return 0;
        // An output that the lookup leaves at the marker gives 0, so a value that does not apply
        // to the segment is not shown as a number.
        return defined(outputs[output], value);
    };
    // The undefined station is tested here, so callers can pass the other alignment's station
    // without checking whether the conversion worked.
    auto azimuth = [&](const VdDbAlignment* alignment, double at, bool across) {
        if (at == kUndefined)
            return 0;
        const AcGeVector2d along = directionAt(alignment, at);
        // The perpendicular is the direction turned a quarter turn counterclockwise: (1, 0)
        // becomes (0, 1), which points to the left of the alignment.
        value = COleVariant(vdagLabelAzimuth(across ? AcGeVector2d(-along.y, along.x) : along));
        return 1;
    };

    // The names are compared as whole strings, so each literal has to stay identical to the name
    // under which the style asks for the value.
    if (name == L"Название точки")
        value = COleVariant(d.currentLabel->name());
    else if (name == L"Описание точки")
        value = COleVariant(d.currentLabel->description());
    else if (name == L"Название трассы")
        value = COleVariant(d.labelledAlignment->name());
    else if (name == L"Описание трассы")
        value = COleVariant(d.labelledAlignment->description());
    else if (name == L"Значение пикета")
    {
        // The marker has to be caught before formatting, since afterwards it would be an ordinary
        // station text.
        if (s == kUndefined)
            return 0;
        value = COleVariant(vdagLabelStation(s, d.labelledAlignment, format));
    }
    else if (name == L"Значение смещения")
        return defined(o, value);
    else if (name == L"Координата - Восток")
        value = COleVariant(d.labelPoint.x);
    else if (name == L"Координата - Север")
        value = COleVariant(d.labelPoint.y);
    else if (name == L"Направление")
        return azimuth(d.labelledAlignment, s, false);
    else if (name == L"Перпендикуляр")
        return azimuth(d.labelledAlignment, s, true);
    else if (name == L"Название Профиля 1" || name == L"Название Профиля 2")
    {
        // The name needs only the opened profile, not the station, so it is available even where
        // the profile has no elevation.
        VdDbStyleEntity* profile = name == L"Название Профиля 1" ? d.profile1 : d.profile2;
        if (profile == nullptr)
            return 0;
        value = COleVariant(profile->name());
    }
    else if (name == L"Отметка Профиля 1")
        return profileValue(d.profile1, false);
    else if (name == L"Уклон Профиля 1")
        return profileValue(d.profile1, true);
    else if (name == L"Отметка Профиля 2")
        return profileValue(d.profile2, false);
    else if (name == L"Уклон Профиля 2")
        return profileValue(d.profile2, true);
    else if (name == L"Разность отметок Профиль 1 - Профиль 2")
        return difference(d.profile1, d.profile2);
    else if (name == L"Разность отметок Профиль 2 - Профиль 1")
        return difference(d.profile2, d.profile1);
    else if (name == L"Сегмент Профиля 1 - Длина")
        return segment(d.profile1, 0);
    else if (name == L"Сегмент Профиля 1 - Уклон для тангенса")
        return segment(d.profile1, 1);
    else if (name == L"Сегмент Профиля 1 - Радиус для кривой")
        return segment(d.profile1, 2);
    else if (name == L"Сегмент Профиля 2 - Длина")
        return segment(d.profile2, 0);
    else if (name == L"Сегмент Профиля 2 - Уклон для тангенса")
        return segment(d.profile2, 1);
    else if (name == L"Сегмент Профиля 2 - Радиус для кривой")
        return segment(d.profile2, 2);
    else if (name == L"Значение междупутья")
    {
        // Both points must be known. A station-offset label has no other alignment and gets 0, and
        // so does a point-on label whose station could not be converted, as its other point stays
        // undefined.
        if (d.otherAlignment == nullptr || isUndefinedPoint(d.labelPoint) || isUndefinedPoint(d.otherPoint))
            return 0;
        // For a point-on label both points lie at offset 0, each on its own alignment: (10, 0) and
        // (10, 4.1) give 4.1.
        value = COleVariant(d.labelPoint.distanceTo(d.otherPoint));
    }
    else if (name == L"Другая трасса - Название")
    {
        if (d.otherAlignment == nullptr)
            return 0;
        value = COleVariant(d.otherAlignment->name());
    }
    else if (name == L"Другая трасса - Координата - Восток" || name == L"Другая трасса - Координата - Север")
    {
        if (d.otherAlignment == nullptr)
            return 0;
        value = COleVariant(name == L"Другая трасса - Координата - Восток" ? d.otherPoint.x : d.otherPoint.y);
    }
    else if (name == L"Другая трасса - Направление" || name == L"Другая трасса - Перпендикуляр")
    {
        if (d.otherAlignment == nullptr)
            return 0;
        // A station without counterpart on the other alignment arrives here as the marker, and
        // azimuth answers 0.
        return azimuth(d.otherAlignment, d.otherStationOffset.x, name == L"Другая трасса - Перпендикуляр");
    }
    // A name that matched no branch also ends here and returns 1 with the variant unchanged.
    return 1;
}

int piLabelValue(const LayoutData& d, const CString& name, COleVariant& value, const VdStValue* format)
{
    // Station and offset place the PI along the labelled alignment, whereas the values with the PI
    // prefix describe it on the alignment it belongs to. The two differ when the label refers to
    // another alignment.
    if (name == L"Название точки")
        value = COleVariant(d.currentLabel->name());
    else if (name == L"Описание точки")
        value = COleVariant(d.currentLabel->description());
    else if (name == L"Название трассы")
        value = COleVariant(d.labelledAlignment->name());
    else if (name == L"Описание трассы")
        value = COleVariant(d.labelledAlignment->description());
    else if (name == L"Значение пикета")
        value = COleVariant(vdagLabelStation(d.labelStationOffset.x, d.labelledAlignment, format));
    else if (name == L"Значение смещения")
        value = COleVariant(d.labelStationOffset.y);
    else if (name == L"ВУ - Радиусы многорадиусной кривой - Гор.")
        value = COleVariant(vdagLabelRadii(d.radiiPI, format, false));
    else if (name == L"ВУ - Радиусы многорадиусной кривой - Верт.")
        value = COleVariant(vdagLabelRadii(d.radiiPI, format, true));
    else
    {
        int result = 1;
        // The PI station is a length along the alignment that owns the PI, so it is formatted with
        // that alignment's stationing.
        VdDbAlignment* piAlignment = d.otherAlignment != nullptr ? d.otherAlignment : d.labelledAlignment;
        // The PI names are tried before the element prefixes; a recognised name returns at once,
        // even when its value is undefined.
        if (piValue(d, name, value, format, piAlignment, true, result))
            return result;
        const CString spiral1 = L"Клотоида 1 - ";
        const CString spiral2 = L"Клотоида 2 - ";
        const CString curve = L"Кривая - ";
        // The prefix chooses the element and the rest of the name chooses the value: "Кривая -
        // Длина" asks the curve helper for "Длина". The same helpers serve the labels of single
        // spirals and curves, so both kinds understand the same short names.
        if (startsWith(name, spiral1))
        {
            // A PI may lack a spiral or a curve. Its values are then reported as missing, and the
            // null pointer is never dereferenced.
            if (d.spiral1PI == nullptr)
                return 0;
            vdagLabelSpiralValue(name.Mid(spiral1.GetLength()), *d.spiral1PI, d.labelledAlignment, format, value);
        }
        else if (startsWith(name, spiral2))
        {
            if (d.spiral2PI == nullptr)
                return 0;
            vdagLabelSpiralValue(name.Mid(spiral2.GetLength()), *d.spiral2PI, d.labelledAlignment, format, value);
        }
        else if (startsWith(name, curve))
        {
            if (d.curvePI == nullptr)
                return 0;
            vdagLabelCurveValue(name.Mid(curve.GetLength()), *d.curvePI, d.labelledAlignment, format, value);
        }
    }
    return 1;
}

int tangentValue(const LayoutData& d, const VdRsEntityTangent& tangent, const CString& name, COleVariant& value,
                 const VdStValue* format)
{
    VdDbAlignment* alignment = d.labelledAlignment;
    // The plain and the full names share their branches, so a label asking for either gets the
    // same number.
    if (name == L"Номер прямой")
        value = COleVariant(numberText(d));
    else if (name == L"Длина" || name == L"Полная длина")
        value = COleVariant(tangent.length(1));
    else if (name == L"Направление")
        value = COleVariant(tangent.azimuth());
    else if (name == L"Начало - Пикет" || name == L"Начало полной прямой - Пикет")
        value = COleVariant(vdagLabelStation(tangent.startStation(1), alignment, format));
    else if (name == L"Начало - Восток" || name == L"Начало полной прямой - Восток")
        value = COleVariant(tangent.startEasting(1));
    else if (name == L"Начало - Север" || name == L"Начало полной прямой - Север")
        value = COleVariant(tangent.startNorthing(1));
    else if (name == L"Конец - Пикет" || name == L"Конец полной прямой - Пикет")
        value = COleVariant(vdagLabelStation(tangent.endStation(1), alignment, format));
    else if (name == L"Конец - Восток" || name == L"Конец полной прямой - Восток")
        value = COleVariant(tangent.endEasting(1));
    else if (name == L"Конец - Север" || name == L"Конец полной прямой - Север")
        value = COleVariant(tangent.endNorthing(1));
    return 1;
}

int curveValue(const LayoutData& d, const VdRsEntityCurve& curve, const CString& name, COleVariant& value,
               const VdStValue* format)
{
    VdDbAlignment* alignment = d.labelledAlignment;
    if (name == L"Номер кривой")
    {
        value = COleVariant(numberText(d));
        return 1;
    }
    // The names down to the intersection's coordinates are answered from the curve itself. They
    // must stay above the general prefix test below, which would otherwise catch them and return 0
    // for a curve that no PI holds.
    if (name == L"Угол кривой")
    {
        value = COleVariant(curve.angle());
        return 1;
    }
    if (name == L"ВУ кривой - Пикет")
    {
        // The curve gives its intersection as a point; the x of its station-offset on the labelled
        // plan is the length that gets formatted.
        value = COleVariant(vdagLabelStation(alignment->plan().stationOffset(curve.intersection(0)).x, alignment, format));
        return 1;
    }
    if (name == L"ВУ кривой - Восток" || name == L"ВУ кривой - Север")
    {
        const AcGePoint2d point = curve.intersection(0);
        value = COleVariant(name == L"ВУ кривой - Восток" ? point.x : point.y);
        return 1;
    }
    if (startsWith(name, L"ВУ"))
    {
        // The values of the PI whose group holds the curve; none when no PI holds it.
        if (!d.curveHasPI)
            return 0;
        // Despite the wording of its name, this angle is that of the PI group and not of the curve
        // alone, so it stands behind the check that a PI holds the curve.
        if (name == L"ВУ кривой - Угол поворота")
        {
            value = COleVariant(d.anglePI);
            return 1;
        }
        int result = 1;
        // The distances are switched off here: asking a curve label for the incoming tangent, the
        // outgoing tangent or the shift is an unknown name, which returns 1 with the variant
        // unchanged.
        if (piValue(d, name, value, format, alignment, false, result))
            return result;
        return 1;
    }
    // Names for the full curve are rewritten to the short ones the shared helper is given: "Начало
    // полной кривой - Пикет" becomes "Начало - Пикет" and "Полная длина" becomes "Длина". Full and
    // plain names therefore give the same value.
    CString suffix = name;
    if (name == L"Полная длина")
        suffix = L"Длина";
    else if (startsWith(name, L"Начало полной кривой - "))
        suffix = CString(L"Начало - ") + name.Mid(CString(L"Начало полной кривой - ").GetLength());
    else if (startsWith(name, L"Конец полной кривой - "))
        suffix = CString(L"Конец - ") + name.Mid(CString(L"Конец полной кривой - ").GetLength());
    vdagLabelCurveValue(suffix, curve, alignment, format, value);
    return 1;
}

int spiralValue(const LayoutData& d, const VdRsEntitySpiral& spiral, const CString& name, COleVariant& value,
                const VdStValue* format)
{
    // The number is answered here because it is built from the current label, which the shared
    // spiral helper is not given.
    if (name == L"Номер клотоиды")
        value = COleVariant(numberText(d));
    else
        vdagLabelSpiralValue(name, spiral, d.labelledAlignment, format, value);
    return 1;
}

int breakValue(const LayoutData& d, const VdRsEntityBreak& element, const CString& name, COleVariant& value,
               const VdStValue* format)
{
    // Station and coordinates are taken from the start of the element, while the two directions
    // come from its start and its end.
    if (name == L"Номер излома")
        value = COleVariant(numberText(d));
    else if (name == L"Пикет")
        value = COleVariant(vdagLabelStation(element.startStation(0), d.labelledAlignment, format));
    else if (name == L"Восток")
        value = COleVariant(element.startEasting(0));
    else if (name == L"Север")
        value = COleVariant(element.startNorthing(0));
    else if (name == L"Угол поворота")
        value = COleVariant(element.angle());
    else if (name == L"Начальное направление")
        value = COleVariant(element.startAzimuth());
    else if (name == L"Конечное направление")
        value = COleVariant(element.endAzimuth());
    return 1;
}

void connect(VdDbLabelStyle* style, VdStFeatureData::FeatureGetLocationFunc location,
             VdStFeatureData::FeatureGetValueFunc value, VdStFeatureData::FeatureGetDirectionFunc direction)
{
    VdStFeatureData& data = style->layout().featureData();
    // Emptied first, so that entries of another label kind connected earlier do not stay beside
    // the new ones.
    data.removeAll();
    data.setFeatureGetLocationFunc(location);
    data.setFeatureGetValueFunc(value);
    data.setFeatureGetDirectionFunc(direction);
}
} // namespace vdDbAlignmentLabelSetFeatures

// The kind is pasted into the method name and into the names of its caption and anchor tables, so
// a new kind needs both tables, a declaration in the class and a case in the switch of the drawing
// code. Registration has to follow connect, whose removeAll would drop the entries again. The
// callbacks are the same for each kind and tell the kinds apart by the current label's type.
#define VD_CONNECT_LABEL_KIND(KIND)                                                                                   \
    void VdDbAlignmentLabelSet::connectToLabelStyle##KIND(VdDbLabelStyle* style)                                     \
    {                                                                                                                 \
        vdDbAlignmentLabelSetFeatures::connect(style, &layout_FeatureGetLocation, &layout_FeatureGetValue,           \
                                               &layout_FeatureGetDirection);                                          \
        vdagLabelRegister(style->layout().featureData(), g_arrAgLabelSet##KIND##Captions,                            \
                          g_arrAgLabelSet##KIND##Anchors);                                                            \
    }

VD_CONNECT_LABEL_KIND(PI)
VD_CONNECT_LABEL_KIND(SO)
VD_CONNECT_LABEL_KIND(PointOn)
VD_CONNECT_LABEL_KIND(Tangent)
VD_CONNECT_LABEL_KIND(Curve)
VD_CONNECT_LABEL_KIND(Spiral)
VD_CONNECT_LABEL_KIND(Break)

#undef VD_CONNECT_LABEL_KIND

void VdDbAlignmentLabelSet::disconnectFromLabelStyle(VdDbLabelStyle* style)
{
    style->layout().featureData().removeAll();
}

int VdDbAlignmentLabelSet::layout_FeatureGetLocation(unsigned long anchor, AcGePoint2d& point,
                                                     const VdRsLabelEntity* /*component*/)
{
    using namespace vdDbAlignmentLabelSetFeatures;
    // The point is both input and output: an anchor whose data is absent leaves it as the caller
    // passed it, and the final test then judges that value.
    const LayoutData& d = layout_data;
    if (d.labelledAlignment == nullptr)
        return 0;
    switch (anchor)
    {
    // Two anchor numbers share the label's own point; drawing sets it only for station-offset and
    // point-on labels.
    case 10:
    case 40: point = d.labelPoint; break;
    case 11: point = d.otherPoint; break;
    case 20: point = d.pointPI; break;
    // Anchor 20 is the PI itself, which lies off the line where a curve rounds the corner. This
    // one is the point on the referred alignment at the PI's station. A curve label has no
    // referred alignment, so its point stays unchanged.
    case 21:
        if (d.otherAlignment != nullptr)
            point = d.otherAlignment->pointLocation(d.stationPI, 0.0);
        break;
    case 41:
        if (d.currentLabel != nullptr)
            point = d.currentLabel->draggedPosition();
        break;
    // The label's parameter picks the place along the element, and the direction callback uses the
    // same parameter, so anchor and direction belong to one spot.
    case 50:
        if (d.currentEntity != nullptr && d.currentLabel != nullptr)
            point = d.currentEntity->pointAtParam(d.currentLabel->entityParam());
        break;
    default: break;
    }
    // A point still at the marker is reported as having no location, for example the other point
    // after a failed station conversion.
    return isUndefinedPoint(point) ? 0 : 1;
}

int VdDbAlignmentLabelSet::layout_FeatureGetDirection(AcGeVector2d& direction)
{
    using namespace vdDbAlignmentLabelSetFeatures;
    const LayoutData& d = layout_data;
    // The answer is 1 even without data; the vector then keeps what the caller put in it.
    if (d.labelledAlignment == nullptr || d.currentLabel == nullptr)
        return 1;
    switch (d.currentLabel->type())
    {
    case VdAg::kStyleLabelPI:
    {
        // A PI label takes its direction from its own rotation in radians, not from the alignment:
        // 0 gives (1, 0) and a quarter turn gives (0, 1).
        const double rotation = d.currentLabel->rotation();
        direction = AcGeVector2d(std::cos(rotation), std::sin(rotation));
        break;
    }
    case VdAg::kStyleLabelSO:
    case VdAg::kStyleLabelPointOn:
        // The offset plays no part: a label beside the alignment is turned like the alignment at
        // its station.
        if (d.labelStationOffset.x != kUndefined)
            direction = directionAt(d.labelledAlignment, d.labelStationOffset.x);
        break;
    default:
        if (d.currentEntity != nullptr)
            direction = d.currentEntity->directionAtParam(d.currentLabel->entityParam());
        break;
    }
    return 1;
}

int VdDbAlignmentLabelSet::layout_FeatureGetValue(const CString& name, COleVariant& value, const VdStValue* format)
{
    using namespace vdDbAlignmentLabelSetFeatures;
    const LayoutData& d = layout_data;
    // Outside a drawing run generateLabels has cleared both pointers, so a style that asks then
    // gets 0 for each name.
    if (d.labelledAlignment == nullptr || d.currentLabel == nullptr)
        return 0;
    // The label's type decides first, because PI, station-offset and point-on labels take their
    // values from the record and not from a current element.
    switch (d.currentLabel->type())
    {
    case VdAg::kStyleLabelPI: return piLabelValue(d, name, value, format);
    case VdAg::kStyleLabelSO:
    case VdAg::kStyleLabelPointOn: return stationOffsetValue(d, name, value, format);
    default: break;
    }
    if (d.currentEntity == nullptr)
        return 0;
    // From here the element's actual class decides, not the label's kind: if the number stored in
    // a curve label now belongs to a tangent, the tangent's names are answered.
    if (const VdRsEntityTangent* tangent = d.currentEntity->asTangent())
        return tangentValue(d, *tangent, name, value, format);
    if (const VdRsEntityCurve* curve = d.currentEntity->asCurve())
        return curveValue(d, *curve, name, value, format);
    if (const VdRsEntitySpiral* spiral = d.currentEntity->asSpiral())
        return spiralValue(d, *spiral, name, value, format);
    if (const VdRsEntityBreak* element = d.currentEntity->asBreak())
        return breakValue(d, *element, name, value, format);
    return 1;
}
