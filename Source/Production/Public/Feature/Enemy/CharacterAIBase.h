// ACharacterAIBase: the base of every enemy character: its rank, weapons, guard, reactions and the
// brain that drives it.
//
// Rules a caller must know:
// - CurrentStateType is the type its active reaction state reports (Idle until one reports).
// - With direct control the AI drives the locomotion itself (DirectControlInput) instead of the
//   path following; LocomotionInputScale (0..1) ramps the movement input.
#pragma once

#include "CoreMinimal.h"
#include "Delegates/DelegateMacros.h"
#include "Feature/Character/CharacterBase.h"
#include "Feature/GameCore/Types/EnemyTypes.h"
#include "GameplayTagContainer.h"
#include "Math/Vector2D.h"

class UBehaviorTree;
class UCommandBase;
class UDamageType;
class UPlayerTargetedByEnemiesComponent;
class USoundSubtitleSetAsset;
template <class T> class TClassBuilder;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnExecuteCommand, UCommandBase*, Command);

class PRODUCTION_API ACharacterAIBase : public ACharacterBase
{
    DECLARE_CLASS(ACharacterAIBase, ACharacterBase)
public:
    ACharacterAIBase();
    explicit ACharacterAIBase(const FObjectInitializer& ObjectInitializer);

    // Switches the actor, then gives it a controller when activated (when it has none and names
    // an AI controller class) or detaches and destroys its controller when deactivated.
    void SetPoolActive(bool bNewActive) override;

    // The enemy's rank as edited on the character.
    EEnemyRank EnemyRank = EEnemyRank::General;
    EAIWeaponType WeaponTypeLeftHanded = EAIWeaponType::Hand;
    EAIWeaponType WeaponTypeRightHanded = EAIWeaponType::Hand;
    ECharacterMovementType CharacterMovementType = ECharacterMovementType::Stand;
    EFSMAIStateType CurrentStateType = EFSMAIStateType::Idle;
    // Guard rules, copied from the enemy's data row.
    bool bCanNeverBlock = false;
    bool bCanNormallyBlock = true;
    bool bDirectControl = false;
    FVector2D DirectControlInput = FVector2D::ZeroVector;
    float LocomotionInputScale = 1.0f;

    // The qi-drain opening: the enemy can be drained now.
    bool bCanTakeQiDrain = false;
    // Commands sent to the enemy (by the player, other enemies and scripts); its states act on them.
    FOnExecuteCommand OnExecuteCommand;

    // The state types (bits of EFSMAIStateType) in which a push may carry the enemy through a
    // fall-proof wall.
    int32 StateTypesCanPassFallProofWall = 0;

    bool CanTakeQiDrain() const { return bCanTakeQiDrain; }
    // Never while the qi-drain opening is set; otherwise by the bit of the current state type.
    bool CanBypassFallProof() const override;
    EFSMAIStateType GetCurrentStateType() const { return CurrentStateType; }
    ECharacterMovementType GetCharacterMovementType() const { return CharacterMovementType; }
    EEnemyRank GetEnemyRank() const override { return EnemyRank; }
    void SetDirectControl(bool bEnabled, const FVector2D& Input);
    // Clamped to 0..1.
    void SetLocomotionInputScale(float Scale);
    // Either hand holds a Shield or a SmallShield.
    bool IsHoldingShield() const;
    // False with a shield in hand or bCanNeverBlock. Otherwise the automatic guard of a standing,
    // hurt or blocking enemy that may block normally and has no temporary defend flag set; else
    // the guard-up flag.
    bool IsGuardUp() const;

    // The behaviour tree the enemy's controller runs.
    UBehaviorTree* Behavior = nullptr;
    // The enemy's voice: one line set per situation tag ("Voice.AllyDied", ...).
    TMap<FGameplayTag, USoundSubtitleSetAsset*> VoiceLines;
    // The line set for the tag; null when the enemy has none.
    USoundSubtitleSetAsset* FindVoiceLine(const FGameplayTag& Tag) const;

    // ---- Guard points and temporary guard-down ---------------------------------------------------
    // The enemy's guard gauge; its maximum scales the guard damage it takes when deflected.
    // (100 of 0..100 until the enemy's row sets it.)
    FloatVariable GuardPoint;
    const FloatVariable& GetGuardPoint() const { return GuardPoint; }
    // Holds the guard down for Seconds (negative counts as 0).
    void SetTemporaryGuardDown(float Seconds);
    void ClearTemporaryGuardDown();
    bool IsTemporaryGuardDown() const { return bTemporaryGuardDown; }
    float GetTemporaryGuardDownRemaining() const { return TemporaryGuardDownRemaining; }

    // As the character's, then the guard damage the enemy takes when its hit is deflected, by the
    // calculation's mode: PureDamage its value, Percentage that share of the guard maximum,
    // NotOverride -1.
    void OnDamageCalculate(DamageProperty& OutDamage, AActor* Target, const FHitResult& HitResult,
                           const DamageCalculation& Calculation) override;

    // ---- Poise ----------------------------------------------------------------------------------
    // While disabled (a montage window asks for it) the enemy's poise takes no wear.
    void SetPoiseDisabled(bool bDisabled) { bPoiseDisabled = bDisabled; }
    bool IsPoiseDisabled() const { return bPoiseDisabled; }

protected:
    bool bPoiseDisabled = false;
    bool bTemporaryGuardDown = false;
    float TemporaryGuardDownRemaining = 0.0f;
    bool bGuardUpFlag = false;

    // ==== The enemy's character-base hooks: attacking target, targeted-by-enemies bookkeeping,
    // death trigger box, falling out of the world, death reward and killed record ==================
public:
    // ---- Attacking target ----------------------------------------------------------------------
    TWeakObjectPtr<AActor> AttackingTargetActor;
    // AttackingTargetActor while it exists and is not being destroyed, else null.
    AActor* GetAttackingTarget() const override;
    bool HasAttackingTarget() const override { return GetAttackingTarget() != nullptr; }
    // Takes a target that is not the player, or the player while its targeted-by-enemies tracking
    // is on; anything else clears the target. Then refreshes the registration with the player.
    void SetAttackingTarget(AActor* Target) override;

    // ---- The player's targeted-by-enemies component ----------------------------------------------
    // Binds the tracking-change handler to Player's targeted-by-enemies component (unbinding it
    // from the player bound before); null only unbinds.
    void BindTargetedByEnemiesComponent(ACharacter* Player);
    // Registers the enemy with its target's component while the enemy is in play, under AI control,
    // alive and targeting a player whose tracking is on; unregisters it from the one it was
    // registered with otherwise.
    void RefreshTargetedByEnemies();
    // Leaves the count of the player the enemy is registered with and forgets that player (pool
    // end and end play also unbind with BindTargetedByEnemiesComponent(nullptr)).
    void UnregisterFromTargetedByEnemies();
    // Tracking of the bound player switched: switched off while that player is the target clears
    // the target.
    void HandleTargetedByEnemiesTrackingChanged(bool bTracking);
    // Switches AI control (and the pool state) on or off; switched off, the enemy leaves the
    // player's count.
    void SetAIControlEnabled(bool bEnabled);
    bool IsAIControlEnabled() const { return !bAIControlDisabled; }
    ACharacter* GetTargetedByEnemiesBoundPlayer() const { return TargetedByEnemiesBoundPlayer.Get(); }
    ACharacter* GetTargetedByEnemiesRegisteredPlayer() const
    {
        return TargetedByEnemiesRegisteredPlayer.Get();
    }
    // As the character's, then the registration refresh (a death leaves the player's count).
    void SetHitPoint(float Value) override;

    // ---- Death trigger box and falling out of the world -----------------------------------------
    // The death reward, the dead time back to 0, hit points to 0; the voice director hears of a
    // death only when the enemy was alive; the enemy leaves its combat room.
    void OnEnterDeathTriggerBox(AActor* TriggerBox) override;
    // Replaces the engine's hide-and-destroy: the death reward, the killed record when outside any
    // combat room, the voice notice when alive, leaving the room, then back to the pool.
    void FellOutOfWorld(const UDamageType& DamageType) override;

    // ---- Combat room ----------------------------------------------------------------------------
    // The combat room the enemy belongs to (an ACombatRoom), or empty.
    TWeakObjectPtr<AActor> CombatRoomReference;
    AActor* GetCombatRoomReference() const { return CombatRoomReference.Get(); }
    // Asks the room to remove this member and forgets the room.
    void LeaveCombatRoom();

    // ---- Death reward and killed record ---------------------------------------------------------
    // Experience the enemy gives, and the factor its combat room puts on it.
    int32 ExpDropAmount = 0;
    float ExpMultiplier = 1.0f;
    // The reward is still to be earned / the kill was already counted in this life.
    bool bGivesExp = true;
    bool bExpGiven = false;
    // Seconds since death.
    float CurrentDeadTime = 0.0f;
    // Needs the player. The kill is counted once per life (the stage run's combo counter); the
    // experience is earned until an earn succeeds, so a failed earn is tried again by the next call.
    void AwardExperience();
    // Adds the enemy's unique id to the level's killed characters (once) and saves the level.
    void RecordKilledCharacter();
    // Tells the world's enemy voice director that this enemy died.
    void RequestAllyDiedVoice();

    // ---- Knock-down resistance notices (content), fired by UKnockbackResistanceComponent --------
    void OnKnockdownResistanceBegin(float WindowDuration);
    void OnKnockdownResistanceEnd();

    // The reflection of the members above (called by the class's registration).
    static void RegisterHookReflection(TClassBuilder<ACharacterAIBase>& Class);

private:
    // The first player character when it is the game's player character (ACharacterPlayerBase).
    ACharacter* FindPlayerCharacter() const;
    // Actor's targeted-by-enemies component when Actor is the game's player character.
    static UPlayerTargetedByEnemiesComponent* FindTargetedByEnemiesComponent(const AActor* Actor);

    bool bAIControlDisabled = false;
    TWeakObjectPtr<ACharacter> TargetedByEnemiesBoundPlayer;
    FDelegateHandle TargetedByEnemiesChangedHandle;
    TWeakObjectPtr<ACharacter> TargetedByEnemiesRegisteredPlayer;
};
