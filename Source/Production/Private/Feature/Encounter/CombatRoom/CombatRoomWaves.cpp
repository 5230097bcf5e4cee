// The combat room's runtime waves, their progression and the stalker fight, and the queries about
// the fight's last enemy.
#include "Engine/World.h"
#include "Feature/Encounter/CombatRoom/CombatRoom.h"
#include "Feature/Encounter/CombatRoom/CombatRoomProgressEvents.h"
#include "Feature/Encounter/CombatRoom/InvaderInterface.h"
#include "Feature/Encounter/CombatRoom/SpawnWaveCombat.h"
#include "Feature/Encounter/Crowd/CrowdPositioningComponent.h"
#include "Feature/Encounter/Pool/SpawnInstanceCharacterAI.h"
#include "Feature/Encounter/StalkerManager.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/EnemyAI/Token/TokenManagerSubsystem.h"
#include "Feature/GameCore/FilterInterface.h"
#include "Feature/Narrative/Cutscene/CutSceneManager.h"
#include "Feature/Narrative/Cutscene/CutsceneCombatBase.h"
#include "Feature/Narrative/Cutscene/MemberIntroCutsceneComponent.h"
#include "Feature/StatusEffect/StatusEffectComponent.h"
#include "UObject/SoftObjectPath.h"
#include "UObject/StreamableManager.h"

DEFINE_LOG_CATEGORY_STATIC(LogCombatRoomWaves, Log, All);

// Builds one runtime wave per authored entry, in order, so an index means the same wave in both
// lists. The reset keeps a second call from appending duplicates.
void ACombatRoom::OnInitSpawnWaves()
{
    SpawnWaves.Reset();
    for (const ::Wave& Authored : CombatRoomData.WaveList)
    {
        SpawnWaves.Add(USpawnWaveCombat::Create(this, Authored));
    }
}

bool ACombatRoom::ReplaceWaveList(TArray<::Wave> Waves)
{
    // The index is -1 until the first wave starts. From 0 on, a rebuild would throw away the wave
    // objects that are in progress.
    if (CurrentWaveIndex >= 0)
    {
        UE_LOG(LogCombatRoomWaves, Warning, TEXT("%s: a wave has started; its waves are not replaced"),
               *UniqueID.ToString());
        return false;
    }
    // The list must be stored first, because OnInitSpawnWaves reads it back from CombatRoomData.
    CombatRoomData.WaveList = MoveTemp(Waves);
    OnInitSpawnWaves();
    SetupCharacterPool();
    return true;
}

// Null before the first wave (index -1) and after the last one (index equal to the wave count), so
// callers have to test the result.
USpawnWaveCombat* ACombatRoom::GetCurrentWave() const
{
    return SpawnWaves.IsValidIndex(CurrentWaveIndex) ? SpawnWaves[CurrentWaveIndex] : nullptr;
}

// Stale pointers and dead members that are still listed do not count. With a null Enemy, any
// living member gives true.
bool ACombatRoom::HasOtherLivingMember(const ACharacterAIBase* Enemy) const
{
    for (const TWeakObjectPtr<ACharacterAIBase>& Member : SpawnedMembers)
    {
        const ACharacterAIBase* Character = Member.Get();
        if (Character && Character != Enemy && !Character->IsDead())
        {
            return true;
        }
    }
    return false;
}

// Spawns still pending in the last wave mean that more enemies will come, so nobody is the last
// one yet.
bool ACombatRoom::IsLastRemainingEnemy(const ACharacterAIBase* Enemy) const
{
    const USpawnWaveCombat* Current = GetCurrentWave();
    return IsLastWave() && !(Current && Current->HasPendingSpawns()) && !HasOtherLivingMember(Enemy);
}

// ---- Wave progression ----------------------------------------------------------------------------

void ACombatRoom::Tick(float DeltaSeconds)
{
    Super::Tick(DeltaSeconds);
    // The pause holds back the whole update, not just the step to the next wave: the wave is not
    // ticked either.
    if (CurrentWaveIndex == -1 || bPauseNextWave)
    {
        return;
    }
    if (const UCutSceneManager* Cutscenes = UCutSceneManager::Get(this);
        Cutscenes && Cutscenes->IsCutscenePlaying())
    {
        if (SpawnWaves.IsEmpty())
        {
            return;
        }
        const USpawnWaveCombat* Current = GetCurrentWave();
        // During a cutscene the room goes on only if the current wave allows it. Past the last
        // wave there is no wave to ask, so the stalker and closing phase keeps running.
        if (CurrentWaveIndex < SpawnWaves.Num() && !(Current && Current->CanSpawnDuringCutscene()))
        {
            return;
        }
    }
    UpdateBackgroundMusic();
    // UpdateWave returns true when it has taken a step of the phase after the last wave, which
    // ends this tick. With the flag set, waves are still ticked but no longer advance from here.
    if (UpdateWave(DeltaSeconds) || bDisableNextWaveWhenEmptyEnemy)
    {
        return;
    }
    const USpawnWaveCombat* Current = GetCurrentWave();
    if (!Current || Current->IsActive())
    {
        return;
    }
    const int32 Last = SpawnWaves.Num() - 1;
    // Counts list entries, whether alive or not, unlike HasOtherLivingMember.
    const int32 Left = SpawnedMembers.Num();
    // Example with 3 waves and a condition amount of 2: waves 0 and 1 are over once 2 or fewer
    // members are left, while wave 2, the last, waits for 0.
    const bool bOver = (CurrentWaveIndex < Last && Left <= Current->GetNextWaveConditionAmount(
                                                               CombatRoomData.NextWaveConditionAmount)) ||
                       (CurrentWaveIndex == Last && Left == 0);
    if (!bOver)
    {
        return;
    }
    // Has to come before the index moves, since the state is reported with the index of the wave
    // that ended.
    OnEnterCombatRoomState(ECombatRoomState::EndWave, CurrentWaveIndex);
    // After the last wave this index is out of range and counts as not manual. With 3 waves the
    // index then becomes 3, which sends UpdateWave into its closing phase.
    if (IsManualWave(CurrentWaveIndex + 1))
    {
        bPauseNextWave = true;
        return;
    }
    CurrentWaveIndex += 1;
    OnSpawnWave();
    bPauseNextWave = false;
}

// Both conditions are needed: a wave set to ManualActivate without the mode override starts by
// itself.
bool ACombatRoom::IsManualWave(int32 Index) const
{
    return SpawnWaves.IsValidIndex(Index) && SpawnWaves[Index] && SpawnWaves[Index]->IsOverrideWaveMode() &&
           SpawnWaves[Index]->GetWaveMode() == EWaveMode::ManualActivate;
}

// Applies the room's per-wave setup for the index the caller has already set. It also runs for the
// index just past the last wave, where it restores the room's own token values and takes the wave
// filters off.
void ACombatRoom::OnSpawnWave()
{
    // Holding the handle keeps the requested sequences in memory, so the previous wave's handle is
    // released before a new load is requested.
    if (WaveIntroLoadHandle)
    {
        WaveIntroLoadHandle->ReleaseHandle();
        WaveIntroLoadHandle.Reset();
    }
    TArray<FSoftObjectPath> IntroPaths;
    GatherWaveIntroSequences(CurrentWaveIndex, IntroPaths);
    if (!IntroPaths.IsEmpty())
    {
        WaveIntroLoadHandle = FStreamableManager::Get().RequestAsyncLoad(IntroPaths);
    }
    if (CurrentWaveIndex >= 0 && CurrentWaveIndex < SpawnWaves.Num())
    {
        FCombatRoomProgressEvents::Broadcast(this, ECombatRoomProgress::WaveStarted, CurrentWaveIndex);
    }
    UTokenManagerSubsystem* Tokens = UTokenManagerSubsystem::Get(this);
    if (!Tokens)
    {
        return;
    }
    const USpawnWaveCombat* Current = GetCurrentWave();
    if (CurrentWaveIndex >= SpawnWaves.Num() || !Current)
    {
        Tokens->SetTokenAmount(CombatRoomData.TokenAmount);
        Tokens->SetTokenCooldown(CombatRoomData.TokenCooldown);
        ClearWaveFilters();
        return;
    }
    Tokens->SetTokenAmount(Current->GetTokenAmount(CombatRoomData.TokenAmount));
    Tokens->SetTokenCooldown(Current->GetTokenCooldown(CombatRoomData.TokenCooldown));
    // Old filters come off before new ones go on. Otherwise a new filter with the same tag would
    // overwrite the record in CurrentFilters, and the old FilterVariableID needed for its removal
    // would be lost.
    ClearWaveFilters();
    ApplyWaveFilters(Current->GetFilterMap(CombatRoomData.CombatRoomFilterMap));
}

// Adds at most one path per spawn entry: the entry's own sequence wins, and only without one is
// the intro of the enemy class used. That intro is read from the class defaults, so no enemy has
// to be spawned.
void ACombatRoom::GatherWaveIntroSequences(int32 Index, TArray<FSoftObjectPath>& OutPaths) const
{
    if (!SpawnWaves.IsValidIndex(Index) || !SpawnWaves[Index])
    {
        return;
    }
    for (const ::SpawnParameter& Entry : SpawnWaves[Index]->Wave.SpawnParameters)
    {
        if (!Entry.IntroLevelSequence.IsNull())
        {
            OutPaths.Add(Entry.IntroLevelSequence.ToSoftObjectPath());
            continue;
        }
        const USpawnInstanceCharacterAI* Spawner = Cast<USpawnInstanceCharacterAI>(Entry.Spawner);
        const ACharacterAIBase* Defaults =
            Spawner && Spawner->CharacterAIClass ? Spawner->CharacterAIClass.GetDefaultObject() : nullptr;
        const UMemberIntroCutsceneComponent* Intro =
            Defaults ? Defaults->FindComponentByClass<UMemberIntroCutsceneComponent>() : nullptr;
        if (Intro && Intro->HasIntroCutscene())
        {
            OutPaths.Add(Intro->IntroCutscene.LevelSequence.ToSoftObjectPath());
        }
    }
}

void ACombatRoom::ApplyWaveFilters(const TMap<FGameplayTag, FilterContainer>& FilterMap)
{
    ACharacterBase* Attacker = AttackingCharacter.Get();
    if (FilterMap.IsEmpty() || !Attacker || !Cast<IFilterInterface>(Attacker))
    {
        return;
    }
    for (const auto& Pair : FilterMap)
    {
        IFilterInterface::Execute_AddFilter(Attacker, this, Pair.Value.FilterVariableID,
                                            Pair.Value.FilterData, Pair.Key);
        // Remembered so that ClearWaveFilters can remove exactly what was added.
        CurrentFilters.Add(Pair.Key, Pair.Value);
    }
}

void ACombatRoom::ClearWaveFilters()
{
    ACharacterBase* Attacker = AttackingCharacter.Get();
    if (CurrentFilters.IsEmpty() || !Attacker || !Cast<IFilterInterface>(Attacker))
    {
        return;
    }
    for (const auto& Pair : CurrentFilters)
    {
        IFilterInterface::Execute_RemoveFilter(Attacker, this, Pair.Value.FilterVariableID, Pair.Key);
    }
    CurrentFilters.Reset();
}

// While the index is on a wave, this only ticks that wave and returns false. Past the last wave it
// waits until no members are left, then starts the stalker fight or ends the room. During the
// fight it waits for a loser. True means that such a step was taken in this call.
bool ACombatRoom::UpdateWave(float DeltaSeconds)
{
    if (CurrentWaveIndex < SpawnWaves.Num())
    {
        if (USpawnWaveCombat* Current = GetCurrentWave(); Current && Current->IsActive())
        {
            Current->TickWave(DeltaSeconds);
        }
        return false;
    }
    ACharacterBase* Attacker = AttackingCharacter.Get();
    if (bStalkerFight)
    {
        ACharacterAIBase* Stalker = StalkerManager ? StalkerManager->GetCurrentStalker() : nullptr;
        // Dying is switched off for the stalker and for an invading attacker during the fight, so
        // the loser is recognised by 1 hit point or less, not by death.
        const bool bStalkerLow = Stalker && Stalker->GetHitPoint() <= 1.0f;
        const bool bPlayerLow = Attacker && Attacker->GetHitPoint() <= 1.0f;
        if (!bStalkerLow && !bPlayerLow)
        {
            return false;
        }
        // Undoes the SetCanDie(false) from the start of the fight. Status effects are reset first,
        // before the attacker can die again.
        if (Attacker && Cast<IInvaderInterface>(Attacker))
        {
            if (UStatusEffectComponent* StatusEffects = Attacker->GetStatusEffectComponent())
            {
                StatusEffects->ResetStatusEffects();
            }
            Attacker->SetCanDie(true);
        }
        if (Stalker)
        {
            Stalker->ClearQiDrain(false);
        }
        // With the flag cleared, a later tick falls through to ShouldSpawnStalker again and ends
        // the room if that says no.
        bStalkerFight = false;
        if (StalkerManager)
        {
            StalkerManager->PlayEndStalkerSequence();
        }
        return true;
    }
    if (!SpawnedMembers.IsEmpty())
    {
        return false;
    }
    if (StalkerManager && StalkerManager->ShouldSpawnStalker())
    {
        if (Attacker && Cast<IInvaderInterface>(Attacker))
        {
            Attacker->SetCanDie(false);
        }
        bStalkerFight = true;
        StalkerManager->PlayStartStalkerSequence();
    }
    else
    {
        EndCombatRoomIfAttackerAlive();
    }
    return true;
}

// Steps on without the check of remaining members that Tick makes, but stops before a manual wave
// in the same way.
void ACombatRoom::AdvanceToNextWave()
{
    const USpawnWaveCombat* Current = GetCurrentWave();
    if (!Current || Current->IsActive() || bPauseNextWave)
    {
        return;
    }
    if (IsManualWave(CurrentWaveIndex + 1))
    {
        bPauseNextWave = true;
        return;
    }
    CurrentWaveIndex += 1;
    OnSpawnWave();
    bPauseNextWave = false;
}

namespace
{
UCutsceneCombatBase* EndWaveCutscene(const ::CombatRoomData& Data)
{
    const ::CutScene* Entry = Data.Cutscenes.Find(ECombatRoomState::EndWave);
    return Entry ? Entry->Cutscene : nullptr;
}
} // namespace

// True means that the request was accepted, not that the next wave has begun: the step may still
// wait for a cutscene to start.
bool ACombatRoom::SpawnNextWaveCombatRoom()
{
    const USpawnWaveCombat* Current = GetCurrentWave();
    if (!Current || Current->IsActive() || bPauseNextWave)
    {
        return false;
    }
    OnEnterCombatRoomState(ECombatRoomState::EndWave, CurrentWaveIndex);
    UCutsceneCombatBase* Cutscene = EndWaveCutscene(CombatRoomData);
    UCutSceneManager* Cutscenes = UCutSceneManager::Get(this);
    if (Cutscene && Cutscenes)
    {
        // If the player's state does not suit the cutscene yet, the step is left to
        // OnCutsceneStarted. The unique binding keeps repeated requests from advancing several
        // waves at once.
        if (!Cutscene->IsPlayerStateAcceptable(AttackingCharacter.Get()))
        {
            Cutscenes->OnCutsceneStarted.AddUniqueDynamic(this, &ACombatRoom::OnCutsceneStarted);
            return true;
        }
    }
    AdvanceToNextWave();
    return true;
}

void ACombatRoom::OnCutsceneStarted(const CutsceneContext& CutsceneSetting)
{
    (void)CutsceneSetting;
    UCutSceneManager* Cutscenes = UCutSceneManager::Get(this);
    if (!EndWaveCutscene(CombatRoomData) || !Cutscenes)
    {
        return;
    }
    // Works once per request: unbinding keeps later cutscenes from advancing the room again. The
    // context is ignored, so the next cutscene to start releases the step, whichever it is.
    Cutscenes->OnCutsceneStarted.RemoveDynamic(this, &ACombatRoom::OnCutsceneStarted);
    AdvanceToNextWave();
}

ACharacterAIBase* ACombatRoom::SpawnStalker(const FTransform& SpawnTransform)
{
    UWorld* World = GetWorld();
    const TSubclassOf<ACharacterBase> StalkerClass =
        StalkerManager ? StalkerManager->GetStalkerClass() : nullptr;
    // The manager's class is only known to be an ACharacterBase, while the stalker must be an AI
    // character. A null manager also ends here, which is why it is used without a test below.
    if (!World || !StalkerClass || !StalkerClass->IsChildOf(ACharacterAIBase::StaticClass()))
    {
        return nullptr;
    }
    FActorSpawnParameters Parameters;
    // Spawns even when something blocks the spot, where a collision check could refuse the
    // stalker.
    Parameters.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
    ACharacterAIBase* Stalker =
        Cast<ACharacterAIBase>(World->SpawnActor(StalkerClass, &SpawnTransform, Parameters));
    if (!Stalker)
    {
        return nullptr;
    }
    Stalker->SetCanDie(false);
    StalkerManager->CurrentStalker = Stalker;
    if (ACharacterBase* Attacker = AttackingCharacter.Get())
    {
        Stalker->SetAttackingTarget(Attacker);
    }
    // The spawn may already have given the stalker a controller, so a default one is made only if
    // it has none.
    if (!Stalker->GetController())
    {
        Stalker->SpawnDefaultController();
    }
    return Stalker;
}
