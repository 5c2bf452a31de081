#pragma once
// A list of integers, kept in ascending order by its edits (typically the numbers in use, or
// free, of some numbered objects), with the range texts users type to pick some of them:
// "1-3,5,7-9" selects 1, 2, 3, 5, 7, 8 and 9.
//
// Range texts: blanks (U+0020) are dropped anywhere, also inside numbers ("1 2" is 12); what
// is left may hold only digits, ',' and '-'; leading, trailing and repeated commas are
// ignored; each item between commas is a number n (the range n-n) or two numbers joined by one
// '-' (a range, its ends in either order). An empty text, a text of commas and an item such as
// "-5", "5-" or "1--5" are errors. Numbers cannot be negative.

#include "VdUtDomen.h"
#include "VdUtilitiesExport.h"

#include "ge/AcArray.h"
#include "mfc/CString.h"

class CStringArray;
class VdBsProgress;

class VD_UTILITIES_API VdUtNumberFactory
{
public:
    // The numbers the lists are meant for.
    static int FIRST_NUMBER;
    static int LAST_NUMBER;

    VdUtNumberFactory();
    explicit VdUtNumberFactory(const AcArray<int>& numbers);
    explicit VdUtNumberFactory(const CStringArray& numbers);
    explicit VdUtNumberFactory(int count);
    VdUtNumberFactory(const VdUtNumberFactory& other);
    virtual ~VdUtNumberFactory();
    VdUtNumberFactory& operator=(const VdUtNumberFactory& other);

    // The numbers, sorted. Answers 1.
    int init(const AcArray<int>& numbers);
    // Each text read as a decimal integer (0 when it is not a number), sorted. Answers 1.
    int init(const CStringArray& numbers);
    // Resizes the list to `count` entries (none for a negative count): the first entries are
    // kept, the added ones are 0. The list then counts as unsorted. Answers 1.
    int init(int count);

    int count() const;
    // Entry i in the current order.
    int operator[](int i) const;

    // Ascending order.
    void sort();
    // The index of v, -1 when absent.
    int find(int v) const;
    // Adds v when absent; the list is sorted afterwards.
    void append(int v);
    // Adds each number that the list does not hold yet (repeats within `numbers` are all
    // added); the list is sorted afterwards.
    void append(const AcArray<int>& numbers);
    // Removes v when present; the order of the others is kept.
    void remove(int v);
    void clear();
    // Sorts and leaves one entry of each value; 1 when repeats were removed, else 0.
    int removeDuplicates();

    // The list as a range text without blanks: 1, 2, 3, 5, 7, 8 give "1-3,5,7-8"; repeats are
    // removed from the list first. "" for an empty list.
    CString stringOfUsedNumbers();

    // result: the numbers of this list that the range text selects, ascending, a number once for
    // every range that holds it (overlapping ranges repeat it). Answers 0 for a text with an
    // error (result empty), otherwise 1. With flag non-zero the numbers are tested one by one
    // against all ranges, otherwise range by range; the result is the same. The progress
    // object is not consulted: the base module offers no progress window to report to.
    int getFactoryFromString(const CString& text, VdUtNumberFactory& result, VdBsProgress* progress, int flag);

    // 1 when the range text breaks the rules above, 0 when it is valid.
    static int isHasError(const CString& text);

    // qsort/bsearch comparisons of two ints: -1, 0 or 1.
    static int compareSort(const void* a, const void* b);
    static int compareFind(const void* a, const void* b);

private:
    // The ranges of a range text; false on an error (ranges then undefined).
    static bool parseRanges(const CString& text, AcArray<VdUtDomen>& ranges);
    // The index of v by binary search when the list is sorted, by a walk otherwise.
    int indexOf(int v) const;

    AcArray<int> m_numbers;
    bool m_sorted = false;
};
