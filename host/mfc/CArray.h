#pragma once
// CArray: the class library's growable array, with the Windows original's semantics.
// Elements live in one block; growing past the block allocates max(new size, allocated +
// grow-by), where a grow-by of 0 (the default) means max(4, size / 2): geometric, so filling
// an array one element at a time copies each element a bounded number of times; shrinking
// keeps the block (FreeExtra gives the spare room back). New elements are value-initialised.
// Elements are moved with their own constructors and assignments, so class types (CString)
// are safe. An index outside the array, a negative size or count throws
// CInvalidArgException (as a pointer, through AfxThrowInvalidArgException).

#include "mfc/AfxColl.h"
#include "mfc/CObject.h"

template <class TYPE, class ARG_TYPE = const TYPE&> class CArray : public CObject
{
public:
    // The element types, as the typed pointer arrays (CTypedPtrArray) name them.
    typedef TYPE BASE_TYPE;
    typedef ARG_TYPE BASE_ARG_TYPE;

    CArray() = default;
    ~CArray() override { SetSize(0, -1); }
    CArray(const CArray&) = delete;
    CArray& operator=(const CArray&) = delete;

    INT_PTR GetSize() const { return m_nSize; }
    INT_PTR GetCount() const { return m_nSize; }
    BOOL IsEmpty() const { return m_nSize == 0 ? TRUE : FALSE; }
    INT_PTR GetUpperBound() const { return m_nSize - 1; }
    // A negative grow-by keeps the current one.
    void SetSize(INT_PTR newSize, INT_PTR growBy = -1);
    void FreeExtra();
    void RemoveAll() { SetSize(0, -1); }

    const TYPE& GetAt(INT_PTR index) const { return m_pData[checkedIndex(index)]; }
    TYPE& GetAt(INT_PTR index) { return m_pData[checkedIndex(index)]; }
    void SetAt(INT_PTR index, ARG_TYPE newElement) { m_pData[checkedIndex(index)] = newElement; }
    const TYPE& ElementAt(INT_PTR index) const { return m_pData[checkedIndex(index)]; }
    TYPE& ElementAt(INT_PTR index) { return m_pData[checkedIndex(index)]; }
    const TYPE& operator[](INT_PTR index) const { return m_pData[checkedIndex(index)]; }
    TYPE& operator[](INT_PTR index) { return m_pData[checkedIndex(index)]; }
    const TYPE* GetData() const { return m_pData; }
    TYPE* GetData() { return m_pData; }

    // Sets an element, growing the array to index + 1 when needed.
    void SetAtGrow(INT_PTR index, ARG_TYPE newElement);
    // Appends; the result is the new element's index.
    INT_PTR Add(ARG_TYPE newElement);
    // Appends a copy of `src` (not this array itself); the result is the old size.
    INT_PTR Append(const CArray& src);
    void Copy(const CArray& src);

    // Inserts `count` copies at `index` (> 0); an index at or past the end grows the array,
    // value-initialising any gap.
    void InsertAt(INT_PTR index, ARG_TYPE newElement, INT_PTR count = 1);
    // Inserts the elements of another array (or of this one) at `startIndex`.
    void InsertAt(INT_PTR startIndex, CArray* newArray);
    // Removes [index, index + count), which must lie within the array.
    void RemoveAt(INT_PTR index, INT_PTR count = 1);

    // The count (CArchive::WriteCount) then the elements (SerializeElements). Loading replaces
    // the contents.
    void Serialize(CArchive& ar) override;

protected:
    TYPE* m_pData = nullptr;
    INT_PTR m_nSize = 0;
    INT_PTR m_nMaxSize = 0; // elements the block has room for
    INT_PTR m_nGrowBy = 0;  // 0: the default rule

private:
    INT_PTR checkedIndex(INT_PTR index) const
    {
        if (index < 0 || index >= m_nSize)
        {
            AfxThrowInvalidArgException();
        }
        return index;
    }
    // Moves the elements into a new block with room for `newMax` (>= m_nSize, > 0).
    void reallocate(INT_PTR newMax);
};

template <class TYPE, class ARG_TYPE> void CArray<TYPE, ARG_TYPE>::reallocate(INT_PTR newMax)
{
    TYPE* newData = vdhost::allocateElements<TYPE>(newMax);
    INT_PTR done = 0;
    try
    {
        for (; done < m_nSize; ++done)
        {
            ::new (static_cast<void*>(newData + done)) TYPE(std::move_if_noexcept(m_pData[done]));
        }
    }
    catch (...)
    {
        vdhost::destructElements(newData, done);
        vdhost::freeElements(newData);
        throw;
    }
    vdhost::destructElements(m_pData, m_nSize);
    vdhost::freeElements(m_pData);
    m_pData = newData;
    m_nMaxSize = newMax;
}

template <class TYPE, class ARG_TYPE> void CArray<TYPE, ARG_TYPE>::SetSize(INT_PTR newSize, INT_PTR growBy)
{
    if (newSize < 0)
    {
        AfxThrowInvalidArgException();
    }
    if (growBy >= 0)
    {
        m_nGrowBy = growBy;
    }
    if (newSize == 0)
    {
        vdhost::destructElements(m_pData, m_nSize);
        vdhost::freeElements(m_pData);
        m_pData = nullptr;
        m_nSize = 0;
        m_nMaxSize = 0;
        return;
    }
    if (m_pData == nullptr)
    {
        const INT_PTR allocSize = newSize > m_nGrowBy ? newSize : m_nGrowBy;
        TYPE* newData = vdhost::allocateElements<TYPE>(allocSize);
        try
        {
            vdhost::constructElements(newData, newSize);
        }
        catch (...)
        {
            vdhost::freeElements(newData);
            throw;
        }
        m_pData = newData;
        m_nSize = newSize;
        m_nMaxSize = allocSize;
        return;
    }
    if (newSize > m_nMaxSize)
    {
        INT_PTR grow = m_nGrowBy;
        if (grow == 0)
        {
            grow = m_nSize / 2;
            grow = grow < 4 ? 4 : grow;
        }
        const INT_PTR spare = INTPTR_MAX - m_nMaxSize;
        const INT_PTR grownMax = grow > spare ? INTPTR_MAX : m_nMaxSize + grow;
        reallocate(newSize > grownMax ? newSize : grownMax);
    }
    if (newSize > m_nSize)
    {
        vdhost::constructElements(m_pData + m_nSize, newSize - m_nSize);
    }
    else
    {
        vdhost::destructElements(m_pData + newSize, m_nSize - newSize);
    }
    m_nSize = newSize;
}

template <class TYPE, class ARG_TYPE> void CArray<TYPE, ARG_TYPE>::FreeExtra()
{
    if (m_nSize == m_nMaxSize)
    {
        return;
    }
    if (m_nSize == 0)
    {
        vdhost::freeElements(m_pData);
        m_pData = nullptr;
        m_nMaxSize = 0;
        return;
    }
    reallocate(m_nSize);
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::SetAtGrow(INT_PTR index, ARG_TYPE newElement)
{
    if (index < 0)
    {
        AfxThrowInvalidArgException();
    }
    if (index >= m_nSize)
    {
        if (index >= m_nMaxSize)
        {
            // The argument may be an element of this array: copy it before the block moves.
            TYPE value(newElement);
            SetSize(index + 1, -1);
            m_pData[index] = std::move(value);
            return;
        }
        SetSize(index + 1, -1);
    }
    m_pData[index] = newElement;
}

template <class TYPE, class ARG_TYPE> INT_PTR CArray<TYPE, ARG_TYPE>::Add(ARG_TYPE newElement)
{
    const INT_PTR index = m_nSize;
    SetAtGrow(index, newElement);
    return index;
}

template <class TYPE, class ARG_TYPE> INT_PTR CArray<TYPE, ARG_TYPE>::Append(const CArray& src)
{
    if (this == &src)
    {
        AfxThrowInvalidArgException();
    }
    const INT_PTR oldSize = m_nSize;
    SetSize(m_nSize + src.m_nSize, -1);
    for (INT_PTR i = 0; i < src.m_nSize; ++i)
    {
        m_pData[oldSize + i] = src.m_pData[i];
    }
    return oldSize;
}

template <class TYPE, class ARG_TYPE> void CArray<TYPE, ARG_TYPE>::Copy(const CArray& src)
{
    if (this == &src)
    {
        return;
    }
    SetSize(src.m_nSize, -1);
    for (INT_PTR i = 0; i < src.m_nSize; ++i)
    {
        m_pData[i] = src.m_pData[i];
    }
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::InsertAt(INT_PTR index, ARG_TYPE newElement, INT_PTR count)
{
    if (index < 0 || count <= 0 || count > INTPTR_MAX - (index > m_nSize ? index : m_nSize))
    {
        AfxThrowInvalidArgException();
    }
    // The argument may be an element of this array, which is about to shift or move.
    TYPE value(newElement);
    if (index >= m_nSize)
    {
        SetSize(index + count, -1);
    }
    else
    {
        const INT_PTR oldSize = m_nSize;
        SetSize(m_nSize + count, -1);
        for (INT_PTR i = oldSize; i-- > index;)
        {
            m_pData[i + count] = std::move(m_pData[i]);
        }
    }
    for (INT_PTR i = index; i < index + count; ++i)
    {
        m_pData[i] = value;
    }
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::InsertAt(INT_PTR startIndex, CArray* newArray)
{
    if (newArray == nullptr || startIndex < 0)
    {
        AfxThrowInvalidArgException();
    }
    if (newArray == this)
    {
        CArray copy;
        copy.Copy(*this);
        InsertAt(startIndex, &copy);
        return;
    }
    const INT_PTR count = newArray->GetSize();
    if (count == 0)
    {
        return;
    }
    InsertAt(startIndex, newArray->m_pData[0], count);
    for (INT_PTR i = 1; i < count; ++i)
    {
        m_pData[startIndex + i] = newArray->m_pData[i];
    }
}

template <class TYPE, class ARG_TYPE> void CArray<TYPE, ARG_TYPE>::RemoveAt(INT_PTR index, INT_PTR count)
{
    if (index < 0 || count < 0 || index > m_nSize || count > m_nSize - index)
    {
        AfxThrowInvalidArgException();
    }
    if (count == 0)
    {
        return; // (moving each element onto itself would empty strings)
    }
    for (INT_PTR i = index; i + count < m_nSize; ++i)
    {
        m_pData[i] = std::move(m_pData[i + count]);
    }
    vdhost::destructElements(m_pData + m_nSize - count, count);
    m_nSize -= count;
}

template <class TYPE, class ARG_TYPE> void CArray<TYPE, ARG_TYPE>::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
    {
        ar.WriteCount(static_cast<DWORD_PTR>(m_nSize));
        SerializeElements<TYPE>(ar, m_pData, m_nSize);
    }
    else
    {
        const DWORD_PTR count = ar.ReadCount();
        vdEnsureElements(ar, count, vdMinArchivedSize<TYPE>());
        SetSize(static_cast<INT_PTR>(count), -1);
        SerializeElements<TYPE>(ar, m_pData, m_nSize);
    }
}
