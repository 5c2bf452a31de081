// TIN surfaces and their point and face files: paths, the file bytes against a layout built
// by hand, round trips, refused and damaged files (reported, never written back empty),
// surface names that would leave the surface's folder, the flat views and the faces' own
// operations.

#include "HexBytes.h"
#include "TempFolder.h"

#include "VdGeSurface.h"

#include "db/AcDbFace.h"
#include "rx/AcRxDynamicLinker.h"
#include "ui/CMDIFrameWnd.h"
#include "ui/acedMainFrame.h"
#include "win/WinHost.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace vdGeSurfaceTest
{
namespace
{
// The value's four bytes as they lie in memory, which is little-endian on Windows, so 3 becomes 03
// 00 00 00. The explicit length of 4 keeps the zero bytes that a C string would stop at.
std::string i32(int value)
{
    return std::string(reinterpret_cast<const char*>(&value), 4);
}

std::string f64(double value)
{
    return std::string(reinterpret_cast<const char*>(&value), 8);
}

// An archive string in its UTF-16 form: FF FE FF, the count (one byte), the characters.
std::string archiveText(const std::u16string& text)
{
    std::string bytes = "\xFF\xFE\xFF";
    // One byte holds the count, so the helper suits short texts such as the two headers, of 24 and
    // 23 characters.
    bytes += static_cast<char>(text.size());
    for (char16_t c : text)
    {
        // The low byte goes first, so a plain Latin letter is its code followed by a zero byte.
        bytes += static_cast<char>(c & 0xFF);
        bytes += static_cast<char>(c >> 8);
    }
    return bytes;
}

// The points head is 3 + 1 + 48 bytes of text and 8 of version, 60 in all. The faces header is one
// character shorter, which gives 58.
const std::string kPointsHead = archiveText(u"Vardino SRF Points File.") + f64(1.0);
const std::string kFacesHead = archiveText(u"Vardino SRF Faces File.") + f64(1.0);

// The messages shown while it lives, with the main frame's modal state at the time.
class MessageRecorder
{
public:
    MessageRecorder()
    {
        // The handler captures this, so the recorder has to stay where it was built for as long as
        // the handler is installed.
        m_previous = vdhost::setMessageBoxHandler(
            [this](HWND, std::wstring_view text, std::wstring_view caption, UINT type)
            {
                messages.push_back(std::wstring(caption) + L": " + std::wstring(text));
                types.push_back(type);
                // The modal state has to be sampled inside the call, because it is over again by
                // the time a test looks at the messages.
                modal.push_back(acedGetAcadFrame()->InModalState() != FALSE);
                return IDOK;
            });
    }
    // Putting the former handler back lets a recorder live in a loop body or a single test without
    // catching later messages.
    ~MessageRecorder() { vdhost::setMessageBoxHandler(m_previous); }
    std::vector<std::wstring> messages;
    std::vector<UINT> types;
    std::vector<bool> modal;

private:
    vdhost::MessageBoxHandler m_previous;
};

// The module is attached through the host's dynamic linker, as the host loads it, so that its
// string table is registered.
class VdGeSurfaceFiles : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(acrxDynamicLinker->loadModule(L"VdMathematics10.arx", false));
    }
    static void TearDownTestSuite() { acrxDynamicLinker->unloadModule(L"VdMathematics10.arx"); }

    std::string folder() const { return m_folder.path().string(); }
    std::filesystem::path partPath(const std::string& name, const char* extension) const
    {
        return m_folder / name / (name + extension);
    }
    // A surface initialised on the test folder.
    std::unique_ptr<VdGeSurface> surface(const wchar_t* name) const
    {
        auto s = std::make_unique<VdGeSurface>(CString(name));
        // EXPECT and not ASSERT: a fatal assertion returns without a value and so only compiles in
        // a function returning void.
        EXPECT_TRUE(s->Init(CString::fromUtf8(folder())));
        return s;
    }

    // The fixture object is built anew for each test, so a file written by one test is not found
    // by the next through this member.
    TempFolder m_folder{"vd-surface"};
};

TEST_F(VdGeSurfaceFiles, PartsLiveInAFolderNamedAfterTheSurface)
{
    VdGeSurface site(L"Site");
    EXPECT_EQ(site.Init(L"C:\\data"), 1);
    EXPECT_EQ(site.GetSurfacePoints().GetFileName(), L"C:\\data\\Site\\Site.pnt");
    EXPECT_EQ(site.GetSurfaceFaces().GetFileName(), L"C:\\data\\Site\\Site.tin");
    EXPECT_EQ(site.GetName(), L"Site");
}

TEST_F(VdGeSurfaceFiles, AnUninitialisedSurfaceTouchesNoFile)
{
    VdGeSurface site(L"Site");
    EXPECT_EQ(site.Open(), 0);
    EXPECT_EQ(site.Close(), 0);
    EXPECT_EQ(site.Save(), 0);
    EXPECT_EQ(site.Load(), 0);
    EXPECT_EQ(site.SaveAll(), 0);
    EXPECT_EQ(site.GetSurfacePoints().Load(), 0);
    EXPECT_EQ(site.GetSurfacePoints().Save(), 0);
    EXPECT_TRUE(fileNamesIn(m_folder.path()).empty());
}

TEST_F(VdGeSurfaceFiles, NamesThatWouldLeaveTheFolderAreRefused)
{
    // The name serves as both the folder and the file stem, so empty and dot names, separators, a
    // drive colon and control characters such as tab and 0x7F are all refused by Init. A refused
    // surface keeps empty file names, and its Open then answers 0.
    const wchar_t* refused[] = {L"", L".", L"..", L"..\\evil", L"a/b", L"C:x", L"tab\there", L"del\x7F"};
    for (const wchar_t* name : refused)
    {
        VdGeSurface s(name);
        EXPECT_EQ(s.Init(CString::fromUtf8(folder())), 0) << CString(name);
        EXPECT_EQ(s.Open(), 0) << CString(name);
        EXPECT_TRUE(s.GetSurfacePoints().GetFileName().IsEmpty());
    }
    // The explicit length of 3 carries the embedded NUL into the name; built from a plain pointer,
    // the text would end after the first letter.
    VdGeSurface withNul(CString(std::wstring(L"a\0b", 3)));
    EXPECT_EQ(withNul.Init(CString::fromUtf8(folder())), 0);
    EXPECT_TRUE(fileNamesIn(m_folder.path()).empty());
    // A dot inside a longer name and letters outside ASCII are accepted; only names that are
    // nothing but one or two dots fall under the refusal above.
    VdGeSurface dotted(L"Рельеф.v2");
    EXPECT_EQ(dotted.Init(CString::fromUtf8(folder())), 1);
}

TEST_F(VdGeSurfaceFiles, OpenCreatesEmptyPartsAndCloseWritesTheLayoutByteForByte)
{
    auto site = surface(L"Site");
    ASSERT_EQ(site->Open(), 1);
    EXPECT_EQ(site->IsOpen(), 1);
    // Open itself puts the empty parts on disk, before any Save or Close. The points file ends in
    // two zero counts, index then points, making 60 + 4 + 4 = 68 bytes; the faces file has one
    // count, making 58 + 4 = 62.
    EXPECT_EQ(readFileBytes(partPath("Site", ".pnt")), kPointsHead + i32(0) + i32(0));
    EXPECT_EQ(readFileBytes(partPath("Site", ".pnt")).size(), 68u);
    EXPECT_EQ(readFileBytes(partPath("Site", ".tin")).size(), 62u);

    VdGeSurfacePoints& points = site->GetSurfacePoints();
    points.Add(1.0, 2.0, 3.0);
    points.Add(4.0, 5.0, 6.5);
    points.Add(7.0, -8.0, 9.0);
    const double index[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    // Only a pointer is passed, with no length, so the array must hold all eight values that the
    // file later stores behind its count of 8.
    points.SetPointIndexFromPtr(index);
    VdGeFace face;
    // Three point indexes come first, then three links. Link 4 names no face in a surface of one,
    // so the next line replaces the links before the file is written and read back.
    face.Set(0, 1, 2, -1, 4, -1);
    face.SetLinks(-1, 0, -1); // a face may name itself; every link is -1 or a face number
    site->GetSurfaceFaces().Add(face);
    ASSERT_EQ(site->Close(), 1);
    EXPECT_EQ(site->IsOpen(), 0);
    EXPECT_EQ(points.GetCount(), 0);
    EXPECT_EQ(site->GetSurfaceFaces().GetCount(), 0);
    // The flat views return new arrays that the caller must release with delete[], hence the array
    // form of unique_ptr.
    std::unique_ptr<double[]> kept(points.GetPointIndexAsPtr());
    EXPECT_EQ(kept[7], 8.0); // the point index stays

    // The index count and its values precede the point count and the coordinates: 60 + 4 + 64 + 4
    // + 72 = 204 bytes for this surface.
    std::string expectedPoints = kPointsHead + i32(8);
    for (double v : index)
        expectedPoints += f64(v);
    expectedPoints +=
        i32(3) + f64(1) + f64(2) + f64(3) + f64(4) + f64(5) + f64(6.5) + f64(7) + f64(-8) + f64(9);
    EXPECT_EQ(readFileBytes(partPath("Site", ".pnt")), expectedPoints);
    EXPECT_EQ(readFileBytes(partPath("Site", ".tin")),
              kFacesHead + i32(1) + i32(0) + i32(1) + i32(2) + i32(-1) + i32(0) + i32(-1));
    EXPECT_EQ(fileNamesIn(m_folder / "Site"),
              (std::set<std::string>{"Site.pnt", "Site.tin"})); // no leftovers

    // A fresh surface reads the same back.
    auto again = surface(L"Site");
    ASSERT_EQ(again->Open(), 1);
    ASSERT_EQ(again->GetSurfacePoints().GetCount(), 3);
    EXPECT_EQ(again->GetSurfacePoints()[1], VdGePoint3d(4, 5, 6.5));
    std::unique_ptr<double[]> readIndex(again->GetSurfacePoints().GetPointIndexAsPtr());
    EXPECT_EQ(std::vector<double>(readIndex.get(), readIndex.get() + 8),
              std::vector<double>(index, index + 8));
    ASSERT_EQ(again->GetSurfaceFaces().GetCount(), 1);
    // The file holds only indexes and links, so the owner has to be set while loading. The face
    // needs it to turn its index 2 into the coordinates of the third point.
    EXPECT_EQ(again->GetSurfaceFaces()[0].GetOwnerSurface(), again.get());
    EXPECT_EQ(again->GetSurfaceFaces()[0].GetPoint3dAt(2), VdGePoint3d(7, -8, 9));
}

TEST_F(VdGeSurfaceFiles, HeadersCompareWithoutCaseAndOtherVersionsAreReported)
{
    std::filesystem::create_directories(m_folder / "Site");
    writeFileBytes(partPath("Site", ".pnt"), archiveText(u"vardino srf points file.") + f64(1.0) + i32(0) +
                                                 i32(1) + f64(1) + f64(2) + f64(3));
    writeFileBytes(partPath("Site", ".tin"), archiveText(u"Foreign Faces File.") + f64(1.0) + i32(0));
    MessageRecorder recorder;
    auto site = surface(L"Site");
    ASSERT_EQ(site->Open(), 1);
    EXPECT_EQ(site->GetSurfacePoints().GetCount(), 1);
    // A single message shows that the lower-case points header passed without complaint and that
    // only the foreign faces header was reported.
    ASSERT_EQ(recorder.messages.size(), 1u);
    EXPECT_EQ(recorder.messages[0], L"Vardino: Некорректный формат файла Граней поверхности.");
    EXPECT_EQ(recorder.types[0], static_cast<UINT>(MB_OK | MB_ICONWARNING));
    EXPECT_TRUE(recorder.modal[0]);
    EXPECT_FALSE(acedGetAcadFrame()->InModalState());

    writeFileBytes(partPath("Site", ".pnt"),
                   archiveText(u"Vardino SRF Points File.") + f64(2.0) + i32(0) + i32(0));
    // A foreign header or another version gives an empty part and still answers 1, unlike a
    // damaged body, for which Load answers 0. The point read by Open is gone afterwards, so Load
    // does not keep old contents.
    EXPECT_EQ(site->GetSurfacePoints().Load(), 1);
    EXPECT_EQ(site->GetSurfacePoints().GetCount(), 0);
    ASSERT_EQ(recorder.messages.size(), 2u);
    EXPECT_EQ(recorder.messages[1], L"Vardino: Некорректная версия файла Точек поверхности.");

    // A part by itself (no owner) reports nothing.
    VdGeSurfacePoints alone;
    alone.SetFileName(CString::fromUtf8(partPath("Site", ".tin").string()));
    EXPECT_EQ(alone.Load(), 1);
    EXPECT_EQ(recorder.messages.size(), 2u);
}

TEST_F(VdGeSurfaceFiles, DamagedFilesAreRefusedAndNeverWrittenBackEmpty)
{
    std::filesystem::create_directories(m_folder / "Site");
    const std::string points = kPointsHead + i32(0) + i32(3) + std::string(72, '\0');
    // With three points and one face, the valid indexes are 0 to 2 and the valid links -1 and 0,
    // so index 3 and link 1 are the first values past the end. The count 0x7FFFFFFF is followed by
    // only 12 bytes, less than one face record of 24, and must be refused rather than used as a
    // size.
    const struct
    {
        const char* what;
        std::string faces;
    } damaged[] = {
        {"index past the points",
         kFacesHead + i32(1) + i32(0) + i32(1) + i32(3) + i32(-1) + i32(-1) + i32(-1)},
        {"negative index", kFacesHead + i32(1) + i32(0) + i32(-1) + i32(2) + i32(-1) + i32(-1) + i32(-1)},
        {"link past the faces", kFacesHead + i32(1) + i32(0) + i32(1) + i32(2) + i32(1) + i32(-1) + i32(-1)},
        {"link below -1", kFacesHead + i32(1) + i32(0) + i32(1) + i32(2) + i32(-2) + i32(-1) + i32(-1)},
        {"count past the bytes", kFacesHead + i32(0x7FFFFFFF) + i32(0) + i32(1) + i32(2)},
        {"negative count", kFacesHead + i32(-1) + i32(0) + i32(1) + i32(2) + i32(-1) + i32(-1) + i32(-1)},
        {"cut off", kFacesHead + i32(1) + i32(0) + i32(1)},
    };
    for (const auto& d : damaged)
    {
        writeFileBytes(partPath("Site", ".pnt"), points);
        writeFileBytes(partPath("Site", ".tin"), d.faces);
        // A recorder for each case makes messages[0] belong to that case; it has to exist before
        // Open, which does the loading.
        MessageRecorder recorder;
        auto site = surface(L"Site");
        // Open succeeds although the faces were refused, and the points are still loaded. The
        // refusal shows in the answer of a direct Load and in FileNotRead.
        ASSERT_EQ(site->Open(), 1) << d.what;
        EXPECT_EQ(site->GetSurfacePoints().GetCount(), 3) << d.what;
        EXPECT_EQ(site->GetSurfaceFaces().GetCount(), 0) << d.what;
        EXPECT_EQ(site->GetSurfaceFaces().Load(), 0) << d.what;
        EXPECT_TRUE(site->GetSurfaceFaces().FileNotRead()) << d.what;
        EXPECT_EQ(site->SaveAll(), 1);
        EXPECT_EQ(site->Close(), 1);
        // The stored faces are left as they were; the points were written back.
        EXPECT_EQ(readFileBytes(partPath("Site", ".tin")), d.faces) << d.what;
        EXPECT_EQ(readFileBytes(partPath("Site", ".pnt")), points) << d.what;
        // The conversion to std::string compares the text; two const char pointers would be
        // compared by address.
        if (std::string(d.what) != "cut off")
        {
            ASSERT_FALSE(recorder.messages.empty()) << d.what;
            EXPECT_EQ(recorder.messages[0], L"Vardino: Некорректный формат файла Граней поверхности.")
                << d.what;
        }
    }
    // Point files whose counts are negative: refused, reported, and kept as they were.
    const std::string threePoints = f64(1) + f64(2) + f64(3) + f64(4) + f64(5) + f64(6) + f64(7) + f64(8) + f64(9);
    const struct
    {
        const char* what;
        std::string points;
    } damagedPoints[] = {
        {"negative point count", kPointsHead + i32(0) + i32(-3) + threePoints},
        {"negative index count", kPointsHead + i32(-1) + i32(3) + threePoints},
        {"negative point count after an index", kPointsHead + i32(1) + f64(7) + i32(-1) + threePoints},
    };
    for (const auto& d : damagedPoints)
    {
        writeFileBytes(partPath("Site", ".pnt"), d.points);
        writeFileBytes(partPath("Site", ".tin"), kFacesHead + i32(0));
        MessageRecorder recorder;
        auto site = surface(L"Site");
        ASSERT_EQ(site->Open(), 1) << d.what;
        EXPECT_EQ(site->GetSurfacePoints().GetCount(), 0) << d.what;
        EXPECT_TRUE(site->GetSurfacePoints().FileNotRead()) << d.what;
        EXPECT_EQ(site->Close(), 1) << d.what;
        EXPECT_EQ(readFileBytes(partPath("Site", ".pnt")), d.points) << d.what;
        ASSERT_FALSE(recorder.messages.empty()) << d.what;
        EXPECT_EQ(recorder.messages[0], L"Vardino: Некорректный формат файла Точек поверхности.") << d.what;
    }

    // Faces added after the refusal are written: only an empty stand-in is held back.
    auto site = surface(L"Site");
    ASSERT_EQ(site->Open(), 1);
    VdGeFace face;
    face.Set(0, 1, 2, -1, -1, -1);
    site->GetSurfaceFaces().Add(face);
    ASSERT_EQ(site->Close(), 1);
    EXPECT_EQ(readFileBytes(partPath("Site", ".tin")),
              kFacesHead + i32(1) + i32(0) + i32(1) + i32(2) + i32(-1) + i32(-1) + i32(-1));
}

TEST_F(VdGeSurfaceFiles, OpenAnswersZeroWhenThePartFilesCannotBeCreated)
{
    // The parent folder is a file: neither the surface's folder nor its parts can be made.
    writeFileBytes(m_folder / "blocked", "x");
    VdGeSurface site(L"Site");
    // Init succeeds because it only settles the names; the blocked path comes to light when Open
    // tries to create the files.
    ASSERT_EQ(site.Init(CString::fromUtf8((m_folder / "blocked").string())), 1);
    EXPECT_EQ(site.Open(), 0);
    EXPECT_EQ(site.IsOpen(), 0);
}

TEST_F(VdGeSurfaceFiles, SerializeErrorTexts)
{
    MessageRecorder recorder;
    VdGeSurface::ShowSerializeError(VdMt::kDesignContourLines, VdMt::kSaveError);
    VdGeSurface::ShowSerializeError(VdMt::kStructureLines, VdMt::kLoadError);
    // 7 is not one of the error codes used above, and the text for an unknown code does not name
    // the part.
    VdGeSurface::ShowSerializeError(VdMt::kPoints, 7);
    EXPECT_EQ(recorder.messages, (std::vector<std::wstring>{
                                     L"Vardino: Ошибка сохранения в файле Красных горизонталей поверхности.",
                                     L"Vardino: Ошибка загрузки в файле Структурных линий поверхности.",
                                     L"Vardino: Неизвестная ошибка сохранения.",
                                 }));
}

TEST(VdGeSurfaceParts, FlatViewsAndFaceOperations)
{
    VdGeSurface surface(L"TEMP");
    VdGeSurfaceFaces& faces = surface.GetSurfaceFaces();
    VdGeFace a, b;
    a.Set(0, 1, 2, -1, 4, -1);
    b.Set(2, 1, 3, 0, -1, -1);
    faces.Add(a);
    faces.Add(b);
    std::unique_ptr<int[]> links(faces.GetLinksAsPtr());
    // The flat views count from 1 so that 0 can mean none: links -1, 4, -1 become 0, 5, 0. Add
    // took link 4 as it was, though there is no such face.
    EXPECT_EQ(std::vector<int>(links.get(), links.get() + 3), (std::vector<int>{0, 5, 0}));
    // The argument asks for room for five faces, or 15 numbers; the two real faces fill six and
    // the other nine are zero.
    std::unique_ptr<int[]> indexes(faces.GetIndexesAsPtr(5));
    EXPECT_EQ(std::vector<int>(indexes.get(), indexes.get() + 15),
              (std::vector<int>{1, 2, 3, 3, 2, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    int* both[2] = {nullptr, nullptr};
    ASSERT_EQ(faces.GetDataAsPtr(both[0], both[1]), 1);
    // The second array holds the links. Element 3 is the first link of the second face, 0 in the
    // face and 1 when counted from 1.
    EXPECT_EQ(both[1][3], 1);
    delete[] both[0];
    delete[] both[1];
    VdGeSurfaceFaces none;
    EXPECT_EQ(none.GetIndexesAsPtr(), nullptr);
    EXPECT_EQ(none.GetDataAsPtr(both[0], both[1]), 0);
    EXPECT_EQ(faces[1].GetOwnerSurface(), &surface);
    EXPECT_EQ(VdGeSurfaceFaces(faces)[0].GetOwnerSurface(), nullptr); // a copy has no owner

    VdGeFace f;
    f.Set(5, 2, 5, 3, 3, 1);
    // The argument is a face number, not a position: both links equal to 3 are cleared and link 1
    // stays.
    f.SetLinkNone(3);
    EXPECT_EQ(f.GetLink(0), -1);
    EXPECT_EQ(f.GetLink(1), -1);
    EXPECT_EQ(f.GetLink(2), 1);
    // Only the first match is replaced and its position returned, so the 5 in the last corner
    // remains. A value that is not found gives -1.
    EXPECT_EQ(f.ReplaceIndex(5, 9), 0);
    EXPECT_EQ(f[0], 9);
    EXPECT_EQ(f[2], 5);
    EXPECT_EQ(f.FindLink(8), -1);
    EXPECT_EQ(f.ReplaceIndex(7, 1), -1);
    EXPECT_EQ(f.GetPoint3dAt(0), VdGePoint3d(0, 0, 0)); // no owner
    EXPECT_EQ(f.GetAcDbFace(), nullptr);

    VdGeSurfacePoints& points = surface.GetSurfacePoints();
    // The points arrive after the faces that use them, which works because a face looks its
    // corners up through the owner when asked.
    points.Add(0, 0, 5);
    points.Add(4, 0, 6);
    points.Add(0, 3, 7);
    std::unique_ptr<AcDbFace> plan(faces[0].GetAcDbFacePlan());
    ASSERT_NE(plan, nullptr);
    AcGePoint3d corner;
    plan->getVertexAt(2, corner);
    // The plan face drops the elevation, so the third point (0, 3, 7) lands at height 0. An
    // AcDbFace has four corners, and the fourth repeats the third to form a triangle.
    EXPECT_EQ(corner, AcGePoint3d(0, 3, 0));
    plan->getVertexAt(3, corner);
    EXPECT_EQ(corner, AcGePoint3d(0, 3, 0));
    std::unique_ptr<double[]> flat(points.GetPointsAsPtr(2));
    // Coordinates lie as x, y, z for each point, so element 5 is the z of the second point.
    EXPECT_EQ(flat[5], 6.0);
    EXPECT_EQ(VdGeSurfacePoints().GetPointsAsPtr(), nullptr);
    std::unique_ptr<double[]> unset(points.GetPointIndexAsPtr());
    // A point index that was never set still yields an array, starting with zero, where an empty
    // point list yields null.
    EXPECT_EQ(unset[0], 0.0);
}
} // namespace
} // namespace vdGeSurfaceTest
