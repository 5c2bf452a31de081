// The host's editor as modules find it: the system registry's entry "AcEditor", of the editor
// class, through which reactors hear the editor's events.

#include "ed/AcEditor.h"
#include "ed/AcEditorReactor.h"
#include "rx/AcRxDictionary.h"
#include "rx/acrxRegistry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace edEditorTest
{
namespace
{
class Recorder : public AcEditorReactor
{
public:
    void commandEnded(const ACHAR* name) override { events.push_back(std::wstring(L"ended ") + name); }
    std::vector<std::wstring> events;
};

TEST(EdEditor, TheSystemRegistryHoldsTheHostsEditorUnderAcEditor)
{
    AcRxObject* entry = acrxSysRegistry()->at(ACRX_T("AcEditor"));
    ASSERT_NE(entry, nullptr);
    AcEditor* editor = AcEditor::cast(entry);
    ASSERT_EQ(editor, acedEditor);
    EXPECT_TRUE(entry->isKindOf(AcEditor::desc()));

    Recorder recorder;
    editor->addReactor(&recorder);
    acedEditor->fireCommandEnded(L"LINE");
    editor->removeReactor(&recorder);
    acedEditor->fireCommandEnded(L"ARC");
    EXPECT_EQ(recorder.events, (std::vector<std::wstring>{L"ended LINE"}));
}
} // namespace
} // namespace edEditorTest
