#pragma once
// AcArray: the host's growable array. It keeps a logical length (the elements in use) and a
// physical length (the slots allocated); when an insertion finds the array full it grows by
// at least the grow length, and by the logical length when that is larger, so appending stays
// amortised constant time. The reallocator policy decides how elements move into a new
// buffer: a byte copy for trivially copyable types, an element-wise assignment otherwise.
// Every index is checked; an index out of range throws std::out_of_range.

#include <cstring>
#include <stdexcept>
#include <type_traits>
#include <utility>

// Moves elements with memcpy; only for trivially copyable element types.
template <typename T> struct AcArrayMemCopyReallocator
{
    static_assert(std::is_trivially_copyable_v<T>,
                  "AcArrayMemCopyReallocator needs a trivially copyable type");
    static void reallocateArray(T* dst, const T* src, int count)
    {
        if (count > 0)
            std::memcpy(static_cast<void*>(dst), static_cast<const void*>(src), sizeof(T) * count);
    }
};

// Moves elements by assignment; for any copyable element type.
template <typename T> struct AcArrayObjectCopyReallocator
{
    static void reallocateArray(T* dst, T* src, int count)
    {
        for (int i = 0; i < count; ++i)
            dst[i] = std::move(src[i]);
    }
};

// The reallocator an array uses by default for its element type.
template <typename T> struct AcArrayItemCopierSelector
{
    using allocator = std::conditional_t<std::is_trivially_copyable_v<T>, AcArrayMemCopyReallocator<T>,
                                         AcArrayObjectCopyReallocator<T>>;
};

template <typename T, typename R = typename AcArrayItemCopierSelector<T>::allocator> class AcArray
{
public:
    explicit AcArray(int physicalLength = 0, int growLength = 8) : mGrowLen(growLength)
    {
        if (physicalLength < 0)
            throw std::out_of_range("AcArray: negative physical length");
        if (growLength <= 0)
            throw std::invalid_argument("AcArray: grow length must be positive");
        if (physicalLength > 0)
        {
            mpArray = new T[physicalLength];
            mPhysicalLen = physicalLength;
        }
    }
    AcArray(const AcArray& src) : mGrowLen(src.mGrowLen) { copyFrom(src); }
    AcArray(AcArray&& src) noexcept
        : mpArray(src.mpArray), mPhysicalLen(src.mPhysicalLen), mLogicalLen(src.mLogicalLen),
          mGrowLen(src.mGrowLen)
    {
        src.mpArray = nullptr;
        src.mPhysicalLen = 0;
        src.mLogicalLen = 0;
    }
    ~AcArray() { delete[] mpArray; }

    AcArray& operator=(const AcArray& src)
    {
        if (this != &src)
        {
            mGrowLen = src.mGrowLen;
            copyFrom(src);
        }
        return *this;
    }
    AcArray& operator=(AcArray&& src) noexcept
    {
        if (this != &src)
        {
            delete[] mpArray;
            mpArray = src.mpArray;
            mPhysicalLen = src.mPhysicalLen;
            mLogicalLen = src.mLogicalLen;
            mGrowLen = src.mGrowLen;
            src.mpArray = nullptr;
            src.mPhysicalLen = 0;
            src.mLogicalLen = 0;
        }
        return *this;
    }
    // Same logical length and equal elements; physical and grow lengths do not count.
    bool operator==(const AcArray& other) const
    {
        if (mLogicalLen != other.mLogicalLen)
            return false;
        for (int i = 0; i < mLogicalLen; ++i)
            if (!(mpArray[i] == other.mpArray[i]))
                return false;
        return true;
    }

    // Element access.
    T& operator[](int i)
    {
        checkIndex(i);
        return mpArray[i];
    }
    const T& operator[](int i) const
    {
        checkIndex(i);
        return mpArray[i];
    }
    T& at(int i)
    {
        checkIndex(i);
        return mpArray[i];
    }
    const T& at(int i) const
    {
        checkIndex(i);
        return mpArray[i];
    }
    T& first() { return at(0); }
    const T& first() const { return at(0); }
    T& last() { return at(mLogicalLen - 1); }
    const T& last() const { return at(mLogicalLen - 1); }
    // The underlying buffer (null while nothing is allocated).
    T* asArrayPtr() { return mpArray; }
    const T* asArrayPtr() const { return mpArray; }
    T* begin() { return mpArray; }
    T* end() { return mpArray + mLogicalLen; }
    const T* begin() const { return mpArray; }
    const T* end() const { return mpArray + mLogicalLen; }

    // Adding elements. `append` answers the index of the new element.
    int append(const T& value)
    {
        insertAt(mLogicalLen, value);
        return mLogicalLen - 1;
    }
    AcArray& append(const AcArray& other)
    {
        const int count = other.mLogicalLen;
        if (count == 0)
            return *this;
        if (&other == this)
        {
            const AcArray copy(other);
            return append(copy);
        }
        reserveFor(mLogicalLen + count);
        for (int i = 0; i < count; ++i)
            mpArray[mLogicalLen + i] = other.mpArray[i];
        mLogicalLen += count;
        return *this;
    }
    // Inserts before `index`; `index` may equal the logical length (an append).
    AcArray& insertAt(int index, const T& value)
    {
        if (index < 0 || index > mLogicalLen)
            throw std::out_of_range("AcArray::insertAt: index out of range");
        const T tmp(value); // `value` may live in this array
        reserveFor(mLogicalLen + 1);
        for (int i = mLogicalLen; i > index; --i)
            mpArray[i] = std::move(mpArray[i - 1]);
        mpArray[index] = tmp;
        ++mLogicalLen;
        return *this;
    }

    // Removing elements; the physical length stays.
    AcArray& removeAt(int index)
    {
        checkIndex(index);
        for (int i = index; i + 1 < mLogicalLen; ++i)
            mpArray[i] = std::move(mpArray[i + 1]);
        --mLogicalLen;
        mpArray[mLogicalLen] = T();
        return *this;
    }
    AcArray& removeFirst() { return removeAt(0); }
    AcArray& removeLast() { return removeAt(mLogicalLen - 1); }
    // Removes the first element equal to `value` at or after `start`; false when none is.
    bool remove(const T& value, int start = 0)
    {
        int index = 0;
        if (!find(value, index, start))
            return false;
        removeAt(index);
        return true;
    }
    AcArray& removeAll()
    {
        for (int i = 0; i < mLogicalLen; ++i)
            mpArray[i] = T();
        mLogicalLen = 0;
        return *this;
    }
    // Removes the elements from `startIndex` to `endIndex`, both included.
    AcArray& removeSubArray(int startIndex, int endIndex)
    {
        checkIndex(startIndex);
        checkIndex(endIndex);
        if (endIndex < startIndex)
            throw std::out_of_range("AcArray::removeSubArray: end before start");
        const int count = endIndex - startIndex + 1;
        for (int i = startIndex; i + count < mLogicalLen; ++i)
            mpArray[i] = std::move(mpArray[i + count]);
        for (int i = mLogicalLen - count; i < mLogicalLen; ++i)
            mpArray[i] = T();
        mLogicalLen -= count;
        return *this;
    }

    // Searching.
    bool contains(const T& value, int start = 0) const { return findFrom(value, start) >= 0; }
    bool find(const T& value, int& foundAt, int start = 0) const
    {
        const int index = findFrom(value, start);
        if (index < 0)
            return false;
        foundAt = index;
        return true;
    }
    // Index of the first element equal to `value` at or after `start`, -1 when none is.
    int findFrom(const T& value, int start = 0) const
    {
        if (start < 0)
            throw std::out_of_range("AcArray::findFrom: negative start");
        for (int i = start; i < mLogicalLen; ++i)
            if (mpArray[i] == value)
                return i;
        return -1;
    }

    // Lengths.
    int length() const { return mLogicalLen; }
    int logicalLength() const { return mLogicalLen; }
    int physicalLength() const { return mPhysicalLen; }
    bool isEmpty() const { return mLogicalLen == 0; }
    int growLength() const { return mGrowLen; }
    AcArray& setGrowLength(int growLength)
    {
        if (growLength <= 0)
            throw std::invalid_argument("AcArray::setGrowLength: grow length must be positive");
        mGrowLen = growLength;
        return *this;
    }
    // A longer logical length makes room when needed and fills the new elements with T().
    AcArray& setLogicalLength(int n)
    {
        if (n < 0)
            throw std::out_of_range("AcArray::setLogicalLength: negative length");
        if (n > mPhysicalLen)
            reallocate(n);
        for (int i = mLogicalLen; i < n; ++i)
            mpArray[i] = T();
        for (int i = n; i < mLogicalLen; ++i)
            mpArray[i] = T();
        mLogicalLen = n;
        return *this;
    }
    // Reallocates to exactly `n` slots; a shorter physical length cuts the logical length.
    AcArray& setPhysicalLength(int n)
    {
        if (n < 0)
            throw std::out_of_range("AcArray::setPhysicalLength: negative length");
        if (n != mPhysicalLen)
            reallocate(n);
        return *this;
    }

    // Rearranging.
    AcArray& reverse()
    {
        for (int i = 0, j = mLogicalLen - 1; i < j; ++i, --j)
            std::swap(mpArray[i], mpArray[j]);
        return *this;
    }
    AcArray& swap(int i1, int i2)
    {
        checkIndex(i1);
        checkIndex(i2);
        if (i1 != i2)
            std::swap(mpArray[i1], mpArray[i2]);
        return *this;
    }
    AcArray& setAll(const T& value)
    {
        const T tmp(value);
        for (int i = 0; i < mLogicalLen; ++i)
            mpArray[i] = tmp;
        return *this;
    }

private:
    void checkIndex(int i) const
    {
        if (i < 0 || i >= mLogicalLen)
            throw std::out_of_range("AcArray: index out of range");
    }
    // Makes room for `needed` elements, growing by at least the grow length.
    void reserveFor(int needed)
    {
        if (needed <= mPhysicalLen)
            return;
        int growth = mGrowLen > mLogicalLen ? mGrowLen : mLogicalLen;
        int target = mLogicalLen + growth;
        if (target < needed)
            target = needed;
        reallocate(target);
    }
    void reallocate(int n)
    {
        T* fresh = n > 0 ? new T[n] : nullptr;
        const int keep = mLogicalLen < n ? mLogicalLen : n;
        if (keep > 0 && fresh != nullptr && mpArray != nullptr)
            R::reallocateArray(fresh, mpArray, keep);
        delete[] mpArray;
        mpArray = fresh;
        mPhysicalLen = n;
        mLogicalLen = keep;
    }
    void copyFrom(const AcArray& src)
    {
        if (mPhysicalLen < src.mLogicalLen)
        {
            T* fresh = new T[src.mLogicalLen];
            delete[] mpArray;
            mpArray = fresh;
            mPhysicalLen = src.mLogicalLen;
        }
        else
        {
            for (int i = src.mLogicalLen; i < mLogicalLen; ++i)
                mpArray[i] = T();
        }
        for (int i = 0; i < src.mLogicalLen; ++i)
            mpArray[i] = src.mpArray[i];
        mLogicalLen = src.mLogicalLen;
    }

    T* mpArray = nullptr;
    int mPhysicalLen = 0;
    int mLogicalLen = 0;
    int mGrowLen = 8;
};
