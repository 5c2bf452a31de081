// The values, anchors and direction that generated labels hand their label styles, answered
// from the current-label record.

#include "VdRsAlignmentGenerator.h"

#include "VdAgConstants.h"
#include "VdAgObjectsApp.h"
#include "VdAlgObjectsModule.h"
#include "VdDbAlignment.h"
#include "VdDbLabelStyle.h"
#include "VdDbStyleEntity.h"
#include "VdRsEntityCurve.h"
#include "VdRsEntitySpiral.h"
#include "VdStFeatureData.h"
#include "vdagLabelCaptions.h"
#include "vdagLabelValues.h"
#include "vdstRoundFunctions.h"

#include "db/AcDbHostApplicationServices.h"
#include "ge/AcGeVector2d.h"
#include "mfc/COleVariant.h"

#include <cmath>

namespace vdRsAlignmentGeneratorFeatures
{
// Stands for "no value" in the record's numbers and in both coordinates of a point. The helpers
// below preset their outputs with this constant, so defined can recognise it with an exact
// comparison.
constexpr double kUndefined = -1e20;

// True when both coordinates match the marker within the global tolerance.
// layout_FeatureGetLocation uses it to tell the style whether an anchor has a place.
bool isUndefinedPoint(const AcGePoint2d& point)
{
    return point.isEqualTo(AcGePoint2d(kUndefined, kUndefined), AcGeContext::gTol);
}

// Makes the three callbacks the only content of the style's feature data. removeAll comes first so
// that captions and anchors of an earlier connection do not pile up. The callers register their
// captions after this call, because anything registered before it would be wiped.
void connect(VdDbLabelStyle* style, VdStFeatureData::FeatureGetValueFunc valueFunc,
             VdStFeatureData::FeatureGetLocationFunc locationFunc, VdStFeatureData::FeatureGetDirectionFunc directionFunc)
{
    VdStFeatureData& data = style->layout().featureData();
    data.removeAll();
    data.setFeatureGetLocationFunc(locationFunc);
    data.setFeatureGetValueFunc(valueFunc);
    data.setFeatureGetDirectionFunc(directionFunc);
}

// A value that is -1e20 is no value.
int defined(double number, COleVariant& value)
{
    // The comparison is exact, with no tolerance: 0 and negative numbers are ordinary values here.
    // Returning 0 leaves value as the caller passed it.
    if (number == kUndefined)
        return 0;
    value = COleVariant(number);
    return 1;
}

// The elevation and grade of a profile at a station from the provider.
bool profileAt(AcDbObject* profile, double station, double& elevation, double& grade)
{
    // The profile lookup is reached through a function pointer held by the application object. A
    // missing profile, application object or pointer each ends in false, which the callers turn
    // into "no value" for the caption.
    const VdAgObjectsApp* app = vdagModuleApp();
    if (profile == nullptr || app == nullptr || app->profileDataAtStationFunc == nullptr)
        return false;
    // Both outputs are preset, so one that the provider leaves unwritten still reads as undefined
    // even when the provider reports success.
    elevation = kUndefined;
    grade = kUndefined;
    // The cast adjusts nothing and checks nothing, so the caller must pass an object that really
    // is a profile.
    return app->profileDataAtStationFunc(reinterpret_cast<VdDbProfile*>(profile), station, &elevation, &grade) != 0;
}

// The alignment's direction at a length, taken on the station alignment when it lends the
// stationing.
AcGeVector2d directionAt(const VdDbAlignment* alignment, double length)
{
    // The length is measured along this alignment, so it has to be converted to a length on the
    // station alignment before that plan can be asked for a direction.
    if (alignment->useStationAlignment() != 0)
        return alignment->stationAlignmentPlan().direction(alignment->convertLength(length, 1));
    return alignment->plan().direction(length);
}

// The PI values of the record that both value callbacks answer.
bool piValue(const CString& name, COleVariant& value, const VdStValue* format, int& result)
{
    // The record is read by reference at the moment of the call, so the answer belongs to the
    // label being drawn now. Integers are cast to LONG because COleVariant has no constructor for
    // int, and a bare int would be ambiguous between its numeric ones.
    const VdRsAlignmentGenerator::LayoutData& d = VdRsAlignmentGenerator::layout_data;
    // result is what the callback returns when the name is recognised. The bool only says whether
    // the name was one of the PI captions; on false the caller goes on with its own list.
    result = 1;
    if (name == L"ВУ - Номер")
        value = COleVariant(static_cast<LONG>(d.numberPI));
    else if (name == L"ВУ - Пикет")
        value = COleVariant(vdagLabelStation(d.stationPI, d.alignment, format));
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
    else
        return false;
    return true;
}
} // namespace vdRsAlignmentGeneratorFeatures

// Picks the caption set by the generator's type, so the same style can serve different generators
// as long as it is connected anew for each. The station kinds and the geometry points share one
// set, and both profile geometry points and curve extremes take the vertical geometry set. A type
// outside the list leaves the style's feature data untouched.
void VdRsAlignmentGenerator::connectToLabelStyle(VdDbLabelStyle* style) const
{
    assertReadEnabled();
    switch (generatorType())
    {
    case kStartEnd:
    case kMajorStations:
    case kMinorStations:
    case kGeometryPoints: connectToLabelStyleStation(style); break;
    case kIntersectionPoints: connectToLabelStylePI(style); break;
    case kStationEquations: connectToLabelStyleEquation(style); break;
    case kProfileGeometryPoints:
    case kProfileCurveExtremes: connectToLabelStyleProfileVGP(style); break;
    case kProfileGradeIndicators: connectToLabelStyleProfilePVI(style); break;
    default: break;
    }
}

// The register call must follow connect, which empties the feature data. The same order holds in
// the other connect methods below.
void VdRsAlignmentGenerator::connectToLabelStyleStation(VdDbLabelStyle* style)
{
    using namespace vdRsAlignmentGeneratorFeatures;
    connect(style, &layout_FeatureGetValue, &layout_FeatureGetLocation, &layout_FeatureGetDirection);
    vdagLabelRegister(style->layout().featureData(), g_arrAgGeneratorStationCaptions, g_arrAgGeneratorStationAnchors);
}

// Horizontal geometry points offer exactly the station captions. What differs for them is the
// direction, which layout_FeatureGetDirection takes from the stored angle.
void VdRsAlignmentGenerator::connectToLabelStyleHGP(VdDbLabelStyle* style)
{
    connectToLabelStyleStation(style);
}

// Intersection points need their own value callback because some captions mean something else
// there: "Значение пикета" is answered from the projected PI point and not from the record's
// station.
void VdRsAlignmentGenerator::connectToLabelStylePI(VdDbLabelStyle* style)
{
    using namespace vdRsAlignmentGeneratorFeatures;
    connect(style, &layout_FeatureGetValuePI, &layout_FeatureGetLocation, &layout_FeatureGetDirection);
    vdagLabelRegister(style->layout().featureData(), g_arrAgGeneratorPICaptions, g_arrAgGeneratorPIAnchors);
}

// Equations share the general value callback. Their captions are answered from the equation fields
// of the record, so only the registered names and anchors differ from the station set.
void VdRsAlignmentGenerator::connectToLabelStyleEquation(VdDbLabelStyle* style)
{
    using namespace vdRsAlignmentGeneratorFeatures;
    connect(style, &layout_FeatureGetValue, &layout_FeatureGetLocation, &layout_FeatureGetDirection);
    vdagLabelRegister(style->layout().featureData(), g_arrAgGeneratorEquationCaptions,
                      g_arrAgGeneratorEquationAnchors);
}

void VdRsAlignmentGenerator::connectToLabelStyleProfileVGP(VdDbLabelStyle* style)
{
    using namespace vdRsAlignmentGeneratorFeatures;
    connect(style, &layout_FeatureGetValue, &layout_FeatureGetLocation, &layout_FeatureGetDirection);
    vdagLabelRegister(style->layout().featureData(), g_arrAgGeneratorProfileVGPCaptions,
                      g_arrAgGeneratorProfileVGPAnchors);
}

void VdRsAlignmentGenerator::connectToLabelStyleProfilePVI(VdDbLabelStyle* style)
{
    using namespace vdRsAlignmentGeneratorFeatures;
    connect(style, &layout_FeatureGetValue, &layout_FeatureGetLocation, &layout_FeatureGetDirection);
    vdagLabelRegister(style->layout().featureData(), g_arrAgGeneratorProfilePVICaptions,
                      g_arrAgGeneratorProfilePVIAnchors);
}

// Removes the callbacks together with the captions, so a style drawn later no longer asks the
// record. It is static, so a scope object can call it without keeping the generator.
void VdRsAlignmentGenerator::disconnectFromLabelStyle(VdDbLabelStyle* style)
{
    style->layout().featureData().removeAll();
}

// Turns an anchor number into a point in one of two ways. Most anchors choose a length along the
// alignment that is then placed on its axis; anchors 20 and 41 take the PI point directly, since a
// PI generally lies off the axis.
int VdRsAlignmentGenerator::layout_FeatureGetLocation(unsigned long anchor, AcGePoint2d& point,
                                                      const VdRsLabelEntity* /*component*/)
{
    using namespace vdRsAlignmentGeneratorFeatures;
    const LayoutData& d = layout_data;
    if (d.alignment == nullptr)
        return 0;
    // Stays undefined for the anchors that supply a point themselves, so the conversion below is
    // skipped and does not overwrite that point.
    double length = kUndefined;
    switch (anchor)
    {
    case 10: length = d.station; break;
    case 21: length = d.stationPI; break;
    case 30: length = d.equationStartLength; break;
    // The middle of the equation's stretch: with a start length of 100 and an end length of 180
    // the anchor falls at 100 + 80 / 2 = 140.
    case 31: length = d.equationStartLength + std::abs(d.equationEndLength - d.equationStartLength) / 2.0; break;
    case 32: length = d.equationEndLength; break;
    case 20:
    case 41: point = d.pointPI; break;
    default: break;
    }
    // The second argument is an offset of zero, which puts the point on the alignment itself. A
    // field that still holds the marker is not sent to pointLocation at all.
    if (length != kUndefined)
        point = d.alignment->pointLocation(length, 0.0);
    // Tests the point and not the length, so an undefined PI point is reported as missing too. For
    // an anchor outside the list, point is still what the caller passed in, and the answer depends
    // on that.
    return isUndefinedPoint(point) ? 0 : 1;
}

// Gives the direction that the label is turned to. Without an alignment or generator in the record
// it still returns 1 and leaves direction as the caller set it.
int VdRsAlignmentGenerator::layout_FeatureGetDirection(AcGeVector2d& direction)
{
    const LayoutData& d = layout_data;
    if (d.alignment == nullptr || d.generator == nullptr)
        return 1;
    const GeneratorType type = d.generator->generatorType();
    if (type == kGeometryPoints || type == kIntersectionPoints)
    {
        // These two kinds store an angle in radians before each label, because the tangent at a
        // joint or PI is not a single plain lookup on the plan. An angle of 0 gives the vector (1,
        // 0).
        direction = AcGeVector2d(std::cos(d.angle), std::sin(d.angle));
        return 1;
    }
    // An equation label has no station of its own in the record and so uses the start of its
    // stretch. The direction comes from the alignment's own plan even when the stationing is
    // borrowed, unlike the azimuth captions, which go through directionAt.
    direction = d.alignment->plan().direction(type == kStationEquations ? d.equationStartLength : d.station);
    return 1;
}

// Matches the caption text and answers from the record. Captions that can lack a value return
// through defined or one of the lambdas, so the style gets 0 for them; the others fill value and
// fall through to the final return. The literals must match the registered captions letter for
// letter, including their spelling.
int VdRsAlignmentGenerator::layout_FeatureGetValue(const CString& name, COleVariant& value, const VdStValue* format)
{
    using namespace vdRsAlignmentGeneratorFeatures;
    const LayoutData& d = layout_data;
    // generateLabels clears the alignment when it ends, so this is also what silences a style that
    // is asked outside a drawing pass.
    if (d.alignment == nullptr)
        return 0;
    int result = 1;
    if (piValue(name, value, format, result))
        return result;

    // One lookup yields both numbers; the flag selects the grade or the elevation. A provider
    // failure and an undefined number both come out as 0.
    auto profileValue = [&](AcDbObject* profile, bool grade) {
        double elevation = kUndefined;
        double slope = kUndefined;
        if (!profileAt(profile, d.station, elevation, slope))
            return 0;
        return defined(grade ? slope : elevation, value);
    };
    // The result is from minus to, so swapping the arguments swaps the sign. Both profiles must
    // have an elevation at the station, otherwise there is no difference to show.
    auto difference = [&](AcDbObject* from, AcDbObject* to) {
        double e1 = kUndefined;
        double e2 = kUndefined;
        double grade = kUndefined;
        if (!profileAt(from, d.station, e1, grade) || !profileAt(to, d.station, e2, grade) || e1 == kUndefined ||
            e2 == kUndefined)
            return 0;
        AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
        // Each elevation is rounded before the subtraction, so the difference agrees with the two
        // elevations as printed. If rounding is to two decimals, 10.126 and 9.994 give 10.13 -
        // 9.99 = 0.14, whereas the raw difference of 0.132 would show 0.13.
        value = COleVariant(vdstRoundProfileElevation(e1, db) - vdstRoundProfileElevation(e2, db));
        return 1;
    };
    auto profileText = [&](AcDbObject* profile, bool description) {
        // The cast checks the class at run time and also gives null for a null profile, so one
        // test covers both cases.
        auto* entity = VdDbStyleEntity::cast(profile);
        if (entity == nullptr)
            return 0;
        value = COleVariant(description ? entity->description() : entity->name());
        return 1;
    };

    if (name == L"Значение пикета")
        value = COleVariant(vdagLabelStation(d.station, d.alignment, format));
    else if (name == L"Координата - Восток")
        value = COleVariant(d.alignment->pointLocation(d.station, 0.0).x);
    else if (name == L"Координата - Север")
        value = COleVariant(d.alignment->pointLocation(d.station, 0.0).y);
    else if (name == L"Направление")
        value = COleVariant(vdagLabelAzimuth(directionAt(d.alignment, d.station)));
    else if (name == L"Перпендикуляр")
    {
        // The tangent is turned a quarter turn counter-clockwise: (1, 0) becomes (0, 1), which
        // points to the left of the alignment's direction.
        const AcGeVector2d along = directionAt(d.alignment, d.station);
        value = COleVariant(vdagLabelAzimuth(AcGeVector2d(-along.y, along.x)));
    }
    else if (name == L"Номер километра")
        value = COleVariant(static_cast<LONG>(d.kilometreNumber));
    else if (name == L"Название Профиля 1")
        return profileText(d.profile1, false);
    else if (name == L"Название Профиля 2")
        return profileText(d.profile2, false);
    else if (name == L"Отметка Профиля 1")
        return profileValue(d.profile1, false);
    else if (name == L"Отметка Профиля 2")
        return profileValue(d.profile2, false);
    else if (name == L"Уклон Профиля 1")
        return profileValue(d.profile1, true);
    else if (name == L"Уклон Профиля 2")
        return profileValue(d.profile2, true);
    else if (name == L"Разность отметок Профиль 1 - Профиль 2")
        return difference(d.profile1, d.profile2);
    else if (name == L"Разность отметок Профиль 2 - Профиль 1")
        return difference(d.profile2, d.profile1);
    else if (name == L"Номер пикета начала")
        value = COleVariant(static_cast<LONG>(d.equationStartNumber));
    else if (name == L"Номер пикета конца")
        value = COleVariant(static_cast<LONG>(d.equationEndNumber));
    else if (name == L"Растояние до точки начала")
        value = COleVariant(d.equationStartLength);
    else if (name == L"Растояние до точки конца" || name == L"Растояние точки конца")
        value = COleVariant(d.equationEndLength);
    else if (name == L"Длина пикета")
        value = COleVariant(std::abs(d.equationEndLength - d.equationStartLength));
    else if (name == L"Название профиля")
        return profileText(d.profile1, false);
    else if (name == L"Описание профиля")
        return profileText(d.profile1, true);
    else if (name == L"Отметка точки перелома")
        return defined(d.pviElevation, value);
    else if (name == L"Входной уклон")
        return defined(d.pviGradeIn, value);
    else if (name == L"Выходной уклон")
        return defined(d.pviGradeOut, value);
    else if (name == L"Разность уклонов")
        return defined(d.pviGradeChange, value);
    else if (name == L"Длина входного уклона")
        return defined(d.pviGradeInLength, value);
    else if (name == L"Длина выходного уклона")
        return defined(d.pviGradeOutLength, value);
    else if (name == L"Расстояние до предыдущего пикета")
        return defined(d.pviPreviousStationDistance, value);
    else if (name == L"Расстояние до следующего пикета")
        return defined(d.pviNextStationDistance, value);
    else if (name == L"Отметка на кривой")
        return defined(d.pviCurveElevation, value);
    else if (name == L"Радиус кривой")
        return defined(d.pviCurveRadius, value);
    else if (name == L"Длина кривой")
        return defined(d.pviCurveLength, value);
    else if (name == L"Угол кривой")
        return defined(d.pviCurveAngle, value);
    else if (name == L"Кривизна")
        return defined(d.pviCurveDegree, value);
    else if (name == L"Тангенс")
        return defined(d.pviCurveTangent, value);
    else if (name == L"Длина хорды")
        return defined(d.pviCurveChord, value);
    else if (name == L"Домер")
        return defined(d.pviCurveMiddleOrdinate, value);
    else if (name == L"Биссектриса")
        return defined(d.pviCurveBisectrix, value);
    // Reached by the captions that always have a value. A name that matches nothing also ends
    // here, with value unchanged.
    return 1;
}

// Answers the captions of a PI label. The plain ones come straight from the record, while captions
// with an element prefix are passed on to the spiral or curve helper with the prefix cut off.
int VdRsAlignmentGenerator::layout_FeatureGetValuePI(const CString& name, COleVariant& value, const VdStValue* format)
{
    using namespace vdRsAlignmentGeneratorFeatures;
    const LayoutData& d = layout_data;
    if (d.alignment == nullptr)
        return 0;
    int result = 1;
    if (piValue(name, value, format, result))
        return result;
    // stationOffset projects the PI onto the alignment: x of its result is the station and y the
    // offset. The station caption here therefore can differ from "ВУ - Пикет", which prints the
    // record's stationPI. The outgoing tangent is given only when the incoming one is defined as
    // well.
    if (name == L"Название трассы")
        value = COleVariant(d.alignment->name());
    else if (name == L"Описание трассы")
        value = COleVariant(d.alignment->description());
    else if (name == L"Значение пикета")
        value = COleVariant(vdagLabelStation(d.alignment->stationOffset(d.pointPI).x, d.alignment, format));
    else if (name == L"Значение смещения")
        value = COleVariant(d.alignment->stationOffset(d.pointPI).y);
    else if (name == L"ВУ - Радиус")
        return defined(d.radiusPI, value);
    else if (name == L"ВУ - Длина")
        return defined(d.lengthPI, value);
    else if (name == L"ВУ - Кривизна")
        return defined(d.degreePI, value);
    else if (name == L"ВУ - Тангенс" || name == L"ВУ - Входной тангенс")
        return defined(d.tangentInPI, value);
    else if (name == L"ВУ - Выходной тангенс")
        return d.tangentInPI == kUndefined ? 0 : defined(d.tangentOutPI, value);
    else if (name == L"ВУ - Длина хорды")
        return defined(d.chordPI, value);
    else if (name == L"ВУ - Домер")
        return defined(d.middleOrdinatePI, value);
    else if (name == L"ВУ - Биссектриса")
        return defined(d.bisectrixPI, value);
    else if (name == L"ВУ - Величина сдвижки")
        return defined(d.shiftPI, value);
    else if (name == L"ВУ - Описание")
        value = COleVariant(d.descriptionPI);
    else if (name == L"ВУ - Радиусы многорадиусной кривой - Гор.")
        value = COleVariant(vdagLabelRadii(d.radiiPI, format, false));
    else if (name == L"ВУ - Радиусы многорадиусной кривой - Верт.")
        value = COleVariant(vdagLabelRadii(d.radiiPI, format, true));
    else
    {
        // The captions of the group's elements.
        if (d.spiral1PI == nullptr && d.curvePI == nullptr && d.spiral2PI == nullptr)
            return 0;
        // The prefixes tell which element of the group is meant, and the trailing " - " belongs to
        // them. For a name made of "Кривая - " and some text, the curve helper receives only that
        // text.
        const CString spiral1 = L"Клотоида 1 - ";
        const CString spiral2 = L"Клотоида 2 - ";
        const CString curve = L"Кривая - ";
        if (name.Left(spiral1.GetLength()) == spiral1)
        {
            // The group test above passes when just one element exists, so each branch must still
            // check its own pointer before dereferencing it. A curve without spirals answers its
            // curve captions and returns 0 for both spirals.
            if (d.spiral1PI == nullptr)
                return 0;
            vdagLabelSpiralValue(name.Mid(spiral1.GetLength()), *d.spiral1PI, d.alignment, format, value);
        }
        else if (name.Left(spiral2.GetLength()) == spiral2)
        {
            if (d.spiral2PI == nullptr)
                return 0;
            vdagLabelSpiralValue(name.Mid(spiral2.GetLength()), *d.spiral2PI, d.alignment, format, value);
        }
        else if (name.Left(curve.GetLength()) == curve)
        {
            if (d.curvePI == nullptr)
                return 0;
            vdagLabelCurveValue(name.Mid(curve.GetLength()), *d.curvePI, d.alignment, format, value);
        }
    }
    // The element helpers report nothing back, so a caption handed to them counts as answered once
    // its element exists.
    return 1;
}
