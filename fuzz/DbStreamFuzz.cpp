// The drawing database's readers of outside data. The first byte picks the reader family:
//
//   0  result-buffer chains from a DWG stream (dwgInResbufChain)
//   1  dwgInFields of a new object of every class of the database core, and dwgIn of a
//      colour and a date
//   2  the geometry readers of AcGeDwgIO
//   3  DXF items (made from the bytes) through dxfInFields/dxfIn and AcGeDxfIO
//   4  the linetype file parser, on the text and through a temporary file
//   5  the colour-book reader (a book file in a temporary resource folder) and the colour
//      names
//
// (DB_STREAM_FUZZ_FAMILY=N in the environment keeps to family N.) The second byte picks the filer's type
// (file, copy, undo, clone) and whether the filer has a database (a file filer with one resolves handles,
// making slots for new ones). The rest is the stream or the text. Every object that reads without error must
// write out and read back into a new object of its class to the same bytes; one that fails must still write
// out.

#include "db/AcCmColor.h"
#include "db/AcDbBlockTable.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbDate.h"
#include "db/AcDbDictionary.h"
#include "db/AcDbDimStyleTable.h"
#include "db/AcDbDimStyleTableRecord.h"
#include "db/AcDbLayerTable.h"
#include "db/AcDbLayerTableRecord.h"
#include "db/AcDbLinetypeTable.h"
#include "db/AcDbLinetypeTableRecord.h"
#include "db/AcDbRegAppTable.h"
#include "db/AcDbRegAppTableRecord.h"
#include "db/AcDbTableStyle.h"
#include "db/AcDbTextStyleTable.h"
#include "db/AcDbTextStyleTableRecord.h"
#include "db/AcDbUCSTable.h"
#include "db/AcDbUCSTableRecord.h"
#include "db/AcDbViewTable.h"
#include "db/AcDbViewTableRecord.h"
#include "db/AcDbViewportTable.h"
#include "db/AcDbViewportTableRecord.h"
#include "db/AcDbXrecord.h"
#include "db/AcGeDwgIO.h"
#include "db/AcGeDxfIO.h"
#include "db/DbLinetypeFile.h"
#include "db/DbResbufFiling.h"
#include "db/DwgMemoryFiler.h"
#include "db/DxfMemoryFiler.h"
#include "db/resbuf.h"
#include "ge/AcGeCircArc2d.h"
#include "ge/AcGeCircArc3d.h"
#include "ge/AcGeCompositeCurve2d.h"
#include "ge/AcGeCompositeCurve3d.h"
#include "ge/AcGeLineSeg2d.h"
#include "ge/AcGeLineSeg3d.h"
#include "ge/AcGeMatrix2d.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePolyline2d.h"
#include "ge/AcGePolyline3d.h"
#include "win/WinString.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
// Ends the process on a broken rule. abort() raises a signal that the fuzzing engine reports as a
// crash together with its input, and the noreturn mark lets callers carry on below a check without
// a return.
[[noreturn]] void fault(const char* what)
{
    std::fprintf(stderr, "DbStreamFuzz: %s\n", what);
    std::abort();
}

// One database for the whole run: a file filer with it resolves handles through it.
AcDbDatabase* fuzzDatabase()
{
    // Made at the first call and never deleted, so no destructor runs at exit. It outlives the
    // single input: what one input adds to it is still there for the next.
    static AcDbDatabase* db = new AcDbDatabase(true, true);
    return db;
}

// The filer type and database drawn from one input. The checks that write and read back build
// their filers from the same setup, so both directions follow the same filing rules.
struct FilerSetup
{
    AcDb::FilerType type = AcDb::kFileFiler;
    AcDbDatabase* db = nullptr;
};

FilerSetup filerSetup(std::uint8_t byte)
{
    static const AcDb::FilerType kTypes[] = {AcDb::kFileFiler, AcDb::kCopyFiler, AcDb::kUndoFiler,
                                             AcDb::kDeepCloneFiler, AcDb::kWblockCloneFiler};
    FilerSetup setup;
    // The low seven bits, modulo the five types, pick the type, and the top bit asks for the
    // database. For example 0x87 gives 7 % 5 = 2, an undo filer, with the database; 0x07 gives the
    // same type without it.
    setup.type = kTypes[(byte & 0x7F) % (sizeof kTypes / sizeof kTypes[0])];
    // Slots made for handles are never freed: keep the database mode to a share of the inputs.
    setup.db = (byte & 0x80) != 0 ? fuzzDatabase() : nullptr;
    return setup;
}

// --- 0: result-buffer chains ---

void fuzzResbufChain(const FilerSetup& setup, const std::uint8_t* data, size_t size)
{
    vdhost::DwgMemoryFiler filer(setup.type, setup.db);
    filer.setBytes(data, size);
    // Starts as a non-null value that is no real chain. A failed read has to set it to null itself
    // to pass the check below; starting from null would hide a reader that leaves it untouched.
    resbuf* chain = reinterpret_cast<resbuf*>(1);
    const Acad::ErrorStatus es = vdhost::dwgInResbufChain(&filer, chain);
    // The error must show in both places, since a caller may look at the returned status or at the
    // filer's.
    if (es != filer.filerStatus())
        fault("dwgInResbufChain answered another status than its filer's");
    if (es != Acad::eOk)
    {
        if (chain != nullptr)
            fault("a failed chain read handed out a chain");
        return;
    }
    // What was read writes and reads back the same.
    vdhost::DwgMemoryFiler out(setup.type, setup.db);
    if (vdhost::dwgOutResbufChain(&out, chain) != Acad::eOk)
        fault("a chain read could not be written");
    // The filer just written becomes the source, so it has to go back to its start before the
    // read.
    out.rewind();
    resbuf* again = nullptr;
    if (vdhost::dwgInResbufChain(&out, again) != Acad::eOk)
        fault("a written chain did not read back");
    vdhost::DwgMemoryFiler out2(setup.type, setup.db);
    vdhost::dwgOutResbufChain(&out2, again);
    // The two written streams are compared, not the input: the input may hold bytes after the
    // chain's end, which the reader has no reason to keep.
    if (out.bytes() != out2.bytes())
        fault("a chain changed through a round trip");
    acutRelRb(chain);
    acutRelRb(again);
}

// --- 1: objects, colours, dates ---

using Factory = std::function<AcDbObject*()>;

// The index into this list comes from the input, so the order is part of the input format. A class
// added in the middle shifts those after it, and any change of the size also changes the
// remainders taken in the entry point, so saved inputs then reach other classes. Each factory
// hands out a new object that the caller owns.
const std::vector<Factory>& factories()
{
    static const std::vector<Factory> list = {
        [] { return new AcDbXrecord; },
        [] { return new AcDbDictionary; },
        [] { return new AcDbTableStyle; },
        [] { return new AcDbBlockTable; },
        [] { return new AcDbBlockTableRecord; },
        [] { return new AcDbLayerTable; },
        [] { return new AcDbLayerTableRecord; },
        [] { return new AcDbLinetypeTable; },
        [] { return new AcDbLinetypeTableRecord; },
        [] { return new AcDbTextStyleTable; },
        [] { return new AcDbTextStyleTableRecord; },
        [] { return new AcDbRegAppTable; },
        [] { return new AcDbRegAppTableRecord; },
        [] { return new AcDbViewTable; },
        [] { return new AcDbViewTableRecord; },
        [] { return new AcDbUCSTable; },
        [] { return new AcDbUCSTableRecord; },
        [] { return new AcDbViewportTable; },
        [] { return new AcDbViewportTableRecord; },
        [] { return new AcDbDimStyleTable; },
        [] { return new AcDbDimStyleTableRecord; },
    };
    return list;
}

// The object's fields as bytes, which serve as its value when two objects are compared. A write
// that fails ends the run, so callers need no status.
std::vector<std::uint8_t> written(const AcDbObject& object, const FilerSetup& setup)
{
    vdhost::DwgMemoryFiler filer(setup.type, setup.db);
    if (object.dwgOutFields(&filer) != Acad::eOk)
        fault("an object could not write its fields");
    return filer.bytes();
}

// What callers ask of an object read from a stream: its extended data, an xrecord's data, a
// dictionary's entries (each found under its own key).
void useObject(const AcDbObject& object)
{
    // The calls are made to walk the data, for all applications and then for one by name; the
    // chains they return belong to the caller and are released at once.
    acutRelRb(object.xData(nullptr));
    acutRelRb(object.xData(L"ACAD"));
    // cast gives null for an object of another class, so this block and the next run just for the
    // class they name.
    if (const AcDbXrecord* record = AcDbXrecord::cast(&object))
    {
        resbuf* chain = nullptr;
        record->rbChain(&chain);
        acutRelRb(chain);
    }
    if (const AcDbDictionary* dictionary = AcDbDictionary::cast(&object))
    {
        // Counts the entries the iterator visits, to be held against numEntries() after the loop.
        // An entry skipped or visited twice shows there, while a key that leads to another entry's
        // id shows inside the loop.
        Adesk::UInt32 walked = 0;
        AcDbDictionaryIterator* it = dictionary->newIterator();
        for (; !it->done(); it->next(), ++walked)
        {
            AcDbObjectId id;
            if (dictionary->getAt(it->name(), id) != Acad::eOk || id != it->objectId())
                fault("a dictionary entry is not found under its own key");
        }
        // The iterator is allocated by the dictionary but owned by the caller.
        delete it;
        if (walked != dictionary->numEntries())
            fault("a dictionary walks another number of entries than it counts");
    }
}

// Reads one object from the input, then checks it against a second object of the same class that
// is filled from the first one's own output.
void fuzzObject(size_t which, const FilerSetup& setup, const std::uint8_t* data, size_t size)
{
    const Factory& make = factories()[which % factories().size()];
    std::unique_ptr<AcDbObject> object(make());
    vdhost::DwgMemoryFiler filer(setup.type, setup.db);
    filer.setBytes(data, size);
    const Acad::ErrorStatus es = object->dwgInFields(&filer);
    // Runs before the status is looked at, so that an object left half filled by a failed read is
    // written too. Moved below the return, it would test complete objects alone.
    const std::vector<std::uint8_t> first = written(*object, setup);
    if (es != Acad::eOk)
        return;
    useObject(*object);
    std::unique_ptr<AcDbObject> copy(make());
    vdhost::DwgMemoryFiler in(setup.type, setup.db);
    in.setBytes(first);
    if (copy->dwgInFields(&in) != Acad::eOk)
        fault("an object's own fields did not read back");
    // Compared with the first output and not with the input, because a reader may accept bytes
    // that the writer puts differently or leaves out.
    if (written(*copy, setup) != first)
        fault("an object changed through a round trip");
}

// Checks two values that file themselves without being database objects. The value is written
// before and after the read: on failure the two streams must match, and on success the second one
// is the source for a copy that must compare equal.
void fuzzColorAndDate(bool date, const FilerSetup& setup, const std::uint8_t* data, size_t size)
{
    vdhost::DwgMemoryFiler filer(setup.type, setup.db);
    filer.setBytes(data, size);
    // The snapshots take the filer type but no database, whatever the setup says; just the filer
    // that reads the input has one.
    vdhost::DwgMemoryFiler before(setup.type);
    vdhost::DwgMemoryFiler after(setup.type);
    if (date)
    {
        AcDbDate value;
        value.dwgOut(&before);
        const Acad::ErrorStatus es = value.dwgIn(&filer);
        value.dwgOut(&after);
        if (es != Acad::eOk && before.bytes() != after.bytes())
            fault("a failed date read changed the date");
        if (es == Acad::eOk)
        {
            after.rewind();
            AcDbDate copy;
            if (copy.dwgIn(&after) != Acad::eOk || !(copy == value))
                fault("a date changed through a round trip");
        }
        return;
    }
    AcCmColor value;
    // Sets a colour before the first snapshot, so that a failed read is tested against a value
    // that was put there and not merely against what the constructor leaves.
    value.setColorIndex(3);
    value.dwgOut(&before);
    const Acad::ErrorStatus es = value.dwgIn(&filer);
    value.dwgOut(&after);
    if (es != Acad::eOk && before.bytes() != after.bytes())
        fault("a failed colour read changed the colour");
    if (es == Acad::eOk)
    {
        after.rewind();
        AcCmColor copy;
        if (copy.dwgIn(&after) != Acad::eOk || !(copy == value))
            fault("a colour changed through a round trip");
    }
}

// --- 2: geometry ---

template <class T> void readGeometry(vdhost::DwgMemoryFiler& filer)
{
    // The value is dropped after the read; what is tested is that the reader copes with the bytes.
    // The filer keeps its position, so the next call goes on where this one stopped.
    T value;
    AcGeDwgIO::inFields(&filer, value);
}

void fuzzGeometry(std::uint8_t which, const FilerSetup& setup, const std::uint8_t* data, size_t size)
{
    vdhost::DwgMemoryFiler filer(setup.type, setup.db);
    filer.setBytes(data, size);
    // A few values in a row, each kind picked by a bit group of the byte.
    for (int step = 0; step < 3 && filer.filerStatus() == Acad::eOk; ++step)
    {
        // Steps of 7 modulo 20 give three different kinds for any start. With which = 5 they are
        // 5, 12 and 19: a 3d point array, a 2d arc and, through default, a 3d composite curve.
        switch ((which + step * 7) % 20)
        {
        case 0:
            readGeometry<AcGePoint2d>(filer);
            break;
        case 1:
            readGeometry<AcGePoint3d>(filer);
            break;
        case 2:
            readGeometry<AcGeVector2d>(filer);
            break;
        case 3:
            readGeometry<AcGeVector3d>(filer);
            break;
        case 4:
            readGeometry<AcGePoint2dArray>(filer);
            break;
        case 5:
            readGeometry<AcGePoint3dArray>(filer);
            break;
        case 6:
            readGeometry<AcGeVector2dArray>(filer);
            break;
        case 7:
            readGeometry<AcGeVector3dArray>(filer);
            break;
        case 8:
            readGeometry<AcGeDoubleArray>(filer);
            break;
        case 9:
            readGeometry<AcGeIntArray>(filer);
            break;
        case 10:
            readGeometry<AcGeLineSeg2d>(filer);
            break;
        case 11:
            readGeometry<AcGeLineSeg3d>(filer);
            break;
        case 12:
            readGeometry<AcGeCircArc2d>(filer);
            break;
        case 13:
            readGeometry<AcGeCircArc3d>(filer);
            break;
        case 14:
            readGeometry<AcGePolyline2d>(filer);
            break;
        case 15:
            readGeometry<AcGePolyline3d>(filer);
            break;
        case 16:
            readGeometry<AcGeMatrix2d>(filer);
            break;
        case 17:
            readGeometry<AcGeMatrix3d>(filer);
            break;
        case 18:
            readGeometry<AcGeCompositeCurve2d>(filer);
            break;
        default:
            readGeometry<AcGeCompositeCurve3d>(filer);
            break;
        }
    }
}

// --- 3: DXF items ---

struct ByteReader
{
    // The bytes are borrowed from the input and must outlive the reader. pos stops at size and
    // does not pass it.
    const std::uint8_t* data;
    size_t size;
    size_t pos = 0;

    bool more() const { return pos < size; }
    // Puts the value together low byte first, whatever the machine's byte order: 0x34 0x12 gives
    // 0x1234. Bytes past the end count as zero, so a cut-off input still gives a value. The width
    // must not exceed 8, or the shift would be wider than the result.
    std::uint64_t take(size_t width)
    {
        std::uint64_t value = 0;
        for (size_t i = 0; i < width; ++i)
            value |= static_cast<std::uint64_t>(pos < size ? data[pos++] : 0) << (8 * i);
        return value;
    }
    double real()
    {
        const std::uint64_t bits = take(8);
        double value = 0;
        // Copies the bits instead of converting the number, so the input can reach any double,
        // including infinities and NaN.
        std::memcpy(&value, &bits, 8);
        return value;
    }
};

// Texts the readers look for, reached by a string length byte of 0xF0 and up.
const wchar_t* const kKnownTexts[] = {L"AcDbDictionary",
                                      L"AcDbXrecord",
                                      L"AcDbSymbolTableRecord",
                                      L"{ACAD_XDICTIONARY",
                                      L"}",
                                      L"{ACAD_REACTORS",
                                      L"ACAD",
                                      L"Key"};

// Items from bytes: a 2-byte code, then the value as the code's type asks (strings and chunks
// with a 1-byte length).
std::vector<vdhost::DxfMemoryFiler::Item> dxfItems(const std::uint8_t* data, size_t size)
{
    std::vector<vdhost::DxfMemoryFiler::Item> items;
    ByteReader in{data, size};
    // The count limit bounds the work for one input. Each pass uses at least one byte, because
    // take(2) moves on while anything is left.
    while (in.more() && items.size() < 512)
    {
        vdhost::DxfMemoryFiler::Item item;
        // The cast through 16 bits with a sign makes negative codes reachable: bytes 0xFE 0xFF
        // give -2. The code has to be set before type() is asked.
        item.code = static_cast<std::int16_t>(in.take(2));
        switch (item.type())
        {
        case VdResbufValueType::kString:
        case VdResbufValueType::kHandle:
        {
            const size_t length = in.take(1);
            if (length >= 0xF0)
            {
                // 0xF0 gives the first text and 0xF3 the fourth, and past the eighth the index
                // wraps: 0xF9 gives 9 % 8 = 1, the second. Lengths written out in bytes therefore
                // end at 239.
                item.text = kKnownTexts[(length - 0xF0) % (sizeof kKnownTexts / sizeof kKnownTexts[0])];
                break;
            }
            for (size_t i = 0; i < length && in.more(); ++i)
                item.text.push_back(static_cast<wchar_t>(in.take(1)));
            break;
        }
        case VdResbufValueType::kReal:
            // A plain real fills the first slot alone; a point below fills them all.
            item.real[0] = in.real();
            break;
        case VdResbufValueType::kPoint3d:
            for (double& value : item.real)
                value = in.real();
            break;
        case VdResbufValueType::kBinary:
        {
            const size_t length = in.take(1);
            for (size_t i = 0; i < length && in.more(); ++i)
                item.binary.push_back(static_cast<char>(in.take(1)));
            break;
        }
        case VdResbufValueType::kName:
            item.integer = static_cast<Adesk::Int64>(in.take(1)); // a small old id
            break;
        default:
            // The remaining types share four bytes without a sign: 0xFFFFFFFF becomes 4294967295,
            // not -1. A 16-bit code can thus carry a value too wide for it.
            item.integer = static_cast<Adesk::Int64>(in.take(4));
            break;
        }
        items.push_back(std::move(item));
    }
    return items;
}

// The caller passes 0 to 31 while there are 21 classes: 0 to 20 read an object, 21 walks the plain
// items, and 22 to 31 read geometry. The filer is made without the setup, as the second byte is
// spent on this choice.
void fuzzDxf(std::uint8_t which, const std::uint8_t* data, size_t size)
{
    vdhost::DxfMemoryFiler filer;
    filer.setItems(dxfItems(data, size));
    const size_t classes = factories().size();
    if (which < classes)
    {
        std::unique_ptr<AcDbObject> object(factories()[which]());
        if (object->dxfIn(&filer) == Acad::eOk)
            useObject(*object);
        // Written after a failed read as well. The status is not looked at: the point is that a
        // partly read object can go through its DXF writer.
        vdhost::DxfMemoryFiler out;
        object->dxfOut(&out);
        return;
    }
    if (which == classes)
    {
        // The plain item walk, with push-backs.
        resbuf item{};
        // A push-back makes the next read return the same item, so three passes bring two new
        // items, and 512 items take about 768 reads. The limit of 1024 leaves room for that and
        // still ends the loop if the filer does not.
        for (int i = 0; i < 1024 && filer.readItem(&item) == Acad::eOk; ++i)
        {
            // The item's text or chunk belongs to the caller and is freed here, before the
            // push-back, so a repeated read has to bring memory of its own.
            const VdResbufValueType type = vdResbufValueType(item.restype);
            if (type == VdResbufValueType::kString || type == VdResbufValueType::kHandle)
                acutDelString(item.resval.rstring);
            else if (type == VdResbufValueType::kBinary)
                delete[] item.resval.rbinary.buf;
            if (i % 3 == 0)
                filer.pushBackItem();
            // Clears the pointer just freed, so that no later pass can free it again.
            item = resbuf{};
        }
        return;
    }
    // Numbers 22 to 30 give cases 1 to 9, the last through default, and 31 wraps round: (31 - 21)
    // % 10 = 0.
    switch ((which - classes) % 10)
    {
    case 0:
    {
        AcGePoint3dArray value;
        AcGeDxfIO::inFields(&filer, value);
        break;
    }
    case 1:
    {
        AcGeDoubleArray value;
        AcGeDxfIO::inFields(&filer, value);
        break;
    }
    case 2:
    {
        AcGeIntArray value;
        AcGeDxfIO::inFields(&filer, value);
        break;
    }
    case 3:
    {
        AcGeCircArc2d value;
        AcGeDxfIO::inFields(&filer, value);
        break;
    }
    case 4:
    {
        AcGeCircArc3d value;
        AcGeDxfIO::inFields(&filer, value);
        break;
    }
    case 5:
    {
        AcGeCompositeCurve2d value;
        AcGeDxfIO::inFields(&filer, value);
        break;
    }
    case 6:
    {
        AcGeCompositeCurve3d value;
        AcGeDxfIO::inFields(&filer, value);
        break;
    }
    case 7:
    {
        AcGeMatrix3d value;
        AcGeDxfIO::inFields(&filer, value);
        break;
    }
    case 8:
    {
        AcGePolyline2d value;
        AcGeDxfIO::inFields(&filer, value);
        break;
    }
    default:
    {
        AcGeVector2dArray value;
        AcGeDxfIO::inFields(&filer, value);
        break;
    }
    }
}

// --- 4 and 5: text files ---

// A folder of this process under $TMPDIR, removed at exit (the string is never destroyed, so
// the exit handler can still name it).
std::string tempFolder()
{
    static const std::string* folder = []
    {
        const char* base = std::getenv("TMPDIR");
        // An unset or empty TMPDIR falls back to /tmp. The process id keeps fuzzers that run side
        // by side out of each other's files.
        auto* path = new std::string(std::string(base != nullptr && *base != 0 ? base : "/tmp") +
                                     "/DbStreamFuzz." + std::to_string(static_cast<long>(getpid())));
        // Makes the folder and the colour-book folder inside it in one call; the linetype file
        // goes straight into the outer one.
        std::filesystem::create_directories(*path + "/colorbooks");
        std::atexit(
            []
            {
                // The overload with an error code does not throw, which matters in an exit
                // handler, where an exception would end in terminate. abort() skips exit handlers,
                // so the folder remains after a fault.
                std::error_code ignored;
                std::filesystem::remove_all(*folder, ignored);
            });
        return path;
    }();
    return *folder;
}

void writeFile(const std::string& path, const std::uint8_t* data, size_t size)
{
    // Truncation keeps the tail of a longer earlier input out of this one, and binary mode leaves
    // line ends as they are. The stream closes on return, so the data is flushed before a reader
    // opens the file.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

// Sends the same bytes through the parser twice, decoded here and then read from disk. The two
// ways are compared by the number of definitions, not by their contents.
void fuzzLinetypes(const std::uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::vector<vdhost::LinetypeDefinition> parsed =
        vdhost::LinetypeFile::parse(vdhost::decodeText(bytes));
    for (const vdhost::LinetypeDefinition& definition : parsed)
    {
        // A definition that carries an error text may have any number of dashes; one without must
        // have from one to kMaxDashes.
        if (definition.error.empty() &&
            (definition.dashes.empty() || definition.dashes.size() > vdhost::LinetypeFile::kMaxDashes))
            fault("a sound linetype with a dash count out of range");
    }
    const std::string path = tempFolder() + "/fuzz.lin";
    writeFile(path, data, size);
    std::vector<vdhost::LinetypeDefinition> read;
    if (vdhost::LinetypeFile::read(vdhost::utf8ToWide(path), read) != Acad::eOk ||
        read.size() != parsed.size())
        fault("a linetype file read otherwise than its text parsed");
}

void fuzzColorBook(const std::uint8_t* data, size_t size)
{
    const std::string folder = tempFolder();
    // Set before the first lookup, so that the reader finds its books under the temporary folder;
    // the last argument replaces a value already in the environment.
    setenv("VD_RESOURCE_DIR", folder.c_str(), 1);
    writeFile(folder + "/colorbooks/fuzz.vcb", data, size);
    // Names from the text itself: its first line as the book, each later line's part before
    // '=' as a colour.
    const std::wstring text = vdhost::decodeText(std::string(reinterpret_cast<const char*>(data), size));
    const size_t firstEnd = text.find(L'\n');
    // Without a line break firstEnd is npos: the whole text is then the book's name, and the loop
    // below does not run.
    const std::wstring book = text.substr(0, firstEnd);
    AcCmColor color;
    // Looks up one fixed colour name, so that the book is asked for even when the text has no
    // second line.
    accmGetColorFromColorBookName(color, book.c_str(), L"x");
    // at stands on the line break before the line to read. For "B\nred=1\nblue=2" it is 1 and then
    // 7, giving the names "red" and "blue"; the next search finds npos and ends the loop. A line
    // without '=' is taken whole as the name.
    for (size_t at = firstEnd; at != std::wstring::npos && at < text.size();)
    {
        const size_t end = text.find(L'\n', at + 1);
        const std::wstring line =
            text.substr(at + 1, end == std::wstring::npos ? std::wstring::npos : end - at - 1);
        const std::wstring name = line.substr(0, line.find(L'='));
        // A name that is not found is no fault. One that is found must give a colour of the
        // by-colour kind that also carries a name.
        if (accmGetColorFromColorBookName(color, book.c_str(), name.c_str()) == Acad::eOk &&
            (!color.isByColor() || !color.hasColorName()))
            fault("a book colour without its colour name");
        at = end;
    }
    // The other two name parsers get the whole text, up to its first null character, and their
    // answers are not checked.
    accmGetColorFromACIName(color, text.c_str());
    accmGetColorFromRGBName(color, text.c_str());
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    // Both leading bytes are read below, so a shorter input is passed over.
    if (size < 2)
        return 0;
    // DB_STREAM_FUZZ_FAMILY=N keeps a run to one family (for runs of a given length each).
    static const int onlyFamily = []
    {
        // Read once per process. The value is taken modulo 6, so 7 means family 1, and text that
        // is no number counts as 0. Unset, empty or a negative remainder leaves the choice to the
        // input.
        const char* text = std::getenv("DB_STREAM_FUZZ_FAMILY");
        return text != nullptr && *text != 0 ? std::atoi(text) % 6 : -1;
    }();
    const std::uint8_t family = onlyFamily >= 0 ? static_cast<std::uint8_t>(onlyFamily) : data[0] % 6;
    const std::uint8_t pick = data[1];
    const FilerSetup setup = filerSetup(pick);
    const std::uint8_t* rest = data + 2;
    const size_t restSize = size - 2;
    switch (family)
    {
    case 0:
        fuzzResbufChain(setup, rest, restSize);
        break;
    case 1:
    {
        // The top bits of the first byte pick the class (with the two value types after them).
        const size_t which = (data[0] / 6) % (factories().size() + 2);
        if (which < factories().size())
            fuzzObject(which, setup, rest, restSize);
        else
            fuzzColorAndDate(which == factories().size(), setup, rest, restSize);
        break;
    }
    case 2:
        fuzzGeometry(static_cast<std::uint8_t>(data[0] / 6), setup, rest, restSize);
        break;
    case 3:
        // The 11 values beyond the classes are the plain item walk and the ten geometry readers.
        fuzzDxf(static_cast<std::uint8_t>(pick % (factories().size() + 11)), rest, restSize);
        break;
    case 4:
        // The text families need no filer, so their text starts at the second byte already.
        fuzzLinetypes(data + 1, size - 1);
        break;
    default:
        fuzzColorBook(data + 1, size - 1);
        break;
    }
    return 0;
}
