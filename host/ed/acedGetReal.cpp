// The number prompts: acedGetReal, acedGetInt.

#include "ed/EdInput.h"
#include "ed/EdInputPrompt.h"

#include <cmath>

using vdhost::EdInputEvent;
using vdhost::EdInputPrompt;

namespace
{
// Reads answers until one is a number (RTNORM, the number in `value`), a cancel (RTCAN),
// an accepted empty input (RTNONE) or a keyword (RTKWORD); any other answer is rejected with
// `complaint` and the next one read.
int readNumber(EdInputPrompt& input, const wchar_t* complaint, double& value)
{
    for (;;)
    {
        EdInputEvent event = input.next();
        switch (event.kind)
        {
        case EdInputEvent::kCancel:
            return RTCAN;
        case EdInputEvent::kEnter:
            if (input.acceptEnter())
                return RTNONE;
            continue;
        case EdInputEvent::kReal:
            value = event.real;
            return RTNORM;
        case EdInputEvent::kInt:
            value = event.integer;
            return RTNORM;
        case EdInputEvent::kText:
            // The number is tried first, so text that reads as a number is never matched against
            // the keywords.
            if (EdInputPrompt::parseReal(event.text, value))
                return RTNORM;
            if (input.takeKeyword(event.text))
                return RTKWORD;
            input.reject(complaint);
            continue;
        default:
            input.reject(complaint);
            continue;
        }
    }
}
} // namespace

int acedGetReal(const ACHAR* prompt, ads_real* result)
{
    if (result == nullptr)
        return RTERROR;
    EdInputPrompt input(prompt);
    // One prompt object serves all attempts: a number that acceptNumber turns down sends the loop
    // back for another answer, while a status other than RTNORM goes straight to the caller with
    // result untouched.
    for (;;)
    {
        double value = 0.0;
        const int status = readNumber(input, L"\nRequires numeric value.", value);
        if (status != RTNORM)
            return status;
        if (input.acceptNumber(value))
        {
            *result = value;
            return RTNORM;
        }
    }
}

// Reads through the same real-number path as acedGetReal and narrows afterwards, so text that
// parses to 7.0 is taken as 7.
int acedGetInt(const ACHAR* prompt, int* result)
{
    if (result == nullptr)
        return RTERROR;
    EdInputPrompt input(prompt);
    for (;;)
    {
        double value = 0.0;
        const int status = readNumber(input, L"\nRequires an integer value.", value);
        if (status != RTNORM)
            return status;
        // 2.5 differs from its floor 2 and is refused, while -3.0 passes. NaN is unequal to itself
        // and is refused here as well; an infinity passes this test and falls to the range check
        // below.
        if (value != std::floor(value))
        {
            input.reject(L"\nRequires an integer value.");
            continue;
        }
        // Answers are held to the 16-bit range although result is an int; the check also keeps the
        // cast below defined.
        if (value < -32768.0 || value > 32767.0)
        {
            input.reject(L"\nRequires an integer between -32768 and 32767.");
            continue;
        }
        if (input.acceptNumber(value))
        {
            *result = static_cast<int>(value);
            return RTNORM;
        }
    }
}
