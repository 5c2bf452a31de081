// A jig that runs a chain of prompts set by its subclass.

#include "VdUtJig.h"

#include "ge/AcGeContext.h"

// Asks a chain of prompts, one drag each. Each pass of doIt calls onPromptInit to fill the pending
// prompt and options, builds the prompt line, drags, and passes the answer to onPromptAction,
// whose result decides on another pass. During the drag sampler reads the pending records and
// writes the point, distance or angle members. The records are deleted after each pass, so
// onPromptInit has to set them anew every time.
VdUtJig::VdUtJig() = default;

VdUtJig::~VdUtJig()
{
    clearPending();
}

void VdUtJig::setPromptId(unsigned id)
{
    m_promptId = id;
}

unsigned VdUtJig::promptId() const
{
    return m_promptId;
}

int VdUtJig::setPrompt(const CString& text, VdUtJig::AcquireType type, AcEdJig::UserInputControls controls)
{
    delete m_prompt;
    m_prompt = new PromptRecord;
    m_prompt->text = text;
    m_prompt->type = type;
    m_prompt->controls = controls;
    return 1;
}

int VdUtJig::insertPromptCmd(CString text, unsigned id, int index)
{
    if (id == 0)
        return 0;
    if (m_cmds != nullptr)
    {
        // Ids have to be unique because the id is all that onPromptAction learns about the chosen
        // option.
        for (int i = 0; i < m_cmds->length(); ++i)
            if (static_cast<unsigned>(m_cmds->at(i)->id) == id)
                return 0;
    }
    const int count = m_cmds != nullptr ? m_cmds->length() : 0;
    // An index equal to the count is allowed and inserts at the end. The check comes before the
    // list is allocated, so a refused call leaves m_cmds as it was.
    if (index != -1 && (index < 0 || index > count))
        return 0;
    if (m_cmds == nullptr)
        m_cmds = new AcArray<PromptCmd*>(0, 8);
    auto* cmd = new PromptCmd;
    cmd->text = text;
    cmd->id = static_cast<int>(id);
    if (index == -1)
        m_cmds->append(cmd);
    else
        m_cmds->insertAt(index, cmd);
    return 1;
}

int VdUtJig::removePromptCmd(int id)
{
    if (m_cmds == nullptr)
        return 0;
    for (int i = 0; i < m_cmds->length(); ++i)
    {
        if (m_cmds->at(i)->id == id)
        {
            delete m_cmds->at(i);
            m_cmds->removeAt(i);
            return 1;
        }
    }
    return 0;
}

int VdUtJig::countPromptCmd() const
{
    return m_cmds != nullptr ? m_cmds->length() : 0;
}

CString VdUtJig::promptCmdList()
{
    CString list;
    for (int i = 0; i < countPromptCmd(); ++i)
    {
        // The separator depends on position, not on text: "A", "" and "B" give "A//B" here, but "A
        // B" in keywordList.
        if (i > 0)
            list += L"/";
        list += m_cmds->at(i)->text;
    }
    return list;
}

CString VdUtJig::keywordList()
{
    CString list;
    for (int i = 0; i < countPromptCmd(); ++i)
    {
        if (m_cmds->at(i)->text.IsEmpty())
            continue;
        if (!list.IsEmpty())
            list += L" ";
        list += m_cmds->at(i)->text;
    }
    return list;
}

AcEdJig::DragStatus VdUtJig::sampler()
{
    const AcGePoint3d lastPoint = m_curPoint;
    const double lastDist = m_dist;
    const double lastAngle = m_angle;
    const CString keywords = keywordList();
    if (!keywords.IsEmpty())
        setKeywordList(keywords);
    const int type = m_prompt != nullptr ? m_prompt->type : kAcquireNothing;
    if (m_prompt != nullptr)
        setUserInputControls(static_cast<UserInputControls>(m_prompt->controls));

    DragStatus status = kCancel;
    switch (type)
    {
    case kAcquirePoint:
        status = m_hasBase != 0 ? acquirePoint(m_curPoint, m_basePoint) : acquirePoint(m_curPoint);
        break;
    case kAcquireAngle:
        status = m_hasBase != 0 ? acquireAngle(m_angle, m_basePoint) : acquireAngle(m_angle);
        break;
    case kAcquireDist:
        status = m_hasBase != 0 ? acquireDist(m_dist, m_basePoint) : acquireDist(m_dist);
        break;
    default:
    {
        // With nothing to acquire, the point goes into a scratch copy: m_curPoint stays as it was,
        // and a plain move ends below as kNoChange.
        AcGePoint3d scratch = m_curPoint;
        status = acquirePoint(scratch);
        break;
    }
    }
    // Keywords, Enter and cancel leave at once; only a normal value is compared with the previous
    // one.
    if (status != kNormal)
        return status;
    switch (type)
    {
    case kAcquirePoint:
        if ((m_hasBase != 0 && m_curPoint.isEqualTo(m_basePoint, AcGeContext::gTol)) ||
            m_curPoint.isEqualTo(lastPoint, AcGeContext::gTol))
            return kNoChange;
        break;
    case kAcquireDist:
        if (m_dist == lastDist)
            return kNoChange;
        break;
    case kAcquireAngle:
        if (m_angle == lastAngle)
            return kNoChange;
        break;
    default:
        return kNoChange;
    }
    return status;
}

void VdUtJig::doIt()
{
    bool goOn = true;
    while (goOn)
    {
        onPromptInit();
        // Leaving a prompt unset in onPromptInit ends the chain just as prompt id 0 does.
        if (m_prompt == nullptr || m_promptId == 0)
            break;
        const CString options = promptCmdList();
        if (m_prompt->type == kAcquireNothing)
            break;
        if (options.IsEmpty())
            setDispPrompt(L"%s: ", static_cast<const wchar_t*>(m_prompt->text));
        else
            setDispPrompt(L"%s или [%s]: ", static_cast<const wchar_t*>(m_prompt->text),
                          static_cast<const wchar_t*>(options));
        // Positive results are keyword numbers counted from 1, so status 2 selects m_cmds->at(1).
        // A number past the end of the list calls no action and the loop goes round again.
        int status = drag();
        if (status >= 1)
        {
            // A keyword's number is its position among the non-empty option texts, which is
            // its position in the list as long as no text is empty.
            if (m_cmds != nullptr && status - 1 < m_cmds->length())
                goOn = onPromptAction(static_cast<DragStatus>(m_cmds->at(status - 1)->id));
        }
        else
        {
            // The type is read before the action runs, because onPromptAction may call setPrompt,
            // which deletes the current record.
            const bool pointPrompt = m_prompt->type == kAcquirePoint;
            goOn = onPromptAction(static_cast<DragStatus>(status));
            if (pointPrompt)
                m_basePoint = m_curPoint;
        }
        clearPending();
    }
    // The breaks above skip the clearing at the end of the pass, so it is done here as well.
    clearPending();
}

void VdUtJig::onPromptInit()
{
}

bool VdUtJig::onPromptAction(AcEdJig::DragStatus)
{
    return false;
}

void VdUtJig::clearPending()
{
    // Both pointers are set to null after deletion, so a second call, such as the destructor's
    // after doIt, finds nothing to delete.
    delete m_prompt;
    m_prompt = nullptr;
    if (m_cmds != nullptr)
    {
        for (int i = 0; i < m_cmds->length(); ++i)
            delete m_cmds->at(i);
        delete m_cmds;
        m_cmds = nullptr;
    }
}
