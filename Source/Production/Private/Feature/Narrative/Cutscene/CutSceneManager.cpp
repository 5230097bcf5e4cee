#include "Feature/Narrative/Cutscene/CutSceneManager.h"

#include "Components/SceneComponent.h"
#include "Data/DataTable.h"
#include "Engine/Engine.h"
#include "Engine/World.h"
#include "Feature/GameCore/GameWorldSettings.h"
#include "Logging/LogMacros.h"
#include "UObject/Reflection.h"

DEFINE_LOG_CATEGORY_STATIC(LogCutSceneManager, Log, All);

IMPLEMENT_CLASS(UCutSceneManager, "/Script/Production")
{
    REFLECT_PROPERTY(Class, bIsPlaying, CPF_BlueprintVisible | CPF_BlueprintReadOnly);
    REFLECT_PROPERTY(Class, bIsLoadingCutscene, CPF_BlueprintVisible | CPF_BlueprintReadOnly);
    REFLECT_PROPERTY(Class, OnCutsceneStarted, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, OnCutsceneFinished, CPF_BlueprintAssignable);
    REFLECT_STATIC_FUNCTION(Class, Get, {"WorldContextObject"}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, IsCutscenePlaying, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, GetTotalCutsceneTime, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, RegisterFXToDestroyOnCutscene, {"FXComponent"}, FUNC_BlueprintCallable);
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

bool UCutSceneManager::PlayCutScene(UDataTable* Table, const CutsceneContext& Context)
{
    if (!Table)
    {
        UE_LOG(LogCutSceneManager, Warning, TEXT("PlayCutScene: no cutscene table"));
        return false;
    }
    LastRequestedCutSceneTable = Table;
    LastRequestedCutsceneContext = Context;
    ++CutsceneRequestCount;
    UE_LOG(LogCutSceneManager, Log, TEXT("PlayCutScene: cutscene of %s requested; playback is not built yet"),
           *Table->GetName());
    return false;
}

bool UCutSceneManager::ShouldCreateSubsystem(UObject* Outer) const
{
    return AGameWorldSettings::ShouldCreateManager(Super::ShouldCreateSubsystem(Outer), Outer,
                                                   &AGameWorldSettings::bIsCutSceneManager);
}

void UCutSceneManager::RegisterFXToDestroyOnCutscene(USceneComponent* FXComponent)
{
    if (!FXComponent)
    {
        return;
    }
    FXToDestroyOnCutscene.RemoveAll([](const TWeakObjectPtr<USceneComponent>& Entry)
                                    { return !Entry.IsValid(); });
    const TWeakObjectPtr<USceneComponent> Entry(FXComponent);
    if (!FXToDestroyOnCutscene.Contains(Entry))
    {
        FXToDestroyOnCutscene.Add(Entry);
    }
}

void UCutSceneManager::DestroyRegisteredFXs()
{
    TArray<TWeakObjectPtr<USceneComponent>> Registered = MoveTemp(FXToDestroyOnCutscene);
    FXToDestroyOnCutscene.Reset();
    for (const TWeakObjectPtr<USceneComponent>& Entry : Registered)
    {
        if (USceneComponent* FX = Entry.Get())
        {
            FX->DestroyComponent();
        }
    }
}
