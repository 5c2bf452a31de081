/*
 * Checks two owning wrappers around VARIANT, COleVariant and _variant_t, together with the string
 * class _bstr_t: the type each constructor gives, what assignment and conversion do to a value,
 * and who owns strings and arrays after a copy, Attach or Detach. COleVariant reports a failed
 * operation by throwing a COleException pointer that the handler deletes, _variant_t by throwing a
 * _com_error object. The helpers oleFailure and comFailure turn both into a returned code that a
 * test can compare. expectLockedArrayKept takes such a helper as a parameter, so one locked-array
 * check serves both wrappers.
 */
#include "mfc/CByteArray.h"
#include "mfc/COleException.h"
#include "mfc/COleVariant.h"
#include "mfc/ComVariant.h"

#include "BstrText.h"
#include "MfcThrows.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace cOleVariantTest
{
namespace
{
// Runs `fn`, expecting a COleException*; returns its SCODE (S_OK when nothing was thrown) and
// deletes the exception as a handler must.
template <class Fn> SCODE oleFailure(Fn&& fn)
{
    // Exceptions of other types are not caught here and leave the function, so they cannot be
    // mistaken for an OLE code.
    try
    {
        fn();
    }
    catch (COleException* e)
    {
        EXPECT_TRUE(e->IsKindOf(RUNTIME_CLASS(CException)));
        // Copied out first, because Delete destroys the object that holds the code.
        const SCODE sc = e->m_sc;
        e->Delete();
        return sc;
    }
    return S_OK;
}

// Counterpart of oleFailure for _variant_t. The exception is an object caught by reference, so
// there is nothing to delete. Whatever `fn` returns is dropped, and S_OK means that nothing was
// thrown.
template <class Fn> HRESULT comFailure(Fn&& fn)
{
    try
    {
        fn();
    }
    catch (const _com_error& e)
    {
        return e.Error();
    }
    return S_OK;
}

// Gives Attach the same signature as the assignment lambdas, so it can stand in their list. Attach
// has to release the old value too, and therefore fails on a locked array as they do. The number
// in `other` owns nothing, so a failed Attach leaves nothing to free.
template <class Wrapper> void attachNumber(Wrapper& v)
{
    VARIANT other;
    other.vt = VT_I4;
    other.lVal = 3;
    v.Attach(other);
}

// Runs each assignment on a wrapper holding a locked array, whose value therefore cannot be
// released: each must fail with DISP_E_ARRAYISLOCKED (as `failure` reports what a body threw)
// and leave the array in place.
template <class Wrapper, class Failure>
void expectLockedArrayKept(std::initializer_list<void (*)(Wrapper&)> assignments, Failure failure)
{
    Wrapper v;
    VARIANT array;
    array.vt = VT_ARRAY | VT_R8;
    array.parray = SafeArrayCreateVector(VT_R8, 0, 3);
    ASSERT_NE(array.parray, nullptr);
    // The wrapper owns the array from here on. `array.parray` is still read in the loop below as
    // the expected address, so the check relies on Attach leaving that field as it is.
    v.Attach(array);
    // A locked array cannot be destroyed, so clearing the old value fails with
    // DISP_E_ARRAYISLOCKED.
    ASSERT_EQ(SafeArrayLock(v.parray), S_OK);
    // One wrapper serves the whole list. That works because a failed assignment leaves it
    // unchanged; one that altered it would make the following ones fail as well.
    for (auto assign : assignments)
    {
        EXPECT_EQ(failure([&] { assign(v); }), DISP_E_ARRAYISLOCKED);
        EXPECT_EQ(v.vt, VT_ARRAY | VT_R8);
        EXPECT_EQ(v.parray, array.parray);
    }
    // Has to come before `v` goes out of scope, since its destructor could not free an array that
    // is still locked.
    ASSERT_EQ(SafeArrayUnlock(v.parray), S_OK);
}
} // namespace

TEST(COleVariant, ConstructorsGiveTheirTypes)
{
    // The explicit length keeps the embedded NUL; without it the text would end after A. The
    // expected std::wstring below needs its length for the same reason.
    const CString withNul(L"A\0B", 3);
    struct Case
    {
        const char* name;
        COleVariant value;
        VARTYPE vt;
    };
    // The checks after the loop pick rows by position (1, 3, 5, 6, 11 and 12), so a row inserted
    // in the middle would shift them; new rows belong at the end.
    const Case cases[] = {
        {"default", COleVariant(), VT_EMPTY},
        {"BYTE", COleVariant(static_cast<BYTE>(200)), VT_UI1},
        {"short", COleVariant(static_cast<short>(-5)), VT_I2},
        {"short bool", COleVariant(static_cast<short>(3), VT_BOOL), VT_BOOL},
        {"LONG", COleVariant(static_cast<LONG>(70000)), VT_I4},
        {"LONG error", COleVariant(static_cast<LONG>(7), VT_ERROR), VT_ERROR},
        {"LONG bool", COleVariant(static_cast<LONG>(0), VT_BOOL), VT_BOOL},
        {"float", COleVariant(1.5f), VT_R4},
        {"double", COleVariant(2.25), VT_R8},
        {"LONGLONG", COleVariant(static_cast<LONGLONG>(-1)), VT_I8},
        {"ULONGLONG", COleVariant(static_cast<ULONGLONG>(1)), VT_UI8},
        {"text", COleVariant(L"axis"), VT_BSTR},
        {"CString", COleVariant(withNul), VT_BSTR},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.value.vt, c.vt);
    }
    EXPECT_EQ(cases[1].value.bVal, 200);
    // The row was built from 3, yet VARIANT_TRUE (-1) is stored: a boolean is normalized and does
    // not keep the number it was given.
    EXPECT_EQ(cases[3].value.boolVal, VARIANT_TRUE);
    EXPECT_EQ(cases[5].value.scode, 7);
    EXPECT_EQ(cases[6].value.boolVal, VARIANT_FALSE);
    EXPECT_EQ(bstrText(cases[11].value.bstrVal), L"axis");
    EXPECT_EQ(bstrText(cases[12].value.bstrVal), std::wstring(L"A\0B", 3));

    const COleVariant nullText(static_cast<LPCTSTR>(nullptr));
    EXPECT_EQ(nullText.vt, VT_BSTR);
    // Null text still gives a string variant; its null BSTR counts as an empty string in COM.
    EXPECT_EQ(nullText.bstrVal, nullptr);

    // The type argument is a tag from a small set, not a conversion request. The table shows a
    // short accepted as VT_BOOL and a LONG as VT_ERROR or VT_BOOL; VT_R8 for a short and VT_I2 for
    // a LONG are refused.
    EXPECT_EQ(oleFailure([] { COleVariant v(static_cast<short>(1), VT_R8); }), E_INVALIDARG);
    EXPECT_EQ(oleFailure([] { COleVariant v(static_cast<LONG>(1), VT_I2); }), E_INVALIDARG);
}

TEST(COleVariant, CopiesOwnTheirStrings)
{
    COleVariant a(L"profile");
    COleVariant b(a);
    ASSERT_EQ(b.vt, VT_BSTR);
    // Equal text at different addresses: each wrapper frees its own string, so sharing one would
    // free it twice.
    EXPECT_NE(b.bstrVal, a.bstrVal);
    EXPECT_TRUE(a == b);
    b = L"section";
    EXPECT_FALSE(a == b);
    EXPECT_EQ(bstrText(a.bstrVal), L"profile");
    a = b;
    EXPECT_TRUE(a == static_cast<LPCVARIANT>(b));
    // Equality looks at the type as well as the value: 1 as VT_I4 differs from 1 as VT_I2.
    EXPECT_FALSE(COleVariant(static_cast<LONG>(1)) == COleVariant(static_cast<short>(1)));
    EXPECT_TRUE(a != COleVariant(L"profile"));
    const VARIANT& plain = b;
    EXPECT_TRUE(plain == a); // reversed operands

    VARIANT raw;
    raw.vt = VT_I4;
    raw.lVal = 44;
    const COleVariant fromPointer(static_cast<LPCVARIANT>(&raw));
    const _variant_t comFromPointer(&raw);
    EXPECT_TRUE(fromPointer == raw);
    EXPECT_TRUE(comFromPointer == raw);
    // A null source variant is an error, whereas the null text in ConstructorsGiveTheirTypes is
    // accepted.
    EXPECT_EQ(oleFailure([] { COleVariant v(static_cast<LPCVARIANT>(nullptr)); }), E_INVALIDARG);
}

TEST(COleVariant, AssignmentsKeepBooleanAndErrorTypes)
{
    // Assigning a short or a LONG to a boolean variant keeps VT_BOOL and reduces the number to a
    // flag: 5 becomes VARIANT_TRUE, 0 becomes VARIANT_FALSE.
    COleVariant flag(static_cast<short>(0), VT_BOOL);
    flag = static_cast<short>(5);
    EXPECT_EQ(flag.vt, VT_BOOL);
    EXPECT_EQ(flag.boolVal, VARIANT_TRUE);
    flag = static_cast<LONG>(0);
    EXPECT_EQ(flag.vt, VT_BOOL);
    EXPECT_EQ(flag.boolVal, VARIANT_FALSE);

    // An error variant likewise keeps its type when given a LONG, but stores the number unchanged
    // in scode.
    COleVariant error(static_cast<LONG>(1), VT_ERROR);
    error = static_cast<LONG>(-3);
    EXPECT_EQ(error.vt, VT_ERROR);
    EXPECT_EQ(error.scode, -3);

    // With neither of those types in place, the variant takes the type of what is assigned: the
    // string gives way to VT_R8, and that to VT_I2.
    COleVariant v(L"replaced");
    v = 4.5;
    EXPECT_EQ(v.vt, VT_R8);
    EXPECT_EQ(v.dblVal, 4.5);
    v = static_cast<short>(9);
    EXPECT_EQ(v.vt, VT_I2);
    EXPECT_EQ(v.iVal, 9);
}

TEST(COleVariant, ChangeTypeConvertsOrThrows)
{
    // Halves round to the even neighbour, so 2.5 gives 2; ExtractionConvertsOrThrows shows 3.5
    // giving 4.
    COleVariant v(2.5);
    v.ChangeType(VT_I4);
    EXPECT_EQ(v.vt, VT_I4);
    EXPECT_EQ(v.lVal, 2);

    COleVariant source(L" 12.75 ");
    COleVariant target;
    // With a source argument the result goes into `target` while `source` keeps its string. The
    // blanks around the number are ignored.
    target.ChangeType(VT_R8, &source);
    EXPECT_EQ(target.dblVal, 12.75);
    EXPECT_EQ(source.vt, VT_BSTR);

    COleVariant bad(L"twelve");
    EXPECT_EQ(oleFailure([&bad] { bad.ChangeType(VT_I4); }), DISP_E_TYPEMISMATCH);
    // The failed conversion must leave the old string readable, so the result may replace it only
    // after success.
    EXPECT_EQ(bstrText(bad.bstrVal), L"twelve");
    COleVariant big(static_cast<LONG>(300));
    // VT_UI1 ends at 255, so 300 overflows; the value is refused, not cut down to its low byte.
    EXPECT_EQ(oleFailure([&big] { big.ChangeType(VT_UI1); }), DISP_E_OVERFLOW);
    EXPECT_EQ(big.lVal, 300);
}

TEST(COleVariant, ExceptionReportsItsCode)
{
    try
    {
        AfxThrowOleException(DISP_E_TYPEMISMATCH);
    }
    catch (CException* e)
    {
        // Process turns an exception into a code: here the one it was thrown with, and for the
        // CMemoryException below E_OUTOFMEMORY.
        EXPECT_EQ(COleException::Process(e), DISP_E_TYPEMISMATCH);
        EXPECT_EQ(e->GetErrorMessage(), CString(L"Type mismatch."));
        wchar_t shortBuffer[5];
        // Five elements leave room for four characters and the terminator, so "Type mismatch." is
        // cut to "Type" and the call still succeeds.
        EXPECT_TRUE(e->GetErrorMessage(shortBuffer, 5));
        EXPECT_STREQ(shortBuffer, L"Type");
        e->Delete();
    }
    COleException unknown(static_cast<SCODE>(0x80001234));
    // A code with no text of its own is shown as hexadecimal digits.
    EXPECT_EQ(unknown.GetErrorMessage(), CString(L"OLE error 0x80001234"));
    CMemoryException memory;
    EXPECT_EQ(COleException::Process(&memory), E_OUTOFMEMORY);
}

TEST(COleVariant, AttachAndDetachHandOverOwnership)
{
    VARIANT raw;
    raw.vt = VT_BSTR;
    raw.bstrVal = SysAllocString(L"grade");
    COleVariant v(static_cast<LONG>(1));
    v.Attach(raw);
    // Attach empties the source, so the string has one owner and clearing `raw` later would not
    // free it under `v`.
    EXPECT_EQ(raw.vt, VT_EMPTY);
    EXPECT_EQ(bstrText(v.bstrVal), L"grade");

    VARIANT out = v.Detach();
    EXPECT_EQ(v.vt, VT_EMPTY);
    EXPECT_EQ(bstrText(out.bstrVal), L"grade");
    // After Detach the string belongs to the caller; `v` is empty and will not free it.
    EXPECT_EQ(VariantClear(&out), S_OK);

    // The conversion gives the address of the wrapper's own VARIANT, not of a copy, so a write
    // through it changes `v`.
    LPVARIANT asPointer = v;
    EXPECT_EQ(asPointer, static_cast<VARIANT*>(&v));
}

// Each way of giving the wrapper a new value throws when the old value cannot be released and
// leaves the variant as it was.
TEST(COleVariant, AssignmentThatCannotReleaseTheOldValueThrowsAndKeepsIt)
{
    // Captureless lambdas convert to the function pointers in the list, but the wrapper type
    // cannot be deduced from them and is named explicitly. oleFailure is a template and cannot be
    // passed as a value, so a generic lambda carries it.
    expectLockedArrayKept<COleVariant>(
        {[](COleVariant& v) { v = 2.5; }, [](COleVariant& v) { v = static_cast<short>(1); },
         [](COleVariant& v) { v = static_cast<LONG>(1); }, [](COleVariant& v) { v = L"text"; },
         [](COleVariant& v) { v = COleVariant(1.0f); }, attachNumber<COleVariant>},
        [](auto&& body) { return oleFailure(body); });
}

// A string passed by reference converts to its own type as a copy the wrapper owns.
TEST(COleVariant, ChangeTypeCopiesAStringReadThroughAReference)
{
    BSTR name = SysAllocString(L"alignment");
    VARIANT ref;
    ref.vt = VT_BYREF | VT_BSTR;
    // The variant stores the address of the local `name`, which therefore has to stay valid until
    // the conversion is done.
    ref.pbstrVal = &name;
    COleVariant copy;
    copy.ChangeType(VT_BSTR, &ref);
    EXPECT_EQ(bstrText(copy.bstrVal), L"alignment");
    // Different addresses mean that both can be freed: `copy` by its destructor, `name` by the
    // call below.
    EXPECT_NE(copy.bstrVal, name);
    SysFreeString(name); // the reference never owned it
}

TEST(COleVariant, ByteArraysRoundTrip)
{
    const BYTE bytes[] = {0x00, 0xFF, 0x10, 0x7F, 0x80};
    COleVariant v(bytes, sizeof bytes);
    ASSERT_EQ(v.vt, VT_ARRAY | VT_UI1);
    LONG upper = 0;
    ASSERT_EQ(SafeArrayGetUBound(v.parray, 1, &upper), S_OK);
    // The bound is the last index, not the count: five bytes starting at index 0 give 4.
    EXPECT_EQ(upper, 4);
    std::vector<BYTE> out;
    v.GetByteArrayFromVariantArray(out);
    EXPECT_EQ(out, std::vector<BYTE>(bytes, bytes + sizeof bytes));

    COleVariant copy(v);
    EXPECT_NE(copy.parray, v.parray);
    EXPECT_TRUE(copy == v);
    // Changes the last byte from 0x80 to 0x81 in the copy alone. The comparison must therefore
    // read the contents to the very end, and the two arrays must not share their data.
    static_cast<BYTE*>(copy.parray->pvData)[4] = 0x81;
    EXPECT_FALSE(copy == v);

    // A null pointer is fine with a size of 0. `out` still holds five bytes at this point, so the
    // call has to empty it and not just add nothing.
    COleVariant empty(static_cast<const BYTE*>(nullptr), 0);
    empty.GetByteArrayFromVariantArray(out);
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(oleFailure(
                  []
                  {
                      std::vector<BYTE> none;
                      COleVariant(2.0).GetByteArrayFromVariantArray(none);
                  }),
              DISP_E_TYPEMISMATCH);
}

// The class library's byte array travels as VT_ARRAY | VT_UI1 both ways; assigning one
// replaces a string value.
TEST(COleVariant, ByteArrayClassRoundTrips)
{
    CByteArray blob;
    // The zero byte in the middle shows that the data is carried by length and does not end like
    // text.
    for (BYTE b : {0x56, 0x44, 0x00, 0xFE})
        blob.Add(b);
    COleVariant v(blob);
    ASSERT_EQ(v.vt, VT_ARRAY | VT_UI1);
    CByteArray back;
    back.Add(0x99); // replaced, not appended to
    v.GetByteArrayFromVariantArray(back);
    ASSERT_EQ(back.GetSize(), 4);
    EXPECT_EQ(std::vector<BYTE>(back.GetData(), back.GetData() + 4), (std::vector<BYTE>{0x56, 0x44, 0x00, 0xFE}));

    COleVariant text(L"старое");
    text = blob;
    ASSERT_EQ(text.vt, VT_ARRAY | VT_UI1);
    EXPECT_TRUE(text == v);

    CByteArray none;
    COleVariant empty(none);
    // `back` still holds four bytes from above, so a size of 0 means that they were dropped.
    empty.GetByteArrayFromVariantArray(back);
    EXPECT_EQ(back.GetSize(), 0);
}

// A byte array past the 2 GiB an array's data may hold cannot be made: that is running out of
// memory, reported as CMemoryException like every allocation failure of the class (no byte of
// the source is read).
TEST(COleVariant, ByteArrayPast2GiBIsOutOfMemory)
{
    const BYTE one = 1;
    // The size is 2147483648, one more than a signed 32-bit integer can hold, while the source is
    // a single byte; the refusal has to come before any copying.
    EXPECT_TRUE(throwsMfc<CMemoryException>([&one] { COleVariant v(&one, size_t{0x80000000u}); }));
}

TEST(ComVariant, ConstructorsGiveTheirTypes)
{
    const _bstr_t name(L"surface");
    struct Case
    {
        const char* name;
        _variant_t value;
        VARTYPE vt;
    };
    // Rows 7 and 10 are read by position below, so keep the order and append new rows.
    const Case cases[] = {
        {"short", _variant_t(static_cast<short>(2)), VT_I2},
        {"short bool", _variant_t(static_cast<short>(2), VT_BOOL), VT_BOOL},
        {"LONG", _variant_t(static_cast<LONG>(2)), VT_I4},
        {"int", _variant_t(2), VT_I4},
        {"float", _variant_t(2.0f), VT_R4},
        {"double", _variant_t(2.0), VT_R8},
        {"date", _variant_t(2.0, VT_DATE), VT_DATE},
        {"bool", _variant_t(true), VT_BOOL},
        {"wide", _variant_t(L"x"), VT_BSTR},
        {"utf8", _variant_t("x"), VT_BSTR},
        {"_bstr_t", _variant_t(name), VT_BSTR},
        {"BYTE", _variant_t(static_cast<BYTE>(2)), VT_UI1},
        {"LONGLONG", _variant_t(static_cast<LONGLONG>(2)), VT_I8},
        {"ULONGLONG", _variant_t(static_cast<ULONGLONG>(2)), VT_UI8},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.value.vt, c.vt);
    }
    EXPECT_EQ(cases[7].value.boolVal, VARIANT_TRUE);
    // The variant holds a string of its own, not the one inside `name`, so each can be freed
    // without touching the other.
    EXPECT_NE(cases[10].value.bstrVal, static_cast<const wchar_t*>(name));
    EXPECT_EQ(bstrText(cases[10].value.bstrVal), L"surface");
    // The table shows a double accepted with VT_DATE; VT_I4 is refused, not converted to.
    EXPECT_EQ(comFailure([] { _variant_t v(1.0, VT_I4); }), E_INVALIDARG);

    VARIANT raw;
    raw.vt = VT_BSTR;
    raw.bstrVal = SysAllocString(L"taken");
    // The false argument asks for no copy: the wrapper takes the string over and empties `raw`,
    // which then needs no clearing.
    _variant_t taken(raw, false);
    EXPECT_EQ(raw.vt, VT_EMPTY);
    EXPECT_EQ(bstrText(taken.bstrVal), L"taken");
}

TEST(ComVariant, ExtractionConvertsOrThrows)
{
    EXPECT_EQ(static_cast<LONG>(_variant_t(L" 42 ")), 42);
    EXPECT_EQ(static_cast<double>(_variant_t(L"2.5")), 2.5);
    EXPECT_EQ(static_cast<short>(_variant_t(2.5)), 2);
    EXPECT_EQ(static_cast<short>(_variant_t(3.5)), 4);
    EXPECT_EQ(static_cast<float>(_variant_t(static_cast<LONG>(3))), 3.0f);
    EXPECT_TRUE(static_cast<bool>(_variant_t(L"True")));
    EXPECT_FALSE(static_cast<bool>(_variant_t(0.0)));
    EXPECT_EQ(static_cast<BYTE>(_variant_t(static_cast<LONG>(255))), 255);
    // The lowest LONGLONG is an edge case for parsing, because its digits without the sign are one
    // above the largest positive value.
    EXPECT_EQ(static_cast<LONGLONG>(_variant_t("-9223372036854775808")), INT64_MIN);
    const _bstr_t asText = _variant_t(1.5e-7);
    EXPECT_TRUE(asText == L"1.5E-07");

    try
    {
        // 255 fits a BYTE in the check above, 300 does not. The initialization must throw before
        // `b` gets a value; if it did not, the next line would report what came out.
        const BYTE b = _variant_t(static_cast<LONG>(300));
        ADD_FAILURE() << static_cast<int>(b);
    }
    catch (const _com_error& e)
    {
        EXPECT_EQ(e.Error(), DISP_E_OVERFLOW);
        EXPECT_STREQ(e.ErrorMessage(), L"Out of present range.");
    }
    EXPECT_EQ(comFailure([] { return static_cast<double>(_variant_t(L"n/a")); }), DISP_E_TYPEMISMATCH);
    EXPECT_STREQ(_com_error(static_cast<HRESULT>(0x80001234)).ErrorMessage(), L"Unknown error 0x80001234");
}

TEST(ComVariant, ChangeTypeClearAndAssignments)
{
    _variant_t v(L"17");
    v.ChangeType(VT_I2);
    EXPECT_EQ(v.vt, VT_I2);
    EXPECT_EQ(v.iVal, 17);
    // The refused conversion must leave the 17 in place, which the next check confirms.
    EXPECT_EQ(comFailure([&v] { v.ChangeType(VT_DISPATCH); }), DISP_E_BADVARTYPE);
    EXPECT_EQ(v.iVal, 17);

    // Day 2 is 1 January 1900 (day 0 is 30 December 1899).
    _variant_t date(1.0, VT_DATE);
    // A variant already typed as a date stays one when given a double. The half in 2.5 is half a
    // day, so the text below reads 12:00:00 PM.
    date = 2.5;
    EXPECT_EQ(date.vt, VT_DATE);
    _variant_t other;
    other.ChangeType(VT_BSTR, &date);
    EXPECT_EQ(bstrText(other.bstrVal), L"1/1/1900 12:00:00 PM");

    _variant_t assigned(L"text");
    assigned = static_cast<LONG>(5);
    EXPECT_EQ(assigned.vt, VT_I4);
    assigned = true;
    assigned = static_cast<LONG>(0); // a boolean stays boolean
    EXPECT_EQ(assigned.vt, VT_BOOL);
    EXPECT_EQ(assigned.boolVal, VARIANT_FALSE);
    assigned = _bstr_t(L"again");
    EXPECT_EQ(bstrText(assigned.bstrVal), L"again");

    // Narrow text is taken as UTF-8: the Cyrillic letters must come out equal to the wide literal.
    other.SetString("Привет");
    EXPECT_EQ(bstrText(other.bstrVal), L"Привет");
    EXPECT_TRUE(other == _variant_t(L"Привет"));
    VARIANT detached = other.Detach();
    EXPECT_EQ(other.vt, VT_EMPTY);
    // Between the two calls `detached` was the owner of the string. Attach hands it back and
    // empties `detached`, so there is nothing left to clear there.
    other.Attach(detached);
    EXPECT_EQ(detached.vt, VT_EMPTY);
    other.Clear();
    EXPECT_EQ(other.vt, VT_EMPTY);
}

TEST(ComVariant, BstrSharesUntilChanged)
{
    _bstr_t a(L"alignment");
    _bstr_t b = a;
    EXPECT_EQ(static_cast<const wchar_t*>(a), static_cast<const wchar_t*>(b)); // one string
    // `a` still refers to the same string, so giving it away through `b` would leave `a` with
    // memory that its new owner may free. Detach throws E_POINTER instead.
    EXPECT_EQ(comFailure([&b] { b.Detach(); }), E_POINTER);

    const _bstr_t joined = a + L" 1";
    EXPECT_TRUE(joined == L"alignment 1");
    // Nine characters of "alignment" plus two of " 1".
    EXPECT_EQ(joined.length(), 11u);
    EXPECT_TRUE(a == L"alignment");
    const _bstr_t prefixed = L"new " + a;
    EXPECT_TRUE(prefixed == L"new alignment");
    // Appending gives `b` a string of its own; the checks below make sure that `a`, which shared
    // it until now, keeps the old text.
    b += L"s";
    EXPECT_TRUE(b == L"alignments");
    EXPECT_TRUE(a == L"alignment");
    EXPECT_TRUE(a < b);

    // Unlike a copy of the _bstr_t, copy() returns a separate BSTR that the caller must free.
    BSTR own = a.copy();
    EXPECT_NE(own, static_cast<const wchar_t*>(a));
    EXPECT_EQ(bstrText(own), L"alignment");
    SysFreeString(own);

    const _bstr_t utf8("Ось 1");
    // The length counts characters, not source bytes: the three Cyrillic letters take two bytes
    // each in UTF-8, so eight bytes become five characters.
    EXPECT_EQ(utf8.length(), 5u);
    EXPECT_TRUE(utf8 == L"Ось 1");

    // Embedded NULs take part in length and comparison.
    const wchar_t raw[] = {L'a', L'\0', L'b'};
    // With false the _bstr_t takes over the new BSTR without copying it, so the test does not free
    // it.
    const _bstr_t withNul(SysAllocStringLen(raw, 3), false);
    EXPECT_EQ(withNul.length(), 3u);
    EXPECT_FALSE(withNul == L"a");

    _bstr_t empty;
    EXPECT_TRUE(!empty);
    // Holding no string and holding an empty one compare equal, although `!empty` is true for the
    // first.
    EXPECT_TRUE(empty == _bstr_t(L""));
    EXPECT_EQ(empty.Detach(), nullptr);
}

TEST(ComVariant, BstrAttachDetachAndAddress)
{
    _bstr_t holder;
    holder.Attach(SysAllocString(L"first"));
    EXPECT_TRUE(holder == L"first");
    // The returned slot is meant to be written from outside, as an out parameter would be. The old
    // string has to go first, because overwriting its pointer would leak it.
    BSTR* slot = holder.GetAddress(); // drops "first"
    EXPECT_EQ(*slot, nullptr);
    *slot = SysAllocString(L"second");
    EXPECT_TRUE(holder == L"second");
    // The slot is the holder's own storage, so the pointer written through it is the one the
    // holder now returns and will later free.
    EXPECT_EQ(holder.GetBSTR(), *slot);

    BSTR mine = holder.Detach();
    EXPECT_TRUE(!holder);
    EXPECT_EQ(bstrText(mine), L"second");
    SysFreeString(mine);

    // The assignment yields the holder itself, so the variant is built from the new text "third".
    _variant_t v(holder = L"third");
    EXPECT_EQ(bstrText(v.bstrVal), L"third");
    const _bstr_t back = v;
    EXPECT_TRUE(back == holder);
}

// Each way of giving the wrapper a new value throws when the old value cannot be released and
// leaves the variant as it was.
TEST(ComVariant, AssignmentThatCannotReleaseTheOldValueThrowsAndKeepsIt)
{
    // The same check as for COleVariant, with comFailure supplying the code because this wrapper
    // throws _com_error. The list adds the boolean, narrow string and _bstr_t assignments.
    expectLockedArrayKept<_variant_t>({[](_variant_t& v) { v = 2.5; }, [](_variant_t& v) { v = true; },
                                       [](_variant_t& v) { v = static_cast<LONG>(1); },
                                       [](_variant_t& v) { v = "text"; },
                                       [](_variant_t& v) { v = _bstr_t(L"text"); }, attachNumber<_variant_t>},
                                      [](auto&& body) { return comFailure(body); });
}

// A string passed by reference converts to its own type, so extraction reads a copy of it.
TEST(ComVariant, StringExtractsThroughAReferenceAsACopy)
{
    BSTR name = SysAllocString(L"alignment");
    _variant_t ref;
    ref.vt = VT_BYREF | VT_BSTR;
    ref.pbstrVal = &name;
    const _bstr_t read = ref;
    EXPECT_TRUE(read == L"alignment");
    // `read` frees its string when it is destroyed and `name` is freed below, so the two must be
    // different strings.
    EXPECT_NE(static_cast<const wchar_t*>(read), name);
    SysFreeString(name); // the reference never owned it
}
} // namespace cOleVariantTest
