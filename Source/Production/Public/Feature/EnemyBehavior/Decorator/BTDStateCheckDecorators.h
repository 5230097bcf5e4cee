// The state-check decorators of the enemy trees: each answers a question about the enemy, its
// attacking target, the player or its fight from state other folders keep, and changes nothing.
//
// Rules a caller must know:
// - The raw condition is computed here; the engine applies the node's inverse flag afterwards. A
//   few have a bIsInverse of their own, which acts inside the condition (exclusive or).
// - A missing pawn, a pawn of the wrong class, a missing target, player, room or component makes
//   the raw condition false (the own-inverse ones answer their bIsInverse without a player).
// - Every class ticks and starts with flow-abort mode None; all modes are allowed except for
//   UBTDHasEnemyRank (None only).
// - Bit masks select enumerator v by bit 1 << v, over all 32 bits.
#pragma once

#include "CoreMinimal.h"
#include "Feature/EnemyAI/BehaviorTree/BTDecoratorBase.h"
#include "Feature/GameCore/Types/EnemyTypes.h"
#include "Feature/GameCore/Types/FilterTypes.h"
#include "Feature/GameCore/Types/HitModelTypes.h"
#include "Feature/GameCore/Types/PlayerTypes.h"
#include "Feature/Library/GameLibraryLogic.h"
#include "Feature/Tutorial/TutorialLevelManager.h"
#include "GameplayTagContainer.h"
#include "Containers/Set.h"
#include "Templates/SubclassOf.h"

enum class EHasGuardPercentageComparisonMode : uint8
{
    Lesser = 0,
    GreaterOrEqual = 1,
};
DECLARE_ENUM(EHasGuardPercentageComparisonMode)

enum class ETargetCharacterType : uint8
{
    Self = 0,
    AttackingTarget = 1,
};
DECLARE_ENUM(ETargetCharacterType)

class ABulletSplineManager;

#define PRODUCTION_STATE_CHECK_CONDITION                                                                     \
protected:                                                                                                  \
    bool OnPerformConditionCheckAI(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory,                    \
                                   AAIController* OwnerController, APawn* ControlledPawn) const override;

// The pawn is a character whose hit points are at or below their minimum.
class PRODUCTION_API UBTDDeath : public UBTDecoratorBase
{
    DECLARE_CLASS(UBTDDeath, UBTDecoratorBase)
public:
    UBTDDeath();
    PRODUCTION_STATE_CHECK_CONDITION
};

// The enemy holds a shield in either hand.
class PRODUCTION_API UBTDHasShield : public UBTDecoratorBase
{
    DECLARE_CLASS(UBTDHasShield, UBTDecoratorBase)
public:
    UBTDHasShield();
    FString GetStaticDescription() const override;
    PRODUCTION_STATE_CHECK_CONDITION
};

// The enemy's poise is active.
class PRODUCTION_API UBTDIsPoiseActive : public UBTDecoratorBase
{
    DECLARE_CLASS(UBTDIsPoiseActive, UBTDecoratorBase)
public:
    UBTDIsPoiseActive();
    FString GetStaticDescription() const override;
    PRODUCTION_STATE_CHECK_CONDITION
};

// The enemy's guard is broken.
class PRODUCTION_API UBTDIsGuardBreak : public UBTDecoratorBase
{
    DECLARE_CLASS(UBTDIsGuardBreak, UBTDecoratorBase)
public:
    UBTDIsGuardBreak();
    PRODUCTION_STATE_CHECK_CONDITION
};

// The player drains the enemy's qi.
class PRODUCTION_API UBTDIsGettingQiDrain : public UBTDecoratorBase
{
    DECLARE_CLASS(UBTDIsGettingQiDrain, UBTDecoratorBase)
public:
    UBTDIsGettingQiDrain();
    PRODUCTION_STATE_CHECK_CONDITION
};

// The enemy stands outside its combat room.
class PRODUCTION_API UBTDIsOutsideCombatRoom : public UBTDecoratorBase
{
    DECLARE_CLASS(UBTDIsOutsideCombatRoom, UBTDecoratorBase)
public:
    UBTDIsOutsideCombatRoom();
    PRODUCTION_STATE_CHECK_CONDITION
};

// The enemy's AI state is Idle or Action.
class PRODUCTION_API UBTDIsReadyToTakeAction : public UBTDecoratorBase
{
    DECLARE_CLASS(UBTDIsReadyToTakeAction, UBTDecoratorBase)
public:
    UBTDIsReadyToTakeAction();
    PRODUCTION_STATE_CHECK_CONDITION
};

// The enemy's left hand holds a throwable weapon.
class PRODUCTION_API UBTDHasThrowWeapon : public UBTDecoratorBase
{
    DECLARE_CLASS(UBTDHasThrowWeapon, UBTDecoratorBase)
public:
    UBTDHasThrowWeapon();
    PRODUCTION_STATE_CHECK_CONDITION
};

// The player's hold-back window is open and this enemy is not the one executed.
class PRODUCTION_API UBTDIsPlayerExecuting : public UBTDecoratorBase
{
    DECLARE_CLASS(UBTDIsPlayerExecuting, UBTDecoratorBase)
public:
    UBTDIsPlayerExecuting();
    PRODUCTION_STATE_CHECK_CONDITION
};

// No condition of its own: always false.
class PRODUCTION_API UBTDHasAIGroupController : public UBTDecoratorBase
{
    DECLARE_CLASS(UBTDHasAIGroupController, UBTDecoratorBase)
public:
    UBTDHasAIGroupController();
    PRODUCTION_STATE_CHECK_CONDITION
};

// No condition of its own: always false.
class PRODUCTION_API UBTDHasMiddleInGroup : public UBTDecoratorBase
{
    DECLARE_CLASS(UBTDHasMiddleInGroup, UBTDecoratorBase)
public:
    UBTDHasMiddleInGroup();
    PRODUCTION_STATE_CHECK_CONDITION
};

// The pawn's hit-point percentage (0 to 100) is not above HpPercent.
class PRODUCTION_API UBTDHpRemainingPercent : public UBTDecoratorBase
{
    DECLARE_CLASS(UBTDHpRemainingPercent, UBTDecoratorBase)
public:
    UBTDHpRemainingPercent();
    float HpPercent = 0.0f;
    FString GetStaticDescription() const override;
    PRODUCTION_STATE_CHECK_CONDITION
};

// The enemy has guard; with bCheckPercentage its guard percentage also compares with the threshold.
class PRODUCTION_API UBTDHasGuard : public UBTDecoratorBase
{
    DECLARE_CLASS(UBTDHasGuard, UBTDecoratorBase)
public:
    UBTDHasGuard();
    bool bCheckPercentage = false;
    EHasGuardPercentageComparisonMode PercentageComparisonMode = EHasGuardPercentageComparisonMode::Lesser;
    float PercentageThreshold = 0.3f;
    FString GetStaticDescription() const override;
    PRODUCTION_STATE_CHECK_CONDITION
};

// The enemy's AI state is among StateFlags.
class PRODUCTION_API UBTDHasState : public UBTDecoratorBase
{
    DECLARE_CLASS(UBTDHasState, UBTDecoratorBase)
public:
    UBTDHasState();
    uint32 StateFlags = 0;
    FString GetStaticDescription() const override;
    PRODUCTION_STATE_CHECK_CONDITION
};

// The enemy's current knockback level is among KnockbackLevelFlags.
class PRODUCTION_API UBTDHasKnockbackLevel : public UBTDecoratorBase
{
    DECLARE_CLASS(UBTDHasKnockbackLevel, UBTDecoratorBase)
public:
    UBTDHasKnockbackLevel();
    uint8 KnockbackLevelFlags = 0;
    FString GetStaticDescription() const override;
    // Whether a level could be read for the pawn.
    virtual bool GetKnockbackLevel(const APawn* Pawn, EKnockbackLevel& OutLevel) const;
    virtual FString GetDescriptionPrefix() const { return TEXT("Knockback Level is"); }
    PRODUCTION_STATE_CHECK_CONDITION
};

// The player's knockback level: KnockDown when Hurt follows GuardBreak, None outside Hurt and
// HurtInAir, else the level of the player's last taken damage.
class PRODUCTION_API UBTDHasPlayerKnockbackLevel : public UBTDHasKnockbackLevel
{
    DECLARE_CLASS(UBTDHasPlayerKnockbackLevel, UBTDHasKnockbackLevel)
public:
    bool GetKnockbackLevel(const APawn* Pawn, EKnockbackLevel& OutLevel) const override;
    FString GetDescriptionPrefix() const override { return TEXT("Player Knockback Level is"); }
};

// The enemy's rank is among EnemyRankFlags.
class PRODUCTION_API UBTDHasEnemyRank : public UBTDecoratorBase
{
    DECLARE_CLASS(UBTDHasEnemyRank, UBTDecoratorBase)
public:
    UBTDHasEnemyRank();
    uint8 EnemyRankFlags = 0;
    FString GetStaticDescription() const override;
    PRODUCTION_STATE_CHECK_CONDITION
};

// The enemy has the AI mode tag (or one below it).
class PRODUCTION_API UBTDHasAiModeTag : public UBTDecoratorBase
{
    DECLARE_CLASS(UBTDHasAiModeTag, UBTDecoratorBase)
public:
    UBTDHasAiModeTag();
    FGameplayTag Tag;
    FString GetStaticDescription() const override;
    PRODUCTION_STATE_CHECK_CONDITION
};

// The pawn's filter interface has the filter.
class PRODUCTION_API UBTDHasFilter : public UBTDecoratorBase
{
    DECLARE_CLASS(UBTDHasFilter, UBTDecoratorBase)
public:
    UBTDHasFilter();
    EFilterVariableID FilterVariableID = EFilterVariableID::Damage;
    FString GetStaticDescription() const override;
    PRODUCTION_STATE_CHECK_CONDITION
};

// A hand of WeaponHanded (read as bits; None never passes) holds WeaponType.
class PRODUCTION_API UBTDHasWeapon : public UBTDecoratorBase
{
    DECLARE_CLASS(UBTDHasWeapon, UBTDecoratorBase)
public:
    UBTDHasWeapon();
    EAIWeaponType WeaponType = EAIWeaponType::Hand;
    EAIWeaponHanded WeaponHanded = EAIWeaponHanded::None;
    FString GetStaticDescription() const override;
    PRODUCTION_STATE_CHECK_CONDITION
};

// The hand (Both: both hands) holds nothing.
class PRODUCTION_API UBTDCheckIsHandEmpty : public UBTDecoratorBase
{
    DECLARE_CLASS(UBTDCheckIsHandEmpty, UBTDecoratorBase)
public:
    UBTDCheckIsHandEmpty();
    EAIWeaponHanded WeaponHand = EAIWeaponHanded::None;
    PRODUCTION_STATE_CHECK_CONDITION
};

// The enemy has a throwable weapon and its attacking target is strictly nearer than ThrowRange.
class PRODUCTION_API UBTDShouldThrowWeapon : public UBTDecoratorBase
{
    DECLARE_CLASS(UBTDShouldThrowWeapon, UBTDecoratorBase)
public:
    UBTDShouldThrowWeapon();
    float ThrowRange = 0.0f;
    PRODUCTION_STATE_CHECK_CONDITION
};

// The pawn has an attacking target; with bCheckAngle its bearing (clockwise from ahead, 0 to 360)
// lies in [AngleMin, AngleMax], wrapping through 0 when AngleMin is above AngleMax.
class PRODUCTION_API UBTDFoundAttackingTarget : public UBTDecoratorBase
{
    DECLARE_CLASS(UBTDFoundAttackingTarget, UBTDecoratorBase)
public:
    UBTDFoundAttackingTarget();
    bool bCheckAngle = false;
    float AngleMin = 0.0f;
    float AngleMax = 360.0f;
    bool bShowAngleDebug = false;
    // The bearing of Target seen from Pawn, clockwise from above: 0 ahead, 90 right, 270 left.
    static float GetBearing(const AActor& Pawn, const AActor& Target);
    PRODUCTION_STATE_CHECK_CONDITION
};

// The target (the blackboard object, or the enemy's attacking target) is a dead character.
class PRODUCTION_API UBTDTargetDeath : public UBTDecoratorBase
{
    DECLARE_CLASS(UBTDTargetDeath, UBTDecoratorBase)
public:
    UBTDTargetDeath();
    bool bUseBlackboardKey = false;
    FBlackboardKeySelector TargetKey;
    FString GetStaticDescription() const override;
    PRODUCTION_STATE_CHECK_CONDITION
};

// The enemy (or, with bIsCheckPlayer, the player) has the status effect active.
class PRODUCTION_API UBTDHasStatusEffect : public UBTDecoratorBase
{
    DECLARE_CLASS(UBTDHasStatusEffect, UBTDecoratorBase)
public:
    UBTDHasStatusEffect();
    bool bIsCheckPlayer = false;
    FGameplayTag StatusEffectTypeTag;
    FString GetStaticDescription() const override;
    PRODUCTION_STATE_CHECK_CONDITION
};

// The enemy's combat room has members, and their count compares with the amount.
class PRODUCTION_API UBTDCheckCombatMembers : public UBTDecoratorBase
{
    DECLARE_CLASS(UBTDCheckCombatMembers, UBTDecoratorBase)
public:
    UBTDCheckCombatMembers();
    ECompositeOperation Operation = ECompositeOperation::Equal;
    uint8 CheckCombatMembersAmount = 0;
    FString GetStaticDescription() const override;
    PRODUCTION_STATE_CHECK_CONDITION
};

// (The player's action state is in CheckStates) exclusive-or bIsInverse; bIsInverse without a player.
class PRODUCTION_API UBTDCheckPlayerState : public UBTDecoratorBase
{
    DECLARE_CLASS(UBTDCheckPlayerState, UBTDecoratorBase)
public:
    UBTDCheckPlayerState();
    TSet<EFSMPlayerStateType> CheckStates;
    bool bIsInverse = false;
    PRODUCTION_STATE_CHECK_CONDITION
};

// (The player revives) exclusive-or bIsInverse; bIsInverse without a player.
class PRODUCTION_API UBTDIsPlayerReviving : public UBTDecoratorBase
{
    DECLARE_CLASS(UBTDIsPlayerReviving, UBTDecoratorBase)
public:
    UBTDIsPlayerReviving();
    bool bIsInverse = false;
    PRODUCTION_STATE_CHECK_CONDITION
};

// More than CheckBulletAmount bullets are stuck along a spline manager of the enemy (or of its
// attacking target): the one of BulletSplineManagerClass, or without a class the first attached.
class PRODUCTION_API UBTDHasAttachedBulletInSpline : public UBTDecoratorBase
{
    DECLARE_CLASS(UBTDHasAttachedBulletInSpline, UBTDecoratorBase)
public:
    UBTDHasAttachedBulletInSpline();
    ETargetCharacterType TargetCharacterType = ETargetCharacterType::Self;
    int32 CheckBulletAmount = 0;
    TSubclassOf<ABulletSplineManager> BulletSplineManagerClass;
    PRODUCTION_STATE_CHECK_CONDITION
};

// A cutscene plays that does not let behaviour trees keep running.
class PRODUCTION_API UBTDIsPlayingCutscene : public UBTDecoratorBase
{
    DECLARE_CLASS(UBTDIsPlayingCutscene, UBTDecoratorBase)
public:
    UBTDIsPlayingCutscene();
    PRODUCTION_STATE_CHECK_CONDITION
};

// The world's tutorial level manager last entered TutorialState.
class PRODUCTION_API UBTDIsInPracticeState : public UBTDecoratorBase
{
    DECLARE_CLASS(UBTDIsInPracticeState, UBTDecoratorBase)
public:
    UBTDIsInPracticeState();
    ETutorialState TutorialState = ETutorialState::None;
    PRODUCTION_STATE_CHECK_CONDITION
};

// No condition of its own: always false (its bIsInverse is not read).
class PRODUCTION_API UBTDIsGoingToDestination : public UBTDecoratorBase
{
    DECLARE_CLASS(UBTDIsGoingToDestination, UBTDecoratorBase)
public:
    UBTDIsGoingToDestination();
    bool bIsInverse = false;
    PRODUCTION_STATE_CHECK_CONDITION
};

#undef PRODUCTION_STATE_CHECK_CONDITION
