#include "win/WinVariant.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace
{
std::wstring text(BSTR b)
{
    return std::wstring(b, SysStringLen(b));
}
} // namespace

// A value reached through a reference (VT_BYREF | type, or a referenced VARIANT) changes to
// its own type as a copy of that value, exactly as if the value were held directly: no text
// or error code conversion is involved, a date outside the calendar stays a date and a
// boolean keeps the bits it was stored with.
TEST(WinVariantReferences, ChangingToTheirOwnTypeCopiesTheValue)
{
    const wchar_t raw[] = {L'P', L'K', L'\0', L'7'};
    VARIANT held[4];
    held[0].vt = VT_BSTR;
    held[0].bstrVal = SysAllocStringLen(raw, 4);
    held[1].vt = VT_ERROR;
    held[1].scode = DISP_E_PARAMNOTFOUND;
    held[2].vt = VT_DATE;
    held[2].date = 1e7; // past the year 9999
    held[3].vt = VT_BOOL;
    held[3].boolVal = 1; // non-zero, so TRUE, though not VARIANT_TRUE

    for (VARIANT& value : held)
    {
        SCOPED_TRACE(value.vt);
        VARIANT byType;
        byType.vt = VT_BYREF | value.vt;
        byType.byref = &value.llVal;
        VARIANT byVariant;
        byVariant.vt = VT_BYREF | VT_VARIANT;
        byVariant.pvarVal = &value;
        for (const VARIANT* ref : {&byType, &byVariant})
        {
            VARIANT out;
            VariantInit(&out);
            ASSERT_EQ(VariantChangeType(&out, ref, 0, value.vt), S_OK);
            EXPECT_EQ(out.vt, value.vt);
            EXPECT_TRUE(vdhost::variantsEqual(out, value));
            if (value.vt == VT_BSTR)
            {
                EXPECT_NE(out.bstrVal, value.bstrVal); // a copy of its own
                EXPECT_EQ(text(out.bstrVal), std::wstring(raw, 4));
            }
            EXPECT_EQ(VariantClear(&out), S_OK);
        }
    }

    // In place: the reference becomes an owned copy; the string it pointed at stays its
    // owner's (ASan reports a double free or a leak otherwise).
    VARIANT ref;
    ref.vt = VT_BYREF | VT_BSTR;
    ref.pbstrVal = &held[0].bstrVal;
    ASSERT_EQ(VariantChangeType(&ref, &ref, 0, VT_BSTR), S_OK);
    ASSERT_EQ(ref.vt, VT_BSTR);
    EXPECT_NE(ref.bstrVal, held[0].bstrVal);
    EXPECT_EQ(VariantClear(&ref), S_OK);
    EXPECT_EQ(text(held[0].bstrVal), std::wstring(raw, 4));

    // Other types still convert through the reference.
    VARIANT byType;
    byType.vt = VT_BYREF | VT_BSTR;
    byType.pbstrVal = &held[0].bstrVal;
    VARIANT out;
    VariantInit(&out);
    EXPECT_EQ(VariantChangeType(&out, &byType, 0, VT_I4), DISP_E_TYPEMISMATCH);
    EXPECT_EQ(out.vt, VT_EMPTY);

    for (VARIANT& value : held)
        EXPECT_EQ(VariantClear(&value), S_OK);
}
