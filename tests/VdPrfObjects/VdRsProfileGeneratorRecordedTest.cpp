// What the profile labels of a fixed profile record, pinned line for line: 31 PVIs 50 apart
// with parabolas of length 20 at the inner ones (crests and sags), in a view of scales 1 and
// 10, labelled by station (major every 100 along a two-tangent alignment, minor every 20), PVI,
// tangent, crest and sag generators whose texts carry values. Every text, box and point must
// come out with the same bits as the recording in tests/data, whatever is done to make the
// labels faster.

#include "ProfileEntityTestSupport.h"
#include "ProfileLabelTestSupport.h"
#include "RecordedPrimitives.h"

#include "VdDbAlignment.h"
#include "VdDbProfile.h"
#include "VdDbProfileView.h"
#include "VdMtProfile.h"
#include "VdRsEntityTangent.h"
#include "VdRsProfileGenerator.h"
#include "VdRsProfilePVI.h"

#include "db/AcDbObjectPointer.h"
#include "gi/GiDisplayContext.h"
#include "gi/GiDisplayList.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vdRsProfileGeneratorRecordedTest
{
namespace
{
using namespace profileLabelTestSupport;
using Gen = VdRsProfileGenerator;
constexpr int kPVICount = 31;
constexpr double kSpacing = 50.0;

// The elevation of PVI i: a saw of uneven steps, so crests and sags alternate irregularly.
double elevationOf(int i)
{
    static const double steps[] = {100.0, 101.25, 100.5, 102.0, 101.0, 100.25};
    return steps[i % 6] + 0.01 * i;
}

class RecordedProfileLabelsTest : public ProfileEntityTest
{
protected:
    void SetUp() override
    {
        ProfileEntityTest::SetUp();
        const double length = kSpacing * (kPVICount - 1);
        viewId = addView(1.0, 10.0, AcGePoint3d(500.0, 700.0, 0.0), 0.0, 95.0, length, 105.0);
        road->setDatabaseDefaults(db);
        const AcGePoint2d bend(700.0, 0.0);
        for (const auto& [from, to] : {std::pair{AcGePoint2d(0.0, 0.0), bend},
                                       std::pair{bend, bend + AcGeVector2d(0.6, 0.8) * (length - 700.0)}})
        {
            auto* tangent = new VdRsEntityTangent(from, to);
            tangent->setNumber(road->plan().count() + 1);
            road->plan().append(tangent);
        }
        VdMtProfile::s_pAlignmentProfile = road.get();

        auto* profile = new VdDbProfile;
        profile->setDatabaseDefaults(db);
        for (int i = 0; i < kPVICount; ++i)
            profile->pviAppend(kSpacing * i, elevationOf(i));
        for (int i = 1; i + 1 < kPVICount; ++i)
            profile->pviAt(i)->setCurve(VdRsProfilePVI::kCurveParabolic, VdRsProfilePVI::kConditionLengthProjection,
                                        20.0, 0.0, 0.0);
        EXPECT_EQ(profile->calculate(), 1);
        EXPECT_EQ(db->addAcDbObject(profileId, profile), Acad::eOk);
        profile->close();

        const CString elevation = token(VdSt::kValueElevation, L"Отметка точки перелома", 3);
        auto add = [&](Gen::GeneratorType type, unsigned long anchor, const CString& text) {
            auto generator = std::make_unique<Gen>();
            generator->setGeneratorType(type);
            generator->setStyleId(addStyle(*db, anchor, text));
            generator->setShowPVILabelInCurve(1);
            generators.push_back(std::move(generator));
            return generators.back().get();
        };
        Gen* stations = add(Gen::kStationMajor, 20, L"ПК");
        auto* minor = new Gen;
        minor->setGeneratorType(Gen::kStationMinor);
        minor->setStyleId(addStyle(*db, 22, L"m"));
        minor->setStep(20.0);
        stations->minorAppend(minor);
        add(Gen::kPVI, 10, token(VdSt::kValueInteger, L"Номер точки перелома") + L"|" + elevation);
        add(Gen::kTangent, 31, token(VdSt::kValueGrade, L"Уклон"));
        add(Gen::kCurveCrest, 40, L"ВК");
        add(Gen::kCurveCrest, 49, L"top");
        add(Gen::kCurveSag, 40, L"ВГ");
        add(Gen::kCurveSag, 49, L"bottom");
    }
    void TearDown() override
    {
        VdMtProfile::s_pAlignmentProfile = nullptr;
        generators.clear();
        Gen::clearLayout();
        ProfileEntityTest::TearDown();
    }

    std::vector<std::string> record() const
    {
        vdhost::GiDisplayList list;
        vdhost::GiDisplayContext context(list);
        AcDbObjectPointer<VdDbProfile> profile(profileId, AcDb::kForRead);
        AcDbObjectPointer<VdDbProfileView> view(viewId, AcDb::kForRead);
        EXPECT_EQ(profile.openStatus(), Acad::eOk);
        EXPECT_EQ(view.openStatus(), Acad::eOk);
        for (const auto& generator : generators)
            generator->generateLabels(&context.worldDraw(), profile.object(), view.object());
        return vdtest::recordedLines(list);
    }

    std::unique_ptr<VdDbAlignment> road = std::make_unique<VdDbAlignment>();
    AcDbObjectId viewId;
    AcDbObjectId profileId;
    std::vector<std::unique_ptr<Gen>> generators;
};
} // namespace

TEST_F(RecordedProfileLabelsTest, TheProfilesLabelsRecordAsPinned)
{
    const std::vector<std::string> lines = record();
    // At least a tick and a text for each PVI.
    ASSERT_GT(lines.size(), 2u * kPVICount);
    const std::string difference =
        vdtest::compareWithFile(lines, std::string(VD_TEST_DATA_DIR) + "/VdPrfObjects/profileLabels.txt",
                                std::string(VD_TEST_PICTURE_DIR) + "/profileLabels.recorded.txt");
    EXPECT_TRUE(difference.empty()) << difference;
    // Drawn again, the same recording.
    EXPECT_EQ(record(), lines);
    // The length a pass takes once is not kept for callers outside a pass.
    EXPECT_LT(VdRsProfileGeneratorTestAccess::context().profileLength, 0.0);
}
} // namespace vdRsProfileGeneratorRecordedTest
