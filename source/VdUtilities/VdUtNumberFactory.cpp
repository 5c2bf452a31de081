/*
 * Keeps a list of integers and converts between it and range texts. The flag m_sorted says whether
 * the entries ascend: indexOf chooses binary search or a walk by it, and sort returns at once when
 * it is set. Code that may break the order must therefore clear the flag before it calls sort. One
 * parser, parseRanges, serves both the check in isHasError and the selection in
 * getFactoryFromString, so the two accept the same texts.
 */
#include "VdUtNumberFactory.h"

#include "VdUtDomen.h"

#include "mfc/CStringArray.h"
#include "win/WinCrt.h"

#include <algorithm>
#include <cstdlib>

int VdUtNumberFactory::FIRST_NUMBER = 1;
int VdUtNumberFactory::LAST_NUMBER = 2000000;

VdUtNumberFactory::VdUtNumberFactory() = default;

VdUtNumberFactory::VdUtNumberFactory(const AcArray<int>& numbers)
{
    init(numbers);
}

VdUtNumberFactory::VdUtNumberFactory(const CStringArray& numbers)
{
    init(numbers);
}

VdUtNumberFactory::VdUtNumberFactory(int count)
{
    init(count);
}

VdUtNumberFactory::VdUtNumberFactory(const VdUtNumberFactory& other)
    : m_numbers(other.m_numbers), m_sorted(other.m_sorted)
{
}

VdUtNumberFactory::~VdUtNumberFactory() = default;

VdUtNumberFactory& VdUtNumberFactory::operator=(const VdUtNumberFactory& other)
{
    m_numbers = other.m_numbers;
    m_sorted = other.m_sorted;
    return *this;
}

int VdUtNumberFactory::init(const AcArray<int>& numbers)
{
    m_numbers = numbers;
    // A flag left over from the former list would make sort skip the new entries.
    m_sorted = false;
    sort();
    return 1;
}

int VdUtNumberFactory::init(const CStringArray& numbers)
{
    AcArray<int> values;
    for (INT_PTR i = 0; i < numbers.GetSize(); ++i)
        values.append(_wtoi(numbers.GetAt(i)));
    return init(values);
}

int VdUtNumberFactory::init(int count)
{
    // setLogicalLength value-initialises the added entries: they read 0, never garbage.
    m_numbers.setLogicalLength(std::max(count, 0));
    // Zeros may now follow larger numbers: 3, 7 resized to four entries reads 3, 7, 0, 0.
    m_sorted = false;
    return 1;
}

int VdUtNumberFactory::count() const
{
    return m_numbers.length();
}

int VdUtNumberFactory::operator[](int i) const
{
    return m_numbers[i];
}

void VdUtNumberFactory::sort()
{
    if (m_sorted || m_numbers.isEmpty())
        return;
    std::qsort(m_numbers.asArrayPtr(), static_cast<size_t>(m_numbers.length()), sizeof(int), &compareSort);
    m_sorted = true;
}

int VdUtNumberFactory::indexOf(int v) const
{
    if (m_numbers.isEmpty())
        return -1;
    if (!m_sorted)
        return m_numbers.findFrom(v);
    // Among equal entries bsearch may hit any one, so the index need not be that of the first.
    const int* base = m_numbers.asArrayPtr();
    const void* found = std::bsearch(&v, base, static_cast<size_t>(m_numbers.length()), sizeof(int), &compareFind);
    return found != nullptr ? static_cast<int>(static_cast<const int*>(found) - base) : -1;
}

int VdUtNumberFactory::find(int v) const
{
    return indexOf(v);
}

void VdUtNumberFactory::append(int v)
{
    if (indexOf(v) >= 0)
        return;
    m_numbers.append(v);
    m_sorted = false;
    sort();
}

void VdUtNumberFactory::append(const AcArray<int>& numbers)
{
    // Membership is asked of the list as it was before the call, so repeats within `numbers`
    // are all added.
    AcArray<int> added;
    // Appending 3, 4, 4 to the list 1, 3 gives 1, 3, 4, 4.
    for (int v : numbers)
        if (indexOf(v) < 0)
            added.append(v);
    m_numbers.append(added);
    m_sorted = false;
    sort();
}

void VdUtNumberFactory::remove(int v)
{
    // One entry goes per call. Taking it out cannot disturb the order, so m_sorted stays as it is.
    const int index = indexOf(v);
    if (index >= 0)
        m_numbers.removeAt(index);
}

void VdUtNumberFactory::clear()
{
    m_numbers.removeAll();
    m_sorted = false;
}

int VdUtNumberFactory::removeDuplicates()
{
    if (m_numbers.isEmpty())
        return 0;
    // Brings equal values next to each other, as the loop compares only with the last value kept.
    sort();
    // Compacted in place, so that no value (however large) serves as a mark and is lost.
    int* values = m_numbers.asArrayPtr();
    const int n = m_numbers.length();
    // The first entry always stays; kept counts the entries settled at the front. For 2, 2, 5, 5,
    // 9 the front becomes 2, 5, 9 with kept at 3, and the tail is cut off below.
    int kept = 1;
    for (int i = 1; i < n; ++i)
        if (values[i] != values[kept - 1])
            values[kept++] = values[i];
    if (kept == n)
        return 0;
    m_numbers.setLogicalLength(kept);
    return 1;
}

CString VdUtNumberFactory::stringOfUsedNumbers()
{
    CString text;
    if (m_numbers.isEmpty())
        return text;
    // A repeat would split a run, because its difference is 0 and not 1: 2, 2, 3 would be written
    // as "2,2-3".
    removeDuplicates();
    sort();
    auto write = [&text](int v) { text += CString(std::to_wstring(v)); };
    const int n = m_numbers.length();
    write(m_numbers[0]);
    // The index where the current run began; its first number is already written. For 1, 2, 3, 5
    // the numbers 2 and 3 write nothing, and at 5 the run is closed with "-3" before ",5" follows.
    int runStart = 0;
    for (int i = 1; i < n; ++i)
    {
        // Differences taken in 64 bits: the neighbours may lie at both ends of the int range.
        if (static_cast<long long>(m_numbers[i]) - m_numbers[i - 1] == 1)
            continue;
        // A run of one number has no end to write.
        if (i - 1 > runStart)
        {
            text += L'-';
            write(m_numbers[i - 1]);
        }
        text += L',';
        write(m_numbers[i]);
        runStart = i;
    }
    // The last run has no gap after it, so it is closed here.
    if (n - 1 > runStart)
    {
        text += L'-';
        write(m_numbers[n - 1]);
    }
    return text;
}

bool VdUtNumberFactory::parseRanges(const CString& text, AcArray<VdUtDomen>& ranges)
{
    ranges.removeAll();
    CString compact(text);
    compact.Remove(L' ');
    for (int i = 0; i < compact.GetLength(); ++i)
    {
        // Checked before any item is cut out, so that _wtoi below meets digits only.
        const wchar_t c = compact[i];
        if (!(c >= L'0' && c <= L'9') && c != L',' && c != L'-')
            return false;
    }
    // Items are the non-empty runs between commas: leading, trailing and repeated commas vanish.
    int start = 0;
    while (start < compact.GetLength())
    {
        int end = compact.Find(L',', start);
        if (end < 0)
            end = compact.GetLength();
        // In "1,,3" the second comma is found at start itself, which makes the item empty and
        // skips it.
        if (end > start)
        {
            const CString item = compact.Mid(start, end - start);
            const int dash = item.Find(L'-');
            if (dash < 0)
            {
                const int n = _wtoi(item);
                ranges.append(VdUtDomen(n, n));
            }
            else
            {
                // Requires one dash with digits on both sides; "1-2-3" fails on its second dash.
                if (dash == 0 || dash == item.GetLength() - 1 || item.Find(L'-', dash + 1) >= 0)
                    return false;
                ranges.append(VdUtDomen(_wtoi(item.Left(dash)), _wtoi(item.Mid(dash + 1))));
            }
        }
        start = end + 1;
    }
    return !ranges.isEmpty();
}

int VdUtNumberFactory::isHasError(const CString& text)
{
    AcArray<VdUtDomen> ranges;
    return parseRanges(text, ranges) ? 0 : 1;
}

int VdUtNumberFactory::getFactoryFromString(const CString& text, VdUtNumberFactory& result,
                                            VdBsProgress* /*progress*/, int flag)
{
    // Collected apart and handed over at the end, so that result may be this list itself.
    AcArray<VdUtDomen> ranges;
    if (!parseRanges(text, ranges))
    {
        result.clear();
        return 0;
    }
    // Must come before the pointer is taken, and lower_bound below relies on the order.
    sort();
    AcArray<int> collected;
    const int* values = m_numbers.asArrayPtr();
    const int n = m_numbers.length();
    if (flag != 0)
    {
        // Without a break after a match, a number is collected once per range: "1-3,2" on 1, 2, 3
        // collects 1, 2, 2, 3.
        for (int i = 0; i < n; ++i)
            for (const VdUtDomen& range : ranges)
                if (values[i] >= std::min(range.m_from, range.m_to) && values[i] <= std::max(range.m_from, range.m_to))
                    collected.append(values[i]);
    }
    else
    {
        for (const VdUtDomen& range : ranges)
        {
            const int low = std::min(range.m_from, range.m_to);
            const int high = std::max(range.m_from, range.m_to);
            // Begins at the first number not below low and ends past high: 5-8 on 1, 5, 7, 9
            // collects 5 and 7.
            for (const int* p = std::lower_bound(values, values + n, low); p != values + n && *p <= high; ++p)
                collected.append(*p);
        }
    }
    // From here on values may no longer be read, since result can be this very list.
    result.clear();
    result.init(collected);
    return 1;
}

int VdUtNumberFactory::compareSort(const void* a, const void* b)
{
    // Compared and not subtracted, as the difference of two distant ints can overflow.
    const int x = *static_cast<const int*>(a);
    const int y = *static_cast<const int*>(b);
    return x < y ? -1 : (x == y ? 0 : 1);
}

int VdUtNumberFactory::compareFind(const void* a, const void* b)
{
    return compareSort(a, b);
}
