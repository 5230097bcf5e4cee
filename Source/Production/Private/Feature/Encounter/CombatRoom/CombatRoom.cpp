/*
 * Keeps the state of one combat room: its box area, its members, the kill count and the current
 * wave. Characters join through RegisterSpawnedMember, which sets them up and announces them, and
 * go out through LeaveCombatRoom. CountMemberDeath and LeaveCombatRoom share CountedDeadMembers so
 * that one death gives one kill, and both report it through AddKillCount. What happens to the
 * player is passed on to script events, and named reference transforms are resolved against the
 * room's root.
 */
#include "Feature/Encounter/CombatRoom/CombatRoom.h"

#include "Audio/SoundBase.h"
#include "Components/AudioComponent.h"
#include "Components/BoxComponent.h"
#include "EngineUtils.h"
#include "Feature/Encounter/CombatRoom/CombatWallContainmentComponent.h"
#include "Feature/Encounter/CombatRoom/InvaderInterface.h"
#include "Feature/Encounter/CombatRoom/SpawnWaveCombat.h"
#include "Feature/Encounter/Crowd/CrowdPositioningComponent.h"
#include "Feature/Encounter/Pool/CharacterPoolActor.h"
#include "Feature/Encounter/SpawnPoint/SpawnPointActor.h"
#include "Feature/Encounter/StalkerManager.h"
#include "Feature/Encounter/Tower/Tower.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/EnemyAI/Command/CommandActions.h"
#include "Feature/GameCore/ProductionGameInstanceInterface.h"
#include "Feature/GameCore/Types/CharacterTypes.h"
#include "Feature/GameCore/Types/HitModelTypes.h"
#include "Feature/GameCore/Types/MainSaveGameTypes.h"
#include "Feature/Narrative/Cutscene/CutsceneCombatBase.h"
#include "Misc/Guid.h"
#include "UObject/Reflection.h"
#include "UObject/ScriptEvent.h"

IMPLEMENT_CLASS(ACombatRoom, "/Script/Production")
{
    // Edit opens a property to the editor and to Blueprint writes. ReadOnly is for runtime state
    // such as CurrentWaveIndex, which Blueprints may read but not set.
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    constexpr EPropertyFlags ReadOnly = CPF_BlueprintVisible | CPF_BlueprintReadOnly;
    constexpr EFunctionFlags Callable = FUNC_BlueprintCallable;
    // Blueprints may evaluate a pure node once for every node that uses its result, so this set
    // suits getters without side effects.
    constexpr EFunctionFlags Pure = FUNC_BlueprintCallable | FUNC_BlueprintPure;
    Class.Interface<IEnemyCombatRoomInterface>();
    Class.Interface<ILevelWarmUpInterface>();
    Class.Interface<IPlayerCameraDecoratorProviderInterface>();
    REFLECT_PROPERTY(Class, OnCombatRoomStart, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, OnCombatRoomEnd, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, OnCombatRoomReset, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, OnCombatRoomUpdate, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, CombatRoomArea, CPF_BlueprintVisible | CPF_InstancedReference);
    REFLECT_PROPERTY(Class, CombatRoomData, Edit);
    REFLECT_PROPERTY(Class, RandomEnemyPool, Edit);
    REFLECT_PROPERTY(Class, ActiveRandomEnemyPool, ReadOnly);
    REFLECT_PROPERTY(Class, LoopSettings, Edit);
    REFLECT_PROPERTY(Class, ActiveLoopSettings, ReadOnly);
    REFLECT_PROPERTY(Class, CurrentWaveIndex, ReadOnly);
    REFLECT_PROPERTY(Class, SpawnWaves, ReadOnly);
    REFLECT_PROPERTY(Class, PlayerKillCount, ReadOnly);
    REFLECT_PROPERTY(Class, UniqueID, Edit);
    REFLECT_PROPERTY(Class, bDontSaveCombtRoom, Edit);
    REFLECT_PROPERTY(Class, bDisableNextWaveWhenEmptyEnemy, Edit);
    REFLECT_PROPERTY(Class, bIsUseNewCheckPointTransform, Edit);
    REFLECT_PROPERTY(Class, TargetCheckPointTriggerBoxUniqueID, Edit);
    REFLECT_PROPERTY(Class, CheckPointUniqueID, Edit);
    REFLECT_PROPERTY(Class, PlayerRespawnTransform, Edit);
    REFLECT_PROPERTY(Class, bSaveCheckPointOnStart, Edit);
    REFLECT_PROPERTY(Class, bIsPassed, ReadOnly);
    REFLECT_PROPERTY(Class, BackgroundMusic, Edit);
    REFLECT_PROPERTY(Class, BackgroundMusicFadeOut, Edit);
    REFLECT_PROPERTY(Class, bIsStartBackgroundMusicOnInvade, Edit);
    REFLECT_PROPERTY(Class, ExecuteTriggerParameterOnCombatStart, Edit);
    REFLECT_PROPERTY(Class, StopBackgroundMusicOnCombatEnd, Edit);
    REFLECT_PROPERTY(Class, ExecuteTriggerParameterOnCombatEnd, Edit);
    REFLECT_PROPERTY(Class, StopBackgroundMusicOnCombatReset, Edit);
    REFLECT_PROPERTY(Class, ExecuteTriggerParameterOnCombatReset, Edit);
    REFLECT_PROPERTY(Class, bEndSubtitleDialog, Edit);
    REFLECT_PROPERTY(Class, bManualInitialWave, Edit);
    REFLECT_PROPERTY(Class, bPrePlaceFirstWave, Edit);
    REFLECT_PROPERTY(Class, bCompleteStageRunOnEnd, Edit);
    REFLECT_PROPERTY(Class, bHoldStageRunSummaryForCutsceneEvent, Edit);
    REFLECT_PROPERTY(Class, bAdvanceStoryOnEnd, Edit);
    REFLECT_PROPERTY(Class, AttackingCharacter, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, PoolCharacter, Edit);
    REFLECT_PROPERTY(Class, SpawnedMembers, ReadOnly);
    REFLECT_PROPERTY(Class, SpawnPointActors, ReadOnly);
    REFLECT_PROPERTY(Class, CrowdPositioningComp, CPF_BlueprintVisible | CPF_InstancedReference);
    REFLECT_PROPERTY(Class, WallContainmentComp, CPF_BlueprintVisible | CPF_InstancedReference);
    REFLECT_PROPERTY(Class, CombatMemberInWorld, ReadOnly);
    REFLECT_PROPERTY(Class, Towers, ReadOnly);
    REFLECT_PROPERTY(Class, SpawnCommand, ReadOnly);
    REFLECT_PROPERTY(Class, bClearDelayRemoves, Edit);
    REFLECT_PROPERTY(Class, bUseCameraDecoratorSets, Edit);
    REFLECT_PROPERTY(Class, CameraDecorators, Edit);
    REFLECT_PROPERTY(Class, CameraDecoratorSets, Edit);
    REFLECT_PROPERTY(Class, StalkerSpawnPolicy, Edit);
    REFLECT_PROPERTY(Class, StalkerManager, ReadOnly);
    REFLECT_PROPERTY(Class, ReferenceTransformInfos, Edit);
    REFLECT_PROPERTY(Class, CurrentFilters, ReadOnly);
    REFLECT_PROPERTY(Class, bTakeEnemiesInAreaAtBeginPlay, Edit);

    REFLECT_FUNCTION(Class, GetCombatRoomData, {}, Pure);
    REFLECT_FUNCTION(Class, IsInProgress, {}, Pure);
    REFLECT_FUNCTION(Class, IsPauseNextWaveCombatRoom, {}, Pure);
    REFLECT_FUNCTION(Class, GetBackgroundMusicComponent, {}, Pure);
    REFLECT_FUNCTION(Class, StartBackgroundMusic, {"InBackgroundMusic"}, Callable);
    REFLECT_FUNCTION(Class, StopBackgroundMusic, {}, Callable);
    REFLECT_FUNCTION(Class, ForceStopBackgroundMusicWithoutFadeOut, {}, Callable);
    REFLECT_FUNCTION(Class, ExecuteBackgroundMusicTriggerParameter, {"CombatEvent"}, Callable);
    REFLECT_FUNCTION(Class, OnMemberIntroCutsceneFinished, {}, Callable);
    REFLECT_FUNCTION(Class, HasReferenceTransform, {"Key"}, Pure);
    REFLECT_FUNCTION(Class, GetReferenceTransform, {"Key", "bLocal"}, Pure);
    REFLECT_FUNCTION(Class, DestroyCombatZone, {"bIsDestroyMember"}, Callable);
    REFLECT_FUNCTION(Class, GetCombatRoomUniqueID, {}, Pure);
    REFLECT_FUNCTION(Class, GetCurrentWaveIndex, {}, Pure);
    REFLECT_FUNCTION(Class, AddKillCount, {"Kills"}, Callable);
    REFLECT_FUNCTION(Class, LeaveCombatRoom, {"AICombat"}, Callable);
    REFLECT_FUNCTION(Class, OnUpdateKillCount, {"CurrentKillCount", "Kills"}, Callable);
    REFLECT_FUNCTION(Class, OnEventUpdateKillCount, {"CurrentKillCount", "Kills"},
                     FUNC_BlueprintEvent | FUNC_Event);
    constexpr EFunctionFlags PlayerEvent = FUNC_BlueprintEvent | FUNC_Event;
    REFLECT_FUNCTION(Class, OnPlayerTakeDamage, {"HitResult", "Damage", "Result"}, PlayerEvent);
    REFLECT_FUNCTION(Class, OnPlayerDeath, {}, PlayerEvent);
    REFLECT_FUNCTION(Class, OnPlayerIgnitableHit, {}, PlayerEvent);
    REFLECT_FUNCTION(Class, OnQiOrbSpawned, {"QiDrain"}, PlayerEvent);
    REFLECT_FUNCTION(Class, OnPlayerIgniteGaugeDecreasedFromFull, {}, PlayerEvent);
    REFLECT_FUNCTION(Class, OnPlayerIgniteGaugeFull, {}, PlayerEvent);
    REFLECT_FUNCTION(Class, OnPlayerOverheated, {"OverheatDamage"}, PlayerEvent);
    REFLECT_FUNCTION(Class, IsLocationInsideCombatRoomArea, {"WorldLocation"}, Pure);
    REFLECT_FUNCTION(Class, GetExpMultiplier, {}, Pure);
    REFLECT_FUNCTION(Class, SetUpCombatRoomAndActivate, {"InvaderActor"}, Callable);
    REFLECT_FUNCTION(Class, OnActivateBoxEnter, {"OverlappedActor", "InvaderActor"}, Callable);
    REFLECT_FUNCTION(Class, OnLoadCombatRoom, {"OverlappedActor", "InvaderActor"}, Callable);
    REFLECT_FUNCTION(Class, OnUnloadCombatRoom, {"OverlappedActor", "InvaderActor"}, Callable);
    REFLECT_FUNCTION(Class, OnPreActivationCutsceneFinished, {}, Callable);
    REFLECT_FUNCTION(Class, ActivateCombatRoom, {}, Callable);
    REFLECT_FUNCTION(Class, ActivateCombatRoomByOverlappingActors, {}, Callable);
    REFLECT_FUNCTION(Class, EndCombatRoom, {}, Callable);
    REFLECT_FUNCTION(Class, OnActivateCombatRoom, {"OverlappedActor", "InvaderActor"}, Callable);
    REFLECT_FUNCTION(Class, OnCheckPointSaveData, {"PlayerCharacter"}, Callable);
    REFLECT_FUNCTION(Class, SaveCombatRoomData, {}, Callable);
    REFLECT_FUNCTION(Class, IsPlayCutsceneBeforeActivate, {}, Pure);
    REFLECT_FUNCTION(Class, ResetCombatRoom, {"bRespawnMembers", "bReportFailure"}, Callable);
    REFLECT_FUNCTION(Class, GetStalkerSpawnPolicy, {}, Pure);
    REFLECT_FUNCTION(Class, RegisterSpawnedMember,
                     {"NewMember", "SpawnParameter", "AIDestination", "bSetAttackingTarget"}, Callable);
    REFLECT_FUNCTION(Class, GetCombatRoomMember, {}, Pure);
    REFLECT_FUNCTION(Class, GetAttackingTargetCharacter, {}, Pure);
    REFLECT_FUNCTION(Class, OnInsideFightArea, {"OverlappedActor", "AIActor"}, Callable);
    REFLECT_FUNCTION(Class, OnOutsideFightArea, {"OverlappedActor", "AIActor"}, Callable);
    REFLECT_FUNCTION(Class, SpawnNextWaveCombatRoom, {}, Callable);
    REFLECT_FUNCTION(Class, OnCutsceneStarted, {"CutsceneSetting"}, Callable);
    REFLECT_FUNCTION(Class, SpawnStalker, {"SpawnTransform"}, Callable);
    REFLECT_FUNCTION(Class, GetRandomSpawnSpawnPointActorTransform, {"OutTransform", "FeetHeight"}, Callable);
    REFLECT_FUNCTION(Class, GetRandomSpawnSpawnPointActorTransformByCharacterTypes,
                     {"OutTransform", "CharacterTypes"}, Callable);
    REFLECT_FUNCTION(Class, GetRandomSpawnSpawnPointActorTransformByEnemyRank, {"OutTransform", "EnemyRank"},
                     Callable);
    REFLECT_FUNCTION(Class, GetRandomSpawnSpawnPointActorTransformByWeaponType,
                     {"OutTransform", "RightHandedWeapon", "LeftHandedWeapon"}, Callable);
    REFLECT_FUNCTION(Class, GetRandomSpawnSpawnPointWithFilter,
                     {"OutTransform", "RightHandedWeapon", "LeftHandedWeapon", "CharacterTypes", "EnemyRank",
                      "FeetHeight"},
                     Callable);
}

// The function-local static gives all rooms one shared event, created on first use, so a listener
// can bind before any room exists. It outlives the rooms and their worlds, so listeners have to
// unbind themselves.
FOnAnyEnemyLeftCombatRoom& ACombatRoom::OnAnyEnemyLeft()
{
    static FOnAnyEnemyLeftCombatRoom Event;
    return Event;
}

FOnAnyEnemySpawnedInCombatRoom& ACombatRoom::OnAnyEnemySpawned()
{
    static FOnAnyEnemySpawnedInCombatRoom Event;
    return Event;
}

// The room is passed as the first argument, which lets a listener tell apart the rooms that share
// this event.
FOnAnyCombatRoomKillCount& ACombatRoom::OnAnyKillCountChanged()
{
    static FOnAnyCombatRoomKillCount Event;
    return Event;
}

// FObjectInitializer::Get() works only while the engine is constructing an object, so a room has
// to be made through the engine's spawning or object creation.
ACombatRoom::ACombatRoom() : ACombatRoom(FObjectInitializer::Get()) {}

ACombatRoom::ACombatRoom(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
    PrimaryActorTick.bCanEverTick = true;
    // Saved levels and Blueprints find the component by this name, so renaming it would cut them
    // off from their stored settings.
    CombatRoomArea = CreateDefaultSubobject<UBoxComponent>(FName(TEXT("CombatRoomArea")));
    if (CombatRoomArea)
    {
        // A box extent is half the size: a value of 500 would give a box 1000 units across on each
        // axis. The false skips the overlap update.
        CombatRoomArea->SetBoxExtent(FVector(DefaultAreaExtent), false);
        CombatRoomArea->SetCollisionProfileName(FName(AreaCollisionProfile));
        SetRootComponent(CombatRoomArea);
    }
    CrowdPositioningComp =
        CreateDefaultSubobject<UCrowdPositioningComponent>(FName(TEXT("CrowdPositioning")));
    WallContainmentComp =
        CreateDefaultSubobject<UCombatWallContainmentComponent>(FName(TEXT("WallContainment")));
}

namespace
{
// "<map>_<actor>_<32 hex digits>": the persistent map's name, the room's object name and a new GUID.
FString MakePlacementID(const ACombatRoom& Room)
{
    // Without a world the map part is empty and the ID starts with an underscore. Uniqueness rests
    // on the GUID, not on the names.
    const UWorld* World = Room.GetWorld();
    return FString::Printf(TEXT("%s_%s_%s"), World ? *World->GetMapName() : TEXT(""), *Room.GetName(),
                           *FGuid::NewGuid().ToString(EGuidFormats::Digits));
}
} // namespace

void ACombatRoom::OnConstruction(const FTransform& Transform)
{
    Super::OnConstruction(Transform);
    // Construction runs again when the actor is moved or edited in the editor, so an existing ID
    // is kept. A new one each time would no longer match data stored under the old ID.
    if (UniqueID.IsNone())
    {
        UniqueID = FName(*MakePlacementID(*this));
    }
    if (!bIsUseNewCheckPointTransform)
    {
        // Switching the option off discards the ID, and switching it on again makes a different
        // one, since each call draws a new GUID.
        CheckPointUniqueID = NAME_None;
    }
    else if (CheckPointUniqueID.IsNone())
    {
        // This second call draws its own GUID, so the checkpoint ID is not UniqueID with a suffix
        // and cannot be derived from it.
        CheckPointUniqueID = FName(*(MakePlacementID(*this) + TEXT("_CheckPoint")));
    }
}

bool ACombatRoom::IsLocationInsideCombatRoomArea(const FVector& WorldLocation) const
{
    if (!CombatRoomArea)
    {
        return false;
    }
    // The point is brought into the box's own space, which takes out rotation and scale, so it has
    // to be compared with the unscaled extent. With an extent of 100 and a scale of 2 on X, a
    // point 150 units out becomes 75 and is inside, while 250 becomes 125 and is outside. A point
    // exactly on a face counts as inside.
    const FVector Local = CombatRoomArea->GetComponentTransform().InverseTransformPosition(WorldLocation);
    const FVector Extent = CombatRoomArea->GetUnscaledBoxExtent();
    return FMath::Abs(Local.X) <= Extent.X && FMath::Abs(Local.Y) <= Extent.Y &&
           FMath::Abs(Local.Z) <= Extent.Z;
}

bool ACombatRoom::RegisterSpawnedMember(ACharacterAIBase* NewMember, const ::SpawnParameter& InSpawnParameter,
                                        const FVector& AIDestination, bool bSetAttackingTarget)
{
    // False covers a null or dead character here and one already registered below; in each case
    // the character is not touched.
    if (!NewMember || NewMember->IsDead())
    {
        return false;
    }
    // Drops entries whose characters no longer exist; LeaveCombatRoom cannot do that, as it needs
    // a live pointer.
    SpawnedMembers.RemoveAll([](const TWeakObjectPtr<ACharacterAIBase>& Member)
                             { return !Member.IsValid(); });
    // Stops a second registration from running the set-up again and announcing the same spawn
    // twice.
    if (SpawnedMembers.Contains(TWeakObjectPtr<ACharacterAIBase>(NewMember)))
    {
        return false;
    }
    if (CrowdPositioningComp)
    {
        // A character that left can come back as the same object, so whatever is held under its
        // key is forgotten before it joins again.
        CrowdPositioningComp->ForgetMember(UCrowdPositioningComponent::KeyOf(NewMember));
    }
    if (bSetAttackingTarget)
    {
        // AttackingCharacter can be empty, and the member is then given a null target.
        NewMember->SetAttackingTarget(AttackingCharacter.Get());
    }
    // The member is not in SpawnedMembers yet, so a LeaveCombatRoom or CountMemberDeath made from
    // within these calls would find nobody and do nothing.
    NewMember->OnInitialCombatRoomMember(this);
    NewMember->OnInvaderEnterCombatRoom(AIDestination);
    if (InSpawnParameter.SpawnAnimMontage)
    {
        PlaySpawnCommand(NewMember, InSpawnParameter.SpawnAnimMontage);
    }
    SpawnedMembers.Add(NewMember);
    // LeaveCombatRoom does not clear this, so it stays true after the last member has left. It
    // tells a room that has had members from one that has not.
    bHasMembers = true;
    // Without the override the member keeps its own agent check setting.
    if (CombatRoomData.bIsOverrideIsEnableAgentCheck)
    {
        NewMember->SetIsEnableAgentCheck(CombatRoomData.bIsEnableAgentCheck);
    }
    // Sent after the member was added, so a listener that asks for the room's members finds the
    // new one among them.
    OnAnyEnemySpawned().Broadcast(NewMember, GetCurrentWave());
    ::MemberIntroCutscene Intro;
    // Intro is filled in by the call and is used only when the call returns true. The intro comes
    // last, once the member is fully registered.
    if (GetMemberIntroCutscene(NewMember, InSpawnParameter, Intro))
    {
        PlayMemberIntro(NewMember, Intro);
    }
    return true;
}

// Takes the same path as a spawned member, with the same refusals, but with default spawn
// settings, a zero destination and its attacking target left as it is.
bool ACombatRoom::RegisterOverlappingMember(ACharacterAIBase* NewMember)
{
    return RegisterSpawnedMember(NewMember, ::SpawnParameter(), FVector::ZeroVector, false);
}

float ACombatRoom::GetExpMultiplier() const
{
    // The index check also covers -1, the value before the first wave. With a room value of 1.5
    // and only wave 0 overriding it with 2.0, index -1 gives 1.5, index 0 gives 2.0 and index 1
    // gives 1.5 again.
    if (CombatRoomData.WaveList.IsValidIndex(CurrentWaveIndex) &&
        CombatRoomData.WaveList[CurrentWaveIndex].bOverrideExpMultiplier)
    {
        return CombatRoomData.WaveList[CurrentWaveIndex].ExpMultiplier;
    }
    return CombatRoomData.ExpMultiplier;
}

bool ACombatRoom::IsWaitingForManualStart() const
{
    const USpawnWaveCombat* First = SpawnWaves.IsEmpty() ? nullptr : SpawnWaves[0];
    // A first wave set to ManualActivate counts only if it also overrides the wave mode. Once a
    // wave has begun, or in a stalker fight, the answer is false.
    return CurrentWaveIndex < 0 && !bStalkerFight && First && First->IsOverrideWaveMode() &&
           First->GetWaveMode() == EWaveMode::ManualActivate;
}

void ACombatRoom::OnMemberPerceivedInvader(AActor* Invader)
{
    if (IsInProgress())
    {
        // In a paused fight, noticing the invader releases the next wave. At -1 no wave has begun,
        // so there is none to follow.
        if (bPauseNextWave && CurrentWaveIndex != -1)
        {
            // Raised before the spawn call, so a room paused at wave 1 spawns with the index at 2.
            // The pause flag is still set during that call.
            CurrentWaveIndex += 1;
            OnSpawnWave();
            bPauseNextWave = false;
        }
        return;
    }
    // A room with neither waves nor members has nobody to fight, so it is not started.
    if (!SpawnWaves.IsEmpty() || !SpawnedMembers.IsEmpty())
    {
        SetUpCombatRoomAndActivate(Invader);
    }
}

TArray<ACharacterAIBase*> ACombatRoom::GetCombatRoomMember() const
{
    TArray<ACharacterAIBase*> Members;
    for (const TWeakObjectPtr<ACharacterAIBase>& Member : SpawnedMembers)
    {
        // A destroyed member yields null here, so callers must check each entry. The result has as
        // many entries as SpawnedMembers.
        Members.Add(Member.Get());
    }
    return Members;
}

// Counts the kill at the moment of death but leaves the member in the room; LeaveCombatRoom takes
// it out later.
void ACombatRoom::CountMemberDeath(ACharacterAIBase* Member)
{
    if (!Member || !SpawnedMembers.Contains(TWeakObjectPtr<ACharacterAIBase>(Member)))
    {
        return;
    }
    bool bAlreadyCounted = false;
    // Add reports whether the entry was already in the set, so the test and the marking are one
    // step and a repeated death call adds no kill.
    CountedDeadMembers.Add(TWeakObjectPtr<ACharacterAIBase>(Member), &bAlreadyCounted);
    if (bAlreadyCounted)
    {
        return;
    }
    AddKillCount(1);
}

void ACombatRoom::LeaveCombatRoom(ACharacterAIBase* AICombat)
{
    const TWeakObjectPtr<ACharacterAIBase> Member(AICombat);
    if (!AICombat || !SpawnedMembers.Contains(Member))
    {
        return;
    }
    // Removed before any event goes out, so kill and leave listeners see the room without this
    // member.
    SpawnedMembers.RemoveSingle(Member);
    // Remove returns how many entries it took out. A death already counted gives 1 and adds
    // nothing; an uncounted death gives 0 and adds one kill; a member that leaves alive gives 0
    // but is not dead, so no kill. Clearing the entry also lets the same object be counted again
    // if it rejoins and dies.
    if (CountedDeadMembers.Remove(Member) == 0 && AICombat->IsDead())
    {
        AddKillCount(1);
    }
    OnAnyEnemyLeft().Broadcast(AICombat, this);
}

void ACombatRoom::AddKillCount(uint8 Kills)
{
    PlayerKillCount += Kills;
    // The script event carries the total as a uint8, so a total of 260 arrives there as 4, while
    // the class-wide event is given PlayerKillCount itself.
    OnEventUpdateKillCount(uint8(PlayerKillCount), Kills);
    OnAnyKillCountChanged().Broadcast(this, PlayerKillCount, Kills);
}

// Only raises the script event again: PlayerKillCount stays as it is and the class-wide event is
// not sent.
void ACombatRoom::OnUpdateKillCount(uint8 CurrentKillCount, uint8 Kills)
{
    OnEventUpdateKillCount(CurrentKillCount, Kills);
}

void ACombatRoom::OnEventUpdateKillCount(uint8 CurrentKillCount, uint8 Kills)
{
    // The event is looked up by this text, so it has to match the name registered for the class.
    DispatchScriptEvent(this, TEXT("OnEventUpdateKillCount"), CurrentKillCount, Kills);
}

// ---- The player's events ----------------------------------------------------------------------------

void ACombatRoom::OnPlayerTakeDamage(const FHitResult& HitResult, const DamageProperty& Damage,
                                     const DamageResult& Result)
{
    // A true result ends the call, so a script that takes over this event also takes over the
    // reaction to a fatal hit. OnPlayerDeath is raised from here only when the dispatch returns
    // false.
    if (DispatchScriptEvent(this, TEXT("OnPlayerTakeDamage"), HitResult, Damage, Result))
    {
        return;
    }
    if (Result.bIsDead)
    {
        OnPlayerDeath();
    }
}

void ACombatRoom::OnPlayerDeath()
{
    // The result is ignored here and in the player events below, because they have no native
    // behaviour to fall back on.
    DispatchScriptEvent(this, TEXT("OnPlayerDeath"));
}

void ACombatRoom::OnPlayerIgnitableHit()
{
    DispatchScriptEvent(this, TEXT("OnPlayerIgnitableHit"));
}

void ACombatRoom::OnQiOrbSpawned(const QiDrainData& QiDrain)
{
    DispatchScriptEvent(this, TEXT("OnQiOrbSpawned"), QiDrain);
}

void ACombatRoom::OnPlayerIgniteGaugeDecreasedFromFull()
{
    DispatchScriptEvent(this, TEXT("OnPlayerIgniteGaugeDecreasedFromFull"));
}

void ACombatRoom::OnPlayerIgniteGaugeFull()
{
    DispatchScriptEvent(this, TEXT("OnPlayerIgniteGaugeFull"));
}

void ACombatRoom::OnPlayerOverheated(float OverheatDamage)
{
    DispatchScriptEvent(this, TEXT("OnPlayerOverheated"), OverheatDamage);
}

FTransform ACombatRoom::GetReferenceTransform(FName Key, bool bLocal) const
{
    // The first entry with the key wins; later entries with the same key are not reached.
    const ReferenceTransformInfo* Found = ReferenceTransformInfos.FindByPredicate(
        [Key](const ReferenceTransformInfo& Info) { return Info.Key == Key; });
    if (!Found)
    {
        // An unknown key looks the same as a stored identity transform, so use
        // HasReferenceTransform where the difference matters.
        return FTransform::Identity;
    }
    // Transforms apply from left to right, so the stored local one must come first. An offset of
    // (100, 0, 0) under a root at (1000, 0, 0) turned 90 degrees in yaw ends at (1000, 100, 0).
    return bLocal ? Found->Transform : Found->Transform * GetRoomRootTransform();
}

bool ACombatRoom::HasReferenceTransform(FName Key) const
{
    return ReferenceTransformInfos.ContainsByPredicate([Key](const ReferenceTransformInfo& Info)
                                                       { return Info.Key == Key; });
}

FTransform ACombatRoom::GetRoomRootTransform() const
{
    const USceneComponent* Root = GetRootComponent();
    // Without a root the identity makes local and world reference transforms the same.
    return Root ? Root->GetComponentTransform() : FTransform::Identity;
}

ACharacterPoolActor* ACombatRoom::GetPoolCharacter() const
{
    return PoolCharacter.Get();
}

UAudioComponent* ACombatRoom::GetBackgroundMusicComponent() const
{
    return BackgroundMusicComponent.Get();
}

bool ACombatRoom::IsStartCutsceneAlreadyPlayed() const
{
    const ::CutScene* Start = CombatRoomData.Cutscenes.Find(ECombatRoomState::StartCombatRoom);
    // A room with no start cutscene, or an entry without an asset, also gives false, so false does
    // not prove that there is one left to play.
    return Start && Start->Cutscene && Start->Cutscene->IsAlreadyPlayed();
}
