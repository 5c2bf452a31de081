// Profile view labels: the record (type, points, profiles), the set (copies, ownership,
// filing of every version and refused reads), the values, anchors and direction they hand
// their label styles, and their drawing (markers, visibility, clipping, a style that is gone).

#include "ProfileEntityTestSupport.h"

#include "RefusedReads.h"

#include "VdDbLabelStyle.h"
#include "VdDbProfile.h"
#include "VdRsLabelEntityLine.h"
#include "VdRsLabelEntityText.h"
#include "VdRsProfileViewLabel.h"
#include "VdRsProfileViewLabelSet.h"
#include "VdStFeatureData.h"
#include "VdStValue.h"
#include "vdpfFunctions.h"

#include "mfc/COleVariant.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace vdRsProfileViewLabelTest
{
namespace
{
using Label = VdRsProfileViewLabel;
using LabelSet = VdRsProfileViewLabelSet;

// Reaches the callbacks the set installs in its label styles.
struct LabelSetAccess : LabelSet
{
    using LabelSet::layout_FeatureGetDirection;
    using LabelSet::layout_FeatureGetLocation;
    using LabelSet::layout_FeatureGetValue;
};

// Shared ground for the label tests. The helpers add objects to the test database and return ids
// of objects already closed, so a test can open them again in whatever mode it needs. What the
// callbacks work on is the static LabelSet::layout_data, which outlives a test and is therefore
// cleared after each one.
class ProfileViewLabelTest : public ProfileEntityTest
{
protected:
    void TearDown() override
    {
        // The tests point layout_data at a label on their own stack and at a view held by a local
        // smart pointer. Both are gone by the time TearDown runs, so without this reset the next
        // test would start with dangling pointers in static data.
        LabelSet::layout_data = LabelSet::LayoutData();
        ProfileEntityTest::TearDown();
    }

    // A label style in the drawing: a tick of length 1 and a text at the anchor.
    AcDbObjectId addStyle(unsigned long anchor, const CString& contents, bool visible = true) const
    {
        // Once addAcDbObject succeeds the database owns the style, which stays open until close().
        // From then on it is reached by its id alone; the components appended to the layout are
        // not deleted here either.
        auto* style = new VdDbLabelStyle;
        auto* tick = new VdRsLabelEntityLine(nullptr);
        tick->setName(L"tick");
        // Tick and text name the same anchor entity and the same anchor number, so both sit at the
        // point the set's location callback gives for that number. This is what lets a drawing
        // test read a label's anchor from the start of its tick.
        tick->startPointAnchorEntity().setValue(CString(L"<ОБЪЕКТ>"));
        tick->startPointAnchorPoint().setValue(anchor);
        // With the end anchor off, the end of the tick follows from length 1 and angle 0. The tick
        // is then a plain two-point polyline, the shape ticksOf looks for.
        tick->useEndPointAnchor().setValue(0);
        tick->length().setValue(1.0);
        tick->angle().setValue(0.0);
        style->layout().append(tick);
        auto* text = new VdRsLabelEntityText(nullptr);
        text->setName(L"text");
        text->anchorEntity().setValue(CString(L"<ОБЪЕКТ>"));
        text->anchorPoint().setValue(anchor);
        text->height().setValue(1.0);
        text->contents().setValue(contents);
        style->layout().append(text);
        style->visibility().setValue(visible ? 1 : 0);
        AcDbObjectId id;
        EXPECT_EQ(db->addAcDbObject(id, style), Acad::eOk);
        style->close();
        return id;
    }

    // A simple profile in the drawing through the points.
    AcDbObjectId addProfile(const CString& name, std::initializer_list<AcGePoint2d> points) const
    {
        auto* profile = new VdDbProfile;
        profile->setName(name);
        for (const AcGePoint2d& p : points)
            EXPECT_NE(profile->pviAppend(p.x, p.y), nullptr);
        // Runs after the last point is in: the elevations the tests ask for come from the
        // calculated profile, so points appended later would need another calculate().
        EXPECT_EQ(profile->calculate(), 1);
        AcDbObjectId id;
        EXPECT_EQ(db->addAcDbObject(id, profile), Acad::eOk);
        profile->close();
        return id;
    }
};

// Returns a label on the heap that the caller must hand on. The tests pass it straight to
// LabelSet::append, which takes it over, so nothing here deletes it.
Label* stationElevation(const AcGePoint2d& position, const AcDbObjectId& style)
{
    auto* label = new Label;
    label->setType(VdPf::kStyleViewLabelStationElevation);
    label->setPositionSE(position);
    label->setStyleId(style);
    return label;
}

// The insertion point is left at its default, since a label of this type is placed by its start
// and end. Ownership passes on as with stationElevation.
Label* depth(const AcGePoint2d& start, const AcGePoint2d& end, const AcDbObjectId& style)
{
    auto* label = new Label;
    label->setType(VdPf::kStyleViewLabelDepth);
    label->setStartSE(start);
    label->setEndSE(end);
    label->setStyleId(style);
    return label;
}

// The value of the current label, as a double (NAN when none) or a text.
struct Value
{
    // These defaults stand for "no value". NAN compares near to nothing, so a number that was not
    // delivered fails EXPECT_NEAR instead of passing as zero. An empty text can also be a real
    // value, which is why result is kept beside it.
    int result = 0;
    double number = NAN;
    std::wstring text;
};

// Asks the callback directly, without a style or a drawing. The answer is for whatever view and
// label layout_data holds at that moment, so a test must set both first.
Value valueOf(const wchar_t* name)
{
    COleVariant variant;
    Value value;
    value.result = LabelSetAccess::layout_FeatureGetValue(name, variant, nullptr);
    // A null BSTR is a valid way to write an empty string, but building a std::wstring from a null
    // pointer is undefined, hence the test for null. A variant of another type leaves number and
    // text at their defaults.
    if (variant.vt == VT_R8)
        value.number = variant.dblVal;
    else if (variant.vt == VT_BSTR)
        value.text = variant.bstrVal != nullptr ? variant.bstrVal : L"";
    return value;
}

// The ticks drawn: start point and marker of every two-point polyline.
std::vector<std::pair<AcGePoint2d, Adesk::GsMarker>> ticksOf(const vdhost::GiDisplayList& list)
{
    // A visible style from addStyle gives one such polyline per label, so the size of the result
    // is the number of labels drawn and its order is the drawing order. Texts and other primitives
    // are passed over.
    std::vector<std::pair<AcGePoint2d, Adesk::GsMarker>> result;
    for (const vdhost::GiPrimitive& p : list)
        if (p.kind == vdhost::GiPrimitive::kPolyline && p.points.size() == 2)
            result.emplace_back(AcGePoint2d(p.points[0].x, p.points[0].y), p.traits.marker);
    return result;
}

// Turns the whole filed state of a set into bytes, so one comparison covers every filed field of
// every label. The tests take it before and after a read to show that a refused one changed
// nothing.
std::vector<std::uint8_t> recordBytes(const LabelSet& set)
{
    vdhost::DwgMemoryFiler filer;
    EXPECT_EQ(set.dwgOutFields(&filer), Acad::eOk);
    return filer.bytes();
}

// Returns the status instead of checking it, because many callers expect a refusal. Each call uses
// a new filer, so a read never starts where an earlier one stopped.
Acad::ErrorStatus readRecord(LabelSet& set, const std::vector<std::uint8_t>& bytes)
{
    vdhost::DwgMemoryFiler filer;
    filer.setBytes(bytes);
    return set.dwgInFields(&filer);
}
} // namespace

TEST_F(ProfileViewLabelTest, TheRecordsTypePointsAndCopies)
{
    Label label;
    EXPECT_EQ(label.type(), VdPf::kStyleViewLabelStationElevation);
    EXPECT_TRUE(label.positionSE().isEqualTo(AcGePoint2d(0.0, 0.0)));
    EXPECT_TRUE(label.profile1().isNull());
    // Values that are not a type of this label are ignored, not stored. 255 is the largest value
    // that fits the single byte in which the type is filed.
    for (const int type : {73, 0, 70, 255})
    {
        label.setType(static_cast<VdPf::StyleType>(type));
        EXPECT_EQ(label.type(), VdPf::kStyleViewLabelStationElevation) << type;
    }
    label.setType(VdPf::kStyleViewLabelDepth);
    EXPECT_EQ(label.type(), VdPf::kStyleViewLabelDepth);
    label.setStartSE(AcGePoint2d(100.0, 50.0));
    label.setEndSE(AcGePoint2d(150.0, 49.0));
    EXPECT_TRUE(label.middleSE().isEqualTo(AcGePoint2d(125.0, 49.5)));
    // Exchanges the two ends in place. Everything below works on the swapped label: its start is
    // now (150, 49) and its end (100, 50), and the copies must show the same.
    label.swap();
    EXPECT_TRUE(label.startSE().isEqualTo(AcGePoint2d(150.0, 49.0)));
    EXPECT_TRUE(label.endSE().isEqualTo(AcGePoint2d(100.0, 50.0)));

    label.setPositionSE(AcGePoint2d(7.0, 8.0));
    label.setIsFlip(1);
    const Label copy(label);
    EXPECT_EQ(copy.type(), VdPf::kStyleViewLabelDepth);
    EXPECT_TRUE(copy.positionSE().isEqualTo(AcGePoint2d(7.0, 8.0)));
    EXPECT_TRUE(copy.startSE().isEqualTo(AcGePoint2d(150.0, 49.0)));
    EXPECT_EQ(copy.isFlip(), 1);
    Label assigned;
    assigned = label;
    EXPECT_TRUE(assigned.endSE().isEqualTo(AcGePoint2d(100.0, 50.0)));
}

// A profile that no longer opens reads back as the null id.
TEST_F(ProfileViewLabelTest, AnErasedProfileReadsAsNone)
{
    const AcDbObjectId profile = addProfile(L"Черный", {{0.0, 100.0}, {1000.0, 110.0}});
    Label label;
    label.setProfile1(profile);
    label.setProfile2(profile);
    EXPECT_EQ(label.profile1(), profile);
    {
        // The inner scope closes the profile before the label is asked again. While it was open
        // for write it could not be opened a second time, and a null id would then not prove that
        // erasing was the cause.
        AcDbObjectPointer<VdDbProfile> open(profile, AcDb::kForWrite);
        ASSERT_EQ(open->erase(), Acad::eOk);
    }
    EXPECT_TRUE(label.profile1().isNull());
    EXPECT_TRUE(label.profile2().isNull());
}

TEST_F(ProfileViewLabelTest, TheSetOwnsCopiesAndFilesItsLabels)
{
    const AcDbObjectId viewId = addView(0.5, 5.0);
    AcDbObjectPointer<VdDbProfileView> view(viewId, AcDb::kForWrite);
    LabelSet set(view.object());
    set.append(stationElevation(AcGePoint2d(10.0, 20.0), AcDbObjectId::kNull));
    set.append(depth(AcGePoint2d(100.0, 50.0), AcGePoint2d(150.0, 49.0), AcDbObjectId::kNull));
    // The view's id serves here merely as an id that is not null, so that the record carries a
    // real pointer. It is compared through the bytes and never read back as a profile.
    set.at(1)->setProfile1(viewId);
    EXPECT_EQ(set.ownerView(), view.object());
    EXPECT_EQ(set.at(0)->ownerDbObject(), view.object());

    // A copied set has labels of its own and no owner, yet files the same bytes as its source. The
    // owner is therefore not part of the record, and whoever copies a set must assign it again.
    const LabelSet copy(set);
    EXPECT_EQ(copy.ownerDbObject(), nullptr);
    ASSERT_EQ(copy.count(), 2);
    EXPECT_NE(copy.at(0), set.at(0));
    EXPECT_EQ(recordBytes(copy), recordBytes(set));

    LabelSet read(nullptr);
    // The set is not empty before the read. The count of 2 afterwards, not 3, shows that a
    // successful read replaces the old labels and does not add to them.
    read.append(new Label);
    ASSERT_EQ(readRecord(read, recordBytes(set)), Acad::eOk);
    EXPECT_EQ(recordBytes(read), recordBytes(set));
    ASSERT_EQ(read.count(), 2);
    EXPECT_TRUE(read.at(1)->endSE().isEqualTo(AcGePoint2d(150.0, 49.0)));

    // A set read without an owner leaves its labels without one too. Setting it on the set must
    // reach the labels already inside, not just those appended later.
    read.setOwnerDbObject(view.object());
    EXPECT_EQ(read.at(1)->ownerDbObject(), view.object());
    read.removeAt(0);
    ASSERT_EQ(read.count(), 1);
    EXPECT_EQ(read.at(0)->type(), VdPf::kStyleViewLabelDepth);
    read.removeAll();
    EXPECT_EQ(read.count(), 0);
}

TEST_F(ProfileViewLabelTest, OlderAndNewerVersions)
{
    LabelSet set(nullptr);
    set.append(stationElevation(AcGePoint2d(10.0, 20.0), AcDbObjectId::kNull));
    const std::vector<std::uint8_t> before = recordBytes(set);
    // A set of version 0 keeps its labels; a newer one is refused and changes nothing.
    {
        // The 5 after the version would be a label count in a version 1 record. No label data
        // follows it, so a reader that took it for a count would fail here instead of returning
        // eOk.
        vdhost::DwgMemoryFiler filer;
        filer.writeUInt32(0);
        filer.writeInt32(5);
        EXPECT_EQ(readRecord(set, filer.bytes()), Acad::eOk);
        EXPECT_EQ(recordBytes(set), before);
    }
    {
        vdhost::DwgMemoryFiler filer;
        // The count of 0 would empty the set if it were applied. Unchanged bytes thus show that
        // the version is checked before anything is touched.
        filer.writeUInt32(2);
        filer.writeInt32(0);
        EXPECT_EQ(readRecord(set, filer.bytes()), Acad::eMakeMeProxy);
        EXPECT_EQ(recordBytes(set), before);
    }
    // A label of version 0 keeps its own fields; a newer label refuses the whole set.
    const auto labelRecord = [](Adesk::UInt32 own)
    {
        vdhost::DwgMemoryFiler filer;
        filer.writeUInt32(1); // the set
        filer.writeInt32(1);
        const Label base;
        // The qualified call bypasses the override and writes the base part alone, so the version
        // and fields of the derived label can be written by hand after it.
        base.VdRsLabel::dwgOutFields(&filer);
        filer.writeUInt32(own);
        // Version 0 ends after its number. Version 2 gets the same fields as version 1, so when it
        // is refused the number is the sole reason, not a short or malformed record.
        if (own >= 1)
        {
            filer.writeUInt8(VdPf::kStyleViewLabelDepth);
            filer.writePoint2d(AcGePoint2d(1.0, 2.0));
            filer.writeHardPointerId(AcDbObjectId::kNull);
            filer.writeHardPointerId(AcDbObjectId::kNull);
            filer.writePoint2d(AcGePoint2d(3.0, 4.0));
            filer.writePoint2d(AcGePoint2d(5.0, 6.0));
        }
        return filer.bytes();
    };
    // The label read from version 0 is a new one with default type and point. The (10, 20) of the
    // label that was in the set before must not show through.
    ASSERT_EQ(readRecord(set, labelRecord(0)), Acad::eOk);
    ASSERT_EQ(set.count(), 1);
    EXPECT_EQ(set.at(0)->type(), VdPf::kStyleViewLabelStationElevation);
    EXPECT_TRUE(set.at(0)->positionSE().isEqualTo(AcGePoint2d(0.0, 0.0)));
    ASSERT_EQ(readRecord(set, labelRecord(1)), Acad::eOk);
    EXPECT_EQ(set.at(0)->type(), VdPf::kStyleViewLabelDepth);
    EXPECT_TRUE(set.at(0)->endSE().isEqualTo(AcGePoint2d(5.0, 6.0)));
    const std::vector<std::uint8_t> kept = recordBytes(set);
    EXPECT_EQ(readRecord(set, labelRecord(2)), Acad::eMakeMeProxy);
    EXPECT_EQ(recordBytes(set), kept);
}

TEST_F(ProfileViewLabelTest, CountsBeyondTheStreamAndRefusedReadsChangeNothing)
{
    LabelSet set(nullptr);
    set.append(depth(AcGePoint2d(1.0, 2.0), AcGePoint2d(3.0, 4.0), AcDbObjectId::kNull));
    const std::vector<std::uint8_t> before = recordBytes(set);
    // The stream holds eight bytes and no label at all. A negative count must not pass as an empty
    // set, and a huge one must not size an array before it is held against the data that is there.
    for (const Adesk::Int32 count : {-1, 1000000, 0x7fffffff})
    {
        vdhost::DwgMemoryFiler filer;
        filer.writeUInt32(1);
        filer.writeInt32(count);
        EXPECT_NE(readRecord(set, filer.bytes()), Acad::eOk) << count;
        EXPECT_EQ(recordBytes(set), before);
    }
    // The source differs from the target in both number and kind of labels, so a read that was
    // refused halfway but had already stored something would show in the target.
    LabelSet source(nullptr);
    source.append(stationElevation(AcGePoint2d(10.0, 20.0), AcDbObjectId::kNull));
    source.append(depth(AcGePoint2d(100.0, 50.0), AcGePoint2d(150.0, 49.0), AcDbObjectId::kNull));
    EXPECT_GT(checkRefusedRecordReads(source, set, "view label set"), 0);
}

// (100, 50) to (150, 49): 50 along, 1 down; swapped, the differences turn their signs and the
// grade of the segment read from its start stays -0.02.
TEST_F(ProfileViewLabelTest, TwoPointValuesAndTheirSwap)
{
    const AcDbObjectId viewId = addView(0.5, 5.0);
    AcDbObjectPointer<VdDbProfileView> view(viewId, AcDb::kForRead);
    Label label;
    label.setType(VdPf::kStyleViewLabelDepth);
    label.setStartSE(AcGePoint2d(100.0, 50.0));
    label.setEndSE(AcGePoint2d(150.0, 49.0));
    // The label belongs to no set; the callback finds it through this pointer. Because it is not
    // copied, the swap() and setEndSE() calls below take effect without setting layout_data again.
    LabelSet::layout_data.view = view.object();
    LabelSet::layout_data.label = &label;
    struct Case
    {
        const wchar_t* name;
        double value, swapped;
    };
    // The horizontal length is signed, end station less start station: 150 - 100 = 50, and -50
    // after the swap. The slope length is the root of 50 * 50 + 1 * 1 = 2501, about 50.01, in both
    // directions.
    const Case cases[] = {
        {L"Отметка Точки 1", 50.0, 49.0},
        {L"Отметка Точки 2", 49.0, 50.0},
        {L"Уклон между Точкой 1 и Точкой 2", -0.02, -0.02},
        {L"Длина горизонтальной проекции", 50.0, -50.0},
        {L"Длина уклона", std::sqrt(2501.0), std::sqrt(2501.0)},
        {L"Разность отметок Точка 1 - Точка 2", 1.0, -1.0},
        {L"Разность отметок Точка 2 - Точка 1", -1.0, 1.0},
    };
    // swap() runs at the end of both passes, so the label leaves the loop as it entered it, with
    // its start at (100, 50). The vertical segment further down relies on that.
    for (const bool swapped : {false, true})
    {
        for (const Case& c : cases)
        {
            const Value v = valueOf(c.name);
            EXPECT_EQ(v.result, 1) << c.name;
            EXPECT_NEAR(v.number, swapped ? c.swapped : c.value, 1e-12) << c.name << " swapped " << swapped;
        }
        EXPECT_FALSE(valueOf(L"Пикет Точки 1").text.empty());
        label.swap();
    }
    // Names of the other label type, or in another case, give nothing.
    EXPECT_EQ(valueOf(L"Отметка точки вставки").result, 0);
    EXPECT_EQ(valueOf(L"длина уклона").result, 0);
    // A vertical segment has no grade.
    label.setEndSE(AcGePoint2d(100.0, 20.0));
    // Start and end now both lie at station 100. The grade would be -30 / 0, so the callback
    // reports no value instead of an infinite number.
    EXPECT_EQ(valueOf(L"Уклон между Точкой 1 и Точкой 2").result, 0);
}

TEST_F(ProfileViewLabelTest, StationElevationValuesFromTwoProfiles)
{
    const AcDbObjectId viewId = addView(0.5, 5.0);
    // At station 250: 100 + 250 * 0.02 = 105 and 98 - 250 * 0.01 = 95.5.
    const AcDbObjectId first = addProfile(L"Проектный", {{0.0, 100.0}, {1000.0, 120.0}});
    const AcDbObjectId second = addProfile(L"Земля", {{0.0, 98.0}, {1000.0, 88.0}});
    // Ends at station 100, well before the label's station of 250, so it can be opened and has a
    // name but gives no elevation there.
    const AcDbObjectId shortOne = addProfile(L"Короткий", {{0.0, 98.0}, {100.0, 88.0}});
    AcDbObjectPointer<VdDbProfileView> view(viewId, AcDb::kForRead);
    Label label;
    label.setPositionSE(AcGePoint2d(250.0, 101.25));
    label.setProfile1(first);
    label.setProfile2(second);
    LabelSet::layout_data.view = view.object();
    LabelSet::layout_data.label = &label;
    // This is the elevation of the label's own point, 101.25, and lies apart from both 105 and
    // 95.5, so a mix-up with a profile elevation would be noticed.
    EXPECT_NEAR(valueOf(L"Отметка точки вставки").number, 101.25, 1e-12);
    EXPECT_FALSE(valueOf(L"Пикет точки вставки").text.empty());
    EXPECT_EQ(valueOf(L"Название Профиля 1").text, L"Проектный");
    EXPECT_EQ(valueOf(L"Название Профиля 2").text, L"Земля");
    EXPECT_NEAR(valueOf(L"Отметка Профиля 1").number, 105.0, 1e-9);
    EXPECT_NEAR(valueOf(L"Отметка Профиля 2").number, 95.5, 1e-9);
    EXPECT_NEAR(valueOf(L"Разность отметок Профиль 1 - Профиль 2").number, 9.5, 1e-9);
    EXPECT_NEAR(valueOf(L"Разность отметок Профиль 2 - Профиль 1").number, -9.5, 1e-9);
    // Without a geology provider the element name is an empty text, not a missing value.
    const Value element = valueOf(L"Номер ИГЭ");
    EXPECT_EQ(element.result, 1);
    EXPECT_TRUE(element.text.empty());
    EXPECT_EQ(valueOf(L"Длина уклона").result, 0);

    // Outside the second profile: no elevation and no differences for it.
    label.setProfile2(shortOne);
    // A difference needs both elevations. With 105 from the first profile and none from the second
    // there is no result, and the missing one is not counted as zero.
    EXPECT_EQ(valueOf(L"Отметка Профиля 2").result, 0);
    EXPECT_EQ(valueOf(L"Разность отметок Профиль 1 - Профиль 2").result, 0);
    // Profile 1 erased: no name, elevation or difference; the label's own values stay.
    {
        AcDbObjectPointer<VdDbProfile> open(first, AcDb::kForWrite);
        ASSERT_EQ(open->erase(), Acad::eOk);
    }
    // Brings back the profile that does reach station 250. The failures below can then come from
    // the erased first profile alone.
    label.setProfile2(second);
    EXPECT_EQ(valueOf(L"Название Профиля 1").result, 0);
    EXPECT_EQ(valueOf(L"Отметка Профиля 1").result, 0);
    EXPECT_EQ(valueOf(L"Разность отметок Профиль 2 - Профиль 1").result, 0);
    EXPECT_EQ(valueOf(L"Название Профиля 2").text, L"Земля");
    EXPECT_NEAR(valueOf(L"Отметка точки вставки").number, 101.25, 1e-12);
}

// The geological element comes from the installed provider, asked with the view's alignment's
// geology data (none here), the label's point and the view.
TEST_F(ProfileViewLabelTest, TheGeologicalElementComesFromTheProvider)
{
    const AcDbObjectId viewId = addView(0.5, 5.0);
    AcDbObjectPointer<VdDbProfileView> view(viewId, AcDb::kForRead);
    Label label;
    label.setPositionSE(AcGePoint2d(250.0, 101.25));
    LabelSet::layout_data.view = view.object();
    LabelSet::layout_data.label = &label;
    // A lambda without captures can reach these variables only if they are static. askedView and
    // nullData start with the opposite of what is expected, so a provider that was never called
    // cannot pass.
    static AcGePoint2d asked;
    static VdDbBaseView* askedView = nullptr;
    static bool nullData = false;
    vdpfSetProfileGetGeologyElementNameFunc(
        [](const AcDbObjectId& data, const AcGePoint2d& point, VdDbBaseView* in) -> CString
        {
            nullData = data.isNull();
            asked = point;
            askedView = in;
            return L"ИГЭ-3";
        });
    const Value element = valueOf(L"Номер ИГЭ");
    // The provider is global and TearDown does not reset it. It is removed before the checks
    // because the test of the station and elevation values counts on having none.
    vdpfSetProfileGetGeologyElementNameFunc(nullptr);
    EXPECT_EQ(element.result, 1);
    EXPECT_EQ(element.text, L"ИГЭ-3");
    EXPECT_TRUE(nullData);
    EXPECT_TRUE(asked.isEqualTo(AcGePoint2d(250.0, 101.25)));
    EXPECT_EQ(askedView, view.object());
}

// Anchors and the direction in drawing coordinates of a view at (10, 20), scales 0.5 and 5.
TEST_F(ProfileViewLabelTest, AnchorsAndDirectionInTheDrawing)
{
    const AcDbObjectId viewId = addView(0.5, 5.0, AcGePoint3d(10.0, 20.0, 0.0));
    AcDbObjectPointer<VdDbProfileView> view(viewId, AcDb::kForRead);
    Label label;
    label.setType(VdPf::kStyleViewLabelDepth);
    label.setPositionSE(AcGePoint2d(40.0, 2.0));
    label.setStartSE(AcGePoint2d(100.0, 50.0));
    label.setEndSE(AcGePoint2d(150.0, 49.0));
    LabelSet::layout_data.view = view.object();
    LabelSet::layout_data.label = &label;
    struct Case
    {
        unsigned long anchor;
        AcGePoint2d point;
    };
    // A point becomes x = 10 + station * 0.5 and y = 20 + elevation * 5. The start (100, 50) gives
    // (60, 270), the middle (125, 49.5) gives (72.5, 267.5). Number 91 is none of this label's
    // anchors, so its expected point is the one put in beforehand.
    const Case cases[] = {
        {90, {30.0, 30.0}}, {92, {60.0, 270.0}}, {93, {72.5, 267.5}}, {94, {85.0, 265.0}}, {91, {-1.0, -1.0}}};
    for (const Case& c : cases)
    {
        // The callback returns 1 for an unknown anchor too, so the return value does not tell
        // whether a point was found. The starting value (-1, -1) makes an untouched result
        // visible.
        AcGePoint2d point(-1.0, -1.0);
        EXPECT_EQ(LabelSetAccess::layout_FeatureGetLocation(c.anchor, point, nullptr), 1);
        EXPECT_TRUE(point.isEqualTo(c.point)) << c.anchor << ": " << point.x << ", " << point.y;
    }
    AcGeVector2d direction;
    EXPECT_EQ(LabelSetAccess::layout_FeatureGetDirection(direction), 1);
    // The direction is taken after scaling: 50 along becomes 25 and 1 down becomes 5. Taken from
    // stations and elevations it would be (50, -1), which is much flatter than the segment as
    // drawn.
    EXPECT_TRUE(direction.isEqualTo(AcGeVector2d(25.0, -5.0).normal()));
    label.setType(VdPf::kStyleViewLabelStationElevation);
    EXPECT_EQ(LabelSetAccess::layout_FeatureGetDirection(direction), 1);
    EXPECT_TRUE(direction.isEqualTo(AcGeVector2d::kXAxis));
}

TEST_F(ProfileViewLabelTest, ConnectingFillsTheFeatureDataOfEachType)
{
    VdDbLabelStyle style;
    LabelSet::connectToLabelStyleStationElevation(&style);
    // The reference is taken once and used through all three steps, so connecting and
    // disconnecting must change this same object and not put another in its place.
    const VdStFeatureData& data = style.layout().featureData();
    const std::vector<std::pair<std::wstring, VdSt::ValueType>> stationElevation = {
        {L"Пикет точки вставки", VdSt::kValueStation},
        {L"Отметка точки вставки", VdSt::kValueElevation},
        {L"Название Профиля 1", VdSt::kValueString},
        {L"Отметка Профиля 1", VdSt::kValueElevation},
        {L"Название Профиля 2", VdSt::kValueString},
        {L"Отметка Профиля 2", VdSt::kValueElevation},
        {L"Разность отметок Профиль 1 - Профиль 2", VdSt::kValueElevation},
        {L"Разность отметок Профиль 2 - Профиль 1", VdSt::kValueElevation},
        {L"Номер ИГЭ", VdSt::kValueString}};
    ASSERT_EQ(data.valueCount(), static_cast<int>(stationElevation.size()));
    // Goes by index, so the order in which the values are registered is checked as well as their
    // names and types.
    for (int i = 0; i < data.valueCount(); ++i)
    {
        EXPECT_EQ(std::wstring(data.valueAt(i)->name()), stationElevation[i].first);
        EXPECT_EQ(data.valueAt(i)->valueType(), stationElevation[i].second);
    }
    ASSERT_EQ(data.locationCount(), 1);
    EXPECT_EQ(data.locationCaption(0), CString(L"Точка вставки"));
    EXPECT_EQ(data.locationNumber(0), 90u);

    // Connects over the first type without disconnecting. Both types happen to have nine values,
    // so the count alone would not reveal a leftover list; the names, types and the three
    // locations do.
    LabelSet::connectToLabelStyleDepth(&style);
    ASSERT_EQ(data.valueCount(), 9);
    EXPECT_EQ(std::wstring(data.valueAt(4)->name()), L"Уклон между Точкой 1 и Точкой 2");
    EXPECT_EQ(data.valueAt(4)->valueType(), VdSt::kValueGrade);
    EXPECT_EQ(data.valueAt(6)->valueType(), VdSt::kValueDistance);
    ASSERT_EQ(data.locationCount(), 3);
    EXPECT_EQ(data.locationCaption(1), CString(L"Середина отрезка"));
    EXPECT_EQ(data.locationNumber(2), 94u);
    EXPECT_NE(data.featureGetLocationFunc(), nullptr);

    LabelSet::disconnectFromLabelStyle(&style);
    EXPECT_EQ(data.valueCount(), 0);
    EXPECT_EQ(data.locationCount(), 0);
    EXPECT_EQ(data.featureGetValueFunc(), nullptr);
}

// Labels are drawn under -(label index + 1), also when only some are drawn; invisible labels,
// labels whose style is gone or hidden, and clipped labels are left out.
TEST_F(ProfileViewLabelTest, DrawingMarkersVisibilityAndClipping)
{
    const AcDbObjectId point = addStyle(90, L"<[Отметка точки вставки]>");
    const AcDbObjectId segment = addStyle(92, L"<[Длина горизонтальной проекции]>");
    const AcDbObjectId hidden = addStyle(90, L"скрыт", false);
    const AcDbObjectId viewId = addView(0.5, 5.0);
    AcDbObjectPointer<VdDbProfileView> view(viewId, AcDb::kForWrite);
    view->setDatabaseDefaults(db); // the labels draw on the view's layer
    LabelSet& set = view->labelSet();
    // The position in the set matters, since the expected markers are derived from it. Adding a
    // label in the middle shifts the numbers in all the checks below.
    set.append(stationElevation(AcGePoint2d(100.0, 10.0), point));                         // 0
    set.append(depth(AcGePoint2d(200.0, 20.0), AcGePoint2d(300.0, 30.0), segment));       // 1
    set.append(stationElevation(AcGePoint2d(400.0, 40.0), point));                         // 2
    set.append(stationElevation(AcGePoint2d(500.0, 10.0), AcDbObjectId::kNull));           // 3: no style
    set.append(stationElevation(AcGePoint2d(600.0, 10.0), hidden));                        // 4: style hidden
    set.append(depth(AcGePoint2d(700.0, 20.0), AcGePoint2d(2700.0, 30.0), segment));      // 5: end outside
    set.append(stationElevation(AcGePoint2d(3000.0, 10.0), point));                        // 6: outside
    set.append(stationElevation(AcGePoint2d(800.0, 10.0), point));                         // 7: invisible
    set.at(7)->setVisibility(0);
    // Clipping has to be on for the first pass, otherwise labels 5 and 6 would be drawn as well
    // and the count of three would be wrong.
    ASSERT_EQ(view->clipLabels(), 1);

    const auto drawn = [&](const AcArray<int>* indices)
    {
        // A new list for every call keeps the passes apart. The set is the view's own, held by
        // reference, so a later change of the view's clipping is seen by the next call.
        vdhost::GiDisplayList list;
        vdhost::GiDisplayContext context(list);
        context.setDatabase(db);
        set.generateLabels(&context.worldDraw(), indices);
        return ticksOf(list);
    };
    const auto all = drawn(nullptr);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].second, -1);
    // Station 100 * 0.5 = 50 and elevation 10 * 5 = 50. The second label starts at its segment's
    // start, (200 * 0.5, 20 * 5) = (100, 100).
    EXPECT_TRUE(all[0].first.isEqualTo(AcGePoint2d(50.0, 50.0)));
    EXPECT_EQ(all[1].second, -2);
    EXPECT_TRUE(all[1].first.isEqualTo(AcGePoint2d(100.0, 100.0)));
    EXPECT_EQ(all[2].second, -3);

    AcArray<int> subset;
    // Deliberately not in ascending order. Drawing follows the array, while the marker follows the
    // index in the set: label 2 comes first and still has -(2 + 1) = -3.
    subset.append(2);
    subset.append(0);
    const auto some = drawn(&subset);
    ASSERT_EQ(some.size(), 2u);
    EXPECT_EQ(some[0].second, -3);
    EXPECT_EQ(some[1].second, -1);

    // Without clipping the labels outside the window come too.
    view->setClipLabels(0);
    // Labels 5 and 6 join the first three with markers -6 and -7. Labels 3, 4 and 7 stay away,
    // because a missing style, a hidden style and an invisible label do not depend on clipping.
    const auto unclipped = drawn(nullptr);
    ASSERT_EQ(unclipped.size(), 5u);
    EXPECT_EQ(unclipped[3].second, -6);
    EXPECT_EQ(unclipped[4].second, -7);
}
} // namespace vdRsProfileViewLabelTest
