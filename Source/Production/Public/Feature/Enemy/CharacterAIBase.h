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
#include "Feature/Combat/LockableInterface.h"
#include "Feature/GameCore/Types/EnemyTypes.h"
#include "GameplayTagContainer.h"
#include "Math/Vector2D.h"

class UBehaviorTree;
class UCommandBase;
class USoundSubtitleSetAsset;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnExecuteCommand, UCommandBase*, Command);

class PRODUCTION_API ACharacterAIBase : public ACharacterBase,
                                        public ILockableInterface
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
    // Lockable until it reports its death.
    bool CanBeLocked() const override { return CurrentStateType != EFSMAIStateType::Dead; }
    FVector GetFocusLocation() override { return GetActorLocation(); }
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

protected:
    bool bTemporaryGuardDown = false;
    float TemporaryGuardDownRemaining = 0.0f;
    bool bGuardUpFlag = false;
};
