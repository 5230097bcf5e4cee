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
#include "UObject/UObjectGlobals.h"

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
    REFLECT_FUNCTION(Class, IsCutsceneActorPlaying, {"Actor"}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, StopCutsceneIfActorPlaying, {"Actor"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, StopCutscene, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, OnInstantSequenceFinished, {}, FUNC_None);
    REFLECT_FUNCTION(Class, GetPlayingCutscene, {"OutData"}, FUNC_BlueprintCallable);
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
    if (Context.bIsForceStopAllPreviousCutscene)
    {
        StopCutscene();
    }
    if (IsCutscenePlaying())
    {
        UE_LOG(LogCutSceneManager, Log, TEXT("PlayInstantLevelSequence: %s refused, a cutscene plays"),
               *Sequence->GetName());
        return false;
    }
    FMovieSceneSequencePlaybackSettings Settings;
    Settings.PlayRate = Context.LSSettings.PlayRate;
    Settings.LoopCount.Value = Context.LSSettings.LoopCount;
    Settings.bHidePlayer = Context.LSSettings.bHidePlayer;
    ALevelSequenceActor* Actor = nullptr;
    ULevelSequencePlayer* Player = ULevelSequencePlayer::CreateLevelSequencePlayer(this, Sequence, Settings, Actor);
    if (!Player || !Actor)
    {
        UE_LOG(LogCutSceneManager, Warning, TEXT("PlayInstantLevelSequence: %s has no world to play in"),
               *Sequence->GetName());
        return false;
    }
    const UMovieScene* Scene = Sequence->GetMovieScene();
    if (!Scene || Scene->GetDisplayRate().Numerator == 0 || !(FMath::Abs(Settings.PlayRate) > 0.0f))
    {
        UE_LOG(LogCutSceneManager, Warning,
               TEXT("PlayInstantLevelSequence: %s has no movie scene, display rate or play rate; it ends on "
                    "the next tick"),
               *Sequence->GetName());
    }
    InstantSequenceActor = Actor;
    const UWorld* World = GetWorld();
    InstantSequenceStartTime = World ? World->GetTimeSeconds() : 0.0;
    bIsPlaying = true;
    Player->OnFinished.AddUniqueDynamic(this, &UCutSceneManager::OnInstantSequenceFinished);
    UE_LOG(LogCutSceneManager, Log, TEXT("PlayInstantLevelSequence: %s plays"), *Sequence->GetName());
    OnCutsceneStarted.Broadcast(Context);
    // A handler of the start may have stopped it already.
    if (InstantSequenceActor.Get() == Actor)
    {
        Player->Play();
    }
    return true;
}

ALevelSequenceActor* UCutSceneManager::GetInstantSequenceActor() const
{
    return InstantSequenceActor.Get();
}

void UCutSceneManager::OnInstantSequenceFinished()
{
    EndInstantSequence();
}

void UCutSceneManager::EndInstantSequence()
{
    ALevelSequenceActor* Actor = InstantSequenceActor.Get();
    if (!Actor && !InstantSequenceActor.IsStale())
    {
        return;
    }
    InstantSequenceActor.Reset();
    if (Actor)
    {
        if (ULevelSequencePlayer* Player = Actor->GetSequencePlayer())
        {
            Player->OnFinished.RemoveDynamic(this, &UCutSceneManager::OnInstantSequenceFinished);
        }
        Actor->Destroy();
    }
    if (const UWorld* World = GetWorld())
    {
        TotalCutsceneTime += float(FMath::Max(0.0, World->GetTimeSeconds() - InstantSequenceStartTime));
    }
    bIsPlaying = false;
    OnCutsceneFinished.Broadcast();
}


bool UCutSceneManager::IsCutsceneActorPlaying(const AActor* Actor) const
{
    if (!Actor || !bIsPlaying)
    {
        return false;
    }
    if (InstantSequenceActor.Get() == Actor)
    {
        return true;
    }
    CutSceneData Playing;
    return GetPlayingCutscene(Playing) && Playing.ActiveLevelSequenceActor.Get() == Actor;
}

bool UCutSceneManager::StopCutsceneIfActorPlaying(const AActor* Actor)
{
    if (!IsCutsceneActorPlaying(Actor))
    {
        return false;
    }
    if (InstantSequenceActor.Get() == Actor)
    {
        StopCutscene();
    }
    else
    {
        StopCurrentSequence();
    }
    return true;
}

AActor* UCutSceneManager::PlayMemberIntroCutscene(AActor* Member, const MemberIntroCutscene& Intro)
{
    UCutSceneManager* Manager = Get(Member);
    if (!Member || !Manager || Manager->IsCutscenePlaying() || Intro.LevelSequence.IsNull())
    {
        return nullptr;
    }
    ULevelSequence* Sequence = Intro.LevelSequence.Get() ? Intro.LevelSequence.Get() : Intro.LevelSequence.LoadSynchronous();
    if (!Sequence)
    {
        UE_LOG(LogCutSceneManager, Warning, TEXT("PlayMemberIntroCutscene: %s: the intro %s does not load"),
               *Member->GetName(), *Intro.LevelSequence.ToString());
        return nullptr;
    }
    InstanceCutsceneContext Context;
    Context.LSSettings = Intro.PlaybackSettings;
    if (!Manager->PlayInstantLevelSequence(Sequence, Context))
    {
        return nullptr;
    }
    ALevelSequenceActor* Actor = Manager->GetInstantSequenceActor();
    if (Actor && Intro.bRelativeToActor)
    {
        // The sequence plays in the member's frame: its actor stands where the member stands.
        if (!Actor->GetRootComponent())
        {
            USceneComponent* Root = NewObject<USceneComponent>(Actor, FName(TEXT("SequenceOrigin")));
            Actor->SetRootComponent(Root);
            Root->RegisterComponent();
        }
        Actor->SetActorTransform(Member->GetActorTransform());
    }
    return Actor;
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
    if (ALevelSequenceActor* Actor = InstantSequenceActor.Get())
    {
        if (ULevelSequencePlayer* Player = Actor->GetSequencePlayer())
        {
            Player->OnFinished.RemoveDynamic(this, &UCutSceneManager::OnInstantSequenceFinished);
            Player->Stop();
        }
        EndInstantSequence();
        return;
    }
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
