#include "Feature/Narrative/Cutscene/CutSceneManager.h"

#include "Engine/Engine.h"
#include "Engine/World.h"
#include "Feature/GameCore/GameWorldSettings.h"
#include "UObject/Reflection.h"

IMPLEMENT_STRUCT(CutsceneContext, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, bIsForceStopAllPreviousCutscene, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, bIsSaveUniqueID, CPF_Edit | CPF_BlueprintVisible);
}

IMPLEMENT_CLASS(UCutSceneManager, "/Script/Production")
{
    REFLECT_PROPERTY(Class, OnCutsceneStarted, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, OnCutsceneFinished, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, bIsPlaying, CPF_BlueprintVisible | CPF_BlueprintReadOnly);
    REFLECT_PROPERTY(Class, bIsLoadingCutscene, CPF_BlueprintVisible | CPF_BlueprintReadOnly);
    REFLECT_STATIC_FUNCTION(Class, Get, {"WorldContextObject"}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, IsCutscenePlaying, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, GetTotalCutsceneTime, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
}

UCutSceneManager* UCutSceneManager::Get(const UObject* WorldContextObject)
{
    if (!WorldContextObject)
    {
        return nullptr;
    }
    const UWorld* World =
        GEngine ? GEngine->GetWorldFromContextObject(WorldContextObject, EGetWorldErrorMode::ReturnNull)
                : WorldContextObject->GetWorld();
    return UWorld::GetSubsystem<UCutSceneManager>(World);
}

bool UCutSceneManager::ShouldCreateSubsystem(UObject* Outer) const
{
    return AGameWorldSettings::ShouldCreateManager(Super::ShouldCreateSubsystem(Outer), Outer,
                                                   &AGameWorldSettings::bIsCutSceneManager);
}
