// The suppress-material console command: prints every component the world's suppress boxes made
// see-through, with the number of boxes that hold it, its camera response before, and how many
// of its material slots got a fade instance.
#include "Components/PrimitiveComponent.h"
#include "Engine/World.h"
#include "Feature/Cheats/GameConsoleVariables.h"
#include "Feature/TriggerBox/SuppressMaterialSubsystem.h"
#include "GameFramework/Actor.h"
#include "HAL/IConsoleManager.h"

namespace
{
using GameConsoleVariables::Answer;

// Shared by the registration and the answers, so that both use the same name.
constexpr const TCHAR* DumpName = TEXT("Suppress.Dump");

void DumpCommand(const TArray<FString>& Args, UWorld* World)
{
    (void)Args;
    // A null world takes the same path as a world without the subsystem, and both get the same
    // answer.
    const USuppressMaterialSubsystem* Subsystem = World ? World->GetSubsystem<USuppressMaterialSubsystem>() : nullptr;
    if (!Subsystem)
    {
        Answer(DumpName, TEXT("this world keeps no suppressed components"));
        return;
    }
    int32 Count = 0;
    for (const auto& Pair : Subsystem->Suppressed)
    {
        // The key may outlive its component. Such an entry is skipped, as there is no name or
        // owner left to print.
        const UPrimitiveComponent* Component = Pair.Key.Get();
        if (!Component)
        {
            continue;
        }
        // An empty place in InstalledMIDs is a slot without a fade instance. Three slots holding
        // an instance, null and an instance print "faded 2 of 3 slots".
        int32 Faded = 0;
        for (const UMaterialInstanceDynamic* Instance : Pair.Value.InstalledMIDs)
        {
            Faded += Instance ? 1 : 0;
        }
        const AActor* Owner = Component->GetOwner();
        Answer(DumpName, FString::Printf(TEXT("%s.%s: count %d, camera was %s, faded %d of %d slots"),
                                         Owner ? *Owner->GetName() : TEXT("none"), *Component->GetName(),
                                         Pair.Value.ReferenceCount,
                                         *UEnum::GetDisplayValueAsString(Pair.Value.SavedCameraResponse), Faded,
                                         Pair.Value.SavedMaterials.Num()));
        ++Count;
    }
    // Count holds only the lines printed, so a map whose components are all gone also gets this
    // answer instead of silence.
    if (Count == 0)
    {
        Answer(DumpName, TEXT("nothing is suppressed"));
    }
}

struct FSuppressCommands : GameConsoleVariables::FWorldCommandSet
{
    FSuppressCommands()
    {
        Add(DumpName,
            TEXT("Suppress.Dump - print the components the suppress boxes made see-through, with their counts"),
            &DumpCommand);
    }
};

// Constructing this global registers the command, with no call from elsewhere.
FSuppressCommands GSuppressCommands;
} // namespace
