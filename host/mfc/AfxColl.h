#pragma once
// What the collection templates share: the POSITION handle that walks lists and maps, the
// per-element helpers (archive form, equality, hash) and the raw element storage of arrays.
// A module gives its own element type an archive form or a hash by specialising
// SerializeElements or HashKey for it, as with the Windows class library.

#include "mfc/CArchive.h"
#include "mfc/CException.h"
#include "mfc/CString.h"
#include "win/WinTypes.h"

#include <cstdint>
#include <cwchar>
#include <new>
#include <type_traits>
#include <utility>

// The calling-convention marker of the Windows original, written in module code that
// specialises SerializeElements or HashKey; it means nothing here.
#define AFXAPI

// Opaque iteration handle: a list node or a map entry. Null ends a walk.
struct VdPosition;
typedef VdPosition* POSITION;

// The position "before the first entry" of a map walk; GetNextAssoc starts from it as from
// GetStartPosition.
#define BEFORE_START_POSITION (reinterpret_cast<POSITION>(static_cast<INT_PTR>(-1)))

// A long travels as the Windows original's 32-bit LONG (ULONG); a value beyond 32 bits has
// no Windows form and is refused rather than cut.
template <class TYPE> auto vdToWindowsWidth(TYPE value)
{
    using Stored = std::conditional_t<std::is_signed_v<TYPE>, INT, UINT>;
    if (!std::in_range<Stored>(value))
    {
        AfxThrowInvalidArgException();
    }
    return static_cast<Stored>(value);
}

// Archive form of `count` elements. The default is the elements' own bytes (little-endian,
// as the Windows original writes them bitwise), which is right for numbers and plain
// structures. bool, wchar_t and long are filed one at a time at their Windows widths (one
// byte, a UTF-16 unit, 32 bits), which differ from this platform's. Types with no byte
// form (pointers, classes that are not trivially copyable) throw CNotSupportedException
// unless specialised. Loading checks the bytes against what remains in the archive before
// reading.
template <class TYPE> void AFXAPI SerializeElements(CArchive& ar, TYPE* elements, INT_PTR count)
{
    using Element = std::remove_cv_t<TYPE>;
    constexpr bool rawBytes =
        std::is_trivially_copyable_v<TYPE> && !std::is_pointer_v<TYPE> && !std::is_member_pointer_v<TYPE>;
    if constexpr (!rawBytes)
    {
        (void)ar;
        (void)elements;
        (void)count;
        AfxThrowNotSupportedException();
    }
    else if (count <= 0)
    {
        return;
    }
    else if constexpr (std::is_same_v<Element, long> || std::is_same_v<Element, unsigned long>)
    {
        for (INT_PTR i = 0; i < count; ++i)
        {
            if (ar.IsStoring())
            {
                ar << vdToWindowsWidth(elements[i]);
            }
            else
            {
                decltype(vdToWindowsWidth(elements[i])) stored = 0;
                ar >> stored;
                elements[i] = stored;
            }
        }
    }
    else if constexpr (std::is_same_v<Element, bool> || std::is_same_v<Element, wchar_t>)
    {
        // One byte 0/1; one UTF-16 unit (CArchive's own forms).
        for (INT_PTR i = 0; i < count; ++i)
        {
            if (ar.IsStoring())
            {
                ar << elements[i];
            }
            else
            {
                ar >> elements[i];
            }
        }
    }
    else
    {
        // Written in pieces: CArchive::Read and Write take a 32-bit byte count.
        constexpr ULONGLONG pieceBytes = 0x40000000;
        ULONGLONG bytesLeft = static_cast<ULONGLONG>(count) * sizeof(TYPE);
        BYTE* bytes = reinterpret_cast<BYTE*>(elements);
        if (!ar.IsStoring())
        {
            ar.EnsureAvailable(bytesLeft);
        }
        while (bytesLeft > 0)
        {
            const UINT piece = static_cast<UINT>(bytesLeft < pieceBytes ? bytesLeft : pieceBytes);
            if (ar.IsStoring())
            {
                ar.Write(bytes, piece);
            }
            else if (ar.Read(bytes, piece) != piece)
            {
                AfxThrowArchiveException(CArchiveException::endOfFile);
            }
            bytes += piece;
            bytesLeft -= piece;
        }
    }
}

// Strings: each one as CArchive writes a CString (Unicode marker, length, UTF-16LE).
template <> inline void SerializeElements<CString>(CArchive& ar, CString* elements, INT_PTR count)
{
    for (INT_PTR i = 0; i < count; ++i)
    {
        if (ar.IsStoring())
        {
            ar << elements[i];
        }
        else
        {
            ar >> elements[i];
        }
    }
}

// The fewest bytes one element takes in an archive; numbers take their size, anything else
// at least one byte. Loaders refuse a count the remaining bytes cannot hold before they
// allocate.
template <class TYPE> constexpr ULONGLONG vdMinArchivedSize()
{
    if constexpr (std::is_same_v<TYPE, wchar_t>)
    {
        return 2;
    }
    else if constexpr (std::is_same_v<TYPE, long> || std::is_same_v<TYPE, unsigned long>)
    {
        return 4;
    }
    else if constexpr (std::is_arithmetic_v<TYPE> || std::is_enum_v<TYPE>)
    {
        return sizeof(TYPE);
    }
    else
    {
        return 1;
    }
}

// Throws CArchiveException::endOfFile when `count` elements of at least `minBytes` each
// cannot be in what remains of the archive.
inline void vdEnsureElements(CArchive& ar, DWORD_PTR count, ULONGLONG minBytes)
{
    const ULONGLONG most = ~0ULL;
    ar.EnsureAvailable(count > most / minBytes ? most : count * minBytes);
}

// Equality of a stored element and a searched-for argument (Find, map keys).
template <class TYPE, class ARG_TYPE> BOOL CompareElements(const TYPE* element1, const ARG_TYPE* element2)
{
    return *element1 == *element2 ? TRUE : FALSE;
}

// Spreads the bits of an integer over the 32-bit hash.
inline UINT vdHashMix(ULONGLONG value)
{
    value ^= value >> 33;
    value *= 0xFF51AFD7ED558CCDULL;
    value ^= value >> 33;
    return static_cast<UINT>(value);
}

// Hash of a map key: integers, enumerations and pointers (by address); strings below.
template <class ARG_KEY> inline UINT HashKey(ARG_KEY key)
{
    using Key = std::remove_cvref_t<ARG_KEY>;
    if constexpr (std::is_pointer_v<Key>)
    {
        // Addresses are aligned: the low bits carry nothing.
        return vdHashMix(static_cast<ULONGLONG>(reinterpret_cast<UINT_PTR>(key) >> 4));
    }
    else if constexpr (std::is_enum_v<Key>)
    {
        return vdHashMix(static_cast<ULONGLONG>(static_cast<std::underlying_type_t<Key>>(key)));
    }
    else
    {
        static_assert(std::is_integral_v<Key>, "HashKey needs a specialisation for this key type");
        return vdHashMix(static_cast<ULONGLONG>(key));
    }
}

// Strings hash their characters (case-sensitive, as the keys compare); the text stops at the
// first NUL for a C string and runs the whole length for a CString.
inline UINT vdHashText(const wchar_t* text, size_t length)
{
    UINT hash = 0;
    for (size_t i = 0; i < length; ++i)
    {
        hash = (hash << 5) + hash + static_cast<UINT>(text[i]);
    }
    return hash;
}

template <> inline UINT HashKey<const wchar_t*>(const wchar_t* key)
{
    return key == nullptr ? 0 : vdHashText(key, std::wcslen(key));
}

template <> inline UINT HashKey<const CString&>(const CString& key)
{
    return vdHashText(key.GetString(), static_cast<size_t>(key.GetLength()));
}

template <> inline UINT HashKey<CString>(CString key)
{
    return vdHashText(key.GetString(), static_cast<size_t>(key.GetLength()));
}

namespace vdhost
{
// Raw, uninitialised room for `count` elements; CMemoryException when it cannot be had.
template <class TYPE> TYPE* allocateElements(INT_PTR count)
{
    if (count <= 0 || static_cast<size_t>(count) > SIZE_MAX / sizeof(TYPE))
    {
        AfxThrowMemoryException();
    }
    const size_t bytes = static_cast<size_t>(count) * sizeof(TYPE);
    void* room = nullptr;
    if constexpr (alignof(TYPE) > __STDCPP_DEFAULT_NEW_ALIGNMENT__)
    {
        room = ::operator new(bytes, std::align_val_t(alignof(TYPE)), std::nothrow);
    }
    else
    {
        room = ::operator new(bytes, std::nothrow);
    }
    if (room == nullptr)
    {
        AfxThrowMemoryException();
    }
    return static_cast<TYPE*>(room);
}

template <class TYPE> void freeElements(TYPE* elements)
{
    if (elements == nullptr)
    {
        return;
    }
    if constexpr (alignof(TYPE) > __STDCPP_DEFAULT_NEW_ALIGNMENT__)
    {
        ::operator delete(static_cast<void*>(elements), std::align_val_t(alignof(TYPE)));
    }
    else
    {
        ::operator delete(static_cast<void*>(elements));
    }
}

// Value-initialises `count` elements in raw room (numbers and pointers start at zero).
template <class TYPE> void constructElements(TYPE* elements, INT_PTR count)
{
    if (count <= 0)
    {
        return;
    }
    INT_PTR done = 0;
    try
    {
        for (; done < count; ++done)
        {
            ::new (static_cast<void*>(elements + done)) TYPE();
        }
    }
    catch (...)
    {
        for (INT_PTR i = 0; i < done; ++i)
        {
            elements[i].~TYPE();
        }
        throw;
    }
}

template <class TYPE> void destructElements(TYPE* elements, INT_PTR count)
{
    if constexpr (!std::is_trivially_destructible_v<TYPE>)
    {
        for (INT_PTR i = 0; i < count; ++i)
        {
            elements[i].~TYPE();
        }
    }
    else
    {
        (void)elements;
        (void)count;
    }
}
// Doubly linked chains (list nodes; map entries in insertion order): nodes with pNext and
// pPrev, the chain's ends in `head` and `tail`.
template <class Node> void linkNode(Node* node, Node* prev, Node* next, Node*& head, Node*& tail)
{
    node->pPrev = prev;
    node->pNext = next;
    (prev != nullptr ? prev->pNext : head) = node;
    (next != nullptr ? next->pPrev : tail) = node;
}

template <class Node> void unlinkNode(Node* node, Node*& head, Node*& tail)
{
    (node->pPrev != nullptr ? node->pPrev->pNext : head) = node->pNext;
    (node->pNext != nullptr ? node->pNext->pPrev : tail) = node->pPrev;
}

// How a collection files its elements one at a time, and the fewest bytes one takes when
// loading. The templates file through SerializeElements (which a module may specialise);
// the collections of CObject pointers through the archive's own operators, a pointer being
// an object record (at least its WORD tag).
struct ElementsFiler
{
    template <class TYPE> static void file(CArchive& ar, TYPE& element)
    {
        SerializeElements<TYPE>(ar, &element, 1);
    }
    template <class TYPE> static constexpr ULONGLONG minBytes() { return vdMinArchivedSize<TYPE>(); }
};

struct OperatorFiler
{
    template <class TYPE> static void file(CArchive& ar, TYPE& element)
    {
        if (ar.IsStoring())
        {
            ar << element;
        }
        else
        {
            ar >> element;
        }
    }
    template <class TYPE> static constexpr ULONGLONG minBytes()
    {
        return std::is_pointer_v<TYPE> ? 2 : vdMinArchivedSize<TYPE>();
    }
};
// A slot of a pointer collection (CObject* or void*) seen as a typed collection's TYPE: it
// reads as a TYPE, takes a TYPE and reaches the object with ->. It stands where the Windows
// original hands out a TYPE& by reinterpreting the slot, which would give a wrong address for
// a class whose CObject part is not at its start.
template <class TYPE, class SLOT> class TypedPtrRef
{
    static_assert(std::is_pointer_v<TYPE>, "typed pointer collections hold pointers");

public:
    explicit TypedPtrRef(SLOT& slot) : m_slot(slot) {}
    TypedPtrRef(const TypedPtrRef&) = default;
    operator TYPE() const { return static_cast<TYPE>(m_slot); }
    TYPE operator->() const { return static_cast<TYPE>(m_slot); }
    TypedPtrRef& operator=(TYPE value)
    {
        m_slot = value;
        return *this;
    }
    // Assigns the other slot's pointer (not the reference).
    TypedPtrRef& operator=(const TypedPtrRef& other)
    {
        m_slot = other.m_slot;
        return *this;
    }

private:
    SLOT& m_slot;
};
} // namespace vdhost
