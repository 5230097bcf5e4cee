// The player's hit points and qi under attack, whether it survives a lethal hit, what follows its
// death (notices, killing dialogue and death quote, the death reaction, the death cutscene) and the
// three ways back (respawn in combat, at the checkpoint, after a death trigger box).
#include "Animation/AnimMontage.h"
#include "Engine/World.h"
#include "Feature/Camera/PlayerCameraComponent.h"
#include "Feature/Character/Component/CharacterSmoothPushComponent.h"
#include "Feature/Checkpoint/CheckPointComponent.h"
#include "Feature/Combat/PlayerSwordStanceComponent.h"
#include "Feature/Encounter/CombatRoom/CombatRoom.h"
#include "Feature/Enemy/EnemyVoiceDirectorSubsystem.h"
#include "Feature/EnemyAI/PlayerTargetedByEnemiesComponent.h"
#include "Feature/GameCore/GameCoreLibrary.h"
#include "Feature/GameCore/ProductionGameInstanceInterface.h"
#include "Feature/GameCore/ProductionGameplayTags.h"
#include "Feature/GameCore/Types/MainSaveGameTypes.h"
#include "Feature/Narrative/Cutscene/CutSceneManager.h"
#include "Feature/Narrative/PlayerDeathDialogueInterface.h"
#include "Feature/Player/Animation/DAPlayerFSM.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/Component/PlayerAnimationChooserComponent.h"
#include "Feature/Player/Component/PlayerReviveComponent.h"
#include "Feature/Player/Controller/ControllerPlayerBase.h"
#include "Feature/Player/PlayerAimBulletTimeComponent.h"
#include "Feature/Player/Targeting/LockTargetComponent.h"
#include "Feature/StageRun/StageRunPlayerComponent.h"
#include "Feature/StatusEffect/StatusEffectComponent.h"
#include "GameFramework/GameModeBase.h"
#include "UObject/Reflection.h"

DEFINE_LOG_CATEGORY_STATIC(LogPlayerDeath, Log, All);

namespace
{
// The game mode sits above the player: its killing dialogue and death quote come through
// IPlayerDeathDialogueInterface.
IPlayerDeathDialogueInterface* FindDeathDialogue(const AActor& Player)
{
    const UWorld* World = Player.GetWorld();
    // The game mode exists only on the server, so a network client gets null here, as does a game
    // mode without the interface. Callers must check the result.
    return World ? Cast<IPlayerDeathDialogueInterface>(World->GetAuthGameMode()) : nullptr;
}

// The hit points a lethal hit leaves when something saves the player: 1 (none below 1).
float SurvivingHitPoints(float HitPoints)
{
    // 80 gives 80 - 79 = 1, and 0.5 gives 0.5 - 0 = 0.5, so a rescue never raises the hit points.
    return HitPoints - FMath::Max(HitPoints - 1.0f, 0.0f);
}
} // namespace

void ACharacterPlayerBase::RegisterDeathReflection(TClassBuilder<ACharacterPlayerBase>& Class)
{
    constexpr EFunctionFlags Callable = FUNC_BlueprintCallable;
    constexpr EFunctionFlags Pure = FUNC_BlueprintCallable | FUNC_BlueprintPure;
    REFLECT_PROPERTY(Class, DeadInCombatLSSettings, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, bIsIgnorePlayerDeathScene, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, bDeathCutscenePlaying, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, bPreventRespawn, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, OnUpdateDamageTypeEvent, CPF_BlueprintAssignable);
    REFLECT_FUNCTION(Class, PlayerTakeHitPointDamage, {"HitDamage", "ContextActors", "bHit", "DamageType"},
                     Callable);
    REFLECT_FUNCTION(Class, HandlePlayerDeath, {"ContextActors", "bHit"}, Callable);
    REFLECT_FUNCTION(Class, CalculateIncomingDamage, {"Damage"}, Pure);
    REFLECT_FUNCTION(Class, CheckPreventFatalDamage, {"Damage"}, Pure);
    REFLECT_FUNCTION(Class, OnDeadInCombat, {}, Callable);
    REFLECT_FUNCTION(Class, PlayDeathReactionMontage, {"Damage"}, Callable);
    REFLECT_FUNCTION(Class, RespawnInCombat, {}, Callable);
    REFLECT_FUNCTION(Class, RespawnToCheckPoint, {}, Callable);
    REFLECT_FUNCTION(Class, RespawnDeadFromTriggerBox, {}, Callable);
    REFLECT_FUNCTION(Class, SetPreventRespawn, {"bPrevent"}, Callable);
    REFLECT_FUNCTION(Class, GetDeadInCombatCutSceneDataTable, {}, Pure);
    REFLECT_FUNCTION(Class, GetDeadInCombatLSSettings, {}, Pure);
    REFLECT_FUNCTION(Class, GetDeadByTriggerBoxLSSettings, {}, Pure);
    REFLECT_FUNCTION(Class, IsIgnorePlayerDeathScene, {}, Pure);
    REFLECT_FUNCTION(Class, SetIsIgnorePlayerDeathScene, {"bIgnore"}, Callable);
}

// One event shared by all players, created on the first call and alive until the program ends. It
// outlives levels and characters, so listeners with a shorter life have to unbind themselves.
FOnAnyPlayerDied& ACharacterPlayerBase::OnAnyPlayerDied()
{
    static FOnAnyPlayerDied Event;
    return Event;
}

// ---- Hit points and qi under attack -----------------------------------------------------------------

void ACharacterPlayerBase::ApplyHitPointDamage(const FHitResult& HitResult, const DamageProperty& Damage,
                                               DamageResult& Result)
{
    Super::ApplyHitPointDamage(HitResult, Damage, Result);
    const float Incoming = CalculateIncomingDamage(Damage);
    // PlayerTakeHitPointDamage repeats the second check because Blueprints can call it directly;
    // here it also keeps the broadcast below from announcing damage that would be refused.
    if (Incoming > 0.0f && CanTakeHitPointDamage())
    {
        TArray<AActor*> ContextActors;
        if (AActor* Owner = Damage.DamageOwner.Get())
        {
            ContextActors.Add(Owner);
        }
        // Goes out before the hit points change, so listeners still see the old value, and the
        // lethal prediction is made from that value too.
        OnAnyPlayerDamaged().Broadcast(this, Damage, PredictLethalDamage(Damage));
        // Raw hit point damage is passed on with bHit false, which later reaches the listeners of
        // OnCharacterDead.
        PlayerTakeHitPointDamage(Incoming, ContextActors, !Damage.bIsRawHitPointDamage,
                                 Damage.DamageDisplayType);
    }

    // Qi damage comes whether or not hit points were lost, but never from a missed or dodged hit.
    const QiDamageData& QiDamage = Damage.QiDamageData;
    if (QiDamage.QiDamageType == EQiDamageType::None || QiDamage.QiDamageAmount <= 0 ||
        Result.Resolve == EDamageResolve::Miss || Result.Resolve == EDamageResolve::DodgePerfect)
    {
        return;
    }
    if (QiDamage.QiDamageType == EQiDamageType::DrainValue)
    {
        // A drain takes qi directly and leaves the crack counters to ConsumeQi; the steps below
        // belong to the other damage types.
        ConsumeQi(QiDamage.QiDamageAmount);
        return;
    }
    // Each crack step cracks the top bar further; only the bars not cracked yet can take steps.
    const int32 Steps =
        FMath::Min(QiDamage.QiDamageAmount, FMath::Max(Qi.Value - CriticalCrackAmount - CrackAmount, 0));
    // With 5 bars, 1 critical crack and 1 crack, 3 bars are left, so an amount of 4 gives 3 steps.
    // If the cracks already cover the value, the limit is 0 and the loop does not run. Steps is
    // fixed beforehand, so counters that change during the loop do not alter the number of passes.
    for (int32 Step = 0; Step < Steps; ++Step)
    {
        MakeOneBarChangeStatus();
    }
}

// Works out the new hit points, gives a lethal hit three chances to be survived, stores the value
// and then goes either to HandlePlayerDeath or to combat mode. ContextActors and bHit are used
// only if the player dies.
void ACharacterPlayerBase::PlayerTakeHitPointDamage(float HitDamage, const TArray<AActor*>& ContextActors,
                                                    bool bHit, EDamageDisplayType DamageType)
{
    if (!CanTakeHitPointDamage())
    {
        return;
    }
    const float HitPoints = HitPoint.Value;
    float NewHitPoints = HitPoints - HitDamage;
    // Damage equal to the hit points is lethal too: 40 against 40 goes through the rescues.
    if (HitDamage >= HitPoints)
    {
        // The order matters. The burning buff rescue comes first and the revive last, because
        // TryClaimRevive sits at the end of the chain and is reached only when nothing else saves
        // the player, so a revive is not claimed needlessly.
        if (CheckPreventFatalDamage(HitDamage))
        {
            // CheckPreventFatalDamage is exposed as a pure query and only answers; the rescue is
            // used up here, once it is really needed.
            UseBurningBuffRescue();
            NewHitPoints = SurvivingHitPoints(HitPoints);
        }
        else if (!CanDie())
        {
            // A player who cannot die gets exactly 1, even from 0.5, unlike the other two rescues,
            // which would keep 0.5.
            NewHitPoints = 1.0f;
        }
        else if (ReviveComp && ReviveComp->TryClaimRevive())
        {
            NewHitPoints = SurvivingHitPoints(HitPoints);
        }
    }
    SetHitPoint(NewHitPoints);
    // Reads the stored value back instead of trusting NewHitPoints, which may be below zero: 30
    // minus 50 is -20. With <= the test works whether or not the setter clamps.
    if (HitPoint.Value <= HitPoint.MinValue)
    {
        HandlePlayerDeath(ContextActors, bHit);
        OnUpdateDamageTypeEvent.Broadcast(DamageType);
        return;
    }
    // Any accepted hit that is survived turns combat mode on, including one stopped by a rescue.
    ActivateCombatMode();
}

// ---- Death
// --------------------------------------------------------------------------------------------------

void ACharacterPlayerBase::HandlePlayerDeath(const TArray<AActor*>& ContextActors, bool bHit)
{
    // Both events fire before the checks below, so listeners hear of the death even when there is
    // no dialogue to show. The event for all players comes before this character's own.
    OnAnyPlayerDied().Broadcast(this);
    OnCharacterDead.Broadcast(this, bHit);
    IPlayerDeathDialogueInterface* DeathDialogue = FindDeathDialogue(*this);
    // IsDead is asked after the broadcasts, since a listener may have changed the player's state.
    // The WasShowKillingDialogue test keeps the dialogue from starting again until RespawnInCombat
    // resets it.
    if (!IsDead() || !DeathDialogue || DeathDialogue->WasShowKillingDialogue())
    {
        return;
    }
    TArray<AActor*> Killers;
    // The list starts with the player itself, and AddUnique keeps out repeats, for example when
    // the player caused its own death.
    Killers.Add(this);
    for (AActor* Actor : ContextActors)
    {
        Killers.AddUnique(Actor);
    }
    DeathDialogue->ExecuteKillingDialogue(Killers);
    const FText Quote = DeathDialogue->GetDeathQuote(Killers);
    if (AControllerPlayerBase* Controller = GetPlayerController())
    {
        Controller->SetDeadQuote(Quote);
    }
}

void ACharacterPlayerBase::OnDeadInCombat()
{
    // Set before anything can return and kept until RespawnInCombat clears it near its end.
    bIsDeadInCombat = true;
    if (AimBulletTimeComponent)
    {
        AimBulletTimeComponent->StopSlowTime();
    }
    if (!GetWorld())
    {
        return;
    }
    UDataTable* Table = DeadInCombatCutSceneDataTable;
    // If this is called again while a death cutscene is on, the same table is kept, even if the
    // stage run would now choose the second one.
    if (bDeathCutscenePlaying && ActiveDeadInCombatCutSceneDataTable)
    {
        Table = ActiveDeadInCombatCutSceneDataTable;
    }
    else if (StageRunPlayerComp && StageRunPlayerComp->ShouldUseSecondDeathCutscene() &&
             SecondDeathInCombatCutSceneDataTable)
    {
        Table = SecondDeathInCombatCutSceneDataTable;
    }
    UCutSceneManager* CutSceneManager = UCutSceneManager::Get(this);
    // With bIsIgnorePlayerDeathScene set only the cutscene is skipped; the tutorial tip, lock
    // target and burning buff below are still cleared.
    if (CutSceneManager && Table && !bIsIgnorePlayerDeathScene)
    {
        CutsceneContext Context;
        Context.LSSettings = DeadInCombatLSSettings;
        Context.bIsForceStopAllPreviousCutscene = true;
        CutSceneManager->PlayCutScene(Table, Context);
        // The table and the flag are set together, as the choice of table above needs both;
        // RespawnInCombat clears them together.
        ActiveDeadInCombatCutSceneDataTable = Table;
        bDeathCutscenePlaying = true;
    }
    if (AControllerPlayerBase* Controller = GetPlayerController())
    {
        Controller->CloseTutorialTip(NAME_None, false, true);
    }
    if (LockTargetComp)
    {
        LockTargetComp->SetLockingTarget(nullptr);
    }
    if (bIsBurningBuffActive)
    {
        DeactivateBurningBuff();
    }
    // Sent last, so listeners find the lock and the buff already gone.
    OnDeadInCombatStarted.Broadcast();
}

// Returns how long the reaction lasts, in seconds, or 0 when none plays or its length cannot be
// worked out. A special montage named by the damage is tried first; the animation chooser answers
// for the rest.
float ACharacterPlayerBase::PlayDeathReactionMontage(const DamageProperty& Damage)
{
    if (Damage.HitTags.HasTag(TAG_Developer_Attack_CutsceneDamageEvent))
    {
        return 0.0f;
    }
    const AActor* Attacker = Damage.DamageOwner.Get();
    const FVector Location = GetActorLocation();
    // Without an attacker the origin is a point one unit straight ahead, so turning towards it
    // keeps the present facing.
    const FVector Origin = Attacker ? Attacker->GetActorLocation() : Location + GetActorForwardVector();
    // Only the yaw is taken, so an attacker on higher or lower ground does not tilt the character.
    const auto FaceOrigin = [&]
    { SetActorRotation(FRotator(0.0f, (Origin - Location).Rotation().Yaw, 0.0f)); };

    const SpecialMontageDamageData& Special = Damage.SpecialMontageDamageData;
    if (Special.Target == ESpecialMontageTarget::Player && Special.bOverrideDead)
    {
        UAnimMontage* Montage = nullptr;
        PushBackVelocity PushBack;
        // A failed lookup ends the reaction; it does not fall through to the chooser's montage.
        if (!AnimationDataAsset || !AnimationDataAsset->GetSpecialDeadMontage(Damage, Montage, PushBack) ||
            !Montage)
        {
            return 0.0f;
        }
        if (Special.Dead.bOverridePushBackDistance)
        {
            // Only the distance is replaced; the curve still comes from the animation asset.
            PushBack.PushBackDistance = Special.Dead.PushBackDistance;
        }
        // Has to come before the push, whose direction is read from the forward vector: after the
        // turn, backwards means away from the attacker.
        FaceOrigin();
        const float Length = Montage->GetPlayLength();
        if (SmoothPushComponent)
        {
            SmoothPushComponent->StartPushWithDistanceCurve(PushBack.PushBackDistance,
                                                            PushBack.PushBackDistanceCurve,
                                                            -GetActorForwardVector(), Length, true);
        }
        return PlayMontage(CharacterPlayMontageInfo(Montage, NAME_None, 1.0f, true), FVector::ZeroVector);
    }

    if (!AnimationChooserComponent)
    {
        return 0.0f;
    }
    UAnimMontageLoopWithPushBack* Dead =
        Cast<UAnimMontageLoopWithPushBack>(AnimationChooserComponent->EvaluateDead(Damage));
    // Also catches a chooser result of another class, as the cast then gives null.
    if (!Dead || !Dead->IsMontageInfoValid())
    {
        UE_LOG(LogPlayerDeath, Log, TEXT("Player %s: no death montage for the hit, none plays"), *GetName());
        return 0.0f;
    }
    LoopMontagePlayParams Params = LoopMontagePlayParams::MakeMontagePlayParams(Dead);
    if (Dead->bRotateToAttacker)
    {
        // Face the attacker (yaw only) and fall back along the new facing.
        FaceOrigin();
        Params.PushDirection = -GetActorForwardVector();
    }
    else
    {
        // Without a turn the forward vector says nothing about where the hit came from, so the
        // direction is worked out from the damage.
        Params.PushDirection = FGameCoreLibrary::CalculatePushDirection(Damage, this);
    }
    if (!PlayLoopMontage(Params))
    {
        return 0.0f;
    }
    const UAnimMontage* Montage = Dead->Montage;
    // The montage is already playing here; only its length is in question. A rate of 0 would
    // divide by zero below and a negative one would give a negative time.
    if (Montage->RateScale <= 0.0f)
    {
        UE_LOG(LogPlayerDeath, Warning,
               TEXT("Player %s: death montage %s has rate scale %g, its length counts as 0"), *GetName(),
               *Montage->GetName(), Montage->RateScale);
        return 0.0f;
    }
    // The rate stretches or shortens the time: 2 seconds at a rate of 0.5 take 4.
    return Montage->GetPlayLength() / Montage->RateScale;
}

// ---- Respawns
// -----------------------------------------------------------------------------------------------

void ACharacterPlayerBase::RespawnInCombat()
{
    // Refuses whether the player is dead or not and tells listeners so. The other two respawns
    // refuse only a dead player, and silently.
    if (bPreventRespawn)
    {
        OnRespawnPlayerPrevented.Broadcast();
        return;
    }
    // Listeners get the state as death left it; OnRespawnPlayer near the end is the matching event
    // for the restored player.
    OnPreRespawnPlayer.Broadcast();
    if (LockTargetComp)
    {
        LockTargetComp->SetLockingTarget(nullptr);
    }
    if (bIsBurningBuffActive)
    {
        DeactivateBurningBuff();
    }
    ForceSwordStance(ESwordStance::Sheathed);
    IProductionGameInstance* GameInstance = IProductionGameInstance::Get();
    if (!GameInstance)
    {
        return;
    }
    if (IPlayerDeathDialogueInterface* DeathDialogue = FindDeathDialogue(*this))
    {
        // HandlePlayerDeath stops while this flag is set, so without the reset the next death
        // would have no killing dialogue and no new quote.
        DeathDialogue->ResetWasShowKillingDialogue();
    }
    if (UEnemyVoiceDirectorSubsystem* VoiceDirector = UEnemyVoiceDirectorSubsystem::Get(this))
    {
        VoiceDirector->ResetVoiceRequests();
    }
    if (CheckPointComp)
    {
        const CheckPointData& CheckPoint = GameInstance->GetCurrentLevelProgressionSaveData().CheckPointData;
        const UWorld* World = GetWorld();
        // The saved transform counts only if a checkpoint was saved and its level is the one
        // loaded, since a position from another level means nothing here. Otherwise the component
        // keeps the spawn point it has.
        if (!CheckPoint.UniqueID.IsNone() && World && CheckPoint.LevelName == World->GetFName())
        {
            CheckPointComp->UpdateSpawnLocation(CheckPoint.CurrentPlayerTransform.GetLocation());
            CheckPointComp->UpdateSpawnRotation(CheckPoint.CurrentPlayerTransform.Rotator());
        }
        // Must follow the two updates above, or the player would come back at the earlier spawn
        // point.
        CheckPointComp->Respawn(false);
    }
    // Read once, so the room reset here is also the one activated at the end, even if a step in
    // between changes CurrentCombatRoom.
    ACombatRoom* Room = CurrentCombatRoom.Get();
    if (Room)
    {
        Room->ResetCombatRoom(true, true);
    }
    if (AControllerPlayerBase* Controller = GetPlayerController())
    {
        Controller->CloseWidgetBossHUD();
        Controller->SetForceHidePlayerHUD(false, false);
        Controller->TriggerShowPlayerHUD(0.0f, false);
        // Comes after the checkpoint respawn, so the HUD shows the hit points as that step left
        // them.
        Controller->UpdateHealth(HitPoint.Value, HitPoint.MaxValue, true);
    }
    OnQiBarChanged.Broadcast(true);
    if (PlayerCameraComp)
    {
        PlayerCameraComp->ResetVelocity();
    }
    if (UStatusEffectComponent* StatusEffects = GetStatusEffectComponent())
    {
        StatusEffects->StartStateMachine();
        StatusEffects->ResetStatusEffects();
    }
    StopAnimMontage();
    // Remembered before the flag is cleared, so listeners of OnDeathPresentationFinished already
    // see no cutscene playing. The event stays silent if no death cutscene was started.
    const bool bHadDeathCutscene = bDeathCutscenePlaying;
    ActiveDeadInCombatCutSceneDataTable = nullptr;
    bDeathCutscenePlaying = false;
    if (bHadDeathCutscene)
    {
        OnDeathPresentationFinished.Broadcast();
    }
    // The player is back: death trigger boxes and volumes count again.
    bIsDeadInCombat = false;
    RestoreSelectedProjectile();
    // Enemies' targeting is tracked again only if the player really has hit points above the
    // minimum.
    if (TargetedByEnemiesComponent && HitPoint.Value > HitPoint.MinValue)
    {
        TargetedByEnemiesComponent->SetTrackingEnabled(true);
    }
    OnRespawnPlayer.Broadcast();
    if (Room)
    {
        // The room looks at the actors overlapping it now, so the player must already stand at the
        // spawn point, and the room must have been reset.
        Room->ActivateCombatRoomByOverlappingActors();
    }
    UE_LOG(LogPlayerDeath, Log, TEXT("Player %s respawned in combat with %g hit points"), *GetName(),
           HitPoint.Value);
}

void ACharacterPlayerBase::RespawnToCheckPoint()
{
    // The ban holds back only a dead player; a living one can still be sent to the checkpoint.
    if (bPreventRespawn && IsDead())
    {
        return;
    }
    if (CheckPointComp)
    {
        CheckPointComp->Respawn(false);
    }
    if (AControllerPlayerBase* Controller = GetPlayerController())
    {
        Controller->SetForceHidePlayerHUD(false, false);
        Controller->TriggerShowPlayerHUD(0.0f, false);
    }
    if (PlayerCameraComp)
    {
        PlayerCameraComp->ResetVelocity();
    }
    // The same event as after a combat respawn, but on this path no combat room, status effect or
    // death cutscene state was reset.
    OnRespawnPlayer.Broadcast();
}

void ACharacterPlayerBase::RespawnDeadFromTriggerBox()
{
    if (bPreventRespawn && IsDead())
    {
        return;
    }
    if (CheckPointComp)
    {
        // The true argument sets this respawn apart from the other two, which pass false.
        CheckPointComp->Respawn(true);
    }
    // Neither of the other respawns clears this flag.
    bIsPlayingDeadByTriggerBoxCutscene = false;
    if (AControllerPlayerBase* Controller = GetPlayerController())
    {
        Controller->SetForceHidePlayerHUD(false, false);
        Controller->TriggerShowPlayerHUD(0.0f, false);
    }
    if (PlayerCameraComp)
    {
        PlayerCameraComp->ResetVelocity();
    }
    // A separate event: listeners of OnRespawnPlayer are not told about this respawn.
    OnRespawnPlayerFromDeadTrigger.Broadcast();
}
