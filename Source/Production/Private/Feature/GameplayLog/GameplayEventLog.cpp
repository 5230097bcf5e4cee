/*
 * Turns gameplay events into one-line JSON records and hands them to a sink function. Start
 * creates the running log, roots it and subscribes it to delegates of the engine and of gameplay
 * classes. The event handlers then choose an actor and the fields of their event and pass them to
 * Write, which puts frame, time, event name and actor name in front. Characters get a listener
 * object each, made when they spawn in a world initialised while the log runs. Stop removes the
 * subscriptions, drops the sink and unroots the log.
 */
#include "Feature/GameplayLog/GameplayEventLog.h"

#include "Animation/AnimInstance.h"
#include "Animation/AnimMontage.h"
#include "Animation/AnimMontageEvents.h"
#include "BehaviorTree/BehaviorTree.h"
#include "Engine/GameInstance.h"
#include "Engine/World.h"
#include "EngineGlobals.h"
#include "Feature/Attackable/Breakable/BreakablePropActor.h"
#include "Feature/Character/CharacterBase.h"
#include "Feature/Encounter/CombatRoom/CombatRoom.h"
#include "Feature/Encounter/CombatRoom/CombatRoomProgressEvents.h"
#include "Feature/Encounter/CombatRoom/SpawnWaveCombat.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/Enemy/Shadow/ShadowComponent.h"
#include "Feature/EnemyAI/Command/CommandComponent.h"
#include "Feature/EnemyAI/Controller/ControllerAIBase.h"
#include "Feature/EnemyAI/Token/TokenManagerSubsystem.h"
#include "Feature/GameCore/ProductionGameInstanceInterface.h"
#include "Feature/GameplayLog/GameplayEventLogListener.h"
#include "Feature/Hazard/HazardEvents.h"
#include "Feature/HitModel/AttackTraceComponent.h"
#include "Feature/Level/Chase/ChasingGuidanceLevelScriptActor.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Projectile/Bomb.h"
#include "Feature/Projectile/Mushroom.h"
#include "Feature/StageRun/StageRunSaveGame.h"
#include "Feature/StageRun/StageRunSubsystem.h"
#include "Feature/Tutorial/TutorialLevelManager.h"
#include "Feature/WorldObject/CheckPointTriggerBox.h"
#include "Feature/WorldObject/HealingSpot.h"
#include "Feature/WorldObject/InteractableMobileActor.h"
#include "Kismet/GameplayStatics.h"
#include "UObject/Package.h"
#include "UObject/Reflection.h"

#include <cmath>
#include <nlohmann/json.hpp>

IMPLEMENT_CLASS(UGameplayEventLog, "/Script/Production")
{
    // Being a reflected property, the array keeps the listeners alive through garbage collection.
    // Transient keeps them out of saved data.
    REFLECT_PROPERTY(Class, Listeners, CPF_Transient);
}

namespace
{
TWeakObjectPtr<UGameplayEventLog>& RunningLog()
{
    // Held weakly: the root set owns the log, and this pointer reads as null once the object is
    // gone.
    static TWeakObjectPtr<UGameplayEventLog> Log;
    return Log;
}
} // namespace

// Takes ownership of the sink and returns the new log, which runs until Stop is called or another
// Start replaces it. A new event source needs three things: a handle filled here, a handler, and a
// matching removal in Stop.
UGameplayEventLog* UGameplayEventLog::Start(FLineSink InSink)
{
    // The earlier log is stopped first. Otherwise both would be subscribed and each event would be
    // reported twice, once to each sink.
    if (UGameplayEventLog* Previous = Get())
    {
        Previous->Stop();
    }
    UGameplayEventLog* Log = NewObject<UGameplayEventLog>(GetTransientPackage());
    // Nothing else holds a strong reference to the log, so without the root the garbage collector
    // could take it in the middle of a session.
    Log->AddToRoot();
    Log->Sink = MoveTemp(InSink);
    // The handles returned by these subscriptions are the only means Stop uses to remove exactly
    // this log's bindings and leave those of other subscribers alone.
    Log->WorldHandle = FWorldDelegates::OnPostWorldInitialization.AddUObject(
        Log, &UGameplayEventLog::HandleWorldInitialized);
    Log->TraceHandle =
        UAttackTraceComponent::OnAnyVictimReported().AddUObject(Log, &UGameplayEventLog::HandleTraceVictim);
    Log->SectionHandle =
        OnAnyMontageSectionChanged().AddUObject(Log, &UGameplayEventLog::HandleMontageSection);
    Log->CorpseHandle = ACharacterAIBase::OnAnyCorpse().AddUObject(Log, &UGameplayEventLog::HandleCorpse);
    Log->KillCountHandle =
        ACombatRoom::OnAnyKillCountChanged().AddUObject(Log, &UGameplayEventLog::HandleKillCount);
    Log->RoomProgressHandle = FCombatRoomProgressEvents::OnAnyProgress().AddUObject(
        Log, &UGameplayEventLog::HandleCombatRoomProgress);
    Log->MemberSpawnedHandle =
        ACombatRoom::OnAnyEnemySpawned().AddUObject(Log, &UGameplayEventLog::HandleMemberSpawned);
    Log->BombHandle = ABomb::OnAnyBombEvent().AddUObject(Log, &UGameplayEventLog::HandleBomb);
    Log->PropBrokenHandle =
        ABreakablePropActor::OnAnyPropBroken().AddUObject(Log, &UGameplayEventLog::HandlePropBroken);
    Log->MobileHandle =
        AInteractableMobileActor::OnAnyMobileEvent().AddUObject(Log, &UGameplayEventLog::HandleMobile);
    Log->MushroomHandle = AMushroom::OnAnyMushroomState().AddUObject(Log, &UGameplayEventLog::HandleMushroom);
    Log->HazardHitHandle = FHazardEvents::OnAnyHit().AddUObject(Log, &UGameplayEventLog::HandleHazardHit);
    Log->ChaseHandle =
        AChasingGuidanceLevelScriptActor::OnAnyChaseEvent().AddUObject(Log, &UGameplayEventLog::HandleChase);
    Log->TutorialHandle =
        ATutorialLevelManager::OnAnyTutorialEvent().AddUObject(Log, &UGameplayEventLog::HandleTutorial);
    Log->CheckPointHandle = ACheckPointTriggerBox::OnAnyCheckPointTaken().AddUObject(
        Log, &UGameplayEventLog::HandleCheckPointTaken);
    Log->HealingSpotHandle = AHealingSpot::OnAnyHealingSpotRestored().AddUObject(
        Log, &UGameplayEventLog::HandleHealingSpotRestored);
    Log->BehaviorTreeHandle = AControllerAIBase::OnAnyBehaviorTreeStarted().AddUObject(
        Log, &UGameplayEventLog::HandleBehaviorTreeStarted);
    Log->TokenHandle = UTokenManagerSubsystem::OnAnyToken().AddUObject(Log, &UGameplayEventLog::HandleToken);
    Log->ShadowHandle =
        UShadowComponent::OnAnyDissolveStep().AddUObject(Log, &UGameplayEventLog::HandleShadowDissolve);
    Log->CommandHandle =
        UCommandComponent::OnAnyCommandReceived().AddUObject(Log, &UGameplayEventLog::HandleCommandReceived);
    Log->TickStartHandle =
        FWorldDelegates::OnWorldTickStart.AddUObject(Log, &UGameplayEventLog::HandleWorldTickStart);
    Log->StageRunStartedHandle =
        UStageRunSubsystem::OnAnyRunStarted().AddUObject(Log, &UGameplayEventLog::HandleStageRunStarted);
    Log->StageRunEndedHandle =
        UStageRunSubsystem::OnAnyRunEnded().AddUObject(Log, &UGameplayEventLog::HandleStageRunEnded);
    Log->StageRunNoticeHandle =
        UStageRunSubsystem::OnAnyRunNotice().AddUObject(Log, &UGameplayEventLog::HandleStageRunNotice);
    // These calls add further groups of events, and Stop has an Unbind counterpart for each of
    // them.
    Log->BindWorldObjectEvents();
    Log->BindShopEvents();
    Log->BindSubtitleEvents();
    Log->BindBossHUDEvents();
    Log->BindArenaEvents();
    Log->BindRoguelikeEvents();
    Log->BindFrontEndEvents();
    Log->BindMenuEvents();
    Log->BindSettingsEvents();
    Log->BindTutorialEvents();
    // Published last, so Get does not return a log that is still being set up.
    RunningLog() = Log;
    return Log;
}

UGameplayEventLog* UGameplayEventLog::Get()
{
    return RunningLog().Get();
}

// Takes the log out of service: class-wide delegates first, then the spawn handlers of the worlds,
// then the listeners on single characters. The sink is dropped only after that, so no binding made
// here outlives it.
void UGameplayEventLog::Stop()
{
    FWorldDelegates::OnPostWorldInitialization.Remove(WorldHandle);
    WorldHandle.Reset();
    UAttackTraceComponent::OnAnyVictimReported().Remove(TraceHandle);
    TraceHandle.Reset();
    OnAnyMontageSectionChanged().Remove(SectionHandle);
    SectionHandle.Reset();
    ACharacterAIBase::OnAnyCorpse().Remove(CorpseHandle);
    CorpseHandle.Reset();
    ACombatRoom::OnAnyKillCountChanged().Remove(KillCountHandle);
    KillCountHandle.Reset();
    FCombatRoomProgressEvents::OnAnyProgress().Remove(RoomProgressHandle);
    RoomProgressHandle.Reset();
    ACombatRoom::OnAnyEnemySpawned().Remove(MemberSpawnedHandle);
    MemberSpawnedHandle.Reset();
    ABomb::OnAnyBombEvent().Remove(BombHandle);
    ABreakablePropActor::OnAnyPropBroken().Remove(PropBrokenHandle);
    PropBrokenHandle.Reset();
    AInteractableMobileActor::OnAnyMobileEvent().Remove(MobileHandle);
    MobileHandle.Reset();
    AChasingGuidanceLevelScriptActor::OnAnyChaseEvent().Remove(ChaseHandle);
    ChaseHandle.Reset();
    ATutorialLevelManager::OnAnyTutorialEvent().Remove(TutorialHandle);
    TutorialHandle.Reset();
    AMushroom::OnAnyMushroomState().Remove(MushroomHandle);
    MushroomHandle.Reset();
    FHazardEvents::OnAnyHit().Remove(HazardHitHandle);
    HazardHitHandle.Reset();
    ACheckPointTriggerBox::OnAnyCheckPointTaken().Remove(CheckPointHandle);
    AHealingSpot::OnAnyHealingSpotRestored().Remove(HealingSpotHandle);
    UnbindWorldObjectEvents();
    UnbindShopEvents();
    UnbindSubtitleEvents();
    UnbindBossHUDEvents();
    UnbindArenaEvents();
    UnbindRoguelikeEvents();
    UnbindFrontEndEvents();
    UnbindMenuEvents();
    UnbindSettingsEvents();
    UnbindTutorialEvents();
    BombHandle.Reset();
    AControllerAIBase::OnAnyBehaviorTreeStarted().Remove(BehaviorTreeHandle);
    BehaviorTreeHandle.Reset();
    UTokenManagerSubsystem::OnAnyToken().Remove(TokenHandle);
    TokenHandle.Reset();
    UShadowComponent::OnAnyDissolveStep().Remove(ShadowHandle);
    ShadowHandle.Reset();
    UCommandComponent::OnAnyCommandReceived().Remove(CommandHandle);
    CommandHandle.Reset();
    FWorldDelegates::OnWorldTickStart.Remove(TickStartHandle);
    TickStartHandle.Reset();
    UStageRunSubsystem::OnAnyRunStarted().Remove(StageRunStartedHandle);
    StageRunStartedHandle.Reset();
    UStageRunSubsystem::OnAnyRunEnded().Remove(StageRunEndedHandle);
    StageRunEndedHandle.Reset();
    UStageRunSubsystem::OnAnyRunNotice().Remove(StageRunNoticeHandle);
    StageRunNoticeHandle.Reset();
    for (const auto& [World, Handle] : SpawnHandles)
    {
        // Worlds are held weakly and may have been destroyed since. A dead world took its handler
        // with it, so there is nothing to remove.
        if (UWorld* Live = World.Get())
        {
            Live->RemoveOnActorSpawnedHandler(Handle);
        }
    }
    SpawnHandles.Reset();
    for (UGameplayEventLogListener* Listener : Listeners)
    {
        if (Listener)
        {
            // Unbound explicitly, because emptying the array merely drops the references and the
            // listeners would stay subscribed until they are collected.
            Listener->Unbind();
        }
    }
    Listeners.Reset();
    Sink = nullptr;
    // Clears the shared pointer only if it still names this log, so stopping an older one cannot
    // hide a newer one.
    if (RunningLog().Get() == this)
    {
        RunningLog().Reset();
    }
    // Left to the end, since an unrooted log may be collected as soon as nothing else refers to
    // it.
    if (IsRooted())
    {
        RemoveFromRoot();
    }
}

void UGameplayEventLog::BeginDestroy()
{
    // A log that was stopped has neither a sink nor a world handle, so Stop is not run a second
    // time here.
    if (Sink || WorldHandle.IsValid())
    {
        Stop();
    }
    Super::BeginDestroy();
}

// Puts a spawn handler on each world as it is initialised, which is how Listen gets to know new
// characters. A world that was initialised before Start gets no handler from here.
void UGameplayEventLog::HandleWorldInitialized(UWorld* World)
{
    if (!World)
    {
        return;
    }
    // Entries of destroyed worlds are dropped on this occasion, so the list does not grow with
    // each level change.
    SpawnHandles.RemoveAll([](const auto& Entry) { return !Entry.Key.IsValid(); });
    // The weak lambda does not run once the log is gone. Actors that are not characters become
    // null in the cast, and Listen ignores them.
    const FDelegateHandle Handle =
        World->AddOnActorSpawnedHandler(FOnActorSpawned::FDelegate::CreateWeakLambda(
            this, [this](AActor* Actor) { Listen(Cast<ACharacterBase>(Actor)); }));
    SpawnHandles.Add({TWeakObjectPtr<UWorld>(World), Handle});
}

void UGameplayEventLog::HandleTraceVictim(const UAttackTraceComponent& Trace, const FHitResult& Hit)
{
    const AActor* Target = Hit.GetActor();
    // ToString returns a temporary, and std::string copies its characters before it dies. A raw
    // pointer kept past this statement would dangle. The line is written for the owner of the
    // trace, and a hit without an actor leaves the target empty.
    Write(Trace.GetOwner(), "TraceHit",
          nlohmann::ordered_json{{"weapon", std::string(*Trace.WeaponName.ToString())},
                                 {"target", Target ? std::string(*Target->GetName()) : std::string()}});
}

void UGameplayEventLog::HandleMontageSection(UAnimInstance* AnimInstance, UAnimMontage* Montage,
                                             FName FromSection, FName ToSection)
{
    Write(AnimInstance ? AnimInstance->GetOwningActor() : nullptr, "MontageSectionChanged",
          nlohmann::ordered_json{{"montage", Montage ? std::string(*Montage->GetName()) : std::string()},
                                 {"from", std::string(*FromSection.ToString())},
                                 {"to", std::string(*ToSection.ToString())}});
}

void UGameplayEventLog::HandleCorpse(ACharacterAIBase* Enemy, bool bTakenOutOfPlay)
{
    // One delegate serves two events, and the flag picks the name. The empty object means that the
    // line carries only the common fields.
    Write(Enemy, bTakenOutOfPlay ? "CorpseRemoved" : "Corpse", nlohmann::ordered_json::object());
}

void UGameplayEventLog::HandleKillCount(ACombatRoom* Room, int32 KillCount, int32 Kills)
{
    Write(Room, "KillCount", nlohmann::ordered_json{{"count", KillCount}, {"kills", Kills}});
}

// Maps each step of a room to its own event name. The wave number is written only for the two wave
// events, and the room's ID only when it is passed.
void UGameplayEventLog::HandleCombatRoomProgress(ACombatRoom* Room, ECombatRoomProgress Progress, int32 Wave)
{
    switch (Progress)
    {
    case ECombatRoomProgress::Started:
        Write(Room, "CombatRoomStarted", nlohmann::ordered_json::object());
        break;
    case ECombatRoomProgress::WaveStarted:
        Write(Room, "WaveStarted", nlohmann::ordered_json{{"wave", Wave}});
        break;
    case ECombatRoomProgress::WaveEnded:
        Write(Room, "WaveEnded", nlohmann::ordered_json{{"wave", Wave}});
        break;
    case ECombatRoomProgress::Passed:
        Write(Room, "CombatRoomPassed",
              nlohmann::ordered_json{
                  {"uniqueID", Room ? std::string(*Room->UniqueID.ToString()) : std::string()}});
        break;
    }
}

void UGameplayEventLog::HandleMemberSpawned(ACharacterAIBase* Enemy, USpawnWaveCombat* Wave)
{
    // A member placed without a wave (a room's pre-placed ones, the arena's) names its room itself.
    ACombatRoom* Room = Wave ? Wave->CombatZoneController.Get()
                             : Cast<ACombatRoom>(Enemy ? Enemy->GetCombatRoomReference() : nullptr);
    // A spawn that cannot be tied to a room is not logged. This includes a wave whose controller
    // is gone: the enemy's own room is consulted only when there is no wave at all.
    if (!Room)
    {
        return;
    }
    // The line is written for the room, with the enemy as a field. The wave index is the room's
    // current one at the moment of the spawn.
    Write(Room, "MemberSpawned",
          nlohmann::ordered_json{{"wave", Room->CurrentWaveIndex},
                                 {"enemy", Enemy ? std::string(*Enemy->GetName()) : std::string()}});
}

void UGameplayEventLog::HandleBomb(const ABomb* Bomb, EBombEvent Event, const FVector& Location,
                                   int32 Damaged)
{
    // Coordinates are rounded to whole units, halves away from zero: 12.5 becomes 13 and -12.5
    // becomes -13. This keeps the lines short and free of long fractions.
    const nlohmann::ordered_json Place{
        {"x", std::lround(Location.X)}, {"y", std::lround(Location.Y)}, {"z", std::lround(Location.Z)}};
    if (Event == EBombEvent::Thrown)
    {
        // A throw has hurt nobody yet, so it carries the landing point alone. The damaged count
        // belongs to the explosion, for which the same location is written as "at".
        Write(Bomb, "BombThrown", nlohmann::ordered_json{{"landing", Place}});
        return;
    }
    Write(Bomb, "BombExploded", nlohmann::ordered_json{{"at", Place}, {"damaged", Damaged}});
}

void UGameplayEventLog::HandlePropBroken(const ABreakablePropActor& Prop)
{
    const FVector At = Prop.GetActorLocation();
    // A braced list of pairs that each begin with a string becomes a JSON object, so "at" holds an
    // object with x, y and z. An entry that is not such a pair would turn the whole list into an
    // array.
    Write(&Prop, "PropBroken",
          nlohmann::ordered_json{
              {"at", {{"x", std::lround(At.X)}, {"y", std::lround(At.Y)}, {"z", std::lround(At.Z)}}}});
}

void UGameplayEventLog::HandleMobile(const AInteractableMobileActor& Mobile, EMobileEvent Event)
{
    const FVector At = Mobile.GetActorLocation();
    nlohmann::ordered_json Place = {
        {"x", std::lround(At.X)}, {"y", std::lround(At.Y)}, {"z", std::lround(At.Z)}};
    if (Event == EMobileEvent::Launched)
    {
        const FVector Direction = Mobile.GetLaunchDirection();
        // The direction is reduced to a heading in whole degrees: (0, 1, 0) gives 90. A direction
        // close to zero has no heading, so 0 is written without asking for its rotation.
        Write(&Mobile, "MobileLaunched",
              nlohmann::ordered_json{
                  {"at", Place},
                  {"yaw", std::lround(Direction.IsNearlyZero() ? 0.0 : Direction.Rotation().Yaw)}});
        return;
    }
    // The hit count and the explosion are read from the actor itself, so it must still be intact
    // when it announces its destruction.
    Write(&Mobile, "MobileDestroyed",
          nlohmann::ordered_json{{"at", Place},
                                 {"hit", Mobile.HitActors.Num()},
                                 {"exploded", Mobile.GetExplosion() != nullptr}});
}

void UGameplayEventLog::HandleMushroom(const AMushroom& Mushroom, MushRoomState State)
{
    // GetNameStringByValue gives the bare name of the value without its enum, so no prefix has to
    // be cut off here.
    const FString Name = StaticEnum<MushRoomState>()->GetNameStringByValue(static_cast<int64>(State));
    Write(&Mushroom, "MushroomState", nlohmann::ordered_json{{"state", std::string(*Name)}});
}

void UGameplayEventLog::HandleHazardHit(const AActor& Hazard, const AActor& Victim, EHazardKind Kind)
{
    Write(&Hazard, "HazardHit",
          nlohmann::ordered_json{{"kind", std::string(FHazardEvents::KindName(Kind))},
                                 {"victim", std::string(*Victim.GetName())}});
}

// The meaning of ID depends on the event: the tutorial asked for in a switch, the topic of a
// published state, or the tutorial that has started.
void UGameplayEventLog::HandleTutorial(const ATutorialLevelManager& Manager, ETutorialManagerEvent Event,
                                       FName ID)
{
    if (Event == ETutorialManagerEvent::Switched)
    {
        // Both IDs are written because the tutorial the manager is on after a switch need not be
        // the one that was asked for.
        Write(&Manager, "TutorialSwitched",
              nlohmann::ordered_json{{"asked", std::string(*ID.ToString())},
                                     {"tutorial", std::string(*Manager.GetCurrentTutorialID().ToString())}});
        return;
    }
    if (Event == ETutorialManagerEvent::StatePublished)
    {
        const FString State = StaticEnum<ETutorialState>()->GetNameStringByValue(
            static_cast<int64>(Manager.GetLastTutorialState()));
        Write(&Manager, "TutorialState",
              nlohmann::ordered_json{{"state", std::string(*State)}, {"topic", std::string(*ID.ToString())}});
        return;
    }
    Write(&Manager, "TutorialStarted", nlohmann::ordered_json{{"tutorial", std::string(*ID.ToString())}});
}

// Leg is the number of the leg for the events of progress, but for a failure it is written as the
// leg to restart from, hence the different field name.
void UGameplayEventLog::HandleChase(const AChasingGuidanceLevelScriptActor& Chase, EChaseEvent Event,
                                    int32 Leg)
{
    switch (Event)
    {
    case EChaseEvent::LegStarted:
        Write(&Chase, "ChaseLegStarted", nlohmann::ordered_json{{"leg", Leg}});
        return;
    case EChaseEvent::LegFinished:
        Write(&Chase, "ChaseLegFinished", nlohmann::ordered_json{{"leg", Leg}});
        return;
    case EChaseEvent::Finished:
        Write(&Chase, "ChaseFinished", nlohmann::ordered_json{{"leg", Leg}});
        return;
    case EChaseEvent::Failed:
        Write(&Chase, "ChaseFailed", nlohmann::ordered_json{{"restartLeg", Leg}});
        return;
    }
}

void UGameplayEventLog::HandleCheckPointTaken(const ACheckPointTriggerBox& Box,
                                              const ACharacterPlayerBase& Player)
{
    // This is the place where the player would spawn again, which need not be the position of the
    // box.
    const FVector At = Box.GetWorldSpawnTransform().GetLocation();
    Write(&Player, "CheckpointTaken",
          nlohmann::ordered_json{
              {"checkpoint", std::string(*Box.GetUniqueID().ToString())},
              {"spawn", {{"x", std::lround(At.X)}, {"y", std::lround(At.Y)}, {"z", std::lround(At.Z)}}}});
}

void UGameplayEventLog::HandleHealingSpotRestored(const AHealingSpot& Spot,
                                                  const ACharacterPlayerBase& Player)
{
    // Written for the player, with the hit points and qi held at the time of the event. The spot
    // is identified by its UniqueID.
    Write(&Player, "HealingSpotRestored",
          nlohmann::ordered_json{{"spot", std::string(*Spot.UniqueID.ToString())},
                                 {"hitPoints", Player.GetHitPoint()},
                                 {"qi", Player.GetQiValue()}});
}

void UGameplayEventLog::HandleBehaviorTreeStarted(AControllerAIBase* Controller, UBehaviorTree* Tree,
                                                  bool bRunning)
{
    // Written for the enemy: its other lines carry its name.
    Write(Controller ? Controller->GetPawn() : nullptr, "BehaviorTreeStarted",
          nlohmann::ordered_json{
              {"tree", Tree ? std::string(*Tree->GetName()) : std::string()},
              {"controller", Controller ? std::string(*Controller->GetName()) : std::string()},
              {"running", bRunning}});
}

void UGameplayEventLog::HandleToken(APawn* Holder, FName TokenName, bool bGranted)
{
    Write(Holder, bGranted ? "TokenGranted" : "TokenReleased",
          nlohmann::ordered_json{{"token", std::string(*TokenName.ToString())}});
}

void UGameplayEventLog::HandleShadowDissolve(const UShadowComponent& Shadow, EShadowDissolveStep Step)
{
    // Both values are rounded to two decimals: 0.456 becomes 45.6, then 46, then 0.46. Unlike the
    // positions they would lose their meaning as whole numbers.
    Write(Shadow.GetOwner(), "ShadowDissolve",
          nlohmann::ordered_json{{"step", std::string(*UEnum::GetDisplayValueAsString(Step))},
                                 {"dissolve", std::round(Shadow.GetDissolveValue() * 100.0) / 100.0},
                                 {"duration", std::round(Shadow.GetDissolveDuration() * 100.0) / 100.0}});
}

void UGameplayEventLog::HandleCommandReceived(UCommandComponent* Component, const CommandData& Data)
{
    // Written for the receiving enemy, with the slots the command left.
    const FString Priority =
        StaticEnum<ECommandPriority>()->GetNameStringByValue(static_cast<int64>(Data.CommandPriority));
    // Without a component the line is still written, with an empty name and both slots false.
    Write(Component ? Component->GetOwner() : nullptr, "CommandReceived",
          nlohmann::ordered_json{{"command", std::string(*Data.CommandName.ToString())},
                                 {"priority", std::string(*Priority)},
                                 {"current", Component && Component->bHasCommand},
                                 {"pending", Component && Component->bHasPendingCommand}});
}

// Attaches one listener to a character, at most once. It does nothing for a null character, or
// after Stop has cleared the sink.
void UGameplayEventLog::Listen(ACharacterBase* Character)
{
    if (!Character || !Sink)
    {
        return;
    }
    // Also removes null entries, which the search below relies on, since it calls GetCharacter
    // without a check. The two steps must stay in this order.
    Listeners.RemoveAll([](const UGameplayEventLogListener* Listener)
                        { return !Listener || !Listener->GetCharacter(); });
    if (Listeners.ContainsByPredicate([Character](const UGameplayEventLogListener* Listener)
                                      { return Listener->GetCharacter() == Character; }))
    {
        return;
    }
    UGameplayEventLogListener* Listener = NewObject<UGameplayEventLogListener>(this);
    // Added to the reflected array before it is bound, so the listener is already referenced when
    // it starts to receive events.
    Listeners.Add(Listener);
    Listener->Bind(*this, *Character);
}

namespace
{
// The player of the stage run's game (the run's events belong to no actor of their own).
const AActor* StageRunPlayer(const UStageRunSubsystem& StageRun)
{
    // Without a game instance there is no world to look for a player in. The result may be null,
    // and Write accepts that.
    const UGameInstance* GameInstance = StageRun.GetGameInstance();
    return UGameplayStatics::GetPlayerCharacter(GameInstance ? GameInstance->GetWorld() : nullptr, 0);
}

// An enum value's name without its enum's prefix.
std::string ValueName(FString Name)
{
    // With "EFoo::Bar" the last colon is at index 5 and Mid(6) leaves "Bar". A name without a
    // colon is returned whole, so bare names can be passed as well.
    int32 Colon = INDEX_NONE;
    if (Name.FindLastChar(TEXT(':'), Colon))
    {
        Name = Name.Mid(Colon + 1);
    }
    return std::string(*Name);
}

std::string OutcomeName(EStageRunOutcome Outcome)
{
    // GetValueAsString includes the enum's own name, which ValueName takes off.
    return ValueName(UEnum::GetValueAsString(Outcome));
}

std::string TagName(FGameplayTag Tag)
{
    return std::string(*Tag.GetTagName().ToString());
}

std::string SideSlotOf(const UStageRunSubsystem& StageRun)
{
    // The side slot's name is derived from the current main slot. MainSlot is read only after
    // TryGetCurrentSlotName has succeeded, and with no game or no slot the result is an empty
    // string.
    const IProductionGameInstance* Game = IProductionGameInstance::Of(StageRun.GetGameInstance());
    FName MainSlot;
    return Game && Game->TryGetCurrentSlotName(MainSlot)
               ? std::string(*UStageRunSubsystem::GetSideSlotName(MainSlot.ToString()))
               : std::string();
}
} // namespace

void UGameplayEventLog::HandleStageRunStarted(UStageRunSubsystem& StageRun, FGameplayTag StageId)
{
    Write(StageRunPlayer(StageRun), "StageRunStarted",
          nlohmann::ordered_json{{"stage", TagName(StageId)},
                                 {"seed", StageRun.GetRunState().Seed},
                                 {"slot", SideSlotOf(StageRun)}});
}

void UGameplayEventLog::HandleStageRunEnded(UStageRunSubsystem& StageRun, FGameplayTag StageId,
                                            EStageRunOutcome Outcome)
{
    // The figures come from the subsystem's last summary and not from the event, so that summary
    // must be filled in before the end of the run is announced.
    const StageRunSummary Summary = StageRun.GetLastRunSummary();
    Write(StageRunPlayer(StageRun), "StageRunEnded",
          nlohmann::ordered_json{{"stage", TagName(StageId)},
                                 {"outcome", OutcomeName(Outcome)},
                                 {"arrival", StageRun.GetStageRunProgression()
                                                 ? ValueName(UEnum::GetValueAsString(
                                                       StageRun.GetStageRunProgression()->LastArrival))
                                                 : std::string()},
                                 {"earned", Summary.XP.Earned},
                                 {"banked", Summary.XP.Banked},
                                 {"lost", Summary.XP.Lost}});
}

// Writes one line per notice. Detail is plain text whose meaning goes with the notice: a slot
// name, a charm or an arrival. The other figures are read from the run state as it stands when the
// notice is sent.
void UGameplayEventLog::HandleStageRunNotice(UStageRunSubsystem* StageRun, EStageRunNotice Notice,
                                             const FString& Detail)
{
    const std::string DetailText(*Detail);
    // A deleted slot is the one notice that is logged even without a subsystem, so it is dealt
    // with before StageRun is dereferenced. Other notices without a subsystem are dropped.
    if (Notice == EStageRunNotice::SlotDeleted || !StageRun)
    {
        if (Notice == EStageRunNotice::SlotDeleted)
        {
            Write(StageRun ? StageRunPlayer(*StageRun) : nullptr, "RunSlotDeleted",
                  nlohmann::ordered_json{{"slot", DetailText}});
        }
        return;
    }
    const AActor* Who = StageRunPlayer(*StageRun);
    // Fetched once, so all the fields of a line are taken from the same state of the run.
    const StageRunState Run = StageRun->GetRunState();
    switch (Notice)
    {
    case EStageRunNotice::SlotWritten:
        Write(Who, "RunSlotWritten",
              nlohmann::ordered_json{{"slot", DetailText},
                                     {"version", UStageRunSaveGame::CurrentStateVersion},
                                     {"wallet", Run.RunXPWallet},
                                     {"earned", Run.RunXPEarned},
                                     {"level", Run.RunLevel},
                                     {"picks", Run.PendingCharmPicks}});
        break;
    case EStageRunNotice::LevelUp:
        Write(Who, "RunLevelUp",
              nlohmann::ordered_json{{"level", Run.RunLevel}, {"picks", Run.PendingCharmPicks}});
        break;
    case EStageRunNotice::CharmOffer:
    {
        // Created as an array explicitly, so an empty offer is printed as [] and not as null.
        nlohmann::ordered_json Options = nlohmann::ordered_json::array();
        for (const FGameplayTag& Option : StageRun->GetCurrentCharmOffer())
        {
            Options.push_back(TagName(Option));
        }
        Write(Who, "CharmOffer", nlohmann::ordered_json{{"options", Options}, {"draw", Run.CharmDrawCount}});
        break;
    }
    case EStageRunNotice::CharmPicked:
        Write(Who, "CharmPicked",
              nlohmann::ordered_json{{"charm", DetailText}, {"picks", Run.PendingCharmPicks}});
        break;
    // The braces give Progression a scope of its own. Without them the later case labels would
    // jump past its initialisation, which C++ does not allow.
    case EStageRunNotice::RevivePointSpent:
    {
        const StageRunProgressionData* Progression = StageRun->GetStageRunProgression();
        // Without progression data the remaining points are written as 0, while the number used
        // comes from the run state.
        Write(Who, "RevivePointSpent",
              nlohmann::ordered_json{{"points", Progression ? Progression->RevivePoints : 0},
                                     {"used", Run.RevivePointsUsedThisRun}});
        break;
    }
    case EStageRunNotice::SummaryReady:
        Write(Who, "RunSummaryReady",
              nlohmann::ordered_json{{"outcome", OutcomeName(StageRun->GetLastRunSummary().Outcome)}});
        break;
    case EStageRunNotice::HubArrival:
        Write(Who, "HubArrival", nlohmann::ordered_json{{"arrival", ValueName(Detail)}});
        break;
    // Handled above. The label keeps the switch complete, so a compiler warning about unhandled
    // values still points at a newly added notice.
    case EStageRunNotice::SlotDeleted:
        break;
    }
}

// Builds and sends one record. Fields must be a JSON object, since key() throws for the elements
// of an array. Who may be null: the name is then empty and the time 0, as there is no world to
// take a clock from.
void UGameplayEventLog::Write(const AActor* Who, const char* Event, const nlohmann::ordered_json& Fields)
{
    if (!Sink)
    {
        return;
    }
    const UWorld* World = Who ? Who->GetWorld() : nullptr;
    // Rounded to the tenth of a millisecond: the same steps always print the same digits.
    const double Time = World ? std::round(GetFrameTime(*World) * 10000.0) / 10000.0 : 0.0;
    // The ordered variant keeps the keys in the order they are added, so lines begin with frame,
    // time, event and who. A time of 1.23456 is printed as 1.2346.
    nlohmann::ordered_json Line;
    Line["frame"] = GFrameCounter;
    Line["time"] = Time;
    Line["event"] = Event;
    Line["who"] = Who ? std::string(*Who->GetName()) : std::string();
    for (auto It = Fields.begin(); It != Fields.end(); ++It)
    {
        // A field named like one of the four common keys replaces that value in its place, so
        // handlers should avoid "frame", "time", "event" and "who".
        Line[It.key()] = It.value();
    }
    // An indent of -1 puts the record on a single line, and line breaks inside strings are
    // escaped, so one record is one line. With the replace handler, bytes that are not valid UTF-8
    // become a replacement character. The default handler would throw.
    Sink(FString(Line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace).c_str()));
}

void UGameplayEventLog::HandleWorldTickStart(UWorld* World, ELevelTick TickType, float DeltaSeconds)
{
    (void)TickType;
    (void)DeltaSeconds;
    // Called before the world's clock moves on: the time this frame began at.
    TickStartWorld = World;
    // Frame, world and time are stored together, because GetFrameTime trusts the time only if the
    // other two match.
    TickStartFrame = GFrameCounter;
    TickStartTime = World ? World->GetTimeSeconds() : 0.0;
}

// Picks the time stamp for a record. Suppose a tick begins at 2.0 and moves the clock to 2.016:
// records written during that frame still say 2.0, and records written after the frame counter has
// moved on, but before the next tick, say 2.016.
double UGameplayEventLog::GetFrameTime(const UWorld& World) const
{
    // Lines of the frame's own tick (input, states, hits) and lines written before it (console
    // lines) carry the same time: the world's time when the frame began.
    if (TickStartFrame == GFrameCounter && TickStartWorld.Get() == &World)
    {
        return TickStartTime;
    }
    // Also the way out for a second world. Only the world that ticked last is remembered, so
    // records about another one use that world's own clock.
    return World.GetTimeSeconds();
}
