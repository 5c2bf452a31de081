#include "app/vdhostVerbs.h"
#include "app/vdhostCorridors.h"
#include "app/vdhostVolumes.h"
#include "app/vdhostGeology.h"
#include "app/vdhostNetworks.h"
#include "app/vdhostProfileView.h"
#include "app/vdhostSections.h"

#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbCircle.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbLine.h"
#include "db/AcDbPolyline.h"
#include "db/AcDbText.h"
#include "db/AcDbViewportTable.h"
#include "db/AcDbViewportTableRecord.h"
#include "db/DbDrawingFile.h"
#include "db/DbModelExtents.h"
#include "ed/AcApDocManager.h"
#include "ed/AcApDocument.h"
#include "ge/AcGePoint2d.h"
#include "gi/GiDisplayContext.h"
#include "gi/GiDisplayList.h"
#include "gi/GiDisplayTraits.h"
#include "gi/GiPrimitive.h"
#include "gi/GiSvgWriter.h"
#include "gs/GsTraitResolver.h"
#include "rx/AcRxClass.h"
#include "rx/AcRxDynamicLinker.h"
#include "rx/AcadErrorStatus.h"
#include "rx/acrxRegistry.h"
#include "win/WinFiles.h"
#include "win/WinString.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <sstream>
#include <vector>

#include <sys/statvfs.h>
#include <unistd.h>

namespace vdhost
{
namespace
{
// What each demo step makes that later steps need, and what it needs of earlier ones, by the
// module export that runs it. A step that fails (or is skipped) takes what it makes with it.
struct DemoNeeds
{
    const char* step;
    const char* makes;
    const char* needs;
};
constexpr DemoNeeds kDemoNeeds[] = {
    {"vdagAddDemoAlignment", "the road", nullptr},
    {"vdagAddDemoSuperElevation", nullptr, "the road"},
    {"vdpfAddDemoProfile", "the road's profile", "the road"},
    {"vdpfAddDemoProfileView", nullptr, "the road's profile"},
    {"vdscAddDemoSections", "the road's sections", "the road"},
    {"vdgoAddDemoGeology", nullptr, "the road's sections"},
    {"vdscAddDemoNetwork", nullptr, "the road's sections"},
    {"vdcrInstallDemoSurfaces", "the corridors' ground", "the road's sections"},
    {"vdcrAddDemoAssembly", "the road's assembly", "the corridors' ground"},
    {"vdcrAddDemoCorridor", "the road's corridor", "the road's assembly"},
    {"vdcrAddDemoCorridorSurface", "the corridor surface", "the road's corridor"},
    {"vdvlAddDemoVolumes", nullptr, "the corridor surface"},
};

// What failed in this demo run (what the failed and skipped steps would have made).
std::vector<std::string> g_failed;
// Set once an output failed for want of room (a full disk or quota): nothing more the demo
// would write can be written. The stop is said once.
bool g_outputFull = false;
bool g_stopSaid = false;

const DemoNeeds* demoNeeds(const char* step)
{
    for (const DemoNeeds& needs : kDemoNeeds)
        if (std::strcmp(needs.step, step) == 0)
            return &needs;
    return nullptr;
}

bool hasFailed(const char* thing)
{
    return thing != nullptr && std::find(g_failed.begin(), g_failed.end(), thing) != g_failed.end();
}

void markFailed(const DemoNeeds* needs)
{
    if (needs != nullptr && needs->makes != nullptr && !hasFailed(needs->makes))
        g_failed.emplace_back(needs->makes);
}

bool lessNoCase(const std::wstring& a, const std::wstring& b)
{
    const int order = compareNoCase(a, b);
    return order != 0 ? order < 0 : a < b;
}

struct ClassLine
{
    std::wstring name;
    std::wstring parent;
    std::wstring dxfName;
};

// Appends an entity to model space (open for write) and closes it; deletes it when refused.
Acad::ErrorStatus addToModel(AcDbBlockTableRecord* model, AcDbEntity* entity, Adesk::UInt16 colorIndex)
{
    entity->setColorIndex(colorIndex);
    const Acad::ErrorStatus es = model->appendAcDbEntity(entity);
    if (es != Acad::eOk)
    {
        delete entity;
        return es;
    }
    entity->close();
    return Acad::eOk;
}

// A small plan in model space (metres): a road's centreline with a quarter-circle bend of
// radius 20, its edges 3.5 either side (offsets of the centreline, keeping the bend an arc),
// station ticks every 10 along the centreline, a footpath crossing the road with its crossings
// of the edges marked by small circles, a well and a label.
Acad::ErrorStatus addDemoPlan(AcDbDatabase& db)
{
    AcDbBlockTableRecord* model = nullptr;
    Acad::ErrorStatus es = acdbOpenObject(model, db.modelSpaceId(), AcDb::kForWrite);
    if (es != Acad::eOk)
        return es;
    AcDbPolyline centreline;
    centreline.addVertexAt(0, AcGePoint2d(0, 0));
    centreline.addVertexAt(1, AcGePoint2d(40, 0), 0.41421356237309503); // tan(90 deg / 4)
    centreline.addVertexAt(2, AcGePoint2d(60, 20));
    centreline.addVertexAt(3, AcGePoint2d(60, 50));

    std::vector<AcDbEntity*> edges;
    for (const double side : {3.5, -3.5})
    {
        AcDbVoidPtrArray offsets;
        if (es == Acad::eOk)
            es = centreline.getOffsetCurves(side, offsets);
        for (void* curve : offsets)
            edges.push_back(static_cast<AcDbEntity*>(curve));
    }
    const AcDbLine footpath(AcGePoint3d(20, 30, 0), AcGePoint3d(75, 5, 0));
    AcGePoint3dArray crossings;
    for (const AcDbEntity* edge : edges)
        if (es == Acad::eOk)
            es = footpath.intersectWith(edge, AcDb::kOnBothOperands, crossings);

    double length = 0.0;
    if (es == Acad::eOk)
        es = centreline.getDistAtParam(3.0, length);
    for (double at = 0.0; es == Acad::eOk && at <= length + 1e-9; at += 10.0)
    {
        AcGePoint3d point;
        double param = 0.0;
        AcGeVector3d along;
        es = centreline.getPointAtDist(at, point);
        if (es == Acad::eOk)
            es = centreline.getParamAtDist(at, param);
        if (es == Acad::eOk)
            es = centreline.getFirstDeriv(param, along);
        if (es == Acad::eOk)
        {
            const AcGeVector3d across = AcGeVector3d(-along.y, along.x, 0.0).normal() * 1.5;
            es = addToModel(model, new AcDbLine(point - across, point + across), 7);
        }
    }

    if (es == Acad::eOk)
    {
        auto* road = new AcDbPolyline;
        es = road->copyFrom(&centreline);
        if (es == Acad::eOk)
            es = addToModel(model, road, 1);
        else
            delete road;
    }
    for (AcDbEntity*& edge : edges)
    {
        if (es == Acad::eOk)
            es = addToModel(model, edge, 7);
        else
            delete edge;
        edge = nullptr;
    }
    if (es == Acad::eOk)
        es = addToModel(model, new AcDbLine(footpath.startPoint(), footpath.endPoint()), 3);
    for (const AcGePoint3d& crossing : crossings)
        if (es == Acad::eOk)
            es = addToModel(model, new AcDbCircle(crossing, AcGeVector3d::kZAxis, 0.8), 1);
    if (es == Acad::eOk)
        es = addToModel(model, new AcDbCircle(AcGePoint3d(25, 12, 0), AcGeVector3d::kZAxis, 1.5), 5);
    if (es == Acad::eOk)
        es = addToModel(model, new AcDbText(AcGePoint3d(2, 5, 0), L"Road 1", db.textstyle(), 2.5), 7);
    model->close();
    return es;
}

// The drawing's output scale (drawing units per millimetre of paper: the styles' paper sizes
// times it are sizes in the drawing) as the objects module keeps it; 1 without that module.
double drawingOutputScale(AcDbDatabase& db)
{
    using OutputScaleFunction = double (*)(AcDbDatabase* db);
    const auto scale = moduleExport<OutputScaleFunction>(L"VdObjects10.dbx", "vdobGetOutputScale");
    const double value = scale != nullptr ? scale(&db) : 1.0;
    return value > 0.0 && std::isfinite(value) ? value : 1.0;
}

// The picture of model space as a sheet: every entity drawn into one display list, written as
// SVG at the drawing's output scale, so that texts sized for paper read at their paper size.
// Lineweights ByLayer and ByBlock are resolved as the views resolve them (the layer's weight,
// the weight of the entity that drew them nested); what has none is drawn at the drawing's
// default lineweight.
Acad::ErrorStatus writeModelSvg(AcDbDatabase& db, const std::string& file)
{
    AcDbBlockTableRecord* model = nullptr;
    Acad::ErrorStatus es = acdbOpenObject(model, db.modelSpaceId(), AcDb::kForRead);
    if (es != Acad::eOk)
        return es;
    const std::vector<AcDbObjectId> ids = model->entityIds();
    model->close();
    GiDisplayList list, drawn;
    GiDisplayContext context(drawn);
    context.setDatabase(&db);
    GsTraitResolver traits(0x000000);
    // The road's alignments go on top: what is made from them (corridors, sample lines,
    // sections) lies under their elements and labels.
    const AcRxClass* alignment = rxFindClass(L"VdDbAlignment");
    for (const bool alignments : {false, true})
        for (const AcDbObjectId& id : ids)
        {
            AcDbEntity* entity = nullptr;
            if (acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk)
                continue;
            const bool isAlignment = alignment != nullptr && entity->isA()->isDerivedFrom(alignment);
            if (isAlignment == alignments)
            {
                GiDisplayTraits own;
                entity->setAttributes(&own);
                context.draw(entity);
                for (GiPrimitive primitive : drawn)
                {
                    primitive.traits.lineWeight = traits.lineWeight(primitive.traits, own.values(), primitive.nesting);
                    list.add(std::move(primitive));
                }
                drawn.clear();
            }
            entity->close();
        }
    GiSvgOptions options;
    options.sheetScale = drawingOutputScale(db);
    options.defaultLineWeight = db.lwdefault();
    std::ostringstream svg;
    writeSvg(list, svg, options);
    return replaceFileContents(file, svg.str()) == 0 ? Acad::eOk : Acad::eFileAccessErr;
}

// Whether two paths name one file: the same text, or the same file once links are followed.
bool sameFile(const std::string& a, const std::string& b)
{
    if (a == b)
        return true;
    std::error_code error;
    const std::filesystem::path x = std::filesystem::weakly_canonical(a, error);
    if (error)
        return false;
    const std::filesystem::path y = std::filesystem::weakly_canonical(b, error);
    return !error && x == y;
}

// Why reading a drawing file failed, in words: the system's own text for the file's state,
// then the status's name. `damagedBefore` is the serial of the last damaged object noted
// before the read: an object noted since is the one this read could not read.
std::string readFailure(const std::string& file, Acad::ErrorStatus status, unsigned long damagedBefore = 0)
{
    std::string words;
    const DbDamagedObject damaged = DbDrawingFile::lastDamagedObject();
    std::error_code error;
    const std::filesystem::file_status state = std::filesystem::status(file, error);
    if (status == Acad::eFileNotFound || state.type() == std::filesystem::file_type::not_found)
        words = std::strerror(ENOENT);
    else if (std::filesystem::is_directory(state))
        words = std::strerror(EISDIR);
    else if (::access(file.c_str(), R_OK) != 0)
        words = std::strerror(errno);
    else if (status == Acad::eDwgNotRecoverable)
    {
        // A drawing file is an SQLite database: anything else is not one of ours at all.
        std::string head(16, '\0');
        if (std::FILE* in = std::fopen(file.c_str(), "rb"))
        {
            head.resize(std::fread(head.data(), 1, head.size(), in));
            std::fclose(in);
        }
        words = head == std::string("SQLite format 3\0", 16)
                    ? "not a Vardino drawing (.vdw), or a damaged one"
                    : "not a Vardino drawing (.vdw)";
    }
    else if (status == Acad::eInvalidDwgVersion)
        words = "written by a newer version of Vardino";
    else if (damaged.serial > damagedBefore && damaged.handle != 0 &&
             sameFile(wideToUtf8(damaged.file), file))
    {
        char handle[24];
        std::snprintf(handle, sizeof handle, "%llX", static_cast<unsigned long long>(damaged.handle));
        words = "the drawing is damaged: object " + wideToUtf8(damaged.className) + " (handle " + handle +
                ") could not be read";
    }
    else if (status == Acad::eDwgObjectImproperlyRead)
        words = "the drawing is damaged: one of its objects could not be read";
    if (words.empty())
        return statusWords(status);
    return words + " (" + wideToUtf8(acadErrorStatusText(status)) + ")";
}

// Why writing a file failed, in the system's own words: the error of the failed write itself
// when the file layer noted one for this file, else what stands in the way (a missing or
// unwritable folder, a folder or other file where the file goes, a full disk). Empty when
// nothing is known.
std::string writeCause(const std::string& file)
{
    // A device, a FIFO or a socket where the file goes (also at the end of a link or behind
    // /dev/stdout) is never replaced by a regular file; a file where a folder of the path goes
    // is named.
    if (const std::string refusal = outputRefusalReason(file);
        !refusal.empty() && refusal != "it is a folder")
        return refusal;
    int cause = 0;
    if (const WriteFailure failure = lastWriteFailure(); failure.error != 0 && sameFile(failure.file, file))
        cause = failure.error;
    const std::filesystem::path path(file);
    const std::filesystem::path folder =
        path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    std::error_code error;
    const std::filesystem::file_status folderState = std::filesystem::status(folder, error);
    const std::filesystem::file_status fileState = std::filesystem::symlink_status(path, error);
    struct statvfs space
    {
    };
    // Without the write's own error (or with the file layer's "not a regular file", which the
    // refusal above did not confirm), what stands in the way now.
    if (cause == 0 || cause == kOutputNotRegularFile)
    {
        cause = 0;
        if (folderState.type() == std::filesystem::file_type::not_found)
            cause = ENOENT;
        else if (!std::filesystem::is_directory(folderState))
            cause = ENOTDIR;
        else if (std::filesystem::is_directory(fileState))
            cause = EISDIR;
        else if (::access(folder.c_str(), W_OK | X_OK) != 0)
            cause = errno;
        else if (std::filesystem::exists(fileState) && ::access(file.c_str(), W_OK) != 0)
            cause = errno;
        else if (::statvfs(folder.c_str(), &space) == 0 && space.f_bavail == 0)
            cause = ENOSPC;
    }
    if (cause == ENOSPC || cause == EDQUOT)
        g_outputFull = true;
    return cause != 0 ? std::strerror(cause) : std::string();
}

// The cause of a failed write, the status that said it in parentheses.
std::string writeFailure(const std::string& file, const std::string& status)
{
    const std::string cause = writeCause(file);
    return (cause.empty() ? std::string("the file could not be written") : cause) + " (" + status + ")";
}

std::string writeFailure(const std::string& file, Acad::ErrorStatus status)
{
    return writeFailure(file, wideToUtf8(acadErrorStatusText(status)));
}

// Why writing the DXF of a drawing failed: the writer refuses to replace the drawing it reads.
std::string dxfWriteFailure(const std::string& drawingFile, const std::string& dxfFile, Acad::ErrorStatus status)
{
    std::error_code error;
    if (status == Acad::eInvalidInput && std::filesystem::equivalent(dxfFile, drawingFile, error))
        return "it is the drawing being read, which its DXF never replaces (" +
               wideToUtf8(acadErrorStatusText(status)) + ")";
    return writeFailure(dxfFile, status);
}

// Shows the model-space extents in the drawing's current viewport ("*Active"), keeping its
// shape, with a margin of 2 % about them. An empty drawing keeps its view.
void zoomActiveToExtents(AcDbDatabase& db)
{
    const AcGePoint3d low = db.extmin(), high = db.extmax();
    if (!(low.x <= high.x && low.y <= high.y))
        return;
    AcDbViewportTable* table = nullptr;
    if (db.getViewportTable(table, AcDb::kForRead) != Acad::eOk)
        return;
    AcDbViewportTableRecord* active = nullptr;
    const Acad::ErrorStatus es = table->getAt(L"*Active", active, AcDb::kForWrite);
    table->close();
    if (es != Acad::eOk)
        return;
    const double aspect = active->height() > 0.0 ? active->width() / active->height() : 1.0;
    const double width = high.x - low.x, height = high.y - low.y;
    const double shown = std::max({height, width / aspect, 1e-6}) * 1.02;
    active->setCenterPoint(AcGePoint2d(0.5 * (low.x + high.x), 0.5 * (low.y + high.y)));
    active->setHeight(shown);
    active->setWidth(shown * aspect);
    active->close();
}

// The alignments module's demo: it adds its sample road alignment to a drawing's model space and
// answers a status. Reached by name among the module's exports; null when the module is not
// loaded.
using DemoAlignmentFunction = Acad::ErrorStatus (*)(AcDbDatabase* db);

DemoAlignmentFunction demoAlignmentFunction()
{
    return moduleExport<DemoAlignmentFunction>(L"VdAlgObjects10.dbx", "vdagAddDemoAlignment");
}

// The alignments module's superelevation and plan corridor of its sample road, with the table
// folder and the list of critical stations written into the output folder. Nothing when the
// module offers none.
void addDemoSuperElevation(AcDbDatabase& drawing, const std::string& folder, int& exitCode)
{
    if (!runDemoStep(L"VdAlgObjects10.dbx", "vdagAddDemoSuperElevation", "work out the road's superelevation",
                     drawing, folder, exitCode))
        return;
    const std::filesystem::path dir(folder);
    std::printf("vdhost: wrote %s (the superelevation tables the road was designed with)\n",
                (dir / "tables").string().c_str());
    std::printf("vdhost: wrote %s (the road's superelevation)\n", (dir / "demo-superelevation.txt").string().c_str());
}

// A module's demo step that takes the drawing alone, run as runDemoCall runs it: nothing when the
// module is not loaded. True when it ran well.
bool runDrawingStep(const wchar_t* moduleName, const char* exportName, const char* what, AcDbDatabase& drawing,
                    int& exitCode)
{
    const auto add = moduleExport<DemoAlignmentFunction>(moduleName, exportName);
    return add != nullptr && runDemoCall(exportName, what, [&] { return add(&drawing); }, exitCode);
}

// The grading module's demo: a graded pad beside the road, made as an outside command makes
// one. Nothing when the module is not loaded.
void addDemoGradingPad(AcDbDatabase& drawing, int& exitCode)
{
    runDrawingStep(L"VdSrfObjects10.dbx", "vdsfAddDemoGradingPad", "draw the graded pad", drawing, exitCode);
}

// The profiles module's demo: the road's design profile, listed by the road's alignment.
// Nothing when the module is not loaded.
void addDemoProfile(AcDbDatabase& drawing, int& exitCode)
{
    runDrawingStep(L"VdPrfObjects10.dbx", "vdpfAddDemoProfile", "add the road's design profile", drawing,
                   exitCode);
}
} // namespace

// False once an output found no room left: the cause was said with that failure, and every
// step and output after it would fail the same way; the stop is said once.
bool demoMayWrite(int& exitCode)
{
    if (!g_outputFull)
        return true;
    if (!g_stopSaid)
        std::fprintf(stderr, "vdhost: the demo stops: no room is left for its files (those written are whole)\n");
    g_stopSaid = true;
    exitCode = 1;
    return false;
}

std::string statusWords(Acad::ErrorStatus status)
{
    const char* words = nullptr;
    switch (status)
    {
    case Acad::eFileAccessErr:
    case Acad::eFileSystemErr:
        words = "a file could not be written or read";
        break;
    case Acad::eFileNotFound:
        words = "a file it needs is missing";
        break;
    case Acad::eOutOfMemory:
        words = std::strerror(ENOMEM);
        break;
    case Acad::eNotApplicable:
        words = "the drawing holds nothing it applies to";
        break;
    case Acad::eInvalidInput:
        words = "a value it was given is out of its range";
        break;
    case Acad::eKeyNotFound:
        words = "something it looks up by name is not in the drawing";
        break;
    case Acad::eNullObjectId:
    case Acad::eNullObjectPointer:
    case Acad::eNullEntityPointer:
        words = "an object it needs is missing";
        break;
    case Acad::eWasErased:
    case Acad::ePermanentlyErased:
        words = "an object it needs was erased";
        break;
    case Acad::eInvalidIndex:
        words = "an index ran past its list";
        break;
    case Acad::eNotImplementedYet:
        words = "that is not done by this version";
        break;
    default:
        words = "the module answered an error";
        break;
    }
    return std::string(words) + " (" + wideToUtf8(acadErrorStatusText(status)) + ")";
}

bool runDemoCall(const char* step, const char* what, const std::function<Acad::ErrorStatus()>& call,
                 int& exitCode)
{
    const DemoNeeds* needs = demoNeeds(step);
    if (!demoMayWrite(exitCode))
    {
        markFailed(needs);
        return false;
    }
    if (needs != nullptr && hasFailed(needs->needs))
    {
        std::fprintf(stderr, "vdhost: skipped: %s: needs %s\n", what, needs->needs);
        markFailed(needs);
        exitCode = 1;
        return false;
    }
    const unsigned long before = lastWriteFailure().serial;
    const Acad::ErrorStatus es = call();
    if (es == Acad::eOk)
        return true;
    // A file the step could not write is the cause the user can act on (a full disk, a
    // folder that cannot be written); otherwise the status in words.
    std::string cause;
    if (const WriteFailure failure = lastWriteFailure(); failure.serial != before)
        cause = "cannot write " + failure.file + ": " + writeFailure(failure.file, es);
    else
        cause = statusWords(es);
    std::fprintf(stderr, "vdhost: cannot %s: %s\n", what, cause.c_str());
    markFailed(needs);
    exitCode = 1;
    return false;
}

bool runDemoStep(const wchar_t* moduleName, const char* exportName, const char* what, AcDbDatabase& drawing,
                 const std::string& folder, int& exitCode)
{
    using DemoStepFunction = Acad::ErrorStatus (*)(AcDbDatabase* db, const wchar_t* folder);
    const auto step = moduleExport<DemoStepFunction>(moduleName, exportName);
    if (step == nullptr)
        return false;
    return runDemoCall(
        exportName, what, [&] { return step(&drawing, utf8ToWide(folder).c_str()); }, exitCode);
}

std::string outputFailure(const std::string& file, Acad::ErrorStatus status)
{
    return writeFailure(file, status);
}

bool loadModuleFolder(bool requireModules, int* refused)
{
    // The product as an installation records it, where the modules read the host's name.
    if (registerHostProduct() != 0)
        std::fprintf(stderr, "vdhost: cannot record the product in the registry\n");
    const std::wstring folder = moduleFolder();
    std::vector<std::wstring> names;
    for (const wchar_t* mask : {L"*.arx", L"*.dbx"})
    {
        std::vector<FolderEntry> entries;
        if (!listFolder(folder, mask, entries))
        {
            std::fprintf(stderr, "vdhost: cannot read the module folder %s\n", wideToUtf8(folder).c_str());
            return false;
        }
        for (const FolderEntry& entry : entries)
            if ((entry.attributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
                names.push_back(entry.name);
    }
    std::sort(names.begin(), names.end(), lessNoCase);
    if (refused != nullptr)
        *refused = 0;
    // For the demo, a folder named on purpose that holds no module is a mistake, not a build
    // without modules; the other verbs work on the host's classes alone.
    if (requireModules && names.empty() && std::getenv("VD_MODULE_DIR") != nullptr)
    {
        std::fprintf(stderr, "vdhost: the module folder %s (VD_MODULE_DIR) holds no modules (*.arx, *.dbx)\n",
                     wideToUtf8(folder).c_str());
        return false;
    }
    // A module that cannot be loaded (its library does not open, or one of its classes cannot
    // be registered) is refused by the linker; the others load all the same. A module refused
    // because one it builds on is not loaded yet (a base class of another module's, which that
    // module's own dependencies would have brought) may load once the others have: the refused
    // ones are tried again, in name order, as long as a round loads one more. Only those that
    // stay refused (and were not loaded meanwhile as another's dependency) are said, each with
    // the linker's reason from its last try.
    std::vector<std::pair<std::wstring, std::string>> waiting;
    for (const std::wstring& name : names)
        waiting.emplace_back(name, std::string());
    for (bool progress = true; progress && !waiting.empty();)
    {
        progress = false;
        std::vector<std::pair<std::wstring, std::string>> still;
        for (auto& [name, reason] : waiting)
        {
            if (acrxAppIsLoaded(name.c_str()) || loadModuleTellingWhy(name.c_str(), reason))
                progress = true;
            else
                still.emplace_back(name, reason);
        }
        waiting.swap(still);
    }
    int failed = 0;
    for (const auto& [name, reason] : waiting)
    {
        if (acrxAppIsLoaded(name.c_str()))
            continue;
        std::fprintf(stderr, "vdhost: cannot load module \"%s\": %s\n", wideToUtf8(name).c_str(), reason.c_str());
        ++failed;
    }
    if (failed > 0)
        std::fprintf(stderr, "vdhost: %d module(s) of %s failed to load; the others are loaded\n", failed,
                     wideToUtf8(folder).c_str());
    if (refused != nullptr)
        *refused = failed;
    return failed == 0;
}

std::string modulesReport()
{
    std::wstring text = L"Loaded modules:\n";
    const std::vector<std::wstring> modules = loadedModules();
    if (modules.empty())
        text += L"  (none)\n";
    for (const std::wstring& name : modules)
        text += L"  " + name + L"\n";

    std::vector<ClassLine> classes;
    AcRxDictionaryIterator* it = acrxClassDictionary->newIterator();
    for (; !it->done(); it->next())
    {
        const AcRxClass* cls = AcRxClass::cast(it->object());
        if (cls == nullptr)
            continue;
        ClassLine line{cls->name(), {}, {}};
        if (cls->myParent() != nullptr)
            line.parent = cls->myParent()->name();
        if (cls->dxfName() != nullptr)
            line.dxfName = cls->dxfName();
        classes.push_back(std::move(line));
    }
    delete it;
    std::sort(classes.begin(), classes.end(),
              [](const ClassLine& a, const ClassLine& b) { return lessNoCase(a.name, b.name); });
    text += L"Registered classes:\n";
    for (const ClassLine& line : classes)
    {
        text += L"  " + line.name;
        if (!line.parent.empty())
            text += L" : " + line.parent;
        if (!line.dxfName.empty())
            text += L" (DXF " + line.dxfName + L")";
        text += L"\n";
    }
    return wideToUtf8(text);
}

int runModules()
{
    const bool loaded = loadModuleFolder();
    const std::string report = modulesReport();
    std::fwrite(report.data(), 1, report.size(), stdout);
    std::fflush(stdout);
    unloadAllModules();
    return loaded ? 0 : 1;
}

int runDemo(const std::string& folder)
{
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (!error && !std::filesystem::is_directory(folder, error))
        error = std::make_error_code(std::errc::not_a_directory);
    if (error)
    {
        // A file in the way says "File exists" or "Not a directory"; a folder that cannot be
        // written, "Permission denied".
        std::fprintf(stderr, "vdhost: cannot create the output folder %s: %s\n", folder.c_str(),
                     error.message().c_str());
        return 1;
    }
    // Modules the linker refused are left out (it has said which and why); the demo draws
    // what the others make.
    int refused = 0;
    const bool loaded = loadModuleFolder(true, &refused) || refused > 0;
    const std::string report = modulesReport();
    if (!loaded)
    {
        unloadAllModules();
        std::fprintf(stderr, "vdhost: demo failed; nothing written\n");
        return 1;
    }
    const std::string file = (std::filesystem::path(folder) / "modules.txt").string();
    if (const int code = replaceFileContents(file, report); code != 0)
    {
        unloadAllModules();
        const std::string cause = writeCause(file);
        std::fprintf(stderr, "vdhost: cannot write %s: %s\n", file.c_str(),
                     cause.empty() ? std::strerror(code) : cause.c_str());
        return 1;
    }
    std::printf("vdhost: wrote %s (the loaded modules and registered classes)\n", file.c_str());

    // The drawing is a document of the host, opened and closed with the messages a drawing's
    // modules get; it is saved while the modules are loaded (their classes file their objects).
    int exitCode = 0;
    AcApDocument* document = acDocManager->createDocument();
    sendAppMessage(AcRx::kLoadDwgMsg, nullptr);
    {
        AcDbDatabase& drawing = *document->database();
        const DemoAlignmentFunction addAlignment = demoAlignmentFunction();
        if (addAlignment != nullptr)
        {
            runDemoCall("vdagAddDemoAlignment", "draw the road alignment", [&] { return addAlignment(&drawing); },
                        exitCode);
            addDemoSuperElevation(drawing, folder, exitCode);
        }
        else
        {
            std::printf(
                "vdhost: the alignments module is not loaded: the drawing holds the host's sample plan\n");
            runDemoCall("addDemoPlan", "draw the sample plan", [&] { return addDemoPlan(drawing); }, exitCode);
        }
        addDemoGradingPad(drawing, exitCode);
        // The profile and its view belong to the road: without the alignments module there is
        // no road to give them, whether or not the profiles module loaded.
        if (addAlignment != nullptr)
        {
            addDemoProfile(drawing, exitCode);
            addDemoProfileView(drawing, folder, exitCode);
            addDemoSections(drawing, folder, exitCode);
            // The storm sewer stands on the sections demo's ground surface.
            addDemoNetwork(drawing, folder, exitCode);
            // The geological section is taken over the sections demo's ground surface, which it
            // lowers in a hollow: before the corridor's ground is cut from that surface.
            addDemoGeology(drawing, folder, exitCode);
            // The corridors' ground, the sections demo's terrain, before any section is computed.
            installDemoSurfaces(drawing, folder, exitCode);
            addDemoAssembly(drawing, folder, exitCode);
            addDemoCorridor(drawing, folder, exitCode);
            // The corridor surface, which the volumes then measure against the ground.
            addDemoCorridorSurface(drawing, folder, exitCode);
            addDemoVolumes(drawing, folder, exitCode);
        }
        else if (moduleExport<DemoAlignmentFunction>(L"VdPrfObjects10.dbx", "vdpfAddDemoProfile") != nullptr)
        {
            std::printf("vdhost: the sample plan has no road: no profile or profile view is drawn\n");
        }
        // The drawing opens on what it holds: its extents, and the current view about them.
        if (updateModelExtents(drawing) == Acad::eOk)
            zoomActiveToExtents(drawing);
        // The drawing's own files, each said when written or with why it could not be.
        const auto output = [&](const char* verb, const char* name, const char* what,
                                const std::function<Acad::ErrorStatus()>& write)
        {
            const std::string file = (std::filesystem::path(folder) / name).string();
            if (!demoMayWrite(exitCode))
                return;
            if (const Acad::ErrorStatus es = write(); es != Acad::eOk)
            {
                std::fprintf(stderr, "vdhost: cannot %s %s: %s\n", verb, file.c_str(), writeFailure(file, es).c_str());
                exitCode = 1;
            }
            else
                std::printf("vdhost: wrote %s (%s)\n", file.c_str(), what);
        };
        const std::filesystem::path dir(folder);
        output("write", "demo.svg", "a plan sheet of model space at the drawing's scale",
               [&] { return writeModelSvg(drawing, (dir / "demo.svg").string()); });
        output("save", "demo.vdw", "the drawing",
               [&]
               {
                   sendAppMessage(AcRx::kSaveMsg, nullptr);
                   return drawing.saveAs(utf8ToWide((dir / "demo.vdw").string()).c_str());
               });
        output("write", "demo.dxf", "the drawing as DXF",
               [&] { return drawing.dxfOut(utf8ToWide((dir / "demo.dxf").string()).c_str()); });
    }
    // The drawing goes before its modules do, and the demo's subassembly kinds with it.
    sendAppMessage(AcRx::kUnloadDwgMsg, nullptr);
    acDocManager->closeAll();
    removeDemoKinds();
    unloadAllModules();
    return exitCode;
}

std::string drawingInfo(const std::string& file, int& exitCode)
{
    DbDrawingFileSummary summary;
    const Acad::ErrorStatus es = DbDrawingFile::summarize(utf8ToWide(file), summary);
    if (es != Acad::eOk)
    {
        exitCode = 1;
        return "vdhost: cannot read " + file + ": " + readFailure(file, es) + "\n";
    }
    exitCode = 0;
    std::wstring text = L"Drawing file " + utf8ToWide(file) + L" (format version " +
                        std::to_wstring(summary.version) + L")\n";
    text += L"Objects: " + std::to_wstring(summary.objects) + L", references: " +
            std::to_wstring(summary.references) + L"\n";
    text += L"Classes (objects, erased):\n";
    for (const DbDrawingFileSummary::ClassEntry& entry : summary.classes)
    {
        text += L"  " + entry.name + L": " + std::to_wstring(entry.objects);
        if (entry.erased != 0)
            text += L" (" + std::to_wstring(entry.erased) + L" erased)";
        if (!entry.dxfName.empty())
            text += L" DXF " + entry.dxfName;
        if (!entry.appName.empty())
            text += L" application " + entry.appName;
        if (entry.proxyFlags != 0)
            text += L" proxy flags " + std::to_wstring(entry.proxyFlags);
        if (!entry.registered)
            text += L" [module not loaded]";
        text += L"\n";
    }
    return wideToUtf8(text);
}

int runDxf(const std::string& file, const std::string& dxfFile)
{
    if (!loadModuleFolder())
    {
        unloadAllModules();
        std::fprintf(stderr, "vdhost: dxf failed; nothing written\n");
        return 1;
    }
    int exitCode = 0;
    {
        // The drawing goes before its modules do.
        AcDbDatabase drawing(false, true);
        const unsigned long damagedBefore = DbDrawingFile::lastDamagedObject().serial;
        Acad::ErrorStatus es =
            drawing.readDwgFile(utf8ToWide(file).c_str(), AcDbDatabase::kForReadAndDenyWrite);
        // While it is exported the drawing is the working one, as an open document is: objects
        // that draw their proxy graphics read the drawing's settings (the output scale of
        // labels) from the working database.
        AcDbHostApplicationServices* services = acdbHostApplicationServices();
        AcDbDatabase* const previous = services->workingDatabase();
        if (es == Acad::eOk)
            services->setWorkingDatabase(&drawing);
        if (es != Acad::eOk)
            std::fprintf(stderr, "vdhost: cannot read %s: %s\n", file.c_str(),
                         readFailure(file, es, damagedBefore).c_str());
        else if ((es = drawing.dxfOut(utf8ToWide(dxfFile).c_str())) != Acad::eOk)
            std::fprintf(stderr, "vdhost: cannot write %s: %s\n", dxfFile.c_str(),
                         dxfWriteFailure(file, dxfFile, es).c_str());
        else
            std::printf("vdhost: wrote %s\n", dxfFile.c_str());
        services->setWorkingDatabase(previous);
        exitCode = es == Acad::eOk ? 0 : 1;
    }
    unloadAllModules();
    return exitCode;
}

int runInfo(const std::string& file)
{
    int exitCode = 0;
    const std::string text = drawingInfo(file, exitCode);
    std::fwrite(text.data(), 1, text.size(), exitCode == 0 ? stdout : stderr);
    return exitCode;
}
} // namespace vdhost
