#pragma once
// CList: the class library's doubly linked list, with the Windows original's semantics. A
// POSITION is a node: it stays valid until that node is removed, whatever else changes.
// Head or tail access on an empty list and a null position where a node is needed throw
// CInvalidArgException (as a pointer, through AfxThrowInvalidArgException); FindIndex out of
// range and Find without a match answer a null position.

#include "mfc/AfxColl.h"
#include "mfc/CObject.h"

template <class TYPE, class ARG_TYPE = const TYPE&> class CList : public CObject
{
protected:
    struct CNode
    {
        CNode* pNext;
        CNode* pPrev;
        TYPE data;
    };

public:
    // The element types, as the typed pointer lists (CTypedPtrList) name them.
    typedef TYPE BASE_TYPE;
    typedef ARG_TYPE BASE_ARG_TYPE;

    CList() = default;
    ~CList() override { RemoveAll(); }
    CList(const CList&) = delete;
    CList& operator=(const CList&) = delete;

    INT_PTR GetCount() const { return m_nCount; }
    INT_PTR GetSize() const { return m_nCount; }
    BOOL IsEmpty() const { return m_nCount == 0 ? TRUE : FALSE; }

    TYPE& GetHead() { return requireNode(m_pNodeHead)->data; }
    const TYPE& GetHead() const { return requireNode(m_pNodeHead)->data; }
    TYPE& GetTail() { return requireNode(m_pNodeTail)->data; }
    const TYPE& GetTail() const { return requireNode(m_pNodeTail)->data; }

    TYPE RemoveHead() { return takeNode(requireNode(m_pNodeHead)); }
    TYPE RemoveTail() { return takeNode(requireNode(m_pNodeTail)); }

    // The results are the new nodes' positions.
    POSITION AddHead(ARG_TYPE newElement) { return toPosition(insertNode(nullptr, m_pNodeHead, newElement)); }
    POSITION AddTail(ARG_TYPE newElement) { return toPosition(insertNode(m_pNodeTail, nullptr, newElement)); }
    // Copies another list (or this one) before the head or after the tail, in its order.
    void AddHead(CList* newList);
    void AddTail(CList* newList);
    void RemoveAll();

    POSITION GetHeadPosition() const { return toPosition(m_pNodeHead); }
    POSITION GetTailPosition() const { return toPosition(m_pNodeTail); }
    // The element at `position`; `position` moves to the next (previous) node, null at the end.
    TYPE& GetNext(POSITION& position) { return step(position, &CNode::pNext)->data; }
    const TYPE& GetNext(POSITION& position) const { return step(position, &CNode::pNext)->data; }
    TYPE& GetPrev(POSITION& position) { return step(position, &CNode::pPrev)->data; }
    const TYPE& GetPrev(POSITION& position) const { return step(position, &CNode::pPrev)->data; }

    TYPE& GetAt(POSITION position) { return requireNode(toNode(position))->data; }
    const TYPE& GetAt(POSITION position) const { return requireNode(toNode(position))->data; }
    void SetAt(POSITION position, ARG_TYPE newElement) { requireNode(toNode(position))->data = newElement; }
    void RemoveAt(POSITION position);

    // A null position inserts at the head (InsertBefore) or the tail (InsertAfter).
    POSITION InsertBefore(POSITION position, ARG_TYPE newElement);
    POSITION InsertAfter(POSITION position, ARG_TYPE newElement);

    // The first node equal to `searchValue` after `startAfter` (from the head when null).
    POSITION Find(ARG_TYPE searchValue, POSITION startAfter = nullptr) const;
    // The node at a 0-based index; null when the index is outside the list.
    POSITION FindIndex(INT_PTR index) const;

    // The count (CArchive::WriteCount) then the elements (SerializeElements), head first.
    // Loading appends to the list, as in the Windows original.
    void Serialize(CArchive& ar) override { serializeNodes<vdhost::ElementsFiler>(ar); }

protected:
    // The count then each element through FILER (see AfxColl.h), head first; loading appends.
    template <class FILER> void serializeNodes(CArchive& ar);

    CNode* m_pNodeHead = nullptr;
    CNode* m_pNodeTail = nullptr;
    INT_PTR m_nCount = 0;

private:
    static CNode* toNode(POSITION position) { return reinterpret_cast<CNode*>(position); }
    static POSITION toPosition(CNode* node) { return reinterpret_cast<POSITION>(node); }
    static CNode* requireNode(CNode* node)
    {
        if (node == nullptr)
        {
            AfxThrowInvalidArgException();
        }
        return node;
    }
    // The node at `position`; `position` moves along `link` (pNext or pPrev).
    static CNode* step(POSITION& position, CNode* CNode::*link)
    {
        CNode* node = requireNode(toNode(position));
        position = toPosition(node->*link);
        return node;
    }
    // A new node holding a copy of `value`, linked between `prev` and `next` (either null at
    // an end of the list).
    CNode* insertNode(CNode* prev, CNode* next, ARG_TYPE value);
    void unlinkAndFree(CNode* node);
    // Removes a node, handing back its element.
    TYPE takeNode(CNode* node);
    // Copies `count` elements of a list, starting at `node` and moving along `link`, each added
    // by `add` (AddHead or AddTail). The count is taken first, so a list added to itself ends.
    void addCopies(CNode* node, INT_PTR count, CNode* CNode::*link, POSITION (CList::*add)(ARG_TYPE));
};

template <class TYPE, class ARG_TYPE>
typename CList<TYPE, ARG_TYPE>::CNode* CList<TYPE, ARG_TYPE>::insertNode(CNode* prev, CNode* next,
                                                                         ARG_TYPE value)
{
    CNode* node = new (std::nothrow) CNode{next, prev, TYPE(value)};
    if (node == nullptr)
    {
        AfxThrowMemoryException();
    }
    vdhost::linkNode(node, prev, next, m_pNodeHead, m_pNodeTail);
    ++m_nCount;
    return node;
}

template <class TYPE, class ARG_TYPE> void CList<TYPE, ARG_TYPE>::unlinkAndFree(CNode* node)
{
    vdhost::unlinkNode(node, m_pNodeHead, m_pNodeTail);
    --m_nCount;
    delete node;
}

template <class TYPE, class ARG_TYPE> TYPE CList<TYPE, ARG_TYPE>::takeNode(CNode* node)
{
    TYPE value(std::move(node->data));
    unlinkAndFree(node);
    return value;
}

template <class TYPE, class ARG_TYPE>
void CList<TYPE, ARG_TYPE>::addCopies(CNode* node, INT_PTR count, CNode* CNode::*link,
                                      POSITION (CList::*add)(ARG_TYPE))
{
    for (; count > 0; --count, node = node->*link)
    {
        (this->*add)(node->data);
    }
}

template <class TYPE, class ARG_TYPE> void CList<TYPE, ARG_TYPE>::AddHead(CList* newList)
{
    if (newList == nullptr)
    {
        AfxThrowInvalidArgException();
    }
    // Backwards from the tail, so the copies keep their order before the old head.
    addCopies(newList->m_pNodeTail, newList->m_nCount, &CNode::pPrev, &CList::AddHead);
}

template <class TYPE, class ARG_TYPE> void CList<TYPE, ARG_TYPE>::AddTail(CList* newList)
{
    if (newList == nullptr)
    {
        AfxThrowInvalidArgException();
    }
    addCopies(newList->m_pNodeHead, newList->m_nCount, &CNode::pNext, &CList::AddTail);
}

template <class TYPE, class ARG_TYPE> void CList<TYPE, ARG_TYPE>::RemoveAll()
{
    CNode* node = m_pNodeHead;
    while (node != nullptr)
    {
        CNode* next = node->pNext;
        delete node;
        node = next;
    }
    m_pNodeHead = nullptr;
    m_pNodeTail = nullptr;
    m_nCount = 0;
}

template <class TYPE, class ARG_TYPE> void CList<TYPE, ARG_TYPE>::RemoveAt(POSITION position)
{
    unlinkAndFree(requireNode(toNode(position)));
}

template <class TYPE, class ARG_TYPE>
POSITION CList<TYPE, ARG_TYPE>::InsertBefore(POSITION position, ARG_TYPE newElement)
{
    if (position == nullptr)
    {
        return AddHead(newElement);
    }
    CNode* old = toNode(position);
    return toPosition(insertNode(old->pPrev, old, newElement));
}

template <class TYPE, class ARG_TYPE>
POSITION CList<TYPE, ARG_TYPE>::InsertAfter(POSITION position, ARG_TYPE newElement)
{
    if (position == nullptr)
    {
        return AddTail(newElement);
    }
    CNode* old = toNode(position);
    return toPosition(insertNode(old, old->pNext, newElement));
}

template <class TYPE, class ARG_TYPE>
POSITION CList<TYPE, ARG_TYPE>::Find(ARG_TYPE searchValue, POSITION startAfter) const
{
    CNode* node = startAfter == nullptr ? m_pNodeHead : toNode(startAfter)->pNext;
    for (; node != nullptr; node = node->pNext)
    {
        if (CompareElements<TYPE>(&node->data, &searchValue))
        {
            return toPosition(node);
        }
    }
    return nullptr;
}

template <class TYPE, class ARG_TYPE> POSITION CList<TYPE, ARG_TYPE>::FindIndex(INT_PTR index) const
{
    if (index < 0 || index >= m_nCount)
    {
        return nullptr;
    }
    CNode* node = m_pNodeHead;
    for (; index > 0; --index)
    {
        node = node->pNext;
    }
    return toPosition(node);
}

template <class TYPE, class ARG_TYPE>
template <class FILER>
void CList<TYPE, ARG_TYPE>::serializeNodes(CArchive& ar)
{
    if (ar.IsStoring())
    {
        ar.WriteCount(static_cast<DWORD_PTR>(m_nCount));
        for (CNode* node = m_pNodeHead; node != nullptr; node = node->pNext)
        {
            FILER::template file<TYPE>(ar, node->data);
        }
    }
    else
    {
        DWORD_PTR count = ar.ReadCount();
        vdEnsureElements(ar, count, FILER::template minBytes<TYPE>());
        for (; count > 0; --count)
        {
            TYPE value{};
            FILER::template file<TYPE>(ar, value);
            AddTail(value);
        }
    }
}
