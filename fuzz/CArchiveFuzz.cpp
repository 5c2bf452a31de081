// A loading CArchive over arbitrary bytes. The archive drives itself: each step reads an
// operation byte from it, then that operation (a scalar, a string, a count, a text line, raw
// bytes, an object or class record, or the Serialize of one of the collection classes) reads
// on from the same stream. A CArchiveException ends nothing: up to a few are caught and the
// steps go on from wherever the stream stands. The first input byte picks the archive's
// buffer size, small ones making values straddle refills.
//
// Objects the archive creates are tracked: the serial classes are registered once more under
// their own names with creators of tracked copies, so that every object still alive after an
// input (the collections of CObject pointers own none) is deleted and a real leak stands out.

#include "mfc/CArchive.h"
#include "mfc/CArray.h"
#include "mfc/CByteArray.h"
#include "mfc/CDWordArray.h"
#include "mfc/CException.h"
#include "mfc/CList.h"
#include "mfc/CMap.h"
#include "mfc/CMapStringToOb.h"
#include "mfc/CMapStringToString.h"
#include "mfc/CMapWordToOb.h"
#include "mfc/CMemFile.h"
#include "mfc/CObArray.h"
#include "mfc/CObList.h"
#include "mfc/CStringArray.h"
#include "mfc/CStringList.h"
#include "mfc/CWordArray.h"

#include <cstdint>
#include <cstdlib>
#include <set>
#include <vector>

namespace
{
// Objects created while loading and not yet deleted.
std::set<CObject*>& live()
{
    static std::set<CObject*> objects;
    return objects;
}

template <class BASE> class Tracked : public BASE
{
public:
    Tracked() { live().insert(this); }
    ~Tracked() override { live().erase(this); }
    static CObject* create() { return new Tracked; }
};

// A node of an object graph: it refers to other objects without owning them, so back
// references and cycles are possible.
class FuzzNode : public CObject
{
    DECLARE_SERIAL(FuzzNode)
public:
    FuzzNode() { live().insert(this); }
    ~FuzzNode() override { live().erase(this); }
    void Serialize(CArchive& ar) override
    {
        ar >> m_id >> m_name >> m_next;
        FuzzNode* typed = nullptr;
        ar >> typed; // DECLARE_SERIAL's typed extraction: anything else is badClass
        m_typed = typed;
    }
    int m_id = 0;
    CString m_name;
    CObject* m_next = nullptr;
    FuzzNode* m_typed = nullptr;
};
IMPLEMENT_SERIAL(FuzzNode, CObject, 1)

// A versionable class: schema 1 has a WORD, 2 adds a double, 3 adds a string array.
class FuzzShape : public FuzzNode
{
    DECLARE_SERIAL(FuzzShape)
public:
    void Serialize(CArchive& ar) override
    {
        const UINT schema = ar.GetObjectSchema();
        ar >> m_flags;
        if (schema >= 2)
            ar >> m_width;
        if (schema >= 3)
            m_names.Serialize(ar);
    }
    WORD m_flags = 0;
    double m_width = 0;
    CStringArray m_names;
};
IMPLEMENT_SERIAL(FuzzShape, FuzzNode, VERSIONABLE_SCHEMA | 3)

// Creatable but not serial: a record naming it is badClass.
class FuzzPlain : public CObject
{
    DECLARE_DYNCREATE(FuzzPlain)
};
IMPLEMENT_DYNCREATE(FuzzPlain, CObject)

// The library's serial classes under their own names, creating tracked objects.
template <class BASE> struct Shadow
{
    explicit Shadow(CRuntimeClass* original)
        : runtimeClass{original->m_lpszClassName, original->m_nObjectSize, original->m_wSchema,
                       &Tracked<BASE>::create, original},
          init(&runtimeClass)
    {
    }
    CRuntimeClass runtimeClass;
    AFX_CLASSINIT init;
};

void shadowLibraryClasses()
{
    static Shadow<CObArray> obArray(RUNTIME_CLASS(CObArray));
    static Shadow<CObList> obList(RUNTIME_CLASS(CObList));
    static Shadow<CMapStringToOb> mapStringToOb(RUNTIME_CLASS(CMapStringToOb));
    static Shadow<CMapWordToOb> mapWordToOb(RUNTIME_CLASS(CMapWordToOb));
    static Shadow<CStringArray> stringArray(RUNTIME_CLASS(CStringArray));
    static Shadow<CStringList> stringList(RUNTIME_CLASS(CStringList));
    static Shadow<CMapStringToString> mapStringToString(RUNTIME_CLASS(CMapStringToString));
    static Shadow<CDWordArray> dwordArray(RUNTIME_CLASS(CDWordArray));
    static Shadow<CByteArray> byteArray(RUNTIME_CLASS(CByteArray));
    static Shadow<CWordArray> wordArray(RUNTIME_CLASS(CWordArray));
}

// Loads a collection and walks it, so what was read is touched.
template <class COLLECTION> void loadArray(CArchive& ar)
{
    COLLECTION collection;
    collection.Serialize(ar);
    for (INT_PTR i = 0; i < collection.GetSize(); ++i)
        (void)collection[i];
}

template <class COLLECTION> void loadList(CArchive& ar)
{
    COLLECTION collection;
    collection.Serialize(ar);
    INT_PTR n = 0;
    for (POSITION p = collection.GetHeadPosition(); p != nullptr; ++n)
        (void)collection.GetNext(p);
    if (n != collection.GetCount())
        std::abort();
}

template <class COLLECTION> void loadMap(CArchive& ar)
{
    COLLECTION collection;
    collection.Serialize(ar);
    INT_PTR n = 0;
    for (POSITION p = collection.GetStartPosition(); p != nullptr; ++n)
    {
        typename COLLECTION::BASE_KEY key{};
        typename COLLECTION::BASE_VALUE value{};
        collection.GetNextAssoc(p, key, value);
        if (collection.PLookup(key) == nullptr)
            std::abort();
    }
    if (n != collection.GetCount())
        std::abort();
}

void step(CArchive& ar, BYTE op)
{
    switch (op % 32)
    {
    case 0:
    {
        CString text;
        ar >> text;
        break;
    }
    case 1:
        (void)ar.ReadCount();
        break;
    case 2:
    {
        BYTE b;
        WORD w;
        wchar_t c;
        bool f;
        ar >> b >> w >> c >> f;
        break;
    }
    case 3:
    {
        int i;
        UINT u;
        LONGLONG ll;
        float f;
        double d;
        ar >> i >> u >> ll >> f >> d;
        break;
    }
    case 4:
        (void)ar.ReadObject(nullptr);
        break;
    case 5:
        (void)ar.ReadObject(RUNTIME_CLASS(FuzzNode));
        break;
    case 6:
    {
        FuzzShape* shape = nullptr;
        ar >> shape;
        break;
    }
    case 7:
        (void)ar.ReadClass();
        break;
    case 8:
    {
        UINT schema = 0;
        DWORD tag = 0;
        (void)ar.ReadClass(RUNTIME_CLASS(FuzzNode), &schema, &tag);
        break;
    }
    case 9:
        ar.SerializeClass(RUNTIME_CLASS(FuzzShape));
        break;
    case 10:
    {
        CString line;
        (void)ar.ReadString(line);
        break;
    }
    case 11:
    {
        BYTE size = 0;
        ar >> size;
        std::vector<BYTE> raw(size);
        (void)ar.Read(raw.data(), size);
        break;
    }
    case 12:
        ar.Flush(); // gives back the read-ahead; reading goes on from the same place
        break;
    case 13:
        loadArray<CObArray>(ar);
        break;
    case 14:
        loadArray<CStringArray>(ar);
        break;
    case 15:
        loadArray<CDWordArray>(ar);
        break;
    case 16:
        loadArray<CByteArray>(ar);
        break;
    case 17:
        loadArray<CWordArray>(ar);
        break;
    case 18:
        loadList<CObList>(ar);
        break;
    case 19:
        loadList<CStringList>(ar);
        break;
    case 20:
        loadMap<CMapStringToString>(ar);
        break;
    case 21:
        loadMap<CMapStringToOb>(ar);
        break;
    case 22:
        loadMap<CMapWordToOb>(ar);
        break;
    case 23:
        loadArray<CArray<int, int>>(ar);
        break;
    case 24:
        loadArray<CArray<CString, const CString&>>(ar);
        break;
    case 25:
        loadList<CList<int, int>>(ar);
        break;
    case 26:
        loadList<CList<CString, const CString&>>(ar);
        break;
    case 27:
        loadMap<CMap<int, int, CString, const CString&>>(ar);
        break;
    case 28:
        loadMap<CMap<CString, const CString&, int, int>>(ar);
        break;
    case 29:
        loadArray<CArray<wchar_t, wchar_t>>(ar);
        break;
    case 30:
        loadArray<CArray<long, long>>(ar);
        break;
    default:
        (void)ar.GetObjectSchema();
        ar.EnsureAvailable(op);
        break;
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    shadowLibraryClasses();
    if (size == 0)
        return 0;
    const int bufferSize = data[0] % 16; // 0: the default buffer
    std::vector<BYTE> bytes(data + 1, data + size);
    std::vector<BYTE> buffer(bufferSize > 0 ? bufferSize : 1);
    {
        CMemFile file(bytes.empty() ? nullptr : bytes.data(), static_cast<UINT>(bytes.size()));
        CArchive ar(&file, CArchive::load, bufferSize > 0 ? bufferSize : 4096,
                    bufferSize > 0 ? buffer.data() : nullptr);
        int failures = 0;
        while (failures < 4 && ar.BytesRemaining() > 0)
        {
            try
            {
                BYTE op = 0;
                ar >> op;
                step(ar, op);
            }
            catch (CException* e)
            {
                e->Delete();
                ++failures;
            }
        }
    }
    while (!live().empty())
        delete *live().begin();
    return 0;
}
