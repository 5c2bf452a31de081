// The profile style (fields, components, filing of every version, the upgrade of older component
// lists), the profile's label and station data sets, and the standard styles of the branch.

#include "ProfileEntityTestSupport.h"

#include "VdDbProfile.h"
#include "VdDbProfileLabelSet.h"
#include "VdDbProfileStationDataSet.h"
#include "VdDbProfileStyle.h"
#include "VdDbTreeNode.h"
#include "VdPfStyleManager.h"
#include "VdRsDisplayHatchStyle.h"
#include "VdRsDisplayStyle.h"
#include "VdStStylesApp.h"
#include "vdstProductFunctions.h"

#include "rx/acrxAbort.h"

#include <cmath>
#include <limits>
#include <string>

namespace
{
// The tests treat a style as equal to another when both file the same bytes, so most checks here
// go through filed() and read() rather than through single getters.
class ProfileStyleTest : public ProfileEntityTest
{
protected:
    // Uses EXPECT and not ASSERT because a function that returns a value cannot hold an ASSERT.
    // After a failed write the test is marked as failed and the bytes written so far are still
    // returned.
    std::vector<std::uint8_t> filed(const AcDbObject& object) const
    {
        vdhost::DwgMemoryFiler filer(AcDb::kFileFiler, db);
        EXPECT_EQ(object.dwgOutFields(&filer), Acad::eOk);
        return filer.bytes();
    }
    // Returns the status unchecked, since several tests feed it records that must be refused.
    Acad::ErrorStatus read(AcDbObject& object, const std::vector<std::uint8_t>& bytes) const
    {
        vdhost::DwgMemoryFiler filer(AcDb::kFileFiler, db);
        filer.setBytes(bytes);
        return object.dwgInFieldsWhole(&filer);
    }
};

// The component names of a style's list.
std::vector<std::wstring> names(const VdDbProfileStyle& style, bool plan)
{
    std::vector<std::wstring> result;
    // The same flag picks the count here and the accessor in the loop, so the index stays within
    // the list it belongs to.
    const int count = plan ? style.displayStyle2dCount() : style.displayStyle3dCount();
    for (int i = 0; i < count; ++i)
    {
        const VdRsDisplayStyle* component = plan ? style.displayStyle2dAt(i) : style.displayStyle3dAt(i);
        result.emplace_back(static_cast<const wchar_t*>(component->name()));
    }
    return result;
}

// A style of the first releases: six components per list, no hatch components.
struct OldProfileStyle : VdDbProfileStyle
{
    OldProfileStyle()
    {
        // The base constructor has already filled the current lists. Without emptying them the six
        // old components would be appended behind the present ones.
        deleteDisplayStyles();
        deleteDisplayHatchStyles();
        static const wchar_t* const kPlan[] = {L"Прямая",
                                               L"Круговая кривая",
                                               L"Стрелка направления",
                                               L"Продолжение прямых",
                                               L"Точка закрепления кривой",
                                               L"Точка перелома профиля"};
        for (const wchar_t* name : kPlan)
        {
            m_arrDisplayStyles2d.append(new VdRsDisplayStyle(name, this, 0, 0));
            // The curve is the one component whose name differs between the two lists, so the 3D
            // list gets its own name in the same position.
            const bool curve = std::wstring(name) == L"Круговая кривая";
            m_arrDisplayStyles3d.append(
                new VdRsDisplayStyle(curve ? L"Вертикальная кривая" : name, this, 0, 0));
        }
    }
    // Both lists cut or grown to `count` components (a list no version wrote).
    void resize(int count)
    {
        // Starting from six components, a count of 3 deletes three from each list, and a count of
        // 8 appends two. For a given list at most one of the two loops runs.
        for (AcArray<VdRsDisplayStyle*>* list : {&m_arrDisplayStyles2d, &m_arrDisplayStyles3d})
        {
            while (list->length() > count)
            {
                // The array holds plain pointers, so removeLast() drops the pointer without
                // freeing the component. The delete has to come first, while last() still reaches
                // it.
                delete list->last();
                list->removeLast();
            }
            while (list->length() < count)
                list->append(new VdRsDisplayStyle(L"Лишний", this, 0, 0));
        }
    }
};

// A style record of the version (its base part that of a current style), written as that
// version's writer wrote it.
struct StoredSteps
{
    // These values differ from the defaults of 1, 1 and 20, so a test can tell a step that was
    // read from one that was left alone.
    double curve = 0.5;
    double chain = 2.0;
    double minor = 25.0;
};

// The order and width of these writes are the stored format itself. They are spelled out by hand
// so that a change in the current writer cannot silently change what the reader is tested against.
std::vector<std::uint8_t> styleByHand(AcDbDatabase* db, Adesk::UInt32 version, const StoredSteps& steps = {})
{
    const VdDbProfileStyle base;
    vdhost::DwgMemoryFiler filer(AcDb::kFileFiler, db);
    // The qualified call bypasses virtual dispatch and files the base part alone. The profile
    // style's own part follows by hand, starting with the version number.
    base.VdDbObjectStyle::dwgOutFields(&filer);
    filer.writeUInt32(version);
    if (version >= 1)
    {
        for (int i = 0; i < 5; ++i)
            filer.writeBoolean(false); // grips
        filer.writeUInt8(2);
        filer.writeUInt32(7);
        filer.writeDouble(steps.curve);
        // The version 2 fields sit inside the version 1 block, not at its end. A reader that
        // expects them in a version 1 record, or misses them in a later one, misreads everything
        // after this point.
        if (version >= 2)
        {
            filer.writeUInt32(4);
            filer.writeDouble(steps.chain);
        }
        filer.writeBoolean(false);
        filer.writeBoolean(false);
        filer.writeBoolean(false);
        filer.writeDouble(5.0);
        filer.writeBoolean(true);
        filer.writeDouble(0.002);
        filer.writeBoolean(true);
        filer.writeDouble(5.0);
        filer.writeBoolean(true);
        filer.writeDouble(0.5);
    }
    if (version >= 3)
    {
        filer.writeHardPointerId(AcDbObjectId::kNull);
        // Comes back as workTextHeight(); records before version 3 leave that at 2.5.
        filer.writeDouble(3.5);
        filer.writeDouble(1.5);
        filer.writeString(L"<[Отметка(P3)]>");
    }
    if (version >= 4)
    {
        for (int i = 0; i < 10; ++i)
            filer.writeBoolean(false);
        // Version 5 puts three more flags ahead of the minor step, so the step lies further along
        // the stream than in version 4.
        if (version >= 5)
            for (int i = 0; i < 3; ++i)
                filer.writeBoolean(false);
        filer.writeDouble(steps.minor);
        // This string belongs to version 5 alone, hence the equality test. A version 6 record ends
        // with the minor step.
        if (version == 5)
            filer.writeString(L"dropped");
    }
    return filer.bytes();
}
} // namespace

TEST_F(ProfileStyleTest, DefaultsComponentsAndRoundTrip)
{
    VdDbProfileStyle style;
    EXPECT_EQ(style.displayStyle2dCount(), VdDbProfileStyle::kComponentCount);
    EXPECT_EQ(style.displayHatchStyle3dCount(), VdDbProfileStyle::kHatchComponentCount);
    EXPECT_EQ(std::wstring(style.display2dPVI()->name()), L"Точка перелома профиля");
    EXPECT_EQ(std::wstring(style.display3dCurve()->name()), L"Вертикальная кривая");
    EXPECT_EQ(std::wstring(style.display2dHatchAreaCut()->name()), L"Площадь выемки");
    EXPECT_EQ(style.curveFixingType(), VdDbProfileStyle::kFixingByCount);
    EXPECT_EQ(style.curveSegmentCount(), 20u);
    EXPECT_EQ(style.tangentSegmentCount(), 10u);
    EXPECT_EQ(style.snapGrade(), 0.001);
    EXPECT_EQ(style.workTextHeight(), 2.5);
    EXPECT_EQ(style.workPointStationMinorStep(), 20.0);

    style.setCurveFixingType(VdDbProfileStyle::kFixingByStep);
    style.setCurveSegmentStep(2.5);
    style.setWorkTextFormat(L"<[Отметка(P2)]>");
    style.setWorkPointStationData(0);
    style.setUseSnapElevation(1);
    const std::vector<std::uint8_t> bytes = filed(style);
    VdDbProfileStyle copy;
    ASSERT_EQ(read(copy, bytes), Acad::eOk);
    // Filing the copy again catches a field that is written but not read back. A field the writer
    // leaves out would be missing from both byte sets, so some values are also checked through
    // their getters below.
    EXPECT_EQ(filed(copy), bytes);
    EXPECT_EQ(copy.curveSegmentStep(), 2.5);
    EXPECT_EQ(copy.workTextFormat(), CString(L"<[Отметка(P2)]>"));
    EXPECT_EQ(copy.workPointStationData(), 0);

    VdDbProfileStyle assigned;
    ASSERT_EQ(assigned.copyFrom(&style), Acad::eOk);
    EXPECT_EQ(filed(assigned), bytes);
    // clone() hands the new object to the caller, and the unique_ptr frees it.
    std::unique_ptr<VdDbProfileStyle> cloned(static_cast<VdDbProfileStyle*>(style.clone()));
    EXPECT_EQ(filed(*cloned), bytes);
    // Equal bytes do not show whether components are shared. The clone must have its own, or two
    // styles would hold the same pointer.
    EXPECT_NE(cloned->display2dTangent(), style.display2dTangent());
}

TEST_F(ProfileStyleTest, OlderVersionsKeepWhatTheyLack)
{
    for (const Adesk::UInt32 version : {1u, 2u, 3u, 4u, 5u, 6u})
    {
        SCOPED_TRACE(version);
        // A new style for each version, so a field the record lacks shows the constructor's
        // default and not a value from the previous pass. For version 1 the tangent count stays
        // 10; from version 2 on it is 4.
        VdDbProfileStyle style;
        ASSERT_EQ(read(style, styleByHand(db, version)), Acad::eOk);
        EXPECT_EQ(style.gripPVI(), 0);
        EXPECT_EQ(style.curveFixingType(), 2); // every non-zero value samples by step
        EXPECT_EQ(style.curveSegmentCount(), 7u);
        EXPECT_EQ(style.tangentSegmentCount(), version >= 2 ? 4u : 10u);
        EXPECT_EQ(style.chain3dStep(), version >= 2 ? 2.0 : 1.0);
        EXPECT_EQ(style.snapElevation(), 0.5);
        EXPECT_EQ(style.workTextHeight(), version >= 3 ? 3.5 : 2.5);
        EXPECT_EQ(style.workPointIntersect(), version >= 4 ? 0 : 1);
        EXPECT_EQ(style.workPointStationData(), version >= 5 ? 0 : 1);
        EXPECT_EQ(style.workPointStationMinorStep(), version >= 4 ? 25.0 : 20.0);
    }
    VdDbProfileStyle style;
    const std::vector<std::uint8_t> before = filed(style);
    // styleByHand() gives number 7 the layout of version 6, so the number alone is the ground for
    // refusal. The comparison below shows that the style is unchanged.
    EXPECT_EQ(read(style, styleByHand(db, 7)), Acad::eMakeMeProxy);
    EXPECT_EQ(filed(style), before);
}

// The three steps take only positive, finite values: the setters ignore others, and a stored
// one reads as the default (1, 1 and 20).
TEST_F(ProfileStyleTest, StepsAreRefusedBySettersAndReader)
{
    using Setter = void (VdDbProfileStyle::*)(double);
    using Getter = double (VdDbProfileStyle::*)() const;
    // Pairs of member pointers let one loop put the three steps through the same checks.
    const struct
    {
        Setter set;
        Getter get;
    } steps[] = {{&VdDbProfileStyle::setCurveSegmentStep, &VdDbProfileStyle::curveSegmentStep},
                 {&VdDbProfileStyle::setChain3dStep, &VdDbProfileStyle::chain3dStep},
                 {&VdDbProfileStyle::setWorkPointStationMinorStep, &VdDbProfileStyle::workPointStationMinorStep}};
    // NaN compares false with every number, so a plain test for "zero or less" would let it
    // through. It needs its own case.
    const double nan = std::nan("");
    const double inf = std::numeric_limits<double>::infinity();
    for (const auto& step : steps)
    {
        // 2.5 is not the default of any of the three steps, so a setter that reset the value
        // instead of ignoring the call would be noticed.
        VdDbProfileStyle style;
        (style.*step.set)(2.5);
        for (const double refused : {0.0, -1.0, nan, inf, -inf})
        {
            (style.*step.set)(refused);
            EXPECT_EQ((style.*step.get)(), 2.5) << refused;
        }
        (style.*step.set)(1e-9); // small, but a step: the drawing caps what it makes of it
        EXPECT_EQ((style.*step.get)(), 1e-9);
    }
    for (const double stored : {0.0, -3.0, nan, inf})
    {
        SCOPED_TRACE(stored);
        VdDbProfileStyle style;
        // A bad step does not fail the record: the read succeeds and each step falls back to its
        // default, whereas a setter keeps the current value.
        ASSERT_EQ(read(style, styleByHand(db, 6, {stored, stored, stored})), Acad::eOk);
        EXPECT_EQ(style.curveSegmentStep(), 1.0);
        EXPECT_EQ(style.chain3dStep(), 1.0);
        EXPECT_EQ(style.workPointStationMinorStep(), 20.0);
        EXPECT_EQ(style.curveSegmentCount(), 7u); // the rest of the record is taken
    }
}

// Component lists of a length that no version wrote fail the read and change nothing.
TEST_F(ProfileStyleTest, ComponentListsOfOtherLengthsAreRefused)
{
    // Six is absent because lists of that length are accepted and upgraded.
    for (const int keep : {0, 3, 5, 8, 10})
    {
        SCOPED_TRACE(keep);
        OldProfileStyle odd;
        odd.resize(keep);
        ASSERT_EQ(odd.displayStyle2dCount(), keep);
        VdDbProfileStyle style;
        // A step of 4.0 differs from the one the odd style files, so a record taken even in part
        // would change the bytes compared below.
        style.setCurveSegmentStep(4.0);
        const std::vector<std::uint8_t> before = filed(style);
        EXPECT_NE(read(style, filed(odd)), Acad::eOk);
        EXPECT_EQ(filed(style), before);
        EXPECT_EQ(style.displayStyle2dCount(), VdDbProfileStyle::kComponentCount);
    }
}

// Lists of 6 components (the first releases) grow to 13 in the order of the current ones.
TEST_F(ProfileStyleTest, OlderComponentListsAreBroughtUpToThirteen)
{
    // The old lists are filed by the inherited current writer, so it is their length and not an
    // old record layout that calls for the upgrade.
    const OldProfileStyle old;
    const VdDbProfileStyle reference;
    VdDbProfileStyle upgraded;
    ASSERT_EQ(read(upgraded, filed(old)), Acad::eOk);
    // The names are compared in order, because a component put at the wrong index would be
    // returned by the accessor of another one.
    EXPECT_EQ(names(upgraded, true), names(reference, true));
    EXPECT_EQ(names(upgraded, false), names(reference, false));
    EXPECT_EQ(upgraded.displayHatchStyle2dCount(), 2);
    EXPECT_EQ(upgraded.displayHatchStyle3dCount(), 2);
    // The inserted parabola and solid line are on, the other additions off.
    EXPECT_EQ(upgraded.display2dParabola()->visible(), 1);
    EXPECT_EQ(upgraded.display3dSolidLine()->visible(), 1);
    EXPECT_EQ(upgraded.display2dChain3d()->visible(), 0);
    EXPECT_EQ(upgraded.display3dAreaCut()->visible(), 0);
}

TEST_F(ProfileStyleTest, HeldSetsFileTheirOwnRecordAndRefuseWhatTheyCannotHold)
{
    VdDbProfileLabelSet labels;
    VdDbProfileStationDataSet data;
    // The casts give both addresses one common type, which the braced list needs in order to be
    // deduced.
    for (AcDbObject* set : {static_cast<AcDbObject*>(&labels), static_cast<AcDbObject*>(&data)})
    {
        const std::vector<std::uint8_t> bytes = filed(*set);
        ASSERT_EQ(read(*set, bytes), Acad::eOk);
        EXPECT_EQ(filed(*set), bytes);
        // The same record claiming one stored entry that the stream does not hold: refused,
        // nothing taken.
        std::vector<std::uint8_t> withEntry = bytes;
        // Guards the subtraction below, which would wrap round for a record shorter than four
        // bytes.
        ASSERT_GE(withEntry.size(), 4u);
        // The record of an empty set ends in a four-byte count of 0 with the low byte first.
        // Setting that byte to 1 makes the count 1 with no entry behind it.
        withEntry[withEntry.size() - 4] = 1;
        EXPECT_NE(read(*set, withEntry), Acad::eOk);
        EXPECT_EQ(filed(*set), bytes);
    }
    // The owner answers the open-state checks.
    VdDbProfile profile;
    labels.setOwnerDbObject(&profile);
    EXPECT_EQ(labels.ownerDbObject(), &profile);
    // With no owner the set answers with itself, not with null. Clearing it also matters for
    // lifetime: profile is declared after labels and so is destroyed first.
    labels.setOwnerDbObject(nullptr);
    EXPECT_EQ(labels.ownerDbObject(), &labels);
}

// The branch is built one level at a time, and the manager is asked again as it grows: first null
// ids, then the nodes, and a standard style only once its node has an entry.
TEST_F(ProfileStyleTest, StandardStylesOfTheBranch)
{
    VdStStylesApp::prepareDrawing(db); // the styles root, without the profile branch
    const VdPfStyleManager manager;
    EXPECT_TRUE(manager.styleRoot(VdPf::kStyleNone, db).isNull());
    EXPECT_TRUE(manager.styleRoot(static_cast<VdPf::StyleType>(99), db).isNull());
    EXPECT_TRUE(manager.profileRoot(db).isNull());

    // Without the branch the node of a kind does not open: a null id, and the host goes on.
    std::vector<std::wstring> messages;
    // The handler captures messages by reference, so the previous one must be put back before that
    // vector goes out of scope.
    vdhost::AbortHandler previous =
        vdhost::setAbortHandler([&messages](const std::wstring& message) { messages.push_back(message); });
    EXPECT_TRUE(manager.styleStandard(VdPf::kStyleProfile, db).isNull());
    vdhost::setAbortHandler(previous);
    EXPECT_TRUE(messages.empty());

    AcDbObjectId profileNode;
    {
        // Each node is opened in its own block so that the pointer closes it at the end. A node
        // still open for write could not be opened by the manager's lookups below.
        AcDbObjectPointer<VdDbTreeNode> root(vdstGetStylesRoot(db), AcDb::kForWrite);
        ASSERT_EQ(root.openStatus(), Acad::eOk);
        profileNode = root->create(L"Profile", L"Профиль", 0, 0);
    }
    AcDbObjectId styles;
    AcDbObjectId labelRoot;
    {
        AcDbObjectPointer<VdDbTreeNode> node(profileNode, AcDb::kForWrite);
        styles = node->create(L"Profile_Object_Styles", L"Стили профиля", 0, 1);
        labelRoot = node->create(L"Profile_Label_Styles", L"Стили подписей", 0, 0);
    }
    AcDbObjectId pviLabels;
    {
        AcDbObjectPointer<VdDbTreeNode> node(labelRoot, AcDb::kForWrite);
        pviLabels = node->create(L"Profile_Label_PVI", L"Точка перелома", 0, 1);
    }
    EXPECT_EQ(manager.profileRoot(db), profileNode);
    EXPECT_EQ(manager.styleRoot(VdPf::kStyleProfileRoot, db), profileNode);
    EXPECT_EQ(manager.styleRoot(VdPf::kStyleProfile, db), styles);
    EXPECT_EQ(manager.styleRoot(VdPf::kStyleLabelPVI, db), pviLabels);
    // The label root exists by now, but no tangent node was created under it, so the answer is
    // still null.
    EXPECT_TRUE(manager.styleRoot(VdPf::kStyleLabelTangent, db).isNull());
    EXPECT_TRUE(manager.styleStandard(VdPf::kStyleProfile, db).isNull()); // no entry yet

    auto* style = new VdDbProfileStyle;
    AcDbObjectId id;
    ASSERT_EQ(db->addAcDbObject(id, style), Acad::eOk);
    // Once added, the style belongs to the database, so it is closed and not deleted. Until then
    // it stays open for write.
    style->close();
    {
        AcDbObjectPointer<VdDbTreeNode> node(styles, AcDb::kForWrite);
        node->setAt(L"Стандартный", id, true);
    }
    // The same call gave a null id before the entry was set.
    EXPECT_EQ(manager.styleStandard(VdPf::kStyleProfile, db), id);
}
