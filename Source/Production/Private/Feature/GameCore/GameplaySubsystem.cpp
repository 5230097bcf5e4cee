/*
 * Keeps a flag that Blueprints and a console command can both change, and finds the subsystem from
 * any object that leads to a world. The command lives exactly between Initialize and Deinitialize,
 * since its handler uses this object.
 */
#include "Feature/GameCore/GameplaySubsystem.h"

#include "Engine/Engine.h"
#include "Engine/GameInstance.h"
#include "Engine/World.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UGameplaySubsystem, "/Script/Production")
{
    REFLECT_PROPERTY(Class, bIsShowEnemiesKillingDialogue, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_STATIC_FUNCTION(Class, GetGameplaySubsystem, {"WorldContextObject"},
                            FUNC_BlueprintCallable | FUNC_BlueprintPure);
}

UGameplaySubsystem* UGameplaySubsystem::GetGameplaySubsystem(const UObject* WorldContextObject)
{
    const UWorld* World =
        GEngine ? GEngine->GetWorldFromContextObject(WorldContextObject, EGetWorldErrorMode::ReturnNull)
                : nullptr;
    return World ? UGameInstance::GetSubsystem<UGameplaySubsystem>(World->GetGameInstance()) : nullptr;
}

void UGameplaySubsystem::Initialize(FSubsystemCollectionBase& Collection)
{
    Super::Initialize(Collection);
    // The lambda holds a bare this pointer, which does not keep the subsystem alive.
    ShowEnemiesKillingDialogueCommand = MakeUnique<FAutoConsoleCommand>(
        ShowEnemiesKillingDialogueCommandName, ShowEnemiesKillingDialogueHelp,
        FConsoleCommandWithArgsDelegate::CreateLambda([this](const TArray<FString>& Args)
                                                      { ShowEnemiesKillingDialogue(Args); }));
}

void UGameplaySubsystem::Deinitialize()
{
    // Destroying the command unregisters it, so the console can no longer reach the captured
    // pointer once shutdown goes on.
    ShowEnemiesKillingDialogueCommand.Reset();
    Super::Deinitialize();
}

void UGameplaySubsystem::ShowEnemiesKillingDialogue(const TArray<FString>& Args)
{
    // With no argument the flag keeps its value; otherwise only the first counts, so "1" or "true"
    // sets it and "0" clears it.
    if (!Args.IsEmpty())
    {
        bIsShowEnemiesKillingDialogue = Args[0].ToBool();
    }
}
