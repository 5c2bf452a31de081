// Elevations rounded by the drawing settings of a document's drawing, and its output scale.

#include "vdstRoundFunctions.h"

#include "VdStSettingsDrawing.h"
#include "vdstProductFunctions.h"

#include "vdobFunctions.h"

#include "ed/AcApDocument.h"
#include "ed/AcApDocManager.h"
#include "rx/AcRxDynamicLinker.h"

#include <gtest/gtest.h>

namespace vdstRoundFunctionsTest
{
namespace
{
// Runs the elevation rounding and output scale functions against the database of a newly created
// document. Each test starts with no open documents and the VdStyles module loaded, so settings
// changed by one test do not reach the next. The database is reached through the document, and the
// documents are closed before the modules are unloaded.
class VdstRoundFunctionsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        acDocManager->closeAll();
        ASSERT_TRUE(acrxLoadModule(L"VdStyles10.dbx", false));
        m_doc = acDocManager->createDocument();
        m_db = m_doc->database();
    }
    void TearDown() override
    {
        acDocManager->closeAll();
        vdhost::unloadAllModules();
    }

    AcApDocument* m_doc = nullptr;
    AcDbDatabase* m_db = nullptr;
};

TEST_F(VdstRoundFunctionsTest, ElevationsAreRoundedOnlyWhereTheSettingsSaySo)
{
    VdStSettingsDrawing* settings = vdstSettingsDrawing(m_db);
    ASSERT_NE(settings, nullptr);
    settings->setRoundProfileElevationPrecision(2);
    // The two flags act separately: roundElevations decides both plain elevation results,
    // roundGrades decides both grade elevations and the grade precision, which is 2 when on and -1
    // when off.
    const struct
    {
        int roundElevations;
        int roundGrades;
        double elevation;
        double grade;
        int precision;
    } rows[] = {
        {1, 1, 12.35, 12.35, 2},
        {0, 1, 12.345678, 12.35, 2},
        {1, 0, 12.35, 12.345678, -1},
        {0, 0, 12.345678, 12.345678, -1},
    };
    for (const auto& row : rows)
    {
        settings->setUseRoundProfileElevation(row.roundElevations);
        settings->setUseRoundProfileGrade(row.roundGrades);
        EXPECT_DOUBLE_EQ(vdstRoundProfileElevation(12.345678, m_db), row.elevation);
        EXPECT_DOUBLE_EQ(vdstRoundSectionElevation(12.345678, m_db), row.elevation);
        EXPECT_DOUBLE_EQ(vdstRoundProfileGradeElevation(12.345678, m_db), row.grade);
        EXPECT_DOUBLE_EQ(vdstRoundSectionGradeElevation(12.345678, m_db), row.grade);
        EXPECT_EQ(vdstRoundProfileGradePrecision(m_db), row.precision);
    }
    // -2.5 is exact in binary, so rounding to 0 places meets a true tie; half-to-even would give
    // -2.
    settings->setUseRoundProfileElevation(1);
    settings->setRoundProfileElevationPrecision(0);
    EXPECT_DOUBLE_EQ(vdstRoundProfileElevation(-2.5, m_db), -3.0); // half away from zero
}

TEST_F(VdstRoundFunctionsTest, TheOutputScaleIsTheDrawings)
{
    // Setting a second scale shows that the getter follows the last value stored in the database.
    vdobSetOutputScale(500.0, m_db);
    EXPECT_DOUBLE_EQ(vdstOutputScale(m_db), 500.0);
    vdobSetOutputScale(2000.0, m_db);
    EXPECT_DOUBLE_EQ(vdstOutputScale(m_db), 2000.0);
}
} // namespace
} // namespace vdstRoundFunctionsTest
