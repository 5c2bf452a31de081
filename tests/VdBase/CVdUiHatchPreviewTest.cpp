// The hatch preview and the hatch combo box: which pattern file a pattern name reads, the
// normalised definition the sample is hatched with, the refusals that keep the previous
// sample, SOLID, and that no pattern file is written while the sample is built.

#include "UiTestSupport.h"

#include "CVdUiHatchComboBox.h"
#include "CVdUiHatchPreview.h"

#include "../support/TempFolder.h"
#include "../support/TestPicture.h"

#include "ed/AcApDocManager.h"
#include "rx/AcRxDynamicLinker.h"
#include "ui/SysColors.h"

#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace cVdUiHatchPreviewTest
{
namespace
{
class TestPreview : public CVdUiHatchPreview
{
public:
    using CVdUiHatchPreview::m_dAngle;
    using CVdUiHatchPreview::m_pHatch;
    using CVdUiHatchPreview::m_strPattern;
};

class HatchPreviewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        uitest::startUi();
        acDocManager->closeAll();
        acDocManager->createDocument();
        ASSERT_TRUE(acrxLoadModule(L"VdBase10.arx", false));
        ASSERT_TRUE(parent.CreateEx(0, nullptr, L"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 200), nullptr, 0));
        ASSERT_TRUE(preview.Create(L"", WS_CHILD | WS_VISIBLE, CRect(10, 10, 110, 110), &parent, 200));
        writeFileBytes(folder / "acadiso.pat",
                       "; test patterns\n"
                       "*ANSI31, Test diagonal\n"
                       "45, 0,0, 0,3.175 ; one family\n"
                       "*MY\n"
                       "0, 0,0, 0,2, 1,-1\n"
                       "*SHORT, too few numbers\n"
                       "45, 0,0, 0\n");
        writeFileBytes(folder / "my.pat", "*my, own file\n90, 0,0, 0,4\n");
    }
    void TearDown() override
    {
        parent.DestroyWindow();
        vdhost::unloadAllModules();
        acDocManager->closeAll();
    }
    std::wstring in(const char* name) const { return (folder / name).wstring(); }
    // The definitions the sample is hatched with: angle (degrees) and the offset across.
    std::vector<std::pair<double, double>> definitions()
    {
        std::vector<std::pair<double, double>> result;
        for (int i = 0; preview.m_pHatch && i < preview.m_pHatch->numPatternDefinitions(); ++i)
        {
            double angle = 0, bx = 0, by = 0, ox = 0, oy = 0;
            AcGeDoubleArray dashes;
            preview.m_pHatch->getPatternDefinitionAt(i, angle, bx, by, ox, oy, dashes);
            result.emplace_back(angle * 180 / std::numbers::pi, std::hypot(ox, oy));
        }
        return result;
    }
    TempFolder folder{"vd-hatch"};
    CWnd parent;
    TestPreview preview;
};

TEST_F(HatchPreviewTest, FolderAndNameReadThatFoldersPatternFileNormalised)
{
    const std::wstring pattern = in("ANSI31");
    ASSERT_EQ(preview.SetHatch(pattern.c_str(), 0.0), Acad::eOk);
    EXPECT_EQ(preview.m_strPattern, CString(L"ANSI31"));
    // 45, 0,0, 0,3.175 becomes 45,0,0,0,1: one family 1 apart, 7 lines across the square.
    const auto defs = definitions();
    ASSERT_EQ(defs.size(), 1u);
    EXPECT_NEAR(defs[0].first, 45.0, 1e-9);
    EXPECT_NEAR(defs[0].second, 1.0, 1e-12);
    EXPECT_EQ(preview.m_pHatch->numHatchLines(), 7);
    // The pattern file's own folder holds nothing new: the definition went in memory.
    EXPECT_EQ(fileNamesIn(folder.path()), (std::set<std::string>{"acadiso.pat", "my.pat"}));
}

TEST_F(HatchPreviewTest, HostPatternFileAndOwnPatternFiles)
{
    // A name alone reads the acadiso.pat the host finds: its ANSI31 paints diagonals.
    ASSERT_EQ(preview.SetHatch(L"ANSI31", 0.0), Acad::eOk);
    EXPECT_EQ(preview.m_pHatch->numHatchLines(), 7);
    const QImage sample = preview.widget()->grab().toImage();
    vdtest::savePicture(sample, QStringLiteral("hatch-preview-ANSI31"));
    // The middle line runs corner to corner: the centre is black, a point off the lines is not.
    EXPECT_EQ(sample.pixelColor(50, 50), QColor(0, 0, 0));
    EXPECT_EQ(sample.pixelColor(57, 50), QColor(GetRValue(GetSysColor(COLOR_BTNFACE)),
                                                GetGValue(GetSysColor(COLOR_BTNFACE)), GetBValue(GetSysColor(COLOR_BTNFACE))));
    // A path ending in my.pat reads that file for the pattern "my", at the given angle.
    const std::wstring own = in("my.pat");
    ASSERT_EQ(preview.SetHatch(own.c_str(), 30.0), Acad::eOk);
    EXPECT_EQ(preview.m_strPattern, CString(L"my"));
    EXPECT_NEAR(preview.m_dAngle, std::numbers::pi / 6, 1e-12);
    const auto defs = definitions();
    ASSERT_EQ(defs.size(), 1u);
    EXPECT_NEAR(defs[0].first, 120.0, 1e-9); // 90 plus the preview's 30
    EXPECT_NEAR(defs[0].second, 1.0, 1e-12);
}

TEST_F(HatchPreviewTest, RefusalsKeepThePreviousSample)
{
    const std::wstring good = in("ANSI31");
    ASSERT_EQ(preview.SetHatch(good.c_str(), 0.0), Acad::eOk);
    AcDbHatch* kept = preview.m_pHatch;
    const std::wstring missing = in("none.pat");
    EXPECT_EQ(preview.SetHatch(missing.c_str(), 10.0), Acad::eFileNotFound);
    const std::wstring shortLine = in("SHORT");
    EXPECT_EQ(preview.SetHatch(shortLine.c_str(), 10.0), Acad::eInvalidInput);
    EXPECT_EQ(preview.m_pHatch, kept);
    EXPECT_EQ(preview.m_strPattern, CString(L"ANSI31"));
    EXPECT_EQ(preview.m_dAngle, 0.0);
    // A pattern the file does not have reads as no lines: only the frame shows.
    const std::wstring absent = in("ABSENT");
    EXPECT_EQ(preview.SetHatch(absent.c_str(), 0.0), Acad::eOk);
    EXPECT_EQ(preview.m_pHatch->numHatchLines(), 0);
    // The dashes of MY are normalised with the rest: 0,0,0,2,1,-1 over 2.
    const std::wstring dashed = in("my");
    ASSERT_EQ(preview.SetHatch(dashed.c_str(), 0.0), Acad::eOk);
    double angle = 0, bx = 0, by = 0, ox = 0, oy = 0;
    AcGeDoubleArray dashes;
    ASSERT_EQ(preview.m_pHatch->getPatternDefinitionAt(0, angle, bx, by, ox, oy, dashes), Acad::eOk);
    ASSERT_EQ(dashes.length(), 2);
    EXPECT_DOUBLE_EQ(dashes[0], 0.5);
    EXPECT_DOUBLE_EQ(dashes[1], -0.5);
    EXPECT_DOUBLE_EQ(oy, 1.0);
}

TEST_F(HatchPreviewTest, SolidPaintsTheWholePreviewBlack)
{
    ASSERT_EQ(preview.SetHatch(L"SOLID", 0.0), Acad::eOk);
    const QImage sample = preview.widget()->grab().toImage();
    for (const QPoint p : {QPoint(0, 0), QPoint(50, 50), QPoint(99, 99), QPoint(99, 0)})
        EXPECT_EQ(sample.pixelColor(p), QColor(0, 0, 0));
}

TEST_F(HatchPreviewTest, ComboListsTheHeadersOfTheFolderspatternFile)
{
    CVdUiHatchComboBox combo;
    ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWN, CRect(120, 10, 260, 150), &parent, 201));
    const std::wstring slash = folder.path().wstring() + L"/";
    combo.Init(L"MY", slash.c_str());
    ASSERT_EQ(combo.GetCount(), 3);
    CString name;
    combo.GetLBText(0, name);
    EXPECT_EQ(name, CString(L"ANSI31"));
    combo.GetLBText(1, name);
    EXPECT_EQ(name, CString(L"MY"));
    CString shown;
    combo.GetWindowText(shown);
    EXPECT_EQ(shown, CString(L"MY"));
    // No file: an empty list, the text still set.
    combo.Init(L"ANSI31", L"/nonexistent-folder/");
    EXPECT_EQ(combo.GetCount(), 0);
}
} // namespace
} // namespace cVdUiHatchPreviewTest
