// The number prompts: acedGetReal, acedGetInt.

#include "ed/EdInput.h"
#include "ed/EdInputPrompt.h"

#include <cmath>

using vdhost::EdInputEvent;
using vdhost::EdInputPrompt;

int acedGetReal(const ACHAR* prompt, ads_real* result)
{
    if (result == nullptr)
        return RTERROR;
    EdInputPrompt input(prompt);
    for (;;)
    {
        EdInputEvent event = input.next();
        double value = 0.0;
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
            break;
        case EdInputEvent::kInt:
            value = event.integer;
            break;
        case EdInputEvent::kText:
            if (EdInputPrompt::parseReal(event.text, value))
                break;
            if (input.takeKeyword(event.text))
                return RTKWORD;
            input.reject(L"\nRequires numeric value.");
            continue;
        default:
            input.reject(L"\nRequires numeric value.");
            continue;
        }
        if (input.acceptNumber(value))
        {
            *result = value;
            return RTNORM;
        }
    }
}

int acedGetInt(const ACHAR* prompt, int* result)
{
    if (result == nullptr)
        return RTERROR;
    EdInputPrompt input(prompt);
    for (;;)
    {
        EdInputEvent event = input.next();
        double value = 0.0;
        switch (event.kind)
        {
        case EdInputEvent::kCancel:
            return RTCAN;
        case EdInputEvent::kEnter:
            if (input.acceptEnter())
                return RTNONE;
            continue;
        case EdInputEvent::kInt:
            value = event.integer;
            break;
        case EdInputEvent::kReal:
            value = event.real;
            break;
        case EdInputEvent::kText:
            if (EdInputPrompt::parseReal(event.text, value))
                break;
            if (input.takeKeyword(event.text))
                return RTKWORD;
            input.reject(L"\nRequires an integer value.");
            continue;
        default:
            input.reject(L"\nRequires an integer value.");
            continue;
        }
        if (value != std::floor(value))
        {
            input.reject(L"\nRequires an integer value.");
            continue;
        }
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
