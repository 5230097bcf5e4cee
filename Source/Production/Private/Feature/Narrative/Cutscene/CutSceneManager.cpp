// The cutscene manager's members that need no player or character: queries, played rows,
// effects, preloading, the camera-cut end, and skipping (its input steps are in
// NarrativeBehavior/Cutscene/).
#include "Feature/Narrative/Cutscene/CutSceneManager.h"

#include "Components/SceneComponent.h"
#include "Data/DataTable.h"
#include "Engine/Engine.h"
#include "Engine/World.h"
#include "Feature/GameCore/GameWorldSettings.h"
#include "Feature/GameCore/ProductionGameInstanceInterface.h"
#include "Feature/Narrative/Cutscene/WidgetSkipCutscene.h"
#include "Logging/LogMacros.h"
#include "MovieScene/LevelSequenceActor.h"
#include "MovieScene/LevelSequencePlayer.h"
#include "MovieScene/MovieScene.h"
#include "MovieScene/MovieSceneTracks.h"
#include "UObject/Reflection.h"
#include "UObject/ScriptEvent.h"
#include "UObject/UObjectGlobals.h"

DEFINE_LOG_CATEGORY_STATIC(LogCutSceneManager, Log, All);

IMPLEMENT_STRUCT(CutSceneData, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, LevelSequence, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, ActiveLevelSequenceActor, CPF_BlueprintVisible | CPF_BlueprintReadOnly);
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

bool UCutSceneManager::IsTickable() const
{
    return bWaitingForPlayerState ||
           (CameraReturnSequenceActor.IsValid() && !CameraReturnTurnedPlayer.IsValid());
}

double UCutSceneManager::RealTimeNow() const
{
    const UWorld* World = GetWorld();
    return World ? World->GetRealTimeSeconds() : 0.0;
}

// ---- Queries ------------------------------------------------------------------------------------

bool UCutSceneManager::GetPlayingCutscene(CutSceneData& OutData) const
{
    if (!bIsPlaying || CutsceneDataArray.Num() == 0)
    {
        return false;
    }
    OutData = CutsceneDataArray[FMath::Clamp(CurrentCutsceneIndex - 1, 0, CutsceneDataArray.Num() - 1)];
    return true;
}

AActor* UCutSceneManager::GetRequestActorFromCurrentCutscene() const
{
    return IsCutscenePlaying() ? CutsceneSettings.RequestActor.Get() : nullptr;
}

bool UCutSceneManager::IsCutsceneActorPlaying(const AActor* Actor) const
{
    CutSceneData Playing;
    return Actor && GetPlayingCutscene(Playing) && Playing.ActiveLevelSequenceActor.Get() == Actor;
}

bool UCutSceneManager::StopCutsceneIfActorPlaying(const AActor* Actor)
{
    if (!IsCutsceneActorPlaying(Actor))
    {
        return false;
    }
    StopCutscene();
    return true;
}

bool IsCutsceneActorPlaying(const UObject* WorldContextObject, const AActor* Actor)
{
    const UCutSceneManager* Manager = UCutSceneManager::Get(WorldContextObject);
    return Manager && Manager->IsCutsceneActorPlaying(Actor);
}

bool StopCutsceneIfActorPlaying(const UObject* WorldContextObject, const AActor* Actor)
{
    UCutSceneManager* Manager = UCutSceneManager::Get(WorldContextObject);
    return Manager && Manager->StopCutsceneIfActorPlaying(Actor);
}

ULevelSequencePlayer* UCutSceneManager::SequencePlayerOf(const CutSceneData& Entry)
{
    const ALevelSequenceActor* Actor = Cast<ALevelSequenceActor>(Entry.ActiveLevelSequenceActor.Get());
    return Actor ? Actor->GetSequencePlayer() : nullptr;
}

// ---- Playing ------------------------------------------------------------------------------------

AActor* UCutSceneManager::PlayMemberIntroCutscene(AActor* Member, const MemberIntroCutscene& Intro)
{
    UCutSceneManager* Manager = Get(Member);
    if (!IsValid(Member) || Member->IsActorBeingDestroyed() || !Manager || Manager->IsCutscenePlaying() ||
        Manager->IsLoadingCutsceneSubLevels() || Intro.LevelSequence.IsNull())
    {
        return nullptr;
    }
    ULevelSequence* Sequence =
        Intro.LevelSequence.Get() ? Intro.LevelSequence.Get() : Intro.LevelSequence.LoadSynchronous();
    if (!Sequence)
    {
        UE_LOG(LogCutSceneManager, Warning, TEXT("PlayMemberIntroCutscene: %s: the intro %s does not load"),
               *Member->GetName(), *Intro.LevelSequence.ToString());
        return nullptr;
    }
    InstanceCutsceneContext Context;
    Context.LSSettings = Intro.PlaybackSettings;
    if (Intro.bRelativeToActor)
    {
        Context.TransformOriginActor = Member;
    }
    Context.CameraReturnLookAtActor = Member;
    Context.bIsForceStopAllPreviousCutscene = false;
    Context.bIsSaveUniqueID = false;
    Context.bIsSaveDurationIntoTotalTime = true;
    Context.bIsSaveGameAfterEndCutscene = false;
    Context.bMakePlayerImmortal = true;
    Context.bIsSkipOtherCutSceneInBuffer = true;
    if (!Manager->PlayInstantLevelSequence(Sequence, Context))
    {
        return nullptr;
    }
    CutSceneData Playing;
    return Manager->GetPlayingCutscene(Playing) ? Playing.ActiveLevelSequenceActor.Get() : nullptr;
}

void UCutSceneManager::RemoveQueueEntries(int32 First, int32 Last)
{
    for (int32 Index = FMath::Min(Last, CutsceneDataArray.Num() - 1); Index >= First && Index >= 0; --Index)
    {
        const CutSceneData Removed = CutsceneDataArray[Index];
        CutsceneDataArray.RemoveAt(Index);
        AActor* Actor = Removed.ActiveLevelSequenceActor.Get();
        if (Actor && Removed.bDestroyActorWhenDone)
        {
            Actor->Destroy();
        }
    }
}

bool UCutSceneManager::StopPlayingEntryToContinue()
{
    const int32 Playing = CurrentCutsceneIndex - 1;
    ULevelSequencePlayer* Player =
        CutsceneDataArray.IsValidIndex(Playing) ? SequencePlayerOf(CutsceneDataArray[Playing]) : nullptr;
    if (!Player)
    {
        return false;
    }
    Player->OnStop.RemoveDynamic(this, &UCutSceneManager::ContinuePlayCutScene);
    Player->OnStop.AddDynamic(this, &UCutSceneManager::ContinuePlayCutScene);
    Player->Stop();
    return true;
}

void UCutSceneManager::StopCurrentSequence()
{
    CutSceneData Playing;
    if (!GetPlayingCutscene(Playing))
    {
        return;
    }
    if (ULevelSequencePlayer* Player = SequencePlayerOf(Playing))
    {
        Player->Stop();
    }
}

// ---- Played rows --------------------------------------------------------------------------------

FName UCutSceneManager::MakeCutsceneUniqueID(const UDataTable* Table, const CutSceneData& Row, FName RowName)
{
    if (!Table || !Row.LevelSequence)
    {
        return NAME_None;
    }
    return FName(*FString::Printf(TEXT("%s.%s.%s"), *Table->GetName(), *RowName.ToString(),
                                  *Row.LevelSequence->GetName()));
}

FName UCutSceneManager::RowNameOf(const UDataTable& Table, const CutSceneData* Row)
{
    for (const auto& Pair : Table.GetRowMap())
    {
        if (reinterpret_cast<const CutSceneData*>(Pair.Value) == Row)
        {
            return Pair.Key;
        }
    }
    return NAME_None;
}

namespace
{
bool HoldsCutsceneRows(const UDataTable* Table)
{
    return Table && Table->GetRowStruct() && Table->GetRowStruct()->IsChildOf(CutSceneData::StaticStruct());
}
} // namespace

void UCutSceneManager::RemovePlayedCutsceneRows(const UDataTable* Table, TArray<CutSceneData*>& Rows) const
{
    const IProductionGameInstance* GameInstance = IProductionGameInstance::Get();
    if (!GameInstance || !Table)
    {
        return;
    }
    for (int32 Index = Rows.Num() - 1; Index >= 0; --Index)
    {
        const FName UniqueID = MakeCutsceneUniqueID(Table, *Rows[Index], RowNameOf(*Table, Rows[Index]));
        if (GameInstance->HasCutsceneUniqueID(UniqueID))
        {
            Rows.RemoveAt(Index);
        }
    }
}

void UCutSceneManager::ClaimCutsceneRows(const UDataTable* Table, TArray<CutSceneData*>& Rows)
{
    RemovePlayedCutsceneRows(Table, Rows);
    IProductionGameInstance* GameInstance = IProductionGameInstance::Get();
    if (!GameInstance || !Table)
    {
        return;
    }
    for (int32 Index = Rows.Num() - 1; Index >= 0; --Index)
    {
        const FName UniqueID = MakeCutsceneUniqueID(Table, *Rows[Index], RowNameOf(*Table, Rows[Index]));
        if (!UniqueID.IsNone())
        {
            Rows[Index]->CutsceneUniqueID = UniqueID;
            GameInstance->AddCutsceneUniqueID(UniqueID);
        }
    }
}

bool UCutSceneManager::AreAllCutsceneRowsPlayed(const UDataTable* Table) const
{
    if (!HoldsCutsceneRows(Table) || Table->GetRowMap().Num() == 0)
    {
        return false;
    }
    TArray<CutSceneData*> Rows;
    Table->GetAllRows<CutSceneData>(FString(), Rows);
    RemovePlayedCutsceneRows(Table, Rows);
    return Rows.Num() == 0;
}

void UCutSceneManager::RecordPlayedCutsceneIDs(const TArray<CutSceneData>& Entries)
{
    IProductionGameInstance* GameInstance = IProductionGameInstance::Get();
    if (!GameInstance)
    {
        return;
    }
    bool bRecorded = false;
    for (int32 Index = Entries.Num() - 1; Index >= 0; --Index)
    {
        const CutSceneData& Entry = Entries[Index];
        if (Entry.CutsceneUniqueID.IsNone())
        {
            continue;
        }
        GameInstance->AddCutsceneUniqueID(Entry.CutsceneUniqueID);
        if (Entry.bPlayOncePerPlaythrough)
        {
            GameInstance->MarkCutscenePlayedOncePerPlaythrough(Entry.CutsceneUniqueID);
        }
        bRecorded = true;
    }
    if (bRecorded)
    {
        GameInstance->SaveOnlyCurrentSaveGameData();
    }
}

void UCutSceneManager::RecordPlayingCutsceneIDs()
{
    if (bIsPlaying && CutsceneDataArray.Num() > 0)
    {
        RecordPlayedCutsceneIDs(CutsceneDataArray);
    }
}

void UCutSceneManager::AddInstantSaveCutsceneUniqueID(UDataTable* CutsceneDataTable)
{
    IProductionGameInstance* GameInstance = IProductionGameInstance::Get();
    if (!GameInstance || !HoldsCutsceneRows(CutsceneDataTable))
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
    }
}

// ---- Effects and preloading ---------------------------------------------------------------------

void UCutSceneManager::RegisterFXToDestroyOnCutscene(USceneComponent* FXComponent)
{
    if (!FXComponent)
    {
        return;
    }
    RegisteredFXsToDestroyOnCutscene.RemoveAll([](const TWeakObjectPtr<USceneComponent>& Entry)
                                               { return !Entry.IsValid(); });
    RegisteredFXsToDestroyOnCutscene.AddUnique(FXComponent);
}

void UCutSceneManager::DestroyRegisteredFXs()
{
    TArray<TWeakObjectPtr<USceneComponent>> Registered = MoveTemp(RegisteredFXsToDestroyOnCutscene);
    RegisteredFXsToDestroyOnCutscene.Reset();
    for (const TWeakObjectPtr<USceneComponent>& Entry : Registered)
    {
        if (USceneComponent* FX = Entry.Get())
        {
            FX->DestroyComponent();
        }
    }
}

void UCutSceneManager::PreLoadCutsceneData(const TArray<UDataTable*>& InCutSceneDataTables)
{
    for (const UDataTable* Table : InCutSceneDataTables)
    {
        if (!HoldsCutsceneRows(Table))
        {
            continue;
        }
        TArray<CutSceneData*> Rows;
        Table->GetAllRows<CutSceneData>(FString(), Rows);
        RemovePlayedCutsceneRows(Table, Rows);
        for (const CutSceneData* Row : Rows)
        {
            ALevelSequenceActor* Actor = nullptr;
            ULevelSequencePlayer::CreateLevelSequencePlayer(this, Row->LevelSequence,
                                                            FMovieSceneSequencePlaybackSettings(), Actor);
            CutSceneData& Preloaded = PreloadedCutSceneDatas.AddDefaulted_GetRef();
            Preloaded.LevelSequence = Row->LevelSequence;
            Preloaded.ActiveLevelSequenceActor = Actor;
        }
    }
}

void UCutSceneManager::UnloadCutsceneData(const TArray<UDataTable*>& InCutSceneDataTables)
{
    for (const UDataTable* Table : InCutSceneDataTables)
    {
        if (!HoldsCutsceneRows(Table))
        {
            continue;
        }
        TArray<CutSceneData*> Rows;
        Table->GetAllRows<CutSceneData>(FString(), Rows);
        for (const CutSceneData* Row : Rows)
        {
            for (int32 Index = PreloadedCutSceneDatas.Num() - 1; Index >= 0; --Index)
            {
                if (PreloadedCutSceneDatas[Index].LevelSequence != Row->LevelSequence)
                {
                    continue;
                }
                if (AActor* Actor = PreloadedCutSceneDatas[Index].ActiveLevelSequenceActor.Get())
                {
                    Actor->Destroy();
                }
                PreloadedCutSceneDatas.RemoveAt(Index);
            }
        }
    }
}

void UCutSceneManager::UnloadAllCutsceneData()
{
    for (const CutSceneData& Preloaded : PreloadedCutSceneDatas)
    {
        if (AActor* Actor = Preloaded.ActiveLevelSequenceActor.Get())
        {
            Actor->Destroy();
        }
    }
    PreloadedCutSceneDatas.Reset();
}

// ---- Camera cut ---------------------------------------------------------------------------------

bool UCutSceneManager::GetCameraCutEndTime(const ULevelSequence* LevelSequence, double& OutSeconds)
{
    const UMovieScene* MovieScene = LevelSequence ? LevelSequence->GetMovieScene() : nullptr;
    const UMovieSceneTrack* Track =
        MovieScene ? Cast<UMovieSceneCameraCutTrack>(MovieScene->CameraCutTrack) : nullptr;
    if (!Track || !MovieScene->GetDisplayRate().IsValid())
    {
        return false;
    }
    // Sections span [StartFrame, EndFrame): a section with frames hands back at its end, an empty
    // one at its start; never before the playback range starts.
    const int32 Start = MovieScene->PlaybackStartFrame;
    bool bFound = false;
    int32 EndFrame = 0;
    for (const UMovieSceneSection* Section : Track->GetAllSections())
    {
        if (!Section || !Section->bIsActive)
        {
            continue;
        }
        const int32 SectionEnd =
            Section->EndFrame > Section->StartFrame ? Section->EndFrame : Section->StartFrame;
        const int32 End = FMath::Max(Start, SectionEnd);
        EndFrame = bFound ? FMath::Min(EndFrame, End) : End;
        bFound = true;
    }
    if (bFound)
    {
        OutSeconds = MovieScene->GetDisplayRate().AsSeconds(EndFrame);
    }
    return bFound;
}

// ---- Skipping -----------------------------------------------------------------------------------

void UCutSceneManager::OnHoldingSkipCutScene()
{
    if (WidgetSkipCutscene)
    {
        WidgetSkipCutscene->HoldingSkip();
    }
}

void UCutSceneManager::OnCancelSkipCutScene()
{
    if (WidgetSkipCutscene)
    {
        WidgetSkipCutscene->CancelSkip();
    }
}

void UCutSceneManager::OnInputSkipCutscene()
{
    if (WidgetSkipCutscene)
    {
        WidgetSkipCutscene->OnHoldingSkip();
    }
}

void UCutSceneManager::OnSkipCutscene()
{
    DispatchScriptEvent(this, TEXT("OnSkipCutscene"));
}

void UCutSceneManager::HideSkipWidget(bool bRemoveFromParent)
{
    if (!WidgetSkipCutscene)
    {
        return;
    }
    WidgetSkipCutscene->SetVisibility(ESlateVisibility::Collapsed);
    if (bRemoveFromParent)
    {
        WidgetSkipCutscene->RemoveFromParent();
    }
}

void UCutSceneManager::SkipCutscene()
{
    if (!bIsPlaying || CutsceneDataArray.Num() == 0 || CurrentCutsceneIndex - 1 >= CutsceneDataArray.Num())
    {
        return;
    }
    bIsSkippingCutscene = true;
    AddElapsedCutsceneTime();
    RecordPlayedCutsceneIDs(CutsceneDataArray);
    UE_LOG(LogCutSceneManager, Log, TEXT("SkipCutscene: %s"),
           bSkipSectionActive ? TEXT("the skip section closes") : TEXT("the queue ends"));
    OnSkipAllCutscene.Broadcast();
    OnSkipCutscene();
    if (bSkipSectionActive)
    {
        ReleaseSkipInput();
        HideSkipWidget(true);
        return;
    }
    OnFinished();
}

void UCutSceneManager::OnSkipAndPlaySetupCutscene()
{
    if (!bIsPlaying || CutsceneDataArray.Num() == 0 || !bIsCutsceneSkippable)
    {
        return;
    }
    bIsSkippingCutscene = true;
    CutSceneData Playing;
    GetPlayingCutscene(Playing);
    ULevelSequencePlayer* Player = SequencePlayerOf(Playing);
    if (!Player)
    {
        return;
    }
    const FQualifiedFrameTime Start = Player->GetStartTime();
    const FQualifiedFrameTime Duration = Player->GetDuration();
    const double End =
        Start.Rate.AsSeconds(FFrameTime::FromDecimal(Start.Time.AsDecimal() + Duration.Time.AsDecimal()));
    const double Target = SkipSectionTime > Player->GetCurrentTime().AsSeconds() ? SkipSectionTime : End;
    Player->SetPlaybackPosition(
        FMovieSceneSequencePlaybackParams(static_cast<float>(Target), SkipSectionUpdateMethod));
}

void UCutSceneManager::CancelSkipCutsceneSection()
{
    ReleaseSkipInput();
    if (WidgetSkipCutscene)
    {
        WidgetSkipCutscene->bIsHoldingSkip = false;
        HideSkipWidget(true);
    }
    SkipSectionTime = 0.0f;
    bSkipSectionActive = false;
    bIsSkippingCutscene = false;
    bIsCutsceneSkippable = false;
}

void UCutSceneManager::StopCutscene()
{
    if (!bIsPlaying)
    {
        return;
    }
    if (bIsCutsceneSkippable)
    {
        CancelSkipCutsceneSection();
    }
    AddElapsedCutsceneTime();
    OnFinished();
}
