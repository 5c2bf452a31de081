#include "mfc/COleException.h"
#include "mfc/COleVariant.h"
#include "mfc/ComVariant.h"

#include "MfcThrows.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace
{
std::wstring text(BSTR b)
{
    return std::wstring(b, SysStringLen(b));
}

SCODE oleFailure(void (*body)(COleVariant&), COleVariant& v)
{
    try
    {
        body(v);
    }
    catch (COleException* e)
    {
        const SCODE sc = e->m_sc;
        e->Delete();
        return sc;
    }
    return S_OK;
}

HRESULT comFailure(void (*body)(_variant_t&), _variant_t& v)
{
    try
    {
        body(v);
    }
    catch (const _com_error& e)
    {
        return e.Error();
    }
    return S_OK;
}

template <class Wrapper> void attachNumber(Wrapper& v)
{
    VARIANT other;
    other.vt = VT_I4;
    other.lVal = 3;
    v.Attach(other);
}

// Runs each body on a wrapper holding a locked array, whose value therefore cannot be
// released: each must fail with DISP_E_ARRAYISLOCKED and leave the array in place.
template <class Wrapper, class Failure>
void expectLockedArrayKept(std::initializer_list<void (*)(Wrapper&)> bodies, Failure failure)
{
    Wrapper v;
    VARIANT array;
    array.vt = VT_ARRAY | VT_R8;
    array.parray = SafeArrayCreateVector(VT_R8, 0, 3);
    ASSERT_NE(array.parray, nullptr);
    v.Attach(array);
    ASSERT_EQ(SafeArrayLock(v.parray), S_OK);
    for (auto body : bodies)
    {
        EXPECT_EQ(failure(body, v), DISP_E_ARRAYISLOCKED);
        EXPECT_EQ(v.vt, VT_ARRAY | VT_R8);
        EXPECT_EQ(v.parray, array.parray);
    }
    ASSERT_EQ(SafeArrayUnlock(v.parray), S_OK);
}
} // namespace

// Each way of giving a wrapper a new value throws when the old value cannot be released and
// leaves the variant as it was.
TEST(VariantWrappers, FailedAssignmentsLeaveTheVariantAlone)
{
    expectLockedArrayKept<COleVariant>(
        {[](COleVariant& v) { v = 2.5; }, [](COleVariant& v) { v = static_cast<short>(1); },
         [](COleVariant& v) { v = static_cast<LONG>(1); }, [](COleVariant& v) { v = L"text"; },
         [](COleVariant& v) { v = COleVariant(1.0f); }, attachNumber<COleVariant>},
        oleFailure);
    expectLockedArrayKept<_variant_t>({[](_variant_t& v) { v = 2.5; }, [](_variant_t& v) { v = true; },
                                       [](_variant_t& v) { v = static_cast<LONG>(1); },
                                       [](_variant_t& v) { v = "text"; },
                                       [](_variant_t& v) { v = _bstr_t(L"text"); }, attachNumber<_variant_t>},
                                      comFailure);
}

// A byte array past the 2 GiB an array's data may hold cannot be made: that is running out of
// memory, reported as CMemoryException like every allocation failure of the class (no byte of
// the source is read).
TEST(VariantWrappers, OversizedByteArrayIsOutOfMemory)
{
    const BYTE one = 1;
    EXPECT_TRUE(throwsMfc<CMemoryException>([&one] { COleVariant v(&one, size_t{0x80000000u}); }));
}

// A string passed by reference converts to its own type, so the wrapper's extraction reads it.
TEST(VariantWrappers, StringsReadThroughReferences)
{
    BSTR name = SysAllocString(L"alignment");
    _variant_t ref;
    ref.vt = VT_BYREF | VT_BSTR;
    ref.pbstrVal = &name;
    const _bstr_t read = ref;
    EXPECT_TRUE(read == L"alignment");
    EXPECT_NE(static_cast<const wchar_t*>(read), name);

    COleVariant copy;
    copy.ChangeType(VT_BSTR, &ref);
    EXPECT_EQ(text(copy.bstrVal), L"alignment");
    EXPECT_NE(copy.bstrVal, name);
    SysFreeString(name); // the references never owned it
}
