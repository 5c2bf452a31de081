/*
 * Turns the arguments of a module's command call into a queue of typed tokens and hands it to the
 * command runner for the current document. acedCommand reads the pairs from its variable argument
 * list and acedCmd from a resbuf chain, where tokenOf does the conversion. Both collect everything
 * first, so an unknown type code answers RTERROR before any token has run. The last function only
 * reads the document's command stack.
 */
#include "ed/acedCommand.h"

#include "ed/AcApDocManager.h"
#include "ed/AcApDocument.h"
#include "ed/EdCommandToken.h"
#include "ed/EdDocumentState.h"

#include <cstdarg>

namespace
{
using vdhost::EdCommandToken;

// The token of a result buffer; false for a type acedCommand does not take.
bool tokenOf(const resbuf* rb, EdCommandToken& token)
{
    token.type = rb->restype;
    switch (rb->restype)
    {
    case RTSTR:
        token.text = rb->resval.rstring != nullptr ? rb->resval.rstring : L"";
        return true;
    case RTSHORT:
        token.integer = rb->resval.rint;
        return true;
    case RTLONG:
        token.integer = rb->resval.rlong;
        return true;
    case RTREAL:
    case RTANG:
    case RTORINT:
        token.real = rb->resval.rreal;
        return true;
    case RTPOINT:
    case RT3DPOINT:
        // An RTPOINT gets z 0 whatever the third coordinate of the buffer holds, so (3, 4, 9)
        // becomes (3, 4, 0).
        for (int i = 0; i < 3; ++i)
            token.point[i] = rb->restype == RTPOINT && i == 2 ? 0.0 : rb->resval.rpoint[i];
        return true;
    case RTENAME:
    case RTPICKS:
        token.name[0] = rb->resval.rlname[0];
        token.name[1] = rb->resval.rlname[1];
        return true;
    default:
        return false;
    }
}
} // namespace

int acedCommand(int rtype, ...)
{
    std::deque<EdCommandToken> tokens;
    va_list args;
    va_start(args, rtype);
    bool known = true;
    for (int type = rtype; type != RTNONE && type != 0; type = va_arg(args, int))
    {
        EdCommandToken token;
        token.type = type;
        switch (type)
        {
        case RTSTR:
        {
            const ACHAR* text = va_arg(args, const ACHAR*);
            token.text = text != nullptr ? text : L"";
            break;
        }
        case RTSHORT:
            // A short arrives as an int, because variable arguments undergo the default
            // promotions; reading it as a short would be undefined.
            token.integer = va_arg(args, int);
            break;
        case RTLONG:
            token.integer = va_arg(args, Adesk::Int32);
            break;
        case RTREAL:
        case RTANG:
        case RTORINT:
            token.real = va_arg(args, double);
            break;
        case RTPOINT:
        case RT3DPOINT:
        {
            const double* p = va_arg(args, const double*);
            // For RTPOINT the condition is settled before p[2] is read, so an array of two doubles
            // is enough. A null pointer leaves the point as the token was created.
            for (int i = 0; i < 3 && p != nullptr; ++i)
                token.point[i] = type == RTPOINT && i == 2 ? 0.0 : p[i];
            break;
        }
        case RTENAME:
        case RTPICKS:
        {
            const Adesk::LongPtr* name = va_arg(args, const Adesk::LongPtr*);
            if (name != nullptr)
            {
                token.name[0] = name[0];
                token.name[1] = name[1];
            }
            break;
        }
        default:
            known = false; // the size of its value is unknown: stop reading
            break;
        }
        if (!known)
            break;
        tokens.push_back(token);
    }
    // Reached on the failing path too, since va_end must match va_start before the function
    // returns.
    va_end(args);
    if (!known)
        return RTERROR;
    if (tokens.empty())
        return RTNORM;
    return vdhost::runCommandTokens(acDocManager->curDocument(), std::move(tokens), true);
}

int acedCmd(const resbuf* rbp)
{
    std::deque<EdCommandToken> tokens;
    for (const resbuf* rb = rbp; rb != nullptr; rb = rb->rbnext)
    {
        if (rb->restype == RTNONE)
            break;
        EdCommandToken token;
        if (!tokenOf(rb, token))
            return RTERROR;
        tokens.push_back(token);
    }
    if (tokens.empty())
        return RTNORM;
    return vdhost::runCommandTokens(acDocManager->curDocument(), std::move(tokens), true);
}

Acad::ErrorStatus acedGetCommandForDocument(AcApDocument* doc, ACHAR*& globalCmdName)
{
    // Cleared first so that every exit without a name leaves the caller a null pointer to test.
    globalCmdName = nullptr;
    if (doc == nullptr)
        return Acad::eInvalidInput;
    if (!doc->state().commands.empty())
        globalCmdName = acutNewString(doc->state().commands.back().c_str());
    return Acad::eOk;
}
