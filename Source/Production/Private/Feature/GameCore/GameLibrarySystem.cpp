#include "Feature/GameCore/GameLibrarySystem.h"

#include "Engine/Engine.h"
#include "Engine/World.h"
#include "Feature/GameCore/Level/LevelScriptActorBase.h"
#include "Feature/GameCore/TaggedEventInterface.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "GameFramework/Actor.h"
#include "Kismet/GameplayStatics.h"
#include "Misc/ConfigCacheIni.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UGameLibrarySystem, "/Script/Production")
{
    constexpr EFunctionFlags Pure = FUNC_BlueprintCallable | FUNC_BlueprintPure;
    REFLECT_STATIC_FUNCTION(Class, GetProjectVersion, {}, Pure);
    REFLECT_STATIC_FUNCTION(Class, IsStandalone, {}, Pure);
    REFLECT_STATIC_FUNCTION(Class, GetCultureCodeStringByLanguage, {"Language"}, Pure);
    REFLECT_STATIC_FUNCTION(Class, GetCultureCodeStringByVoiceLanguage, {"Language"}, Pure);
    REFLECT_STATIC_FUNCTION(Class, ExecuteTaggedEvents, {"TargetActor", "Events"}, FUNC_BlueprintCallable);
    REFLECT_STATIC_FUNCTION(Class, LoadLevels,
                            {"WorldContextObject", "LevelsToLoads", "DesiredState", "bShouldDisableInput",
                             "DelayQueTime", "bCollectGarbage"},
                            FUNC_BlueprintCallable);
    REFLECT_STATIC_FUNCTION(Class, LoadLevelsOperation,
                            {"WorldContextObject", "LevelsToLoads", "LoadOperation", "bShouldDisableInput",
                             "DelayQueTime", "bCollectGarbage", "Player"},
                            FUNC_BlueprintCallable);
    REFLECT_STATIC_FUNCTION(
        Class, LoadCustomLevelSteamings,
        {"WorldContextObject", "LevelsToLoads", "bIsUnload", "bShouldDisableInput", "DelayQueTime"},
        FUNC_BlueprintCallable);
}

namespace
{
// Culture codes in the order of the language enumerations (English to PortugueseBrazil).
constexpr const TCHAR* SubtitleCultureCodes[] = {TEXT("en"), TEXT("th"),   TEXT("zh"), TEXT("fr"),
                                                 TEXT("es"), TEXT("ru"),   TEXT("it"), TEXT("de"),
                                                 TEXT("ja"), TEXT("pt-BR")};
// Voices are recorded in English, Thai and Chinese only.
constexpr int32 NumVoiceCultures = 3;
} // namespace

FString UGameLibrarySystem::GetProjectVersion()
{
    FString Version;
    if (!GConfig || !GConfig->GetString(ProjectSettingsSection, ProjectVersionKey, Version, GGameIni))
    {
        return FString();
    }
    return Version;
}

bool UGameLibrarySystem::IsStandalone()
{
    const UWorld* World = GEngine ? GEngine->GetGameWorld() : nullptr;
    return World && World->IsGameWorld() && !World->IsPlayInEditor();
}

FString UGameLibrarySystem::GetCultureCodeStringByLanguage(ESubtitleLanguageSelector Language)
{
    const int32 Index = static_cast<int32>(Language);
    if (Index < 0 || Index >= static_cast<int32>(ESubtitleLanguageSelector::Max))
    {
        return FString();
    }
    return SubtitleCultureCodes[Index];
}

FString UGameLibrarySystem::GetCultureCodeStringByVoiceLanguage(EVoiceLanguageSelector Language)
{
    const int32 Index = static_cast<int32>(Language);
    if (Index < 0 || Index >= NumVoiceCultures)
    {
        return FString();
    }
    return SubtitleCultureCodes[Index];
}

void UGameLibrarySystem::RefreshEffectComponentsInWorld(const UObject* WorldContextObject)
{
    if (!GEngine || !WorldContextObject)
    {
        return;
    }
    const UWorld* World =
        GEngine->GetWorldFromContextObject(WorldContextObject, EGetWorldErrorMode::ReturnNull);
    if (!World)
    {
        return;
    }
    // The engine layer has no effect components yet: with none in the world there is nothing to
    // restart.
}

void UGameLibrarySystem::ExecuteTaggedEvents(AActor* TargetActor, const TArray<TaggedEvent>& Events)
{
    if (!TargetActor || !TargetActor->Implements<UTaggedEventInterface>())
    {
        return;
    }
    for (const TaggedEvent& Event : Events)
    {
        ITaggedEventInterface::Execute_ExecuteTaggedEvent(TargetActor, Event);
    }
}
void UGameLibrarySystem::LoadLevels(const UObject* WorldContextObject,
                                    const TArray<TSoftObjectPtr<UWorld>>& LevelsToLoads,
                                    ELevelLoadState DesiredState, bool bShouldDisableInput,
                                    float DelayQueTime, bool bCollectGarbage)
{
    LoadLevelsOperation(WorldContextObject, LevelsToLoads, LevelLoad::GetOperationOfState(DesiredState),
                        bShouldDisableInput, DelayQueTime, bCollectGarbage, nullptr);
}

void UGameLibrarySystem::LoadLevelsOperation(const UObject* WorldContextObject,
                                             const TArray<TSoftObjectPtr<UWorld>>& LevelsToLoads,
                                             ELevelLoadOperation LoadOperation, bool bShouldDisableInput,
                                             float DelayQueTime, bool bCollectGarbage,
                                             ACharacterPlayerBase* Player)
{
    UWorld* World =
        GEngine ? GEngine->GetWorldFromContextObject(WorldContextObject, EGetWorldErrorMode::ReturnNull)
                : nullptr;
    const TWeakObjectPtr<ALevelScriptActorBase> LevelScript =
        World ? Cast<ALevelScriptActorBase>(World->GetLevelScriptActor()) : nullptr;
    if (!LevelScript.IsValid())
    {
        return;
    }
    ACharacterPlayerBase* Target =
        Player ? Player : Cast<ACharacterPlayerBase>(UGameplayStatics::GetPlayerCharacter(World, 0));
    if (!Target)
    {
        return;
    }
    const TArray<TSoftObjectPtr<UWorld>> Levels = LevelsToLoads;
    for (const TSoftObjectPtr<UWorld>& Level : Levels)
    {
        if (ALevelScriptActorBase* Script = LevelScript.Get())
        {
            Script->OnLoadLevel(Level, LoadOperation, Target, bShouldDisableInput, DelayQueTime,
                                bCollectGarbage);
        }
    }
}

void UGameLibrarySystem::LoadCustomLevelSteamings(const UObject* WorldContextObject,
                                                  const TArray<TSoftObjectPtr<UWorld>>& LevelsToLoads,
                                                  bool bIsUnload, bool bShouldDisableInput,
                                                  float DelayQueTime)
{
    LoadLevelsOperation(WorldContextObject, LevelsToLoads,
                        bIsUnload ? ELevelLoadOperation::Unload : ELevelLoadOperation::Load,
                        bShouldDisableInput, DelayQueTime, true, nullptr);
}
