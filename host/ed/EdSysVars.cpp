/*
 * Answers reads and writes of named system variables from one table built on first use. A name is
 * folded to capitals and looked up, and its entry tells where the value lives: a session map
 * backed by defaults, the working database, the view state or the current document. Reads pass
 * through a common Value into a result buffer; writes go the other way after a type check. View
 * variables are read-only by name and are changed through setViewState. Session writes and
 * setViewState announce themselves to the editor here, whereas header variables leave that to the
 * database.
 */
#include "ed/EdSysVars.h"

#include "db/AcCmColor.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbLayerTable.h"
#include "db/AcDbLinetypeTable.h"
#include "db/AcDbObject.h"
#include "db/DbOffsetGapType.h"
#include "db/AcDbSymbolTableRecord.h"
#include "db/AcDbTextStyleTable.h"
#include "db/resbuf.h"
#include "ed/AcApDocManager.h"
#include "ed/AcApDocument.h"
#include "ed/AcEditor.h"
#include "ed/EdDocumentState.h"
#include "ed/acedSysVar.h"
#include "win/WinString.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <type_traits>

namespace
{
using vdhost::EdSysVarHome;
using vdhost::EdSysVarType;

// A value of any variable type.
struct Value
{
    Adesk::Int32 integer = 0; // kShort, kInt32
    double real = 0.0;
    AcGePoint3d point; // kPoint2d (z 0), kPoint3d
    std::wstring text;
};

// One row of the table. A session entry normally has neither function and uses defaultValue and
// the session map; one with functions keeps its value elsewhere but is still range-checked and
// announced as a session variable. Entries of the other homes must have get, and must have set
// unless they are read-only, because the callers do not test for it.
struct Entry
{
    EdSysVarType type;
    EdSysVarHome home;
    bool readOnly;
    // Session variables: the default and the accepted range of an integer.
    Value defaultValue;
    // Checked by acedSetVar for kShort session variables only; for drawing variables the setter
    // decides what it accepts.
    Adesk::Int32 minimum = SHRT_MIN;
    Adesk::Int32 maximum = SHRT_MAX;
    // Drawing, view and editor variables.
    std::function<bool(Value&)> get;
    std::function<bool(const Value&)> set; // false: refused
};

Value integerValue(Adesk::Int32 v)
{
    Value value;
    value.integer = v;
    return value;
}

Value textValue(const std::wstring& text)
{
    Value value;
    value.text = text;
    return value;
}

// Asked anew on each read and write, so the variables follow a change of working database without
// rebuilding the table.
AcDbDatabase* workingDb()
{
    return acdbHostApplicationServices()->workingDatabase();
}

// The single copy of the view. The getters of the view variables read it at call time, so whatever
// setViewState stores is visible at once.
vdhost::EdViewState g_view;

// Takes the first of the two environment variables that is set and not empty, and a fixed name if
// neither is. It runs once, while the table is built, so later changes of the environment do not
// show.
std::wstring loginName()
{
    for (const char* name : {"USER", "LOGNAME"})
    {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != 0)
            return vdhost::utf8ToWide(value);
    }
    return L"Admin";
}

// The name of a symbol table record; false when it cannot be opened.
bool recordName(AcDbObjectId id, std::wstring& name)
{
    AcDbSymbolTableRecord* record = nullptr;
    if (acdbOpenObject(record, id, AcDb::kForRead) != Acad::eOk)
        return false;
    const ACHAR* text = nullptr;
    const bool ok = record->getName(text) == Acad::eOk && text != nullptr;
    // Copied while the record is still open, so the caller's string does not depend on the record
    // after close.
    if (ok)
        name = text;
    record->close();
    return ok;
}

// Looks the name up in a table the caller has opened, and closes that table whether or not the
// name is found. A null table means that opening failed and counts as not found, so callers can
// pass their pointer on without a check of their own.
template <class Table> bool recordId(Table* table, const std::wstring& name, AcDbObjectId& id)
{
    if (table == nullptr)
        return false;
    const bool ok = table->getAt(name.c_str(), id) == Acad::eOk;
    table->close();
    return ok;
}

// Writes a color in the forms that parseColor reads, so a value that was read can be set again.
// The named cases come first, because the last line would give them as bare numbers.
std::wstring colorText(const AcCmColor& color)
{
    if (color.isByLayer())
        return L"BYLAYER";
    if (color.isByBlock())
        return L"BYBLOCK";
    if (color.isByColor())
        return L"RGB:" + std::to_wstring(color.red()) + L"," + std::to_wstring(color.green()) + L"," +
               std::to_wstring(color.blue());
    return std::to_wstring(color.colorIndex());
}

// "BYLAYER", "BYBLOCK", an index 1..255 or "RGB:r,g,b".
bool parseColor(const std::wstring& text, AcCmColor& color)
{
    const std::wstring upper = vdhost::toUpper(text);
    // Index 256 means by layer and 0 by block. Both are reachable only by name, since the numeric
    // form below accepts 1 to 255.
    if (upper == L"BYLAYER")
        return color.setColorIndex(256) == Acad::eOk;
    if (upper == L"BYBLOCK")
        return color.setColorIndex(0) == Acad::eOk;
    if (upper.rfind(L"RGB:", 0) == 0)
    {
        int rgb[3];
        // Starts after the four characters of the prefix. For "RGB:10,20,30" the parts begin at 4,
        // 7 and 10, and each ends at the next comma or at the end of the text.
        size_t pos = 4;
        for (int i = 0; i < 3; ++i)
        {
            const size_t end = upper.find(L',', pos);
            const std::wstring part =
                upper.substr(pos, end == std::wstring::npos ? std::wstring::npos : end - pos);
            // At most three digits and nothing else, which rules out signs and blanks and keeps
            // stoi from throwing on empty, non-numeric or oversized text.
            if (part.empty() || part.size() > 3 ||
                part.find_first_not_of(L"0123456789") != std::wstring::npos)
                return false;
            rgb[i] = std::stoi(part);
            // The first two parts must be followed by a comma and the third must not, so "RGB:1,2"
            // and "RGB:1,2,3,4" are both refused.
            if (rgb[i] > 255 || (i < 2 && end == std::wstring::npos) || (i == 2 && end != std::wstring::npos))
                return false;
            // After the last part end is npos and this wraps to 0, but the loop is over and pos is
            // not read again.
            pos = end + 1;
        }
        return color.setRGB(static_cast<Adesk::UInt8>(rgb[0]), static_cast<Adesk::UInt8>(rgb[1]),
                            static_cast<Adesk::UInt8>(rgb[2])) == Acad::eOk;
    }
    // The same digit check as for the parts above, and again what makes stoi safe to call. "007"
    // passes and gives index 7.
    if (upper.empty() || upper.size() > 3 || upper.find_first_not_of(L"0123456789") != std::wstring::npos)
        return false;
    const int index = std::stoi(upper);
    return index >= 1 && index <= 255 && color.setColorIndex(static_cast<Adesk::UInt16>(index)) == Acad::eOk;
}

typedef std::map<std::wstring, Entry> Table; // key: name in capitals

// A drawing variable read and written through the working database.
template <class T>
Entry drawing(EdSysVarType type, std::function<T(AcDbDatabase*)> get,
              std::function<Acad::ErrorStatus(AcDbDatabase*, T)> set)
{
    // An empty set function marks the variable read-only, so acedSetVar turns it away before it
    // could call a setter that is not there.
    Entry entry{type, EdSysVarHome::kDrawing, !set, {}, SHRT_MIN, SHRT_MAX, {}, {}};
    entry.get = [get](Value& value)
    {
        AcDbDatabase* db = workingDb();
        if (db == nullptr)
            return false;
        const T v = get(db);
        // The type T picks the field of Value that carries the number, and the setter below must
        // read the same one. Everything that is neither a double nor a point travels as an
        // integer.
        if constexpr (std::is_same_v<T, double>)
            value.real = v;
        else if constexpr (std::is_same_v<T, AcGePoint3d>)
            value.point = v;
        else
            value.integer = static_cast<Adesk::Int32>(v);
        return true;
    };
    if (set)
    {
        entry.set = [set](const Value& value)
        {
            // With no working database the write is refused, just as the read fails.
            AcDbDatabase* db = workingDb();
            if (db == nullptr)
                return false;
            if constexpr (std::is_same_v<T, double>)
                return set(db, value.real) == Acad::eOk;
            else if constexpr (std::is_same_v<T, AcGePoint3d>)
                return set(db, value.point) == Acad::eOk;
            else
                return set(db, static_cast<T>(value.integer)) == Acad::eOk;
        };
    }
    return entry;
}

// The text counterpart of drawing, for variables whose setter must first turn a name or color text
// into something the database holds. The functions report success as a bool, because the lookup
// can fail as well as the setter. All of these are writable.
Entry drawingText(std::function<bool(AcDbDatabase*, std::wstring&)> get,
                  std::function<bool(AcDbDatabase*, const std::wstring&)> set)
{
    Entry entry{EdSysVarType::kString, EdSysVarHome::kDrawing, false, {}, SHRT_MIN, SHRT_MAX, {}, {}};
    entry.get = [get](Value& value)
    {
        AcDbDatabase* db = workingDb();
        return db != nullptr && get(db, value.text);
    };
    entry.set = [set](const Value& value)
    {
        AcDbDatabase* db = workingDb();
        return db != nullptr && set(db, value.text);
    };
    return entry;
}

// Builds an entry without functions: reads give defaultValue until acedSetVar stores something in
// the session map. The limits matter for kShort only and span the whole short range unless given.
Entry session(EdSysVarType type, Value defaultValue, bool readOnly = false, Adesk::Int32 minimum = SHRT_MIN,
              Adesk::Int32 maximum = SHRT_MAX)
{
    return Entry{type, EdSysVarHome::kSession, readOnly, std::move(defaultValue), minimum, maximum, {}, {}};
}

// Builds a read-only entry whose value is worked out at each read. There is no setter, so the
// read-only flag must stay set.
Entry computed(EdSysVarType type, EdSysVarHome home, std::function<bool(Value&)> get)
{
    return Entry{type, home, true, {}, SHRT_MIN, SHRT_MAX, std::move(get), {}};
}

// Lists every variable with its home. Keys must be in capitals, because find folds the requested
// name before it looks; a key with a small letter could not be reached. emplace keeps the first of
// two equal keys and drops the second silently.
Table makeTable()
{
    using T = EdSysVarType;
    using H = EdSysVarHome;
    Table t;
    // Session variables (host defaults).
    t.emplace(L"ACADVER", session(T::kString, textValue(L"18.0"), true));
    // Angle input: the direction of angle 0 (radians from the X axis) and the sense (0
    // counter-clockwise, 1 clockwise). Drawing variables in a windowed host; here the
    // database has no such header values, so the session keeps them.
    t.emplace(L"ANGBASE", session(T::kReal, Value{}));
    t.emplace(L"ANGDIR", session(T::kShort, integerValue(0), false, 0, 1));
    t.emplace(L"APERTURE", session(T::kShort, integerValue(10), false, 1, 50));
    t.emplace(L"CMDECHO", session(T::kShort, integerValue(1), false, 0, 1));
    // No narrower limits, so any short is accepted.
    t.emplace(L"ERRNO", session(T::kShort, integerValue(0)));
    t.emplace(L"GRIPCOLOR", session(T::kShort, integerValue(150), false, 1, 255));
    t.emplace(L"GRIPHOT", session(T::kShort, integerValue(12), false, 1, 255));
    t.emplace(L"GRIPHOVER", session(T::kShort, integerValue(11), false, 1, 255));
    t.emplace(L"GRIPSIZE", session(T::kShort, integerValue(5), false, 1, 255));
    t.emplace(L"LOGINNAME", session(T::kString, textValue(loginName()), true));
    t.emplace(L"MODEMACRO", session(T::kString, textValue(L"")));
    // Kept by the database library, where its polyline offsets read it.
    Entry gapType = session(T::kShort, integerValue(0), false, 0, 1);
    // Having its own functions takes this variable out of the session map, so reads always show
    // the value the library uses. It stays a session variable for the range check and the notices,
    // and resetSystemVariables has to put it back separately.
    gapType.get = [](Value& v)
    {
        v.integer = vdhost::offsetGapType();
        return true;
    };
    gapType.set = [](const Value& v)
    { return vdhost::setOffsetGapType(static_cast<int>(v.integer)); };
    t.emplace(L"OFFSETGAPTYPE", std::move(gapType));
    t.emplace(L"PICKBOX", session(T::kShort, integerValue(3), false, 0, 50));
    t.emplace(L"PICKFIRST", session(T::kShort, integerValue(1), false, 0, 1));

    // The view.
    t.emplace(L"VIEWDIR", computed(T::kPoint3d, H::kView,
                                   [](Value& v)
                                   {
                                       // A direction is handed out as a point with the same three
                                       // numbers, since Value has no vector field.
                                       v.point =
                                           AcGePoint3d(g_view.viewDir.x, g_view.viewDir.y, g_view.viewDir.z);
                                       return true;
                                   }));
    t.emplace(L"VIEWSIZE", computed(T::kReal, H::kView,
                                    [](Value& v)
                                    {
                                        v.real = g_view.viewSize;
                                        return true;
                                    }));
    t.emplace(L"VIEWCTR", computed(T::kPoint3d, H::kView,
                                   [](Value& v)
                                   {
                                       v.point = g_view.viewCtr;
                                       return true;
                                   }));
    t.emplace(L"SCREENSIZE", computed(T::kPoint2d, H::kView,
                                      [](Value& v)
                                      {
                                          // A flat point: z is 0 here and again when acedGetVar
                                          // fills the buffer.
                                          v.point =
                                              AcGePoint3d(g_view.screenSize.x, g_view.screenSize.y, 0.0);
                                          return true;
                                      }));

    // The editor.
    t.emplace(L"CMDNAMES", computed(T::kString, H::kEditor,
                                    [](Value& v)
                                    {
                                        AcApDocument* doc = acDocManager->curDocument();
                                        // Cleared first, so that with no document the result is an
                                        // empty string and still a successful read.
                                        v.text.clear();
                                        if (doc != nullptr)
                                        {
                                            // Names are joined by an apostrophe in the order of
                                            // the list: LINE and ZOOM give "LINE'ZOOM". The
                                            // separator is left out while the text is still empty.
                                            for (const std::wstring& name : doc->state().commands)
                                                v.text += (v.text.empty() ? L"" : L"'") + name;
                                        }
                                        return true;
                                    }));
    t.emplace(L"CMDACTIVE", computed(T::kShort, H::kEditor,
                                     [](Value& v)
                                     {
                                         AcApDocument* doc = acDocManager->curDocument();
                                         // Only 0 or 1: 1 when there is a current document that is
                                         // not quiescent.
                                         v.integer = doc != nullptr && !doc->isQuiescent() ? 1 : 0;
                                         return true;
                                     }));
    t.emplace(L"DWGNAME", computed(T::kString, H::kEditor,
                                   [](Value& v)
                                   {
                                       AcApDocument* doc = acDocManager->curDocument();
                                       // Without a document there is no name to give, so the read
                                       // fails and acedGetVar returns RTERROR, unlike CMDNAMES and
                                       // CMDACTIVE.
                                       if (doc == nullptr)
                                           return false;
                                       v.text = doc->docTitle();
                                       return true;
                                   }));
    t.emplace(L"DWGPREFIX", computed(T::kString, H::kEditor,
                                     [](Value& v)
                                     {
                                         AcApDocument* doc = acDocManager->curDocument();
                                         if (doc == nullptr)
                                             return false;
                                         const std::wstring file = doc->fileName();
                                         // Either kind of slash ends the folder part, and the
                                         // slash itself is kept: "/work/a.dwg" gives "/work/". A
                                         // name without a slash gives an empty prefix.
                                         const size_t slash = file.find_last_of(L"/\\");
                                         v.text = slash == std::wstring::npos ? std::wstring()
                                                                              : file.substr(0, slash + 1);
                                         return true;
                                     }));

    // Header variables of the working database.
    typedef AcDbDatabase D;
    using S = Adesk::Int16;
    // The accessors are given as member pointers; std::function calls them on the database it
    // receives. S is the 16-bit type of these header values, and valueFromResbuf has already
    // refused numbers that would not fit it.
    t.emplace(L"LUPREC", drawing<S>(T::kShort, &D::luprec, &D::setLuprec));
    t.emplace(L"LUNITS", drawing<S>(T::kShort, &D::lunits, &D::setLunits));
    t.emplace(L"AUPREC", drawing<S>(T::kShort, &D::auprec, &D::setAuprec));
    t.emplace(L"AUNITS", drawing<S>(T::kShort, &D::aunits, &D::setAunits));
    t.emplace(L"ISOLINES", drawing<S>(T::kShort, &D::isolines, &D::setIsolines));
    t.emplace(L"PDMODE", drawing<S>(T::kShort, &D::pdmode, &D::setPdmode));
    t.emplace(L"INSUNITS", drawing<S>(T::kShort, &D::insunits, &D::setInsunits));
    t.emplace(L"MEASUREMENT", drawing<S>(T::kShort, &D::measurement, &D::setMeasurement));
    // The database keeps a bool, so the number is checked here first; otherwise a 2 would be taken
    // as true instead of being refused.
    t.emplace(L"TILEMODE", drawing<S>(
                               T::kShort, [](D* db) -> S { return db->tilemode() ? 1 : 0; },
                               [](D* db, S v)
                               { return v == 0 || v == 1 ? db->setTilemode(v == 1) : Acad::eInvalidInput; }));
    t.emplace(L"CELWEIGHT", drawing<S>(
                                T::kShort, [](D* db) -> S { return static_cast<S>(db->celweight()); },
                                [](D* db, S v)
                                {
                                    // Checked while still a number, so that only a listed weight
                                    // is cast to the enumeration.
                                    return D::isValidLineWeight(v)
                                               ? db->setCelweight(static_cast<AcDb::LineWeight>(v))
                                               : Acad::eInvalidInput;
                                }));
    t.emplace(L"LWDEFAULT", drawing<S>(
                                T::kShort, [](D* db) -> S { return static_cast<S>(db->lwdefault()); },
                                [](D* db, S v)
                                {
                                    // Stricter than CELWEIGHT: the negative weights stand for by
                                    // layer, by block and default, and none of these can serve as
                                    // the default itself.
                                    return v >= 0 && D::isValidLineWeight(v)
                                               ? db->setLwdefault(static_cast<AcDb::LineWeight>(v))
                                               : Acad::eInvalidInput;
                                }));
    t.emplace(L"LTSCALE", drawing<double>(T::kReal, &D::ltscale, &D::setLtscale));
    t.emplace(L"CELTSCALE", drawing<double>(T::kReal, &D::celtscale, &D::setCeltscale));
    t.emplace(L"THICKNESS", drawing<double>(T::kReal, &D::thickness, &D::setThickness));
    t.emplace(L"ELEVATION", drawing<double>(T::kReal, &D::elevation, &D::setElevation));
    t.emplace(L"TEXTSIZE", drawing<double>(T::kReal, &D::textsize, &D::setTextsize));
    t.emplace(L"PDSIZE", drawing<double>(T::kReal, &D::pdsize, &D::setPdsize));
    t.emplace(L"INSBASE", drawing<AcGePoint3d>(T::kPoint3d, &D::insbase, &D::setInsbase));
    // The empty third argument is what makes this variable and the next four read-only.
    t.emplace(L"EXTMIN", drawing<AcGePoint3d>(T::kPoint3d, &D::extmin, {}));
    t.emplace(L"EXTMAX", drawing<AcGePoint3d>(T::kPoint3d, &D::extmax, {}));
    t.emplace(L"UCSORG", drawing<AcGePoint3d>(T::kPoint3d, &D::ucsorg, {}));
    // Adding the vector to the origin gives a point with the same coordinates, which is the form
    // Value can carry.
    t.emplace(L"UCSXDIR", drawing<AcGePoint3d>(
                              T::kPoint3d, [](D* db) { return AcGePoint3d::kOrigin + db->ucsxdir(); }, {}));
    t.emplace(L"UCSYDIR", drawing<AcGePoint3d>(
                              T::kPoint3d, [](D* db) { return AcGePoint3d::kOrigin + db->ucsydir(); }, {}));
    t.emplace(L"CLAYER", drawingText([](D* db, std::wstring& name) { return recordName(db->clayer(), name); },
                                     [](D* db, const std::wstring& name)
                                     {
                                         // Must start as null: the result of getLayerTable is not
                                         // looked at, and recordId takes a pointer that is still
                                         // null as a failed lookup. The linetype and text style
                                         // setters below rely on the same thing.
                                         AcDbLayerTable* table = nullptr;
                                         AcDbObjectId id;
                                         db->getLayerTable(table, AcDb::kForRead);
                                         // The table is already closed when the setter runs, and
                                         // an unknown name leaves the current layer as it was.
                                         return recordId(table, name, id) && db->setClayer(id) == Acad::eOk;
                                     }));
    t.emplace(L"CELTYPE",
              drawingText([](D* db, std::wstring& name) { return recordName(db->celtype(), name); },
                          [](D* db, const std::wstring& name)
                          {
                              AcDbLinetypeTable* table = nullptr;
                              AcDbObjectId id;
                              db->getLinetypeTable(table, AcDb::kForRead);
                              return recordId(table, name, id) && db->setCeltype(id) == Acad::eOk;
                          }));
    t.emplace(L"TEXTSTYLE",
              drawingText([](D* db, std::wstring& name) { return recordName(db->textstyle(), name); },
                          [](D* db, const std::wstring& name)
                          {
                              AcDbTextStyleTable* table = nullptr;
                              AcDbObjectId id;
                              db->getTextStyleTable(table, AcDb::kForRead);
                              return recordId(table, name, id) && db->setTextstyle(id) == Acad::eOk;
                          }));
    t.emplace(L"CECOLOR", drawingText(
                              [](D* db, std::wstring& text)
                              {
                                  text = colorText(db->cecolor());
                                  return true;
                              },
                              [](D* db, const std::wstring& text)
                              {
                                  AcCmColor color;
                                  // Text that cannot be parsed stops here, before the database is
                                  // touched.
                                  return parseColor(text, color) && db->setCecolor(color) == Acad::eOk;
                              }));
    return t;
}

// Built at the first call and not altered afterwards, so iterators and references into it stay
// valid for the life of the process.
Table& table()
{
    static Table t = makeTable();
    return t;
}

// Holds only the session variables that have been set, keyed like the table. A missing key means
// the default, so clearing the map restores the defaults.
std::map<std::wstring, Value>& sessionValues()
{
    static std::map<std::wstring, Value> values;
    return values;
}

// Lookup ignores case, so "cmdecho" finds CMDECHO. A null name gives end(), which callers treat
// like an unknown one.
Table::iterator find(const ACHAR* name)
{
    if (name == nullptr)
        return table().end();
    return table().find(vdhost::toUpper(name));
}

bool readValue(const std::wstring& key, const Entry& entry, Value& value)
{
    // Session entries with a getter, such as OFFSETGAPTYPE, take the lower path; for them the map
    // would hold nothing.
    if (entry.home == EdSysVarHome::kSession && !entry.get)
    {
        auto it = sessionValues().find(key);
        value = it != sessionValues().end() ? it->second : entry.defaultValue;
        return true;
    }
    return entry.get(value);
}

// The value a result buffer gives for the type; false when it does not fit.
bool valueFromResbuf(const Entry& entry, const resbuf* rb, Value& value)
{
    switch (entry.type)
    {
    case EdSysVarType::kShort:
    case EdSysVarType::kInt32:
    {
        Adesk::Int32 v;
        // Both integer widths are accepted for both integer types; only the size of the number
        // counts from here on.
        if (rb->restype == RTSHORT)
            v = rb->resval.rint;
        else if (rb->restype == RTLONG)
            v = rb->resval.rlong;
        else
            return false;
        // A long that fits is welcome, but 40000 for a short variable is refused rather than cut
        // down.
        if (entry.type == EdSysVarType::kShort && (v < SHRT_MIN || v > SHRT_MAX))
            return false;
        value.integer = v;
        return true;
    }
    case EdSysVarType::kReal:
        if (rb->restype == RTREAL)
            value.real = rb->resval.rreal;
        else if (rb->restype == RTSHORT)
            value.real = rb->resval.rint;
        else
            return false;
        // Infinity and not-a-number are refused here, before a setter or the session map can
        // receive them.
        return std::isfinite(value.real);
    case EdSysVarType::kPoint2d:
    case EdSysVarType::kPoint3d:
        if (rb->restype != RTPOINT && rb->restype != RT3DPOINT)
            return false;
        // The third coordinate is read only when the buffer carries one and the variable keeps
        // one; otherwise z is 0.
        value.point = AcGePoint3d(
            rb->resval.rpoint[0], rb->resval.rpoint[1],
            rb->restype == RT3DPOINT && entry.type == EdSysVarType::kPoint3d ? rb->resval.rpoint[2] : 0.0);
        return std::isfinite(value.point.x) && std::isfinite(value.point.y) && std::isfinite(value.point.z);
    case EdSysVarType::kString:
        if (rb->restype != RTSTR || rb->resval.rstring == nullptr)
            return false;
        value.text = rb->resval.rstring;
        return true;
    }
    return false;
}

// Sends only the first of the two notices; setViewState sends the second itself, after the new
// state is stored.
void announceView(const ACHAR* name, bool changed)
{
    if (!changed)
        return;
    acedEditor->fireSysVarWillChange(name);
}
} // namespace

int acedGetVar(const ACHAR* sym, resbuf* result)
{
    auto it = find(sym);
    if (result == nullptr || it == table().end())
        return RTERROR;
    // The value is complete before the buffer is touched, so a failed read leaves result as the
    // caller passed it.
    Value value;
    if (!readValue(it->first, it->second, value))
        return RTERROR;
    switch (it->second.type)
    {
    case EdSysVarType::kShort:
        result->restype = RTSHORT;
        result->resval.rint = static_cast<short>(value.integer);
        break;
    case EdSysVarType::kInt32:
        result->restype = RTLONG;
        result->resval.rlong = value.integer;
        break;
    case EdSysVarType::kReal:
        result->restype = RTREAL;
        result->resval.rreal = value.real;
        break;
    case EdSysVarType::kPoint2d:
    case EdSysVarType::kPoint3d:
        result->restype = it->second.type == EdSysVarType::kPoint2d ? RTPOINT : RT3DPOINT;
        result->resval.rpoint[0] = value.point.x;
        result->resval.rpoint[1] = value.point.y;
        result->resval.rpoint[2] = it->second.type == EdSysVarType::kPoint2d ? 0.0 : value.point.z;
        break;
    case EdSysVarType::kString:
        result->restype = RTSTR;
        // A separate copy, because value is gone when the function returns. The caller has to free
        // the string.
        result->resval.rstring = acutNewString(value.text.c_str());
        break;
    }
    return RTNORM;
}

int acedSetVar(const ACHAR* sym, const resbuf* value)
{
    auto it = find(sym);
    // An unknown or read-only name is turned away before any notice is sent.
    if (value == nullptr || it == table().end() || it->second.readOnly)
        return RTERROR;
    const std::wstring& name = it->first;
    const Entry& entry = it->second;
    Value v;
    const bool fits = valueFromResbuf(entry, value, v);
    // Past the read-only check each entry of these homes has a setter. It is called only if the
    // buffer fitted the type.
    if (entry.home != EdSysVarHome::kSession)
        return fits && entry.set(v) ? RTNORM : RTERROR; // the database announces the change
    // Sent even if the value turns out to be unacceptable, so that it always pairs with the
    // changed notice below. Setting CMDECHO to 2 sends both, the second with false, and returns
    // RTERROR.
    acedEditor->fireSysVarWillChange(name.c_str());
    bool ok = fits && (entry.type != EdSysVarType::kShort ||
                       (v.integer >= entry.minimum && v.integer <= entry.maximum));
    // An entry with its own setter must not reach the map as well, where a second copy would never
    // be read.
    if (ok && entry.set)
        ok = entry.set(v);
    else if (ok)
        sessionValues()[name] = v;
    acedEditor->fireSysVarChanged(name.c_str(), ok);
    return ok ? RTNORM : RTERROR;
}

namespace vdhost
{
// Copies the description of each variable, not its value; the order is that of the map, by name.
std::vector<EdSysVarInfo> systemVariables()
{
    std::vector<EdSysVarInfo> list;
    for (const auto& [name, entry] : table())
        list.push_back(EdSysVarInfo{name, entry.type, entry.home, entry.readOnly});
    return list;
}

bool findSystemVariable(const ACHAR* name, EdSysVarInfo& info)
{
    auto it = find(name);
    if (it == table().end())
        return false;
    // Gives back the name in capitals as the table holds it, whatever case was asked for. info is
    // left alone when the name is unknown.
    info = EdSysVarInfo{it->first, it->second.type, it->second.home, it->second.readOnly};
    return true;
}

const EdViewState& viewState()
{
    return g_view;
}

// Replaces the whole view or nothing: one bad field refuses the state with no notice sent.
// Otherwise the editor hears about just the variables that differ.
bool setViewState(const EdViewState& state)
{
    auto finite = [](double x, double y, double z)
    { return std::isfinite(x) && std::isfinite(y) && std::isfinite(z); };
    // The comparisons are written as negated tests so that not-a-number, which fails every
    // comparison, is refused too. The direction must have a length but need not be a unit vector,
    // and the screen must measure at least 1 by 1.
    if (!(state.viewDir.length() > 0.0) || !finite(state.viewDir.x, state.viewDir.y, state.viewDir.z) ||
        !finite(state.viewCtr.x, state.viewCtr.y, state.viewCtr.z) || !(state.viewSize > 0.0) ||
        !std::isfinite(state.viewSize) || !(state.screenSize.x >= 1.0) || !(state.screenSize.y >= 1.0) ||
        !std::isfinite(state.screenSize.x) || !std::isfinite(state.screenSize.y))
        return false;
    // Worked out before g_view is overwritten, since the old and new states could not be compared
    // afterwards.
    const bool dir = state.viewDir != g_view.viewDir;
    const bool size = state.viewSize != g_view.viewSize;
    const bool ctr = state.viewCtr != g_view.viewCtr;
    const bool screen = state.screenSize != g_view.screenSize;
    announceView(L"VIEWDIR", dir);
    announceView(L"VIEWSIZE", size);
    announceView(L"VIEWCTR", ctr);
    announceView(L"SCREENSIZE", screen);
    // Stored between the two rounds of notices: a listener that reads a view variable during the
    // first round gets the old value, and during the second the complete new state.
    g_view = state;
    if (dir)
        acedEditor->fireSysVarChanged(L"VIEWDIR", true);
    if (size)
        acedEditor->fireSysVarChanged(L"VIEWSIZE", true);
    if (ctr)
        acedEditor->fireSysVarChanged(L"VIEWCTR", true);
    if (screen)
        acedEditor->fireSysVarChanged(L"SCREENSIZE", true);
    return true;
}

// Goes back to the defaults without telling the editor, so listeners get no notice of these
// changes. Header variables belong to the database and are not touched.
void resetSystemVariables()
{
    sessionValues().clear();
    // Not covered by clearing the map, because the library keeps this value; 0 is the default
    // given in makeTable.
    vdhost::setOffsetGapType(0);
    g_view = EdViewState();
}
} // namespace vdhost
