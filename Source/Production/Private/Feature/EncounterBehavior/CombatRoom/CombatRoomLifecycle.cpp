// The combat room's lifecycle: activation by its boxes, the start, the end, the pass record with
// the player's saves, the reset after the player's death and the load and unload boxes.
#include "Feature/Encounter/CombatRoom/CombatRoom.h"
#include "Feature/Encounter/CombatRoom/CombatRoomProgressEvents.h"

#include "Audio/SoundBase.h"
#include "Components/AudioComponent.h"
#include "Engine/World.h"
#include "Feature/Analytics/GameAnalyticsSubsystem.h"
#include "Feature/Bullet/BulletSplineManager.h"
#include "Feature/Character/CharacterBase.h"
#include "Feature/Combat/PlayerFightSubsystem.h"
#include "Feature/Encounter/CombatRoom/BlockZoneInterface.h"
#include "Feature/Encounter/CombatRoom/CombatRoomTriggerBox.h"
#include "Feature/Encounter/CombatRoom/CombatWallContainmentComponent.h"
#include "Feature/Encounter/CombatRoom/InvaderInterface.h"
#include "Feature/Encounter/CombatRoom/SpawnWaveCombat.h"
#include "Feature/Encounter/Crowd/CrowdPositioningComponent.h"
#include "Feature/Encounter/StalkerManager.h"
#include "Feature/Events/GameplayEventsSubsystem.h"
#include "Feature/Encounter/Tower/Tower.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/Enemy/EnemyVoiceDirectorSubsystem.h"
#include "Feature/EnemyAI/BehaviorTree/SharedBehaviorKeySubsystem.h"
#include "Feature/EnemyAI/Token/TokenManagerSubsystem.h"
#include "Feature/GameCore/ProductionGameInstanceInterface.h"
#include "Feature/GameCore/Types/MainSaveGameTypes.h"
#include "Feature/Level/LevelAnalyticsComponent.h"
#include "Feature/Level/LevelScriptActorBase.h"
#include "Feature/Narrative/Cutscene/CutSceneManager.h"
#include "Feature/Narrative/Cutscene/CutsceneCombatBase.h"
#include "Feature/Narrative/Subtitle/SubtitleSubsystem.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/Controller/ControllerPlayerBase.h"
#include "Feature/Player/Controller/Widget/CheckPointWidget.h"
#include "Feature/Skill/PlayerCurrencyComponent.h"
#include "Feature/StageRun/StageRunSubsystem.h"
#include "Feature/WorldObject/CheckPointTriggerBox.h"
#include "TimerManager.h"
#include "UObject/StreamableManager.h"

DEFINE_LOG_CATEGORY_STATIC(LogCombatRoomLifecycle, Log, All);

namespace
{
// The mode the room starts in: the first wave's override, else the room's default.
EWaveMode GetStartWaveMode(const ACombatRoom& Room)
{
    const USpawnWaveCombat* First = Room.SpawnWaves.IsEmpty() ? nullptr : Room.SpawnWaves[0];
    // An empty wave list, a null first wave and a first wave without an override all fall through
    // to DefaultWaveMode.
    if (First && First->IsOverrideWaveMode())
    {
        return First->GetWaveMode();
    }
    return Room.CombatRoomData.DefaultWaveMode;
}

// The members are switched off (the pool takes them back) and leave the world; destroying one may
// take it out of the room, so a copy is walked, last to first.
void ReleaseMembers(ACombatRoom& Room)
{
    Room.ReturnMembersToPool();
    const TArray<TWeakObjectPtr<ACharacterAIBase>> Members = Room.SpawnedMembers;
    for (int32 Index = Members.Num() - 1; Index >= 0; --Index)
    {
        // The weak pointer is resolved at each step, not up front, because destroying one member
        // may already have taken another with it.
        if (ACharacterAIBase* Member = Members[Index].Get())
        {
            Member->Destroy();
        }
    }
    Room.SpawnedMembers.Reset();
}

void SetBoxCollision(AActor* Box, bool bEnable)
{
    if (Box)
    {
        Box->SetActorEnableCollision(bEnable);
    }
}

// Undoes the RegisterFightSource of BeginInvasion. Teardown, reset and EndPlay each call it, so it
// can run twice for one room: DestroyCombatZone calls it, and the Destroy at its end leads to
// EndPlay, which calls it again.
void LeaveFight(ACombatRoom& Room)
{
    if (UPlayerFightSubsystem* Fights = UPlayerFightSubsystem::Get(&Room))
    {
        Fights->UnregisterFightSource(&Room);
    }
}

void ForgetRoomVoices(ACombatRoom& Room)
{
    if (UEnemyVoiceDirectorSubsystem* Voices = UEnemyVoiceDirectorSubsystem::Get(&Room))
    {
        Voices->ForgetCombatRoom(&Room);
    }
}
} // namespace

// ---- Activation ---------------------------------------------------------------------------------

void ACombatRoom::OnActivateBoxEnter(AActor* OverlappedActor, AActor* InvaderActor)
{
    (void)OverlappedActor;
    // A running wave or a stalker fight already owns the room, and an actor that is no invader
    // must not start it.
    if (CurrentWaveIndex >= 0 || bStalkerFight || !InvaderActor || !Cast<IInvaderInterface>(InvaderActor))
    {
        return;
    }
    // Walking into a box starts only a room whose first wave is in Alert mode. For other modes the
    // entry is ignored here, and the room has to be started through OnActivateCombatRoom, which
    // does not look at the mode.
    if (GetStartWaveMode(*this) == EWaveMode::Alert)
    {
        SetUpCombatRoomAndActivate(InvaderActor);
    }
}

void ACombatRoom::OnActivateCombatRoom(AActor* OverlappedActor, AActor* InvaderActor)
{
    (void)OverlappedActor;
    SetUpCombatRoomAndActivate(InvaderActor);
}

// Begin-overlap events fire only on entry, so an actor already standing in a box would go
// unnoticed. This replays the entry by hand for each actor inside, and stops as soon as one of
// them has got the room running.
void ACombatRoom::ActivateCombatRoomByOverlappingActors()
{
    for (ACombatRoomTriggerBox* Box : CombatRoomData.ActivationBoxes)
    {
        // Only boxes wired to OnActivateBoxEnter count; a box that is not bound to this room's
        // handler is passed over, just as a real overlap with it would not reach the room.
        if (!Box || !Box->OnActorBeginOverlap.IsAlreadyBound(this, &ACombatRoom::OnActivateBoxEnter))
        {
            continue;
        }
        TArray<AActor*> Overlapping;
        Box->GetOverlappingActors(Overlapping);
        for (AActor* Actor : Overlapping)
        {
            if (CurrentWaveIndex >= 0 || bStalkerFight)
            {
                return;
            }
            OnActivateBoxEnter(Box, Actor);
        }
        if (CurrentWaveIndex >= 0 || bStalkerFight)
        {
            return;
        }
    }
}

// Prepares the room in a fixed order: attacker, optional checkpoint, boxes off, members, intros,
// and then the invader is told through BeginInvasion. It does not touch CurrentWaveIndex: the
// first wave begins in ActivateCombatRoom.
void ACombatRoom::SetUpCombatRoomAndActivate(AActor* InvaderActor)
{
    IInvaderInterface* Invader = Cast<IInvaderInterface>(InvaderActor);
    if (!Invader)
    {
        return;
    }
    AttackingCharacter = Cast<ACharacterBase>(InvaderActor);
    // The attacker is stored before this test, so a second activation during the start cutscene
    // still replaces AttackingCharacter but does not repeat the set-up below.
    if (!AttackingCharacter.IsValid() || bWaitingForIntro)
    {
        return;
    }
    if (bSaveCheckPointOnStart && bIsUseNewCheckPointTransform && Cast<ACharacterPlayerBase>(InvaderActor))
    {
        OnCheckPointSaveData(AttackingCharacter.Get());
    }
    // The boxes go off before the members are spawned, so no further entry can start a second
    // set-up while this one is under way.
    DisableActivationBoxes();
    SpawnPendingMembers(nullptr, 0, nullptr);
    QueueMemberIntros();
    // Waves, wave data or members already in place each make a fight. With none of them only the
    // cutscene and the intros run: the invader is not told and no fight source is registered.
    const bool bHasFight = !SpawnWaves.IsEmpty() || !CombatRoomData.WaveList.IsEmpty() || !SpawnedMembers.IsEmpty();
    const ::CutScene* Start = CombatRoomData.Cutscenes.Find(ECombatRoomState::StartCombatRoom);
    UCutSceneManager* Cutscenes = UCutSceneManager::Get(this);
    // A start cutscene that is already completed is not played again; the room then takes the
    // lower path, straight to the invasion and the intro queue.
    if (Start && Start->Cutscene && !Start->Cutscene->IsCompleted() && Cutscenes)
    {
        // The flag and the binding come before TryPlayCutscene, so a finish raised during that
        // very call is still heard. The invasion begins while the cutscene plays; only the member
        // intros wait for OnPreActivationCutsceneFinished.
        bWaitingForIntro = true;
        Cutscenes->OnCutsceneFinished.AddUniqueDynamic(this, &ACombatRoom::OnPreActivationCutsceneFinished);
        Start->Cutscene->TryPlayCutscene();
        if (bHasFight)
        {
            BeginInvasion(Invader);
        }
        return;
    }
    if (bHasFight)
    {
        BeginInvasion(Invader);
    }
    ProcessMemberIntroQueue();
}

// The handler removes itself first, since OnCutsceneFinished belongs to the manager and would
// otherwise call the room again for later cutscenes. Then the intros that were held back go on.
void ACombatRoom::OnPreActivationCutsceneFinished()
{
    if (UCutSceneManager* Cutscenes = UCutSceneManager::Get(this))
    {
        Cutscenes->OnCutsceneFinished.RemoveDynamic(this, &ACombatRoom::OnPreActivationCutsceneFinished);
    }
    ContinueMemberIntros();
}

// Pairs with the teardown and the reset, which call EndInvadingCombatRoom and LeaveFight. A null
// invader is skipped, but the room is registered as a fight source all the same.
void ACombatRoom::BeginInvasion(IInvaderInterface* Invader)
{
    if (Invader)
    {
        Invader->StartInvadingCombatRoom(this);
    }
    if (UPlayerFightSubsystem* Fights = UPlayerFightSubsystem::Get(this))
    {
        Fights->RegisterFightSource(this);
    }
}

void ACombatRoom::SetBlockZonesActive(bool bActive)
{
    IBlockZoneInterface::SetBlockZonesActive(CombatRoomData.BlockZone, AttackingCharacter.Get(), bActive);
}

void ACombatRoom::DisableActivationBoxes()
{
    for (ACombatRoomTriggerBox* Box : CombatRoomData.ActivationBoxes)
    {
        SetBoxCollision(Box, false);
    }
}

namespace
{
// The room hears the player's overheat, ignitable hits, damage and the qi orbs of the fight while
// it runs; each binding is added once.
void BindPlayerEvents(ACombatRoom& Room, ACharacterPlayerBase& Player)
{
    Player.OnTakeOverheatDamage.AddUniqueDynamic(&Room, &ACombatRoom::OnPlayerOverheated);
    Player.OnIgnitableHit.AddUniqueDynamic(&Room, &ACombatRoom::OnPlayerIgnitableHit);
    Player.OnEventCharacterTakeDamage.AddUniqueDynamic(&Room, &ACombatRoom::OnPlayerTakeDamage);
    if (UGameplayEventsSubsystem* Events = UGameplayEventsSubsystem::GetInstance())
    {
        Events->OnQiDrainTrigger.AddUniqueDynamic(&Room, &ACombatRoom::OnQiOrbSpawned);
    }
}

// Has to mirror BindPlayerEvents line by line: a binding added there without its removal here
// would keep calling the room after its end.
void UnbindPlayerEvents(ACombatRoom& Room, ACharacterPlayerBase& Player)
{
    Player.OnTakeOverheatDamage.RemoveDynamic(&Room, &ACombatRoom::OnPlayerOverheated);
    Player.OnIgnitableHit.RemoveDynamic(&Room, &ACombatRoom::OnPlayerIgnitableHit);
    Player.OnEventCharacterTakeDamage.RemoveDynamic(&Room, &ACombatRoom::OnPlayerTakeDamage);
    if (UGameplayEventsSubsystem* Events = UGameplayEventsSubsystem::GetInstance())
    {
        Events->OnQiDrainTrigger.RemoveDynamic(&Room, &ACombatRoom::OnQiOrbSpawned);
    }
}
} // namespace

// Drops whatever is still pending from the intros, even when the room is already running, and then
// starts the fight. A CurrentWaveIndex of 0 or more turns a second call away, so the start events,
// the music and the analytics below happen once per run.
void ACombatRoom::ActivateCombatRoom()
{
    if (bWaitingForIntro)
    {
        if (UCutSceneManager* Cutscenes = UCutSceneManager::Get(this))
        {
            Cutscenes->OnCutsceneFinished.RemoveDynamic(this, &ACombatRoom::OnPreActivationCutsceneFinished);
        }
    }
    if (UWorld* World = GetWorld())
    {
        World->GetTimerManager().ClearTimer(IntroTimer);
    }
    PendingIntros.Reset();
    bWaitingForIntro = false;
    if (CurrentWaveIndex >= 0)
    {
        return;
    }
    // The start is announced before the first wave is set, so listeners to Started receive a
    // negative wave index.
    OnCombatRoomStart.Broadcast();
    FCombatRoomProgressEvents::Broadcast(this, ECombatRoomProgress::Started, CurrentWaveIndex);
    if (!CombatRoomData.WaveList.IsEmpty() || !SpawnedMembers.IsEmpty())
    {
        // The index is set before OnSpawnWave, so the room already counts as running while the
        // wave spawns. Without wave data and members it stays negative, and the room start
        // analytics further down are not sent.
        CurrentWaveIndex = 0;
        OnSpawnWave();
        if (CrowdPositioningComp)
        {
            CrowdPositioningComp->StartPositioning();
        }
    }
    bPendingMusicStart = true;
    // Music that is already playing is left alone, so a start does not cut into it or begin it
    // again.
    if (bIsStartBackgroundMusicOnInvade && !(GetBackgroundMusicComponent() && GetBackgroundMusicComponent()->IsPlaying()))
    {
        StartBackgroundMusic(TSoftObjectPtr<USoundBase>());
    }
    ExecuteBackgroundMusicTriggerParameter(ECombatEvent::OnStart);
    if (ACharacterPlayerBase* Player = Cast<ACharacterPlayerBase>(AttackingCharacter.Get()))
    {
        if (CombatRoomData.bIsOverrideDAPlayerAnimations)
        {
            Player->SwapDAPlayerAnimation(CombatRoomData.AnimationAssets);
        }
        // ResetCombatRoom does not call UnbindPlayerEvents, so after a reset the next start may
        // find these bindings in place; adding them uniquely keeps one hit from being handled
        // twice.
        BindPlayerEvents(*this, *Player);
    }
    // Stale weak pointers are dropped before the copy is made, so that the containment further
    // down also gets a list without them.
    SpawnedMembers.RemoveAll([](const TWeakObjectPtr<ACharacterAIBase>& Member) { return !Member.IsValid(); });
    const bool bAlert = GetStartWaveMode(*this) == EWaveMode::Alert;
    ACharacterBase* Attacker = AttackingCharacter.Get();
    // A member's notice may change the room's members: walk a copy.
    const TArray<TWeakObjectPtr<ACharacterAIBase>> Members = SpawnedMembers;
    for (const TWeakObjectPtr<ACharacterAIBase>& Member : Members)
    {
        ACharacterAIBase* Character = Member.Get();
        if (!Character)
        {
            continue;
        }
        const USceneComponent* Root = Character->GetRootComponent();
        const FVector Location = Root ? Root->GetComponentLocation() : FVector::ZeroVector;
        if (CrowdPositioningComp)
        {
            CrowdPositioningComp->ForgetMember(UCrowdPositioningComponent::KeyOf(Character));
        }
        // Only an alert start gives the members the attacker as their target at once. In other
        // modes they are told of the entry but get no target here.
        if (bAlert)
        {
            Character->SetAttackingTarget(Attacker);
        }
        // Members that were already placed in this run skip the initial notice. ResetCombatRoom
        // clears the flag, so they get it again on the next try.
        if (!bMembersPlaced)
        {
            Character->OnInitialCombatRoomMember(this);
        }
        Character->OnInvaderEnterCombatRoom(Location);
    }
    for (const TWeakObjectPtr<ATower>& Tower : Towers)
    {
        if (ATower* Alive = Tower.Get())
        {
            Alive->ActivateTower();
        }
    }
    OnEnterCombatRoomState(ECombatRoomState::StartCombatRoom, CurrentWaveIndex);
    SetBlockZonesActive(true);
    if (WallContainmentComp)
    {
        // Comes after the members' notices, which may have changed SpawnedMembers, so the list is
        // handed over as those notices left it.
        WallContainmentComp->StartContainment(CombatRoomData.BlockZone, SpawnedMembers, AttackingCharacter.Get());
    }
    // SetUpCombatRoomAndActivate has done this already, but a start that reaches this method
    // without it still needs the boxes off.
    DisableActivationBoxes();
    if (CombatRoomData.bIsBossCombatRoom)
    {
        UGameAnalyticsSubsystem::SendBossStart(LevelAnalyticsName, UniqueID.ToString(), CombatRoomData.BossID);
    }
    else if (CurrentWaveIndex >= 0)
    {
        // Analytics count waves from 1: index 0 is sent as wave 1, in line with GetReportedWave.
        UGameAnalyticsSubsystem::SendCombatRoomStart(LevelAnalyticsName, UniqueID.ToString(), CurrentWaveIndex + 1);
    }
    // Both clocks are noted at the start; ReportCombatResult subtracts them to get the length of
    // the fight and the share of it spent in cutscenes.
    if (const UWorld* World = GetWorld())
    {
        CombatStartRealTime = float(World->GetRealTimeSeconds());
    }
    if (const UCutSceneManager* Cutscenes = UCutSceneManager::Get(this))
    {
        CombatStartCutsceneTime = Cutscenes->GetTotalCutsceneTime();
    }
    if (StalkerManager)
    {
        StalkerManager->CurrentCombatZone = this;
    }
    // The fight area boxes are switched on only now, so their overlaps begin to matter once the
    // fight runs.
    for (AActor* Box : CombatRoomData.FightAreaTriggerBoxes)
    {
        SetBoxCollision(Box, true);
    }
    // Marks the room as loaded even if no load box was crossed: the load boxes then do nothing
    // during the fight, and the unload boxes can act.
    bLoaded = true;
    if (bEndSubtitleDialog)
    {
        if (USubtitleSubsystem* Subtitles = USubtitleSubsystem::GetSubtitleSubsystem(this))
        {
            Subtitles->ClearAllSubtitles();
        }
    }
}

// ---- Phases and the end -------------------------------------------------------------------------

void ACombatRoom::OnEnterCombatRoomState(ECombatRoomState State, int32 Wave)
{
    UGameAnalyticsSubsystem::OnCombatRoomStateEntered(this, State, Wave);
    if (State == ECombatRoomState::EndWave)
    {
        FCombatRoomProgressEvents::Broadcast(this, ECombatRoomProgress::WaveEnded, Wave);
    }
    bool bPlayedCutscene = false;
    // The start cutscene is left out because SetUpCombatRoomAndActivate plays it before the fight;
    // playing it here would show it a second time. The invader is therefore told of no cutscene
    // for that state.
    if (State != ECombatRoomState::StartCombatRoom)
    {
        if (const ::CutScene* Entry = CombatRoomData.Cutscenes.Find(State); Entry && Entry->Cutscene)
        {
            Entry->Cutscene->TryPlayCutscene();
            bPlayedCutscene = true;
        }
    }
    ApplyPhaseLevelStreams(State);
    if (IInvaderInterface* Invader = Cast<IInvaderInterface>(AttackingCharacter.Get()))
    {
        Invader->OnCombatRoomStatusUpdate(State, Wave, CombatRoomData.bIsFinalCombatRoom, bPlayedCutscene);
    }
    ACharacterPlayerBase* Player = Cast<ACharacterPlayerBase>(AttackingCharacter.Get());
    // Unbinding needs the player, which is why EndCombatRoom puts the attacker back after the
    // teardown has cleared it.
    if (State == ECombatRoomState::EndCombatRoom && Player)
    {
        UnbindPlayerEvents(*this, *Player);
    }
    OnCombatRoomUpdate.Broadcast(State, CurrentWaveIndex);
}

void ACombatRoom::EndCombatRoomIfAttackerAlive()
{
    // A room without an attacker was never entered by one (a room set running by hand): it does
    // not end, nor count as won.
    const ACharacterBase* Attacker = AttackingCharacter.Get();
    if (!Attacker || Attacker->IsDead())
    {
        return;
    }
    EndCombatRoom();
}

// Ends a won fight. The order matters: the result is reported while CurrentWaveIndex still names
// the last wave, the teardown saves the pass, and the EndCombatRoom phase follows with the index
// at -1.
void ACombatRoom::EndCombatRoom()
{
    ReportCombatResult(false);
    OnCombatRoomEnd.Broadcast();
    CurrentWaveIndex = -1;
    bPauseNextWave = false;
    if (CrowdPositioningComp)
    {
        CrowdPositioningComp->StopPositioning();
    }
    // The room's shared pacing keys end with its combat.
    if (USharedBehaviorKeySubsystem* SharedKeys = USharedBehaviorKeySubsystem::Get(this))
    {
        SharedKeys->ClearRoom(this);
    }
    ForgetRoomVoices(*this);
    // The invader is let go in the teardown: keep it for the phase's status update.
    const TWeakObjectPtr<ACharacterBase> Attacker = AttackingCharacter;
    // With false the members and towers stay in the world, while the boxes and the room actor
    // itself are destroyed. The rest of this method runs on the room after its Destroy call.
    DestroyCombatZone(false);
    AttackingCharacter = Attacker;
    if (bAdvanceStoryOnEnd)
    {
        // Whether the position moved does not change how the room ends.
        if (IProductionGameInstance* GameInstance = IProductionGameInstance::Get())
        {
            GameInstance->AdvanceChapterProgressFromCurrentLevel();
        }
    }
    OnEnterCombatRoomState(ECombatRoomState::EndCombatRoom, CurrentWaveIndex);
    // The attacker was put back just for the phase update; from here on the room holds no invader.
    AttackingCharacter.Reset();
    if (bCompleteStageRunOnEnd)
    {
        UStageRunSubsystem* StageRun = UStageRunSubsystem::Get(this);
        if (StageRun && StageRun->IsRunActive())
        {
            if (bHoldStageRunSummaryForCutsceneEvent)
            {
                StageRun->CompleteStageFromCombatRoom();
            }
            else
            {
                StageRun->CompleteStage();
            }
        }
    }
    if (StopBackgroundMusicOnCombatEnd)
    {
        StopBackgroundMusic();
    }
    ExecuteBackgroundMusicTriggerParameter(ECombatEvent::OnEnd);
    if (UTokenManagerSubsystem* Tokens = UTokenManagerSubsystem::Get(this))
    {
        Tokens->ResetTokenAmount();
        Tokens->ResetTokenCooldown();
    }
}

// Turns the index into a wave number from 1, capped at the number of waves. With three waves,
// index 1 gives 2 and index 3 gives min(4, 3) = 3. An idle room gives 0, and so does one with
// members but no waves: min(1, 0) = 0.
int32 ACombatRoom::GetReportedWave() const
{
    if (CurrentWaveIndex < 0)
    {
        return 0;
    }
    return FMath::Min(CurrentWaveIndex + 1, FMath::Max(SpawnWaves.Num(), CombatRoomData.WaveList.Num()));
}

// Must run before CurrentWaveIndex is set back to -1, or the wave would come out as 0 and an
// ordinary room would send nothing. Boss rooms are reported whatever the wave.
void ACombatRoom::ReportCombatResult(bool bFailed)
{
    const int32 Wave = GetReportedWave();
    if (Wave < 1 && !CombatRoomData.bIsBossCombatRoom)
    {
        return;
    }
    const UWorld* World = GetWorld();
    const float Now = World ? float(World->GetRealTimeSeconds()) : CombatStartRealTime;
    const UCutSceneManager* Cutscenes = UCutSceneManager::Get(this);
    // Whole seconds, cut and not rounded: a start at 100.4 and an end at 163.9 give 63.5, reported
    // as 63. Cutscene time is reported beside the total and not taken off it.
    const int32 Total = int32(Now - CombatStartRealTime);
    const int32 Cutscene = Cutscenes ? int32(Cutscenes->GetTotalCutsceneTime() - CombatStartCutsceneTime) : 0;
    const FString RoomID = UniqueID.ToString();
    if (CombatRoomData.bIsBossCombatRoom)
    {
        UE_LOG(LogCombatRoomLifecycle, Log, TEXT("Boss %s: %s %s %s, %d s, %d s in cutscenes"),
               bFailed ? TEXT("fail") : TEXT("complete"), *LevelAnalyticsName, *RoomID, *CombatRoomData.BossID,
               Total, Cutscene);
        if (bFailed)
        {
            UGameAnalyticsSubsystem::SendBossFail(LevelAnalyticsName, RoomID, CombatRoomData.BossID, float(Total),
                                                  float(Cutscene));
        }
        else
        {
            UGameAnalyticsSubsystem::SendBossComplete(LevelAnalyticsName, RoomID, CombatRoomData.BossID,
                                                      float(Total), float(Cutscene));
        }
        return;
    }
    UE_LOG(LogCombatRoomLifecycle, Log, TEXT("Combat room %s: %s %s wave %d, %d s, %d s in cutscenes"),
           bFailed ? TEXT("fail") : TEXT("complete"), *LevelAnalyticsName, *RoomID, Wave, Total, Cutscene);
    if (bFailed)
    {
        UGameAnalyticsSubsystem::SendCombatRoomFail(LevelAnalyticsName, RoomID, Wave, float(Total), float(Cutscene));
        return;
    }
    UGameAnalyticsSubsystem::SendCombatRoomComplete(LevelAnalyticsName, RoomID, Wave, float(Total), float(Cutscene));
    // Only a won final room gets this far, since boss rooms and failures have returned above; it
    // also sends the progress of the level.
    if (CombatRoomData.bIsFinalCombatRoom && GetWorld())
    {
        const ALevelScriptActorBase* Script = Cast<ALevelScriptActorBase>(GetWorld()->GetLevelScriptActor());
        if (ULevelAnalyticsComponent* Level = Script ? Script->GetLevelAnalyticsComponent() : nullptr)
        {
            Level->SendLevelProgressAnalytics(false, -1.0f);
        }
    }
}

// ---- Saves --------------------------------------------------------------------------------------

void ACombatRoom::OnCheckPointSaveData(ACharacterBase* PlayerCharacter)
{
    IProductionGameInstance* GameInstance = IProductionGameInstance::Get();
    ACharacterPlayerBase* Player = Cast<ACharacterPlayerBase>(PlayerCharacter);
    if (!GameInstance || !Player)
    {
        return;
    }
    // The checkpoint widget is triggered before the ID is tested, so it can show even when no
    // record is written below.
    if (const AControllerPlayerBase* Controller = Cast<AControllerPlayerBase>(Player->GetController()))
    {
        if (UCheckPointWidget* Widget = Controller->GetCheckPointWidget())
        {
            Widget->OnEventTriggerRender();
        }
    }
    UWorld* World = GetWorld();
    if (CheckPointUniqueID.IsNone() || !World)
    {
        return;
    }
    ::CheckPointData Record;
    Record.LevelName = FName(*World->GetMapName());
    Record.UniqueID = CheckPointUniqueID;
    // The respawn point is stored relative to the room, so it is carried into the world by the
    // room's root. With an offset of (100, 0, 0) and an unscaled room at (1000, 500, 0) turned 90
    // degrees in yaw, the player returns at (1000, 600, 0).
    FTransform Transform = PlayerRespawnTransform * GetRoomRootTransform();
    // The room's scale may move the point but must not end up as the player's own scale.
    Transform.SetScale3D(FVector::OneVector);
    Record.CurrentPlayerTransform = Transform;
    Record.CurrentPlayerHP = Player->GetHitPoint();
    Record.CurrentPlayerQi = static_cast<float>(Player->GetQiValue());
    Record.CurrentPlayerIgniteGauge = Player->GetIgniteGaugeRawValue();
    // The record is handed over before the two saves, so that they run with the new checkpoint
    // already set.
    GameInstance->SetCurrentCheckPointData(Record);
    GameInstance->SaveCurrentLevelProgressionSaveData();
    GameInstance->SaveCharacterProgressionData();
}

// Writes what the player keeps from a won room. The currency goes into the progression data first,
// then the level's progress is updated, and last comes one checkpoint at most: the room's own
// transform wins over the target trigger box. An attacker that is no player saves nothing.
void ACombatRoom::SavePassProgress(ACharacterBase* Attacker)
{
    IProductionGameInstance* GameInstance = IProductionGameInstance::Get();
    ACharacterPlayerBase* Player = Cast<ACharacterPlayerBase>(Attacker);
    if (!GameInstance || !Player)
    {
        return;
    }
    if (UPlayerCurrencyComponent* Currency = Player->GetPlayerCurrencyComponent())
    {
        Currency->SaveToProgression(GameInstance->GetProgressionDataRef());
    }
    GameInstance->UpdateCurrentLevelProgressionSaveData();
    if (bIsUseNewCheckPointTransform)
    {
        OnCheckPointSaveData(Player);
    }
    else if (!TargetCheckPointTriggerBoxUniqueID.IsNone())
    {
        if (ACheckPointTriggerBox* Box =
                GameInstance->GetCurrentLevelCheckPointTriggerBoxByID(TargetCheckPointTriggerBoxUniqueID))
        {
            Box->OnSaveData(Player);
        }
    }
}

void ACombatRoom::SaveCombatRoomData()
{
    IProductionGameInstance* GameInstance = IProductionGameInstance::Get();
    if (!GameInstance)
    {
        return;
    }
    // bDontSaveCombtRoom holds back only the room's own record here; the player's progress below
    // is saved either way.
    if (!bDontSaveCombtRoom)
    {
        ::CombatRoomSaveData SaveData;
        SaveData.bIsPass = bIsPassed;
        SaveData.bSummonCacheMonster = bMembersPlaced;
        GameInstance->SetCurrentCombatZoneData(UniqueID, SaveData);
    }
    SavePassProgress(AttackingCharacter.Get());
}

// ---- Teardown -----------------------------------------------------------------------------------

void ACombatRoom::DestroyCombatZone(bool bIsDestroyMember)
{
    TearDownCombatZone(bIsDestroyMember, true);
}

// Takes the room out of the world for good. bIsDestroyMember also removes members and towers;
// bMarkPassed decides whether the room counts as won. Everything that needs the attacker, from the
// block zones to the pass save, stands before AttackingCharacter is reset.
void ACombatRoom::TearDownCombatZone(bool bIsDestroyMember, bool bMarkPassed)
{
    SetBlockZonesActive(false);
    if (WallContainmentComp)
    {
        WallContainmentComp->StopContainment();
    }
    if (CrowdPositioningComp)
    {
        CrowdPositioningComp->StopPositioning();
    }
    // The waves are reset while SpawnWaves still holds them; the list itself is emptied further
    // down.
    for (USpawnWaveCombat* Wave : SpawnWaves)
    {
        if (Wave)
        {
            Wave->ResetWave();
        }
    }
    ClearWaveFilters();
    LeaveFight(*this);
    if (ACharacterPlayerBase* Player = Cast<ACharacterPlayerBase>(AttackingCharacter.Get()))
    {
        ABulletSplineManager::ClearAllSplineManagers(Player);
    }
    if (IInvaderInterface* Invader = Cast<IInvaderInterface>(AttackingCharacter.Get()))
    {
        Invader->EndInvadingCombatRoom();
    }
    // The pass is recorded once. With bDontSaveCombtRoom set, or without a game instance, the room
    // is marked as passed in memory only: nothing is saved and no Passed event goes out.
    if (bMarkPassed && !bIsPassed)
    {
        bIsPassed = true;
        IProductionGameInstance* GameInstance = IProductionGameInstance::Get();
        if (!bDontSaveCombtRoom && GameInstance)
        {
            ::CombatRoomSaveData SaveData;
            SaveData.bIsPass = true;
            SaveData.bSummonCacheMonster = bMembersPlaced;
            GameInstance->SetCurrentCombatZoneData(UniqueID, SaveData);
            SavePassProgress(AttackingCharacter.Get());
            FCombatRoomProgressEvents::Broadcast(this, ECombatRoomProgress::Passed, CurrentWaveIndex);
        }
    }
    AttackingCharacter.Reset();
    if (bIsDestroyMember)
    {
        MemberIntros.Reset();
        PendingIntros.Reset();
        // Releasing the handle gives up the room's hold on the intro assets it asked for, since
        // the members that would use them are going too.
        if (WaveIntroLoadHandle)
        {
            WaveIntroLoadHandle->ReleaseHandle();
            WaveIntroLoadHandle.Reset();
        }
        ReleaseMembers(*this);
        CountedDeadMembers.Reset();
        for (const TWeakObjectPtr<ATower>& Tower : Towers)
        {
            if (ATower* Alive = Tower.Get())
            {
                Alive->Destroy();
            }
        }
    }
    const auto DestroyAll = [](const auto& Actors)
    {
        for (AActor* Actor : Actors)
        {
            if (Actor && IsValid(Actor))
            {
                Actor->Destroy();
            }
        }
    };
    DestroyAll(CombatRoomData.ActivationBoxes);
    SpawnWaves.Reset();
    DestroyAll(CombatRoomData.LoadCombatRoomBoxes);
    DestroyAll(CombatRoomData.UnloadCombatRoomBoxes);
    DestroyAll(CombatRoomData.FightAreaTriggerBoxes);
    // Emptied before Destroy, because that call leads to EndPlay, whose unbinding loops then have
    // no destroyed boxes to walk.
    CombatRoomData.ActivationBoxes.Reset();
    CombatRoomData.LoadCombatRoomBoxes.Reset();
    CombatRoomData.UnloadCombatRoomBoxes.Reset();
    CombatRoomData.FightAreaTriggerBoxes.Reset();
    Destroy();
}

// ---- Reset --------------------------------------------------------------------------------------

bool ACombatRoom::ResetCombatRoom(bool bRespawnMembers, bool bReportFailure)
{
    if (CrowdPositioningComp)
    {
        CrowdPositioningComp->StopPositioning();
    }
    UGameAnalyticsSubsystem::OnCombatRoomReset(this);
    CancelMemberIntros();
    MemberIntros.Reset();
    if (WaveIntroLoadHandle)
    {
        WaveIntroLoadHandle->ReleaseHandle();
        WaveIntroLoadHandle.Reset();
    }
    if (UCutSceneManager* Cutscenes = UCutSceneManager::Get(this))
    {
        Cutscenes->OnCutsceneStarted.RemoveDynamic(this, &ACombatRoom::OnCutsceneStarted);
    }
    if (bReportFailure)
    {
        // Reported while CurrentWaveIndex is still set: a loss at index 1 of three waves is sent
        // as wave 2, whereas after the reset below it would be 0 and be dropped for an ordinary
        // room.
        ReportCombatResult(true);
    }
    if (!SpawnedMembers.IsEmpty())
    {
        ReleaseMembers(*this);
        // Listeners hear of the reset only when there were members to release, and by then the
        // list is already empty.
        OnCombatRoomReset.Broadcast();
    }
    CountedDeadMembers.Reset();
    ForgetRoomVoices(*this);
    PlayerKillCount = 0;
    for (const TWeakObjectPtr<ATower>& Tower : Towers)
    {
        if (ATower* Alive = Tower.Get())
        {
            Alive->ResetTower();
        }
    }
    // Undoes DisableActivationBoxes, so the player can start the room again by walking in.
    for (ACombatRoomTriggerBox* Box : CombatRoomData.ActivationBoxes)
    {
        SetBoxCollision(Box, true);
    }
    SetBlockZonesActive(false);
    if (WallContainmentComp)
    {
        WallContainmentComp->StopContainment();
    }
    for (USpawnWaveCombat* Wave : SpawnWaves)
    {
        if (Wave)
        {
            Wave->ResetWave();
        }
    }
    CurrentWaveIndex = -1;
    bPauseNextWave = false;
    LeaveFight(*this);
    // The invader is let go before the attacker is cleared below, as it can only be reached
    // through AttackingCharacter.
    if (IInvaderInterface* Invader = Cast<IInvaderInterface>(AttackingCharacter.Get()))
    {
        Invader->EndInvadingCombatRoom();
    }
    // The placement record is cleared before the respawn, so that SpawnPendingMembers starts again
    // from the first member and without old retries or failures.
    bMembersPlaced = false;
    NextMemberToPlace = 0;
    RetryMemberIndices.Reset();
    MemberSpawnFailures.Reset();
    if (bRespawnMembers)
    {
        SpawnPendingMembers(nullptr, 0, nullptr);
    }
    AttackingCharacter.Reset();
    if (StopBackgroundMusicOnCombatReset)
    {
        StopBackgroundMusic();
    }
    ExecuteBackgroundMusicTriggerParameter(ECombatEvent::OnReset);
    // Emptied after the OnReset trigger, so nothing that call leaves in it is carried into the
    // next run.
    ExecutedMusicEvents.Reset();
    ClearWaveFilters();
    // The wave index is already -1 here, so it is respawned members that lead to the nested call.
    // That call releases them and passes false for the respawn, so its own check finds an empty
    // list and the nesting ends after one level.
    if (CombatRoomData.bIsUnloadCombatMemeberOnPlayerDead && (CurrentWaveIndex >= 0 || !SpawnedMembers.IsEmpty()))
    {
        ResetCombatRoom(false, false);
    }
    bStalkerFight = false;
    bHasMembers = !SpawnedMembers.IsEmpty();
    bLoaded = false;
    return bHasMembers;
}

// ---- Load and unload boxes, end of play ---------------------------------------------------------

void ACombatRoom::OnLoadCombatRoom(AActor* OverlappedActor, AActor* InvaderActor)
{
    (void)OverlappedActor;
    // bLoaded makes the load boxes work once until the room is unloaded or reset, however often
    // the player crosses them.
    if (bLoaded || !InvaderActor || !Cast<IInvaderInterface>(InvaderActor))
    {
        return;
    }
    LoadCombatRoom();
    bLoaded = true;
}

void ACombatRoom::OnUnloadCombatRoom(AActor* OverlappedActor, AActor* InvaderActor)
{
    (void)OverlappedActor;
    if (!bLoaded || !InvaderActor || !Cast<IInvaderInterface>(InvaderActor))
    {
        return;
    }
    if (CurrentWaveIndex >= 0 || !SpawnedMembers.IsEmpty())
    {
        // The second argument is worked out before the call clears the wave index and
        // bStalkerFight: leaving during a fight counts as a failure, while leaving an idle room
        // with members only releases them.
        ResetCombatRoom(false, CurrentWaveIndex >= 0 || bStalkerFight);
    }
    bLoaded = false;
    if (CombatRoomData.bDestroyCombatRoomAfterUnloading)
    {
        // The fight was not won: the room goes without a pass record.
        TearDownCombatZone(true, false);
    }
}

// Cuts each tie that could call back into the room after it is gone: timers, cutscene handlers,
// load handles and box overlaps. It also runs at the end of a teardown, so its steps have to cope
// with work that is already done.
void ACombatRoom::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
    if (EndPlayReason == EEndPlayReason::Destroyed || EndPlayReason == EEndPlayReason::RemovedFromWorld)
    {
        CancelMemberIntros();
    }
    if (UCutSceneManager* Cutscenes = UCutSceneManager::Get(this))
    {
        Cutscenes->OnCutsceneFinished.RemoveDynamic(this, &ACombatRoom::OnMemberIntroCutsceneFinished);
    }
    if (UWorld* World = GetWorld())
    {
        World->GetTimerManager().ClearTimer(IntroTimer);
        World->GetTimerManager().ClearTimer(InitRetryTimer);
        World->GetTimerManager().ClearTimer(WarmUpRetryTimer);
    }
    PendingIntros.Reset();
    MemberIntros.Reset();
    IntroCutscenePlayer.Reset();
    // A destroyed room may let its music end in the usual way. For the other reasons the level or
    // the world itself is going away, so the music is cut without a fade.
    if (EndPlayReason == EEndPlayReason::Destroyed)
    {
        StopBackgroundMusic();
    }
    else
    {
        ForceStopBackgroundMusicWithoutFadeOut();
    }
    if (WaveIntroLoadHandle)
    {
        WaveIntroLoadHandle->ReleaseHandle();
        WaveIntroLoadHandle.Reset();
    }
    if (WarmUpPreloadHandle)
    {
        WarmUpPreloadHandle->ReleaseHandle();
        WarmUpPreloadHandle.Reset();
    }
    if (UCutSceneManager* Cutscenes = UCutSceneManager::Get(this))
    {
        Cutscenes->OnCutsceneStarted.RemoveDynamic(this, &ACombatRoom::OnCutsceneStarted);
        Cutscenes->OnCutsceneFinished.RemoveDynamic(this, &ACombatRoom::OnPreActivationCutsceneFinished);
    }
    LeaveFight(*this);
    if (CrowdPositioningComp)
    {
        CrowdPositioningComp->StopPositioning();
    }
    // One helper serves all four kinds of box: removing a handler that was not bound does nothing,
    // so it need not know which of the five a box carries.
    const auto Unbind = [this](AActor* Box)
    {
        if (Box && IsValid(Box))
        {
            Box->OnActorBeginOverlap.RemoveDynamic(this, &ACombatRoom::OnActivateBoxEnter);
            Box->OnActorBeginOverlap.RemoveDynamic(this, &ACombatRoom::OnLoadCombatRoom);
            Box->OnActorBeginOverlap.RemoveDynamic(this, &ACombatRoom::OnUnloadCombatRoom);
            Box->OnActorBeginOverlap.RemoveDynamic(this, &ACombatRoom::OnInsideFightArea);
            Box->OnActorEndOverlap.RemoveDynamic(this, &ACombatRoom::OnOutsideFightArea);
        }
    };
    for (ACombatRoomTriggerBox* Box : CombatRoomData.ActivationBoxes)
    {
        Unbind(Box);
    }
    for (AActor* Box : CombatRoomData.LoadCombatRoomBoxes)
    {
        Unbind(Box);
    }
    for (AActor* Box : CombatRoomData.UnloadCombatRoomBoxes)
    {
        Unbind(Box);
    }
    for (AActor* Box : CombatRoomData.FightAreaTriggerBoxes)
    {
        Unbind(Box);
    }
    // When the level streams out, the members go back to the pool here. A destroyed room has
    // either released them in its teardown or left them in the world, as EndCombatRoom does.
    if (EndPlayReason == EEndPlayReason::RemovedFromWorld)
    {
        ReturnMembersToPool();
    }
    Super::EndPlay(EndPlayReason);
}
