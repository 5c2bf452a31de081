#pragma once
// A jig that runs a chain of prompts. A subclass writes no drag loop: onPromptInit sets the
// next prompt (setPrompt: text, what it acquires, input controls) and the options it offers
// (insertPromptCmd); doIt shows the prompt with the options in brackets, drags, turns a chosen
// keyword into its option's id and hands the answer to onPromptAction, which says whether to
// go on. The prompt id is the subclass's state: 0 ends the loop.
//
// Points are WCS. A point, distance or angle prompt is measured from the base point while the
// has-base flag is set; after a point prompt answered with a value (status 0 or below) the base
// point moves to the point acquired.
//
// The jig owns its pending prompt and options for the length of one drag; it cannot be copied
// (two copies would delete them twice).

#include "VdUtilitiesExport.h"

#include "ed/AcEdJig.h"
#include "ge/AcArray.h"
#include "ge/AcGePoint3d.h"
#include "mfc/CString.h"

class VD_UTILITIES_API VdUtJig : public AcEdJig
{
public:
    enum AcquireType
    {
        kAcquireNothing = 0, // a point read only to catch keywords; doIt ends on such a prompt
        kAcquireAngle = 1,   // into the angle (radians)
        kAcquireDist = 2,    // into the distance
        kAcquirePoint = 3    // into the current point
    };

    VdUtJig();
    ~VdUtJig() override;
    VdUtJig(const VdUtJig&) = delete;
    VdUtJig& operator=(const VdUtJig&) = delete;

    void setPromptId(unsigned id);
    unsigned promptId() const;

    // Makes a new pending prompt, replacing any pending one; 1.
    int setPrompt(const CString& text, VdUtJig::AcquireType type, AcEdJig::UserInputControls controls);
    // Adds an option at `index` (-1 appends; otherwise 0..count). 0, and nothing added, for id 0,
    // an id already listed or an index outside that range; 1 otherwise.
    int insertPromptCmd(CString text, unsigned id, int index);
    // Removes the first option with that id; 1 when one was removed.
    int removePromptCmd(int id);
    int countPromptCmd() const;
    // The option texts joined with "/" (the bracketed part of the prompt).
    CString promptCmdList();
    // The non-empty option texts joined with a blank (the keyword list of the drag).
    CString keywordList();

    DragStatus sampler() override;
    void doIt();
    virtual void onPromptInit();
    // The answer of the prompt: a value (kNormal), kNull, kCancel, or the id of the option
    // chosen. True goes on to the next prompt.
    virtual bool onPromptAction(AcEdJig::DragStatus status);

protected:
    // One prompt: its text, what it acquires and the input controls of its drag.
    struct PromptRecord
    {
        CString text;
        int type = kAcquireNothing;
        int controls = kAccept3dCoordinates | kNullResponseAccepted;
    };
    // One option: the keyword as typed and shown, and its id (non-zero, unique in the list).
    struct PromptCmd
    {
        CString text;
        int id = 0;
    };

    AcGePoint3d m_curPoint;
    AcGePoint3d m_basePoint;
    int m_hasBase = 0;
    double m_dist = 0.0;
    double m_angle = 0.0;
    unsigned m_promptId = 0;
    PromptRecord* m_prompt = nullptr;
    AcArray<PromptCmd*>* m_cmds = nullptr;

private:
    void clearPending();
};
