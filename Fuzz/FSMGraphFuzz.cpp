// Fuzzes the state-machine graph loader: arbitrary text as a graph file.
// Fuzz-links: Engine GameplayTags StateMachineRuntime Production
//
// Checked for every input, beyond "no crash, no sanitizer report": a graph that is accepted is a
// state-machine class whose instance initialises, starts, updates and stops on a plain context.

#include "Blueprint/SMBlueprintUtils.h"
#include "Feature/StateMachine/FSMGraphLoader.h"
#include "Instance/SMInstance.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace
{
void Require(bool bCondition)
{
    if (!bCondition)
    {
        std::abort();
    }
}

UObject* GetContext()
{
    static UObject* Context = []()
    {
        UObject* Made = NewObject<UObject>(GetTransientPackage());
        Made->AddToRoot();
        return Made;
    }();
    return Context;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    const FString Text(reinterpret_cast<const char*>(Data), static_cast<int32>(Size));
    UClass* Graph = FFSMGraphLoader::BuildGraphClass(Text, TEXT("Fuzz.json"));
    if (!Graph)
    {
        return 0;
    }
    Require(Graph->IsChildOf(USMInstance::StaticClass()));
    USMInstance* Instance = USMBlueprintUtils::CreateStateMachineInstance(Graph, GetContext(), true);
    Require(Instance != nullptr);
    Instance->Start();
    Instance->Update(0.1f);
    Instance->Stop();
    Instance->MarkAsGarbage();
    return 0;
}
