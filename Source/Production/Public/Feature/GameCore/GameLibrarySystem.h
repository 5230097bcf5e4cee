// UGameLibrarySystem: the static helpers of the game that every subsystem calls (versions,
// cultures, world queries, effects). Every function is stateless and answers a neutral value
// (empty, false, nothing done) when its inputs, the engine or the world are missing.
#pragma once

#include "CoreMinimal.h"
#include "Feature/GameCore/GameCoreTypes.h"
#include "Feature/GameCore/LevelLoadTypes.h"
#include "Kismet/BlueprintFunctionLibrary.h"

class AActor;
struct TaggedEvent;
class ACharacterPlayerBase;

class UGameLibrarySystem : public UBlueprintFunctionLibrary
{
    DECLARE_CLASS(UGameLibrarySystem, UBlueprintFunctionLibrary)
public:
    // The configuration section and key of the project version.
    static constexpr const TCHAR* ProjectSettingsSection =
        TEXT("/Script/EngineSettings.GeneralProjectSettings");
    static constexpr const TCHAR* ProjectVersionKey = TEXT("ProjectVersion");

    // "ProjectVersion" of the game configuration; empty when it is not set.
    static FString GetProjectVersion();
    // The engine's current world exists and is a game world (not play-in-editor).
    static bool IsStandalone();
    // Culture codes ("en", "pt-BR"); empty for Max and values outside the enumeration.
    static FString GetCultureCodeStringByLanguage(ESubtitleLanguageSelector Language);
    // Culture codes of the voice languages with recorded voices ("en", "th", "zh"); empty otherwise.
    static FString GetCultureCodeStringByVoiceLanguage(EVoiceLanguageSelector Language);
    // Restarts the active effect components of the object's world (native only).
    static void RefreshEffectComponentsInWorld(const UObject* WorldContextObject);

    // Delivers every event, in order and at once, to an actor that implements the tagged-event
    // interface (its script body when its class has one, else the native one); nothing otherwise.
    static void ExecuteTaggedEvents(AActor* TargetActor, const TArray<TaggedEvent>& Events);
    // ---- Sub-levels (fire and forget, through the map's streaming queue) ----------------------
    static void LoadLevels(const UObject* WorldContextObject,
                           const TArray<TSoftObjectPtr<UWorld>>& LevelsToLoads, ELevelLoadState DesiredState,
                           bool bShouldDisableInput, float DelayQueTime, bool bCollectGarbage);
    // Without a player the player character of index 0 is taken; without either nothing is queued.
    static void LoadLevelsOperation(const UObject* WorldContextObject,
                                    const TArray<TSoftObjectPtr<UWorld>>& LevelsToLoads,
                                    ELevelLoadOperation LoadOperation, bool bShouldDisableInput,
                                    float DelayQueTime, bool bCollectGarbage, ACharacterPlayerBase* Player);
    static void LoadCustomLevelSteamings(const UObject* WorldContextObject,
                                         const TArray<TSoftObjectPtr<UWorld>>& LevelsToLoads, bool bIsUnload,
                                         bool bShouldDisableInput, float DelayQueTime);
};
