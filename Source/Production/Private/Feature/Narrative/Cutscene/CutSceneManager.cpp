#include "Feature/Narrative/Cutscene/CutSceneManager.h"

#include "Components/SceneComponent.h"
#include "Data/DataTable.h"
#include "Engine/Engine.h"
#include "Engine/World.h"
#include "Feature/GameCore/GameWorldSettings.h"
#include "Feature/GameCore/ProductionGameInstanceInterface.h"
#include "Logging/LogMacros.h"
#include "MovieScene/LevelSequenceActor.h"
#include "MovieScene/LevelSequencePlayer.h"
#include "MovieScene/MovieScene.h"
#include "UObject/Reflection.h"

DEFINE_LOG_CATEGORY_STATIC(LogCutSceneManager, Log, All);

IMPLEMENT_STRUCT(CutSceneData, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, LevelSequence, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, ActiveLevelSequenceActor, CPF_BlueprintVisible | CPF_BlueprintReadOnly);
}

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
    REFLECT_FUNCTION(Class, PlayInstantLevelSequence, {"LevelSequence", "Context"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, GetPlayingCutscene, {"OutData"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, StopCutscene, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, AddInstantSaveCutsceneUniqueID, {"CutsceneDataTable"}, FUNC_BlueprintCallable);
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

bool UCutSceneManager::PlayInstantLevelSequence(ULevelSequence* Sequence,
                                                const InstanceCutsceneContext& Context)
{
    if (!Sequence)
    {
        UE_LOG(LogCutSceneManager, Warning, TEXT("PlayInstantLevelSequence: no level sequence"));
        return false;
    }
    LastInstantLevelSequence = Sequence;
    LastInstantSequenceContext = Context;
    ++InstantSequenceRequestCount;
    UE_LOG(LogCutSceneManager, Log, TEXT("PlayInstantLevelSequence: %s requested; playback is not built yet"),
           *Sequence->GetName());
    return false;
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
    if (IsCutscenePlaying())
    {
        UE_LOG(LogCutSceneManager, Log, TEXT("PlayCutScene: %s refused, a cutscene is playing"), *Table->GetName());
        return false;
    }
    const UScriptStruct* RowStruct = Table->GetRowStruct();
    if (!RowStruct || !RowStruct->IsChildOf(CutSceneData::StaticStruct()) || Table->GetRowMap().Num() == 0)
    {
        UE_LOG(LogCutSceneManager, Warning, TEXT("PlayCutScene: %s holds no cutscene rows"), *Table->GetName());
        return false;
    }
    CutsceneDataArray.Reset();
    float Seconds = 0.0f;
    for (const auto& Pair : Table->GetRowMap())
    {
        const CutSceneData& Row = *reinterpret_cast<const CutSceneData*>(Pair.Value);
        CutsceneDataArray.Add(Row);
        const UMovieScene* Scene = Row.LevelSequence ? Row.LevelSequence->GetMovieScene() : nullptr;
        if (Scene && Scene->GetDisplayRate().IsValid())
        {
            Seconds += static_cast<float>(Scene->GetDisplayRate().AsSeconds(Scene->GetPlaybackFrameCount()));
        }
    }
    CurrentCutsceneIndex = CutsceneDataArray.Num();
    PlayingTimeLeft = Seconds;
    bTimedPlayback = true;
    bIsPlaying = true;
    UE_LOG(LogCutSceneManager, Log, TEXT("PlayCutScene: %s plays for %.2f s"), *Table->GetName(), Seconds);
    OnCutsceneStarted.Broadcast(Context);
    return true;
}

void UCutSceneManager::StopCutscene()
{
    if (!bIsPlaying)
    {
        return;
    }
    bIsPlaying = false;
    bTimedPlayback = false;
    PlayingTimeLeft = 0.0f;
    CutsceneDataArray.Reset();
    CurrentCutsceneIndex = 0;
    OnCutsceneFinished.Broadcast();
}

void UCutSceneManager::Tick(float DeltaTime)
{
    if (!bTimedPlayback)
    {
        return;
    }
    if (!bIsPlaying)
    {
        // Ended from elsewhere.
        bTimedPlayback = false;
        return;
    }
    TotalCutsceneTime += DeltaTime;
    PlayingTimeLeft -= DeltaTime;
    if (PlayingTimeLeft <= 0.0f)
    {
        StopCutscene();
    }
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

bool UCutSceneManager::IsIgnoreStopBehaviorTree() const
{
    return IsCutscenePlaying() && LastRequestedCutsceneContext.bIgnoreStopBehaviorTree;
}

bool UCutSceneManager::GetPlayingCutscene(CutSceneData& OutData) const
{
    if (!bIsPlaying || CutsceneDataArray.Num() == 0)
    {
        return false;
    }
    const int32 Index = FMath::Clamp(CurrentCutsceneIndex - 1, 0, CutsceneDataArray.Num() - 1);
    OutData = CutsceneDataArray[Index];
    return true;
}

FName UCutSceneManager::MakeCutsceneUniqueID(const UDataTable* Table, const CutSceneData& Row, FName RowName)
{
    if (!Table || !Row.LevelSequence)
    {
        return NAME_None;
    }
    return FName(*FString::Printf(TEXT("%s.%s.%s"), *Table->GetName(), *RowName.ToString(),
                                  *Row.LevelSequence->GetName()));
}

void UCutSceneManager::AddInstantSaveCutsceneUniqueID(UDataTable* CutsceneDataTable)
{
    IProductionGameInstance* GameInstance = IProductionGameInstance::Get();
    if (!CutsceneDataTable || !GameInstance || !CutsceneDataTable->GetRowStruct() ||
        !CutsceneDataTable->GetRowStruct()->IsChildOf(CutSceneData::StaticStruct()))
    {
        return;
    }
    const TArray<FName> RowNames = CutsceneDataTable->GetRowNames();
    for (int32 Index = RowNames.Num() - 1; Index >= 0; --Index)
    {
        CutSceneData* Row =
            reinterpret_cast<CutSceneData*>(CutsceneDataTable->FindRowUnchecked(RowNames[Index]));
        const FName UniqueID =
            Row ? MakeCutsceneUniqueID(CutsceneDataTable, *Row, RowNames[Index]) : NAME_None;
        if (UniqueID.IsNone())
        {
            continue;
        }
        Row->CutsceneUniqueID = UniqueID;
        GameInstance->AddCutsceneUniqueID(UniqueID);
        UE_LOG(LogCutSceneManager, Log, TEXT("AddInstantSaveCutsceneUniqueID: %s recorded as played"),
               *UniqueID.ToString());
    }
}

void UCutSceneManager::StopCurrentSequence()
{
    CutSceneData Playing;
    if (!GetPlayingCutscene(Playing))
    {
        return;
    }
    if (ALevelSequenceActor* Actor = Cast<ALevelSequenceActor>(Playing.ActiveLevelSequenceActor.Get()))
    {
        if (ULevelSequencePlayer* Player = Actor->GetSequencePlayer())
        {
            Player->Stop();
        }
    }
}

void UCutSceneManager::RecordPlayingCutsceneIDs()
{
    IProductionGameInstance* GameInstance = IProductionGameInstance::Get();
    if (!bIsPlaying || CutsceneDataArray.Num() == 0 || !GameInstance)
    {
        return;
    }
    for (const CutSceneData& Entry : CutsceneDataArray)
    {
        if (!Entry.CutsceneUniqueID.IsNone())
        {
            GameInstance->AddCutsceneUniqueID(Entry.CutsceneUniqueID);
        }
    }
}

void UCutSceneManager::CancelSkipCutsceneSection()
{
    if (bIsSkippingCutsceneSection)
    {
        bIsSkippingCutsceneSection = false;
        UE_LOG(LogCutSceneManager, Log, TEXT("CancelSkipCutsceneSection: the section skip was cancelled"));
    }
}
