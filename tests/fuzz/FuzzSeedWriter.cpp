// Writes the seed corpora of the fuzz targets (fuzz/corpus/<Target>/) with the program's own
// writers: a drawing saved by the database, a registry store and a profile file written
// through their functions, objects and result-buffer chains filed out, the shipped linetype,
// colour-book and line-font files, and each fuzz target's modes that start from what the
// program writes itself. Usage: fuzz_seed_writer CORPUS_ROOT (the files are replaced).

#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbCircle.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbDictionary.h"
#include "db/AcDbLayerTable.h"
#include "db/AcDbLayerTableRecord.h"
#include "db/AcDbLine.h"
#include "db/AcDbPolyline.h"
#include "db/AcDbText.h"
#include "db/AcDbViewport.h"
#include "db/AcDbXrecord.h"
#include "db/DbResbufFiling.h"
#include "db/DwgMemoryFiler.h"
#include "db/resbuf.h"
#include "mfc/CArchive.h"
#include "mfc/CMemFile.h"
#include "rx/AcRxDynamicLinker.h"
#include "VdAgTableSuperElevation.h"
#include "VdDbAlignment.h"
#include "VdDb3dFence.h"
#include "VdDbBuilding.h"
#include "VdDbStairs.h"
#include "VdDbStreet.h"
#include "VdDbStreet3D.h"
#include "VdRsStreetSection.h"
#include "VdRsStreetVertex.h"
#include "VdDbAlignmentErrorStyle.h"
#include "VdDbAlignmentStyle.h"
#include "VdDbSettingsAlignment.h"
#include "VdGeFace.h"
#include "VdGeSurface.h"
#include "VdGeSurfaceFaces.h"
#include "VdGeSurfacePoints.h"
#include "VdRsAlignmentGenerator.h"
#include "VdRsAlignmentLabel.h"
#include "VdRsAlignmentPlan.h"
#include "VdRsAppliedSubassembly.h"
#include "VdDbAssembly.h"
#include "VdDbSubassembly.h"
#include "VdRsAssemblyGroup.h"
#include "VdRsAssemblyOffset.h"
#include "VdRsParamValue.h"
#include "VdRsEntityBreak.h"
#include "VdRsEntityCurve.h"
#include "VdRsEntitySpiral.h"
#include "VdRsEntitySwitch.h"
#include "VdRsEntityTangent.h"
#include "VdRsSuperElevation.h"
#include "VdRsSuperElevationCriticalStation.h"
#include "VdRsSuperElevationCurve.h"
#include "VdUtXMLDocument.h"
#include "win/WinProfile.h"
#include "win/WinRegistry.h"
#include "win/WinString.h"

#include "TempFolder.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

namespace
{
// Root folder of the corpora, set once by main from its argument before the first seed is written.
// Every writeSeed call builds its path on it, so no seed function may run earlier.
std::filesystem::path seedRoot;

// Writes one seed as CORPUS_ROOT/target/name. An existing folder is accepted and an existing file
// is truncated, so a rerun refreshes the seeds, and two seeds with the same target and name would
// leave just the later one. The bytes go out in binary mode by length, so zero bytes and line
// endings survive as given.
void writeSeed(const std::string& target, const std::string& name, const std::string& bytes)
{
    const std::filesystem::path folder = seedRoot / target;
    std::filesystem::create_directories(folder);
    std::ofstream out(folder / name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A stream that failed to open also lands here, because write on it does nothing and leaves it
    // failed. The whole run then ends with status 1.
    if (!out)
    {
        std::fprintf(stderr, "cannot write %s/%s\n", target.c_str(), name.c_str());
        std::exit(1);
    }
}

// Turns a filer's byte vector into a string so that selector bytes can be put in front with +. The
// iterator range keeps embedded zeros, which a conversion through a C string would cut off.
std::string seedBytes(const std::vector<std::uint8_t>& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

// Ends the process with status 1 when a step fails, so later seeds are not built on a half-made
// object. Unlike assert, it is an ordinary function whose argument is evaluated in each build;
// callers rely on this, as the calls that do the work stand inside it.
void check(bool ok, const char* what)
{
    if (!ok)
    {
        std::fprintf(stderr, "fuzz_seed_writer: %s\n", what);
        std::exit(1);
    }
}

// Builds one database and saves it twice: first with a layer, three entities and an xrecord, then
// again with a viewport added. The second seed therefore holds the content of the first as well.
// Objects opened or added here are closed before the save that follows them.
void drawingSeeds(const TempFolder& temp)
{
    AcDbDatabase db;
    AcDbLayerTable* layers = nullptr;
    check(db.getLayerTable(layers, AcDb::kForWrite) == Acad::eOk, "no layer table");
    auto* layer = new AcDbLayerTableRecord();
    layer->setName(L"Оси");
    AcDbObjectId layerId;
    check(layers->add(layerId, layer) == Acad::eOk, "cannot add a layer");
    layer->close();
    layers->close();
    AcDbBlockTableRecord* model = nullptr;
    check(acdbOpenObject(model, db.currentSpaceId(), AcDb::kForWrite) == Acad::eOk, "no model space");
    AcDbEntity* entities[] = {new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(100, 50, 0)),
                              new AcDbCircle(AcGePoint3d(10, 10, 0), AcGeVector3d::kZAxis, 5.0), new AcDbText()};
    static_cast<AcDbText*>(entities[2])->setTextString(L"ПК 1+00");
    for (AcDbEntity* entity : entities)
    {
        // The name must match the layer record added above. Renaming one without the other would
        // leave the entities asking for a layer that this drawing does not define.
        entity->setLayer(L"Оси");
        AcDbObjectId id;
        check(model->appendAcDbEntity(id, entity) == Acad::eOk, "cannot append an entity");
        entity->close();
    }
    model->close();
    AcDbDictionary* named = nullptr;
    check(acdbOpenObject(named, db.namedObjectsDictionaryId(), AcDb::kForWrite) == Acad::eOk, "no dictionary");
    auto* xrecord = new AcDbXrecord();
    // The list is made of pairs of code and value, ended by the single 0: a string for 1, a real
    // for 40 and an integer for 70. The caller owns the chain and releases it once the xrecord has
    // been filled from it.
    resbuf* chain = acutBuildList(1, L"трасса", 40, 12.5, 70, 2, 0);
    xrecord->setFromRbChain(*chain);
    acutRelRb(chain);
    AcDbObjectId xrecordId;
    check(named->setAt(L"SEED", xrecord, xrecordId) == Acad::eOk, "cannot add an xrecord");
    xrecord->close();
    named->close();
    const std::filesystem::path path = temp / "seed.vdw";
    check(db.saveAs(vdhost::utf8ToWide(path.string()).c_str()) == Acad::eOk, "cannot save the drawing");
    // The leading byte tells the target which kind of input follows. The count constructor is
    // needed for a zero, since std::string("\0") would be empty and the drawing would start one
    // byte too early.
    writeSeed("DbDrawingFileFuzz", "saved-drawing", std::string(1, '\0') + readFileBytes(path));

    // A layout's floating viewport on the sheet, with a view of its own.
    AcDbBlockTableRecord* paper = nullptr;
    // The viewport goes to paper space, not to the current space used for the entities above. The
    // record can be opened for write because the first save left the database open and its records
    // closed.
    check(acdbOpenObject(paper, db.paperSpaceId(), AcDb::kForWrite) == Acad::eOk, "no paper space");
    auto* viewport = new AcDbViewport();
    viewport->setCenterPoint(AcGePoint3d(150, 100, 0));
    viewport->setWidth(200.0);
    viewport->setHeight(120.0);
    viewport->setViewCenter(AcGePoint2d(30, -20));
    viewport->setViewTarget(AcGePoint3d(1000, 2000, 5));
    viewport->setTwistAngle(0.3);
    viewport->setCustomScale(0.5);
    AcDbObjectId viewportId;
    check(paper->appendAcDbEntity(viewportId, viewport) == Acad::eOk, "cannot append a viewport");
    viewport->close();
    paper->close();
    // A separate file name keeps the first drawing untouched, while the database behind both is
    // the same one.
    const std::filesystem::path withViewport = temp / "seed-viewport.vdw";
    check(db.saveAs(vdhost::utf8ToWide(withViewport.string()).c_str()) == Acad::eOk, "cannot save the drawing");
    writeSeed("DbDrawingFileFuzz", "saved-drawing-viewport", std::string(1, '\0') + readFileBytes(withViewport));
    // Odd first bytes: the target's own valid drawing, unchanged (no row given) and with the
    // layer row's name column rewritten.
    writeSeed("DbDrawingFileFuzz", "own-drawing", std::string(1, '\1'));
    writeSeed("DbDrawingFileFuzz", "own-drawing-edited", std::string("\x01\x06\x02") + "ЗАПИСЬ");
}

// Files objects straight through the memory filer, without a database. The same chain serves two
// seeds: it is filed by itself first and then loaded into the xrecord, so it may be released only
// after that second use.
void streamSeeds()
{
    // Family 0: a result-buffer chain as the DWG filer writes it.
    const double point[3] = {1, 2, 3};
    // A variadic call cannot convert its arguments, so each value must already have the C type its
    // code implies: 2.5 as a double for 40, a pointer to three doubles for 10, integers for 70, 90
    // and 290. Writing 2 in place of 2.5 would make the function read the wrong bytes. The last 0
    // ends the list.
    resbuf* chain = acutBuildList(1, L"текст", 10, point, 40, 2.5, 70, 7, 90, 123456,
                                  290, 1, 1001, L"SEED", 1000, L"x", 0);
    vdhost::DwgMemoryFiler chainOut;
    check(vdhost::dwgOutResbufChain(&chainOut, chain) == Acad::eOk, "cannot file a chain");
    // The explicit length 2 keeps both zero bytes. Without it the literal would end at its first
    // character and the chain would lose its prefix.
    writeSeed("DbStreamFuzz", "chain", std::string("\x00\x00", 2) + seedBytes(chainOut.bytes()));

    // Family 1: objects filed out (class 0 the xrecord, 6 the layer record).
    AcDbXrecord xrecord;
    xrecord.setFromRbChain(*chain);
    acutRelRb(chain);
    vdhost::DwgMemoryFiler xrecordOut;
    check(xrecord.dwgOutFields(&xrecordOut) == Acad::eOk, "cannot file an xrecord");
    writeSeed("DbStreamFuzz", "xrecord", std::string("\x01\x00", 2) + seedBytes(xrecordOut.bytes()));
    AcDbLayerTableRecord layer;
    layer.setName(L"Слой");
    layer.setIsFrozen(true);
    vdhost::DwgMemoryFiler layerOut;
    check(layer.dwgOutFields(&layerOut) == Acad::eOk, "cannot file a layer");
    writeSeed("DbStreamFuzz", "layer", std::string("\x25\x00", 2) + seedBytes(layerOut.bytes()));

    // Families 4 and 5: the shipped linetype and colour-book files.
    const std::filesystem::path resources = std::filesystem::path(VD_HOST_RESOURCES);
    writeSeed("DbStreamFuzz", "linetypes", std::string("\x04", 1) + readFileBytes(resources / "acadiso.lin"));
    const std::string book = readFileBytes(resources / "colorbooks" / "vardino.vcb");
    // The cap keeps the seed to at most 4000 bytes of the file plus the selector. A shorter file
    // is taken whole, since substr from 0 stops at the end. The cut may fall in the middle of an
    // entry.
    writeSeed("DbStreamFuzz", "colorbook", std::string("\x05", 1) + book.substr(0, 4000));
    // A line font for the font model reader.
    writeSeed("GiFontModelFuzz", "line-font", std::string("\x00", 1) + readFileBytes(resources / "fonts" / "txt.vlf").substr(0, 4000));
    writeSeed("GiFontModelFuzz", "measure", std::string("\x02") + "Пикет 12+40 abc");
}

void entitySeeds()
{
    // Each class's sample as it writes its DXF (mode 1 with no edit), and one edit.
    for (int which = 0; which < 33; ++which)
    {
        char name[32];
        std::snprintf(name, sizeof name, "sample-%02d", which);
        // The braces build the string from two characters, so a zero first byte is kept: sample-00
        // holds the bytes 00 01.
        writeSeed("DbEntityDxfFuzz", name, std::string{static_cast<char>(which), '\x01'});
    }
    // The length 4 is needed because the first byte is zero. Eight bytes of 0x40 follow, which
    // makes twelve in all.
    writeSeed("DbEntityDxfFuzz", "edited-line", std::string("\x00\x01\x03\x03", 4) + std::string(8, '\x40'));
}

void chainSeeds()
{
    // Nodes as the target reads them: a 2-byte code, then the value.
    auto code = [](int value) { return std::string{static_cast<char>(value & 0xFF), static_cast<char>(value >> 8)}; };
    // One length byte, then the text without a terminator: "FUZZ" becomes 04 46 55 5A 5A. The
    // length counts bytes, not letters, and fits one byte only up to 255, so texts passed here
    // must stay short.
    auto text = [](const std::string& value) { return std::string(1, static_cast<char>(value.size())) + value; };
    // Raw storage for a double in the machine's own byte order. On a little-endian machine 12.5
    // gives 00 00 00 00 00 00 29 40; appending it as a std::string keeps those leading zeros.
    std::string real(8, '\0');
    const double value = 12.5;
    std::memcpy(real.data(), &value, 8);
    writeSeed("DbResbufChainFuzz", "xrecord",
              std::string(1, '\0') + code(1) + text("text") + code(40) + real + code(70) + "\x07\x00" + code(330) +
                  "\x01" + code(10) + real + real + real);
    // The 1001 application name comes first, as extended data requires, and the two 1002 strings
    // open and close a group around the values between them.
    writeSeed("DbResbufChainFuzz", "xdata",
              std::string(1, '\1') + code(1001) + text("FUZZ") + code(1000) + text("value") + code(1002) +
                  text("{") + code(1040) + real + code(1070) + "\x05\x00" + code(1002) + text("}") +
                  code(1071) + "\x01\x02\x03\x04");
}

// Lets the profile and registry functions write their own files in the temporary folder and copies
// those files as seeds. The remaining seeds are literal texts and operation bytes that need no
// writer.
void winSeeds(const TempFolder& temp)
{
    const std::filesystem::path profile = temp / "seed.ini";
    // A full path matters here: given a bare file name, the profile functions would use the
    // Windows directory instead of the temporary folder.
    const std::wstring profileName = vdhost::utf8ToWide(profile.string());
    check(WritePrivateProfileStringW(L"Общие", L"Путь", L"C:\\Проекты\\Дорога", profileName.c_str()) != 0,
          "cannot write a profile");
    WritePrivateProfileStringW(L"Общие", L"Шаг", L"20", profileName.c_str());
    WritePrivateProfileStringW(L"Display", L"Scale", L"1:500", profileName.c_str());
    writeSeed("WinProfileFuzz", "profile.ini", readFileBytes(profile));

    // The registry store (VD_REGISTRY_FILE is read when the store is first used).
    HKEY key = nullptr;
    check(RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Vardino\\Seed", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                          nullptr) == ERROR_SUCCESS,
          "cannot create a registry key");
    const wchar_t text[] = L"Дорога";
    // The size of a REG_SZ value is given in bytes and includes the terminator. sizeof on the
    // array yields exactly that: six letters and the zero, 7 * sizeof(wchar_t). Turning text into
    // a pointer would silently store the size of the pointer.
    RegSetValueExW(key, L"Name", 0, REG_SZ, reinterpret_cast<const BYTE*>(text), sizeof text);
    const DWORD number = 42;
    RegSetValueExW(key, L"Count", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), sizeof number);
    RegCloseKey(key);
    // The seed is read from the store's file, not through the registry functions, so the values
    // have to be flushed to disk before the read below.
    RegFlushKey(HKEY_CURRENT_USER);
    writeSeed("WinRegistryFuzz", "store", readFileBytes(temp / "registry"));

    // Texts for the text, variant, format, file and archive targets (their input is an
    // operation stream or text of their own).
    writeSeed("WinTextFuzz", "text", "\x01\x02Дорога road *.dxf C:\\dir\\file.ext {01234567-89AB-CDEF-0123-456789ABCDEF}");
    // The literal is split because a hexadecimal escape takes every hex digit that follows.
    // Joined, \x05 would run on into 12345 and no longer be a single byte.
    writeSeed("WinVariantFuzz", "text", "\x08\x05" "12345.678");
    writeSeed("FormatCoreFuzz", "formats", "%d %5.2f %s %ls %x %-10.3e %c %%");
    writeSeed("CStdioFileFuzz", "lines", std::string("\x00", 1) + "line one\r\nline two\nлиния три\n");
    writeSeed("CArchiveFuzz", "ops", std::string("\x10\x00\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0a\x0b\x0c", 14));
}
} // namespace

// Reads a whole file without translating line endings. A file that cannot be opened gives an empty
// string and no error, so a caller that is not sure the file was written has to test the result
// itself.
std::string fileBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Takes a surface through the order it needs: Init with the parent folder, Open, fill, SaveAll,
// and only then a read of the part files from the subfolder named after the surface. Close comes
// last.
void surfaceSeeds(const TempFolder& temp)
{
    // A surface of two triangles over four points, saved by the surface itself.
    VdGeSurface site(L"Site");
    check(site.Init(CString::fromUtf8(temp.path().string())) == 1, "cannot initialise a surface");
    check(site.Open() == 1, "cannot open a surface");
    VdGeSurfacePoints& points = site.GetSurfacePoints();
    // The faces below refer to these points by position, counted from 0 in the order they are
    // added, so the order of the four calls matters.
    points.Add(0, 0, 10);
    points.Add(10, 0, 11);
    points.Add(10, 10, 12.5);
    points.Add(0, 10, 9);
    // These figures agree with the data around them: x and y run from 0 to 10, z from 9 to 12.5,
    // with four points and two triangles. They are not computed, so a changed point or face has to
    // be carried over by hand.
    const double index[8] = {0, 0, 10, 10, 9, 12.5, 4, 2};
    points.SetPointIndexFromPtr(index);
    VdGeFace first, second;
    // The square is cut along the diagonal from point 0 to point 2. The last three numbers fit the
    // neighbour across each edge, with -1 for none: the edges of the first face are 0-1, 1-2 and
    // 2-0, and only 2-0 is shared, with face 1. The second face has the same diagonal as its first
    // edge and so names face 0 there. Both entries must change together.
    first.Set(0, 1, 2, -1, -1, 1);
    second.Set(0, 2, 3, 0, -1, -1);
    site.GetSurfaceFaces().Add(first);
    site.GetSurfaceFaces().Add(second);
    check(site.SaveAll() == 1, "cannot save a surface");
    const std::string pnt = fileBytes(temp / "Site" / "Site.pnt");
    const std::string tin = fileBytes(temp / "Site" / "Site.tin");
    // fileBytes returns an empty string for a missing file, so this test keeps a seed made of
    // nothing but its selector byte from being written.
    check(!pnt.empty() && !tin.empty(), "the surface wrote no part files");
    writeSeed("VdGeSurfaceFileFuzz", "points", std::string(1, '\0') + pnt);
    writeSeed("VdGeSurfaceFileFuzz", "faces", std::string(1, '\1') + tin);
    // Both parts travel in one input, with the text TIN marking where the points end and the faces
    // begin.
    writeSeed("VdGeSurfaceFileFuzz", "surface", std::string(1, '\2') + pnt + "TIN" + tin);
    site.Close();
}

void xmlSeeds(const TempFolder& temp)
{
    // A superelevation-like table saved by the document itself, searched by a path.
    VdUtXMLDocument document;
    // The empty node given as the parent puts the table at the top of the document, which is where
    // the search path below starts.
    const VdUtXMLNode table = document.createNode(L"Таблица", VdUtXMLNode());
    document.setNodeAttribute(table, L"Имя", L"Виражи 1");
    for (int row = 0; row < 3; ++row)
    {
        const VdUtXMLNode line = document.createNode(L"Строка", table);
        // The rows come out as R 3000 with 0.02, R 2000 with 0.04 and R 1000 with 0.04.
        document.setNodeAttribute(line, L"R", row == 0 ? L"3000" : row == 1 ? L"2000" : L"1000");
        document.setNodeText(document.createNode(L"Уклон", line), row == 0 ? L"0.02" : L"0.04");
    }
    const std::filesystem::path file = temp / "seed.xml";
    check(document.save(CString::fromUtf8(file.string())) == 1, "cannot save an XML document");
    // The input is a search path, one zero byte and the XML text. The zero is added as a
    // character, because a string literal "\0" would append nothing and the path would run into
    // the file.
    writeSeed("VdUtXMLDocumentFuzz", "table", std::string("Таблица/Строка[2]/Уклон") + '\0' + fileBytes(file));
}

// Files any record that has a const dwgOutFields, so temporaries such as default objects can be
// passed directly. It returns the bare record; the selector bytes are added by the callers.
template <class Record> std::string filedBytes(const Record& record)
{
    vdhost::DwgMemoryFiler filer;
    check(record.dwgOutFields(&filer) == Acad::eOk, "cannot file a record");
    return seedBytes(filer.bytes());
}

// A plan of every element kind: tangent, entry spiral, curve, a break and a switch.
void fillSeedPlan(VdRsAlignmentPlan& plan)
{
    plan.append(new VdRsEntityTangent(-100, 0, 0, 0));
    plan.append(new VdRsEntitySpiral(AcGePoint2d(0, 0), 1e20, 0.0, 100.0, 40.0, 0.0));
    const AcGePoint2d start = plan.last()->endPoint(0);
    // The curve has to leave the spiral without a kink, so its centre is set square to the end
    // direction, a quarter turn to the right and 100 away. That distance belongs with the 100.0
    // passed to the spiral above.
    const double heading = plan.last()->endDirection(0);
    const AcGePoint2d centre = start + AcGeVector2d(std::cos(heading - 1.5707963267948966),
                                                    std::sin(heading - 1.5707963267948966)) * 100.0;
    AcGePoint2d end = start;
    // Rotation by a negative angle is clockwise, which is forward travel when the centre is on the
    // right; the arc is 0.5 * 100 = 50 long. With a start at (0, 0) and heading 0, the centre
    // would be (0, -100) and the end about (47.9, -12.2).
    end.rotateBy(-0.5, centre);
    plan.append(new VdRsEntityCurve(start, centre, end, 1));
    // The break sits at the end of the curve and turns the direction by 0.1 radian there. The
    // switch after it starts from the break's own end.
    plan.append(new VdRsEntityBreak(plan.last()->endPoint(0), plan.last()->endDirection(0),
                                    plan.last()->endDirection(0) + 0.1));
    plan.append(new VdRsEntitySwitch(plan.last()->endPoint(0), 1));
    plan.setBlockStartPoint(1);
    plan.setUseFullLength(1);
}

void planSeeds()
{
    VdRsAlignmentPlan plan;
    fillSeedPlan(plan);
    writeSeed("VdRsAlignmentPlanFuzz", "plan", std::string(1, '\0') + filedBytes(plan));
    // Each element alone, by its kind's first byte (1 tangent, 2 curve, 3 spiral, 4 break, 5 switch).
    const char* names[] = {"tangent", "spiral", "curve", "break", "switch"};
    const char kinds[] = {1, 3, 2, 4, 5};
    for (int i = 0; i < plan.count(); ++i)
        writeSeed("VdRsAlignmentPlanFuzz", names[i], std::string(1, kinds[i]) + filedBytes(*plan.at(i)));
}

// The alignments module's records as they file themselves: an alignment with a plan, station
// alignment, labels, superelevation and projection source sets, the styles, the settings.
void alignmentSeeds()
{
    // Puts two bytes before each record, the kind and a zero. The braces keep both even when the
    // kind is 0.
    const auto seed = [](const char* name, int kind, const std::string& bytes)
    { writeSeed("VdDbAlignmentFuzz", name, std::string{static_cast<char>(kind), '\0'} + bytes); };

    VdDbAlignment alignment;
    alignment.setName(L"Трасса 1");
    alignment.setStartNumberPI(5);
    alignment.setStartInternalStation(1200.5);
    alignment.setUseEquations(1);
    alignment.setNegativeSymbol(L"м");
    fillSeedPlan(alignment.plan());
    alignment.setUseStationAlignment(1);
    alignment.stationAlignmentPlan().append(new VdRsEntityTangent(-50.0, -50.0, 100.0, 100.0));
    alignment.stationAlignmentEquations().set(40.0, VdSt::kStationIncreasing, 212.0, 0);
    // A reference into the alignment, so the labels added through it are filed with the alignment
    // and again by themselves as the label-set seed.
    VdDbAlignmentLabelSet& labels = alignment.labelSet();
    labels.append(VdRsAlignmentGenerator::GeneratorType(1), AcDbObjectId::kNull)->setStep(50.0);
    labels.labelAppend(new VdRsAlignmentLabel(VdAg::kStyleLabelBreak, AcDbObjectId::kNull, 2, 0.5));
    labels.aliasAppend(L"Профиль", AcDbObjectId::kNull);
    auto* curve = new VdRsSuperElevationCurve;
    curve->setName(L"Вираж 1");
    curve->setAlignCurveNumber(3);
    curve->setTableSuperElevationName(L"Таблица");
    VdRsSuperElevationCriticalStation critical;
    critical.setStation(12.5);
    critical.setGradeLaneInsideLeft(0.04);
    curve->append(critical);
    // Only the station changes, so the grade of 0.04 set before stays in force. The
    // critical-station seed below files this object as it stands at the end, with station 30 and
    // grade 0.04.
    critical.setStation(30.0);
    curve->append(critical);
    alignment.superElevation().append(curve);
    alignment.projectionSourceSetAppend(L"Скважины", L"Геология");
    seed("alignment", 0, filedBytes(alignment));
    seed("alignment-default", 0, filedBytes(VdDbAlignment()));
    seed("alignment-style", 1, filedBytes(VdDbAlignmentStyle()));
    seed("design-check-style", 2, filedBytes(VdDbAlignmentErrorStyle()));
    seed("label-set", 3, filedBytes(labels));
    // The single records are taken from the filled alignment by index 0, so each of these sets
    // must have received at least one entry above.
    seed("label", 4, filedBytes(*labels.labelAt(0)));
    seed("generator", 5, filedBytes(*labels.at(0)));
    seed("superelevation", 6, filedBytes(alignment.superElevation()));
    seed("superelevation-curve", 7, filedBytes(*alignment.superElevation().atIndex(0)));
    seed("critical-station", 8, filedBytes(critical));
    seed("settings", 9, filedBytes(VdDbSettingsAlignment()));
}

// A superelevation table saved by the table itself: the standard rows, a description and a
// maximum grade.
void superElevationTableSeeds(const TempFolder& temp)
{
    VdAgTableSuperElevation table(L"Категория III");
    table.setDescription(L"Виражи дорог категории III");
    table.setMaxGrade(0.06);
    const std::filesystem::path file = temp / "table.xml";
    check(table.save(CString::fromUtf8(file.string())) == 1, "cannot save a superelevation table");
    // No selector byte is put in front here: the input is the XML file itself.
    writeSeed("VdAgTableSuperElevationFuzz", "table", fileBytes(file));
}

// The plan street: a rounded corner with three offsets, names and colours; a default street;
// its vertices in the full and the short record.
void streetSeeds()
{
    const auto seed = [](const char* name, int kind, const std::string& bytes)
    { writeSeed("VdDbStreetFuzz", name, std::string{static_cast<char>(kind), '\0'} + bytes); };

    VdDbStreet street;
    for (int i = 0; i < 3; ++i)
    {
        auto* vertex = new VdRsStreetVertex;
        // The three vertices are (0, 0), (50, 0) and (50, 50), which gives a right angle at the
        // middle one, the only vertex with a radius and a round join.
        vertex->setVertex(AcGePoint3d(i == 2 ? 50.0 : 50.0 * i, i == 2 ? 50.0 : 0.0, 0.0));
        vertex->setRadius(i == 1 ? 6.0 : 0.0);
        vertex->setJoinType(i == 1 ? VdRsStreetVertex::kRoundJoin : VdRsStreetVertex::kSharpJoin);
        // The four lists of a vertex are filled in step, one entry in each per offset. The names
        // added further down also number three, one for each offset.
        for (double w : {0.0, 3.0, 2.0})
        {
            vertex->appendWidth(w, w);
            vertex->appendThickness(30);
            vertex->appendLineType(AcDbObjectId::kNull);
            vertex->appendScale(1.0);
        }
        check(street.appendVertex(vertex) == 1, "cannot build the seed street");
    }
    CStringArray names;
    for (const wchar_t* name : {L"Ось", L"Проезд", L"Тротуар"})
        names.Add(name);
    street.setOffsetNames(names);
    street.setNameOffsetCoupling(names);
    for (Adesk::UInt16 index : {1, 5, 3})
    {
        AcCmColor color;
        color.setColorIndex(index);
        street.addBorderColor(color);
    }
    street.setRightEndRadius(4.0);
    seed("street", 0, filedBytes(street));
    seed("street-default", 0, filedBytes(VdDbStreet()));
    seed("vertex", 1, filedBytes(*street.getVertexAt(1)));
    vdhost::DwgMemoryFiler full;
    street.getVertexAt(0)->dwgOutFields(&full);
    // The short record: the fields of the full one up to the section index.
    vdhost::DwgMemoryFiler shortRecord;
    // Writing left the filer at its end, so it has to be rewound before the vertex can be read
    // back from it.
    full.rewind();
    VdRsStreetVertex copy;
    check(copy.dwgInFieldsVer1(&full) == Acad::eOk, "cannot read the seed vertex");
    // From here the order and width of the writes are the format: each count stands directly
    // before its values. The three widths are written for side 1 first and then for side -1, six
    // doubles after a count of 3, while the thicknesses are written once.
    shortRecord.writePoint3d(copy.getVertex());
    shortRecord.writeDouble(copy.getRadius());
    shortRecord.writeUInt32(Adesk::UInt32(copy.getJoinType()));
    shortRecord.writeUInt32(Adesk::UInt32(copy.WidthNum()));
    for (int side : {1, -1})
        for (int i = 0; i < copy.WidthNum(); ++i)
            shortRecord.writeDouble(copy.getWidthRelative(i, side));
    shortRecord.writeUInt32(Adesk::UInt32(copy.ThicknessNum()));
    for (int i = 0; i < copy.ThicknessNum(); ++i)
        shortRecord.writeUInt32(Adesk::UInt32(copy.getThickness(i)));
    shortRecord.writeUInt32(0xFFFFFFFFu);
    seed("vertex-short", 2, seedBytes(shortRecord.bytes()));
}

// The 3-D street: a rounded corner on a library of two sections with sloped bands, a default
// street, the library's record and a section file saved by the library.
void street3dSeeds(const TempFolder& temp)
{
    const auto seed = [](const char* name, int kind, const std::string& bytes)
    { writeSeed("VdDbStreet3DFuzz", name, std::string{static_cast<char>(kind), '\0'} + bytes); };
    // The module is loaded before the first 3-D street object is made, and the run stops if that
    // fails.
    check(acrxLoadModule(L"VdCivObjects10.dbx", false), "cannot load the civil objects module");

    VdRsStreetSection library;
    for (const auto& [name, inner, outer] : {std::tuple{L"Main", 3.5, 6.0}, std::tuple{L"Wide", 5.0, 9.0}})
    {
        VdRsStreetSection::COneSection section;
        section.name = name;
        for (const double width : {inner, outer})
        {
            VdRsStreetSection::VdBand band;
            band.width = width;
            // Main gets bands of 3.5 and 6.0 with slopes 0.035 and 0.06, Wide gets 5.0 and 9.0
            // with 0.05 and 0.09. The limit of 5.5 gives the inner band colour 5 and the outer one
            // colour 3 in both sections.
            band.slope = width / 100.0;
            band.color.setColorIndex(width < 5.5 ? 5 : 3);
            band.name = L"полоса";
            section.leftBands.append(band);
            section.rightBands.append(band);
        }
        library.appendSection(section);
    }
    VdDbStreet3D street;
    street.setSection(library);
    for (int i = 0; i < 3; ++i)
    {
        auto* vertex = new VdRsStreetVertex;
        vertex->setVertex(AcGePoint3d(i == 2 ? 50.0 : 50.0 * i, i == 2 ? 50.0 : 0.0, 0.0));
        vertex->setRadius(i == 1 ? 6.0 : 0.0);
        vertex->setJoinType(i == 1 ? VdRsStreetVertex::kRoundJoin : VdRsStreetVertex::kSharpJoin);
        // The index counts the sections in the order they were appended: 0 is Main and 1 is Wide,
        // so the last vertex switches to the wider section.
        vertex->setSectionIndex(i == 2 ? 1 : 0);
        check(street.appendVertex(vertex) == 1, "cannot build the seed 3-D street");
    }
    AcCmColor color;
    color.setRGB(200, 100, 0);
    street.addBorderColor(color);
    seed("street3d", 0, filedBytes(street));
    seed("street3d-default", 0, filedBytes(VdDbStreet3D()));
    vdhost::DwgMemoryFiler libraryRecord;
    library.dwgOutFields(&libraryRecord);
    seed("library", 1, seedBytes(libraryRecord.bytes()));
    const std::filesystem::path file = temp / "sections.log";
    // Save takes no path, so the file name has to be set on the library first.
    library.setFileName(CString::fromUtf8(file.string()));
    check(library.Save() == 1, "cannot save the seed section file");
    // The section file is preceded by one byte only, so it goes through writeSeed directly and not
    // through the two-byte prefix of seed.
    writeSeed("VdDbStreet3DFuzz", "section-file", std::string(1, '\2') + fileBytes(file));
}

// The building: a closed outline with the blind area and two openings (porch, ticks, door
// line), and a default building.
void buildingSeeds()
{
    const auto seed = [](const char* name, const std::string& bytes)
    { writeSeed("VdDbBuildingFuzz", name, std::string(1, '\0') + bytes); };
    VdDbBuilding building;
    AcDbPolyline outline;
    const AcGePoint2d corners[] = {{0, 0}, {12, 0}, {12, 8}, {0, 8}};
    // The bulge belongs to the side that starts at its vertex, here the one from (12, 8) to (0,
    // 8). A bulge of 0.3 is the tangent of a quarter of the arc's angle, about 67 degrees, and
    // lifts the arc 0.3 * 6 = 1.8 above the chord, away from the building.
    for (unsigned i = 0; i < 4; ++i)
        outline.addVertexAt(i, corners[i], i == 2 ? 0.3 : 0.0);
    outline.setClosed(true);
    building.setPolyline(&outline);
    building.setShowOtmostka(1);
    AcCmColor red;
    red.setColorIndex(1);
    AcCmColor blue;
    blue.setRGB(0, 0, 255);
    // The first point lies 0.35 outside the wall at y = 0 and the second further out. The other
    // opening does the same at the wall x = 12, so moving the corners means moving these points
    // too.
    check(building.addAperture(AcGePoint3d(6, -0.35, 0), AcGePoint3d(6, -3, 0), 2.0, VdDbBuilding::kJustApertureCenter,
                               0.5, 0.05, 1.0, red, blue, 1.5, 2.5, 0.1, 0.3, 1, 1, 1) == 1,
          "cannot place the seed building's first opening");
    check(building.addAperture(AcGePoint3d(12.35, 3, 0), AcGePoint3d(15, 3, 0), 1.0, VdDbBuilding::kJustApertureStart,
                               0.5, 0.05, 1.0, blue, red, 1.0, 1.0, 0.1, 0.3, 0, 1, 0) == 1,
          "cannot place the seed building's second opening");
    seed("building", filedBytes(building));
    seed("building-default", filedBytes(VdDbBuilding()));
}

// The fence: a line with an arc and two gates, and a default fence; the stairs: two flights at
// a landing with a description, and default stairs. A leading 0 picks the file filer.
void siteSeeds()
{
    const auto fenceSeed = [](const char* name, const std::string& bytes)
    { writeSeed("VdDb3dFenceFuzz", name, std::string(1, '\0') + bytes); };
    const auto stairsSeed = [](const char* name, const std::string& bytes)
    { writeSeed("VdDbStairsFuzz", name, std::string(1, '\0') + bytes); };

    VdDb3dFence fence;
    fence.addVertexAt(0, AcGePoint3d(0.0, 0.0, 1.0));
    // The bulge of 0.5 curves the segment from this vertex to the next, so the first segment stays
    // straight. Both gates lie on it, at x 8 and 14 between 0 and 20.
    fence.addVertexAt(1, AcGePoint3d(20.0, 0.0, 2.0), 0.5);
    fence.addVertexAt(2, AcGePoint3d(20.0, 10.0, 3.0));
    // addGate needs a variable to write to; success is judged here by its return value alone.
    int ok = 0;
    check(fence.addGate(AcGePoint3d(8.0, 0.0, 0.0), 2.0, ok) == 1, "cannot place the seed fence's gate");
    check(fence.addGate(AcGePoint3d(14.0, 0.0, 0.0), 1.0, ok) == 1, "cannot place the seed fence's gate");
    fence.setWidthLines(0.2);
    fenceSeed("fence", filedBytes(fence));
    fenceSeed("fence-default", filedBytes(VdDb3dFence()));

    VdDbStairs stairs;
    stairs.setPosition(AcGePoint3d(5.0, 5.0, 10.0));
    stairs.setDirectionDeg(90.0);
    stairs.set(2, 8, 1.2);
    stairs.setDescription(L"Крыльцо");
    stairsSeed("stairs", filedBytes(stairs));
    stairsSeed("stairs-default", filedBytes(VdDbStairs()));
}

// The applied subassembly of the corridors module: a result of three points, a link and a
// shape with a value in every value map, an entry in every code map and a target description,
// and an empty one; each as its drawing record (a leading 0 and the file filer) and as its
// archive record (a leading 1).
void corridorSeeds()
{
    // Adds no prefix of its own, because the two lambdas below return their bytes with the leading
    // bytes already in place.
    const auto seed = [](const char* name, const std::string& bytes) { writeSeed("VdCorObjectsFuzz", name, bytes); };
    VdRsAppliedSubassembly applied;
    AcArray<CString> codes;
    codes.append(L"ETW");
    codes.append(L"Кромка");
    applied.addPoint(0.0, 0.0, 1, codes);
    applied.addPoint(3.5, -0.07, 2, codes);
    applied.addPoint(3.5, -0.5, 10000, AcArray<CString>());
    // Links and shapes name points by number, not by position, so the points must be added first.
    // The third point has the number 10000, and the shape's corners refer to it as such.
    check(applied.addLink(1, 2, 1, codes) == 1, "cannot link the seed's points");
    AcArray<int> corners;
    for (const int number : {1, 2, 10000})
        corners.append(number);
    check(applied.addShape(corners, codes) == 1, "cannot make the seed's shape");
    // Makes a new value object on each call and hands it to the receiver. A separate object is
    // needed for every use, even with the same key.
    const auto value = [](const wchar_t* key, double number) {
        auto* made = new VdRsParamValue;
        made->setKey(key);
        made->setValueDouble(number);
        made->setValueString(L"текст");
        return made;
    };
    applied.addParamChanged(value(L"width", 3.5), 0);
    VdRsParamValueMap outputs;
    outputs.SetAt(L"area", value(L"area", 0.6));
    applied.addParamsOutput(outputs);
    applied.addParamGripPoints(value(L"grip", 1.25), 0);
    applied.setPointCodes(2, codes);
    applied.setLinkCodes(1, codes);
    applied.setShapeCodes(0, codes);
    applied.setChangedTargetDescription(L"Цель", L"Бровка");

    const auto drawing = [](const VdRsAppliedSubassembly& record) {
        vdhost::DwgMemoryFiler filer;
        check(record.dwgOutFields(&filer) == Acad::eOk, "cannot file the seed applied subassembly");
        return std::string(2, '\0') + seedBytes(filer.bytes());
    };
    const auto archive = [](VdRsAppliedSubassembly& record) {
        // The archive buffers what it stores, so it is closed, and its block ended, before the
        // length is taken; otherwise the tail of the record could be missing. Storing leaves the
        // file position at the end, so it has to go back to the start before the read.
        CMemFile file;
        {
            CArchive ar(&file, CArchive::store);
            check(record.serialize(ar) == 1, "cannot archive the seed applied subassembly");
            ar.Close();
        }
        std::string bytes(static_cast<size_t>(file.GetLength()), '\0');
        file.SeekToBegin();
        file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
        return std::string(1, '\1') + bytes;
    };
    VdRsAppliedSubassembly empty;
    seed("applied", drawing(applied));
    seed("applied-default", drawing(empty));
    seed("applied-archive", archive(applied));
    seed("applied-archive-default", archive(empty));
}

// The assembly archive: an assembly with a removed offset and a group of two member keys,
// and a subassembly with a link, a changed value and point codes; each with its selector byte
// (0 assembly, 1 subassembly), and the default objects.
void assemblyArchiveSeeds()
{
    const auto seed = [](const char* name, const std::string& bytes) {
        writeSeed("VdDbAssemblyArchiveFuzz", name, bytes);
    };
    // The generic parameter lets one lambda serve both the assembly and the subassembly. The
    // caller passes the selector, which must match the type of the record.
    const auto archive = [](auto& record, char selector) {
        CMemFile file;
        {
            CArchive ar(&file, CArchive::store);
            check(record.serialize(ar) == 1, "cannot archive the seed record");
            ar.Close();
        }
        std::string bytes(static_cast<size_t>(file.GetLength()), '\0');
        file.SeekToBegin();
        file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
        return std::string(1, selector) + bytes;
    };
    VdDbAssembly assembly;
    assembly.setNameWithoutCheck(L"Дорога");
    assembly.setDescription(L"Две полосы");
    assembly.setPosition(AcGePoint2d(100.0, 50.0));
    for (const double x : {-3.5, 4.0, 7.25})
        assembly.appendAssemblyOffset(AcGePoint2d(x, 0.25));
    // The group is attached to offset number 3 after this removal, so the code relies on the
    // remaining offsets keeping their numbers. The seed thus has a gap in its numbering.
    assembly.removeAssemblyOffset(2);
    auto* group = new VdRsAssemblyGroup;
    group->setName(L"Группа 1");
    group->setAssembyOffsetNumber(3);
    AcDbObjectId member;
    // The ids are made from the plain numbers 7 and -1 with no database behind them. They serve as
    // keys to be archived and must not be opened.
    group->addSubassemblyId(member.setFromOldId(7));
    group->addSubassemblyId(member.setFromOldId(-1));
    assembly.offsetAtNumber(3)->addGroup(group);
    VdDbAssembly plain;
    seed("assembly", archive(assembly, '\0'));
    seed("assembly-default", archive(plain, '\0'));

    VdDbSubassembly subassembly;
    subassembly.setSubassemblyBaseClassName(L"Lane");
    VdDbSubassembly::BasePointLink link;
    link.pointNumber = 2;
    link.offsetNumber = 3;
    link.shift = AcGeVector2d(0.5, -0.25);
    subassembly.setBasePointLink(link);
    subassembly.setName(L"Полоса");
    auto* value = new VdRsParamValue;
    value->setKey(L"w");
    value->setValueDouble(3.5);
    subassembly.appliedSubassembly()->addParamChanged(value, 0);
    AcArray<CString> codes;
    codes.append(L"ETW");
    subassembly.appliedSubassembly()->setPointCodes(1, codes);
    subassembly.appliedSubassembly()->setChangedTargetDescription(L"Edge", L"Кромка");
    VdDbSubassembly bare;
    seed("subassembly", archive(subassembly, '\1'));
    seed("subassembly-default", archive(bare, '\1'));
}

// Returns 2 for a wrong call, which sets it apart from status 1 for a seed that could not be made.
int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: %s CORPUS_ROOT\n", argv[0]);
        return 2;
    }
    seedRoot = argv[1];
    // The folder object must outlive the calls below, which write their intermediate files in it.
    // The registry path that follows is set before any seed function runs, since the store reads
    // it on first use and a later change would come too late.
    const TempFolder temp("vd-fuzz-seeds");
    ::setenv("VD_REGISTRY_FILE", (temp / "registry").c_str(), 1);
    drawingSeeds(temp);
    streamSeeds();
    entitySeeds();
    chainSeeds();
    winSeeds(temp);
    surfaceSeeds(temp);
    xmlSeeds(temp);
    // The module has to be in place before planSeeds and alignmentSeeds create their objects, so
    // these calls must not move above this line.
    check(acrxLoadModule(L"VdAlgObjects10.dbx", false), "cannot load the alignments module");
    planSeeds();
    alignmentSeeds();
    superElevationTableSeeds(temp);
    streetSeeds();
    street3dSeeds(temp);
    siteSeeds();
    buildingSeeds();
    corridorSeeds();
    assemblyArchiveSeeds();
    return 0;
}
