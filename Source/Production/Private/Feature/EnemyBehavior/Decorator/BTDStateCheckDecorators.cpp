/*
 * Answers yes-or-no questions about a behavior tree's pawn, the player or the level, so that a
 * branch can depend on them. The checks read the current state afresh, cast the pawn or its target
 * to the class they need, and compare it with the settings on the node; no answer is kept between
 * calls. Where the needed character is absent the plain answer is false, which two of the player
 * checks can turn into true through their inverse flag. Allowed states, knockback levels and ranks
 * are held as 32-bit masks in which an enum value is a bit position, and the description functions
 * build the node's text from the settings the condition reads.
 */
#include "Feature/EnemyBehavior/Decorator/BTDStateCheckDecorators.h"

#include "AIController.h"
#include "BehaviorTree/BehaviorTreeComponent.h"
#include "BehaviorTree/BlackboardComponent.h"
#include "Components/SceneComponent.h"
#include "Engine/World.h"
#include "Feature/Bullet/BulletSplineManager.h"
#include "Feature/Character/CharacterBase.h"
#include "Feature/CombatNotify/MontageControl/NotifyHoldBackCrowd.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/Enemy/EnemyCombatRoomInterface.h"
#include "Feature/GameCore/FilterInterface.h"
#include "Feature/Library/GameLibrarySystem.h"
#include "Feature/Narrative/Cutscene/CutSceneManager.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/StatusEffect/StatusEffectComponent.h"
#include "Feature/StatusEffect/StatusEffectInterface.h"
#include "Kismet/GameplayStatics.h"
#include "Math/UnrealMathUtility.h"
#include "UObject/Reflection.h"

IMPLEMENT_ENUM(ETargetCharacterType, "/Script/Production")
{
    Enum.Value(ETargetCharacterType::Self, "Self");
    Enum.Value(ETargetCharacterType::AttackingTarget, "AttackingTarget");
}

IMPLEMENT_ENUM(EHasGuardPercentageComparisonMode, "/Script/Production")
{
    Enum.Value(EHasGuardPercentageComparisonMode::Lesser, "Lesser");
    Enum.Value(EHasGuardPercentageComparisonMode::GreaterOrEqual, "GreaterOrEqual");
}

namespace
{
// Shared by the property registrations below: the setting can be edited in the details panel and
// is visible to Blueprints.
constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;

// Player character 0 of the world when it is of the player class.
ACharacterPlayerBase* GetPlayer(const APawn* Pawn)
{
    // A null pawn, a pawn without a world and a player character of another class all end as null,
    // so callers test the one returned pointer and need no checks of their own before the call.
    UWorld* World = Pawn ? Pawn->GetWorld() : nullptr;
    return World ? Cast<ACharacterPlayerBase>(UGameplayStatics::GetPlayerCharacter(World, 0)) : nullptr;
}

// An actor without a root component counts as standing at the world origin, so a distance or
// bearing that involves it is then measured from (0, 0, 0).
FVector RootLocation(const AActor& Actor)
{
    const USceneComponent* Root = Actor.GetRootComponent();
    return Root ? Root->GetComponentLocation() : FVector::ZeroVector;
}

// Bit is a position, not a mask: an enum value of 3 tests 1 << 3, which is 8. The range test has
// to come first, because shifting a 32-bit value by 32 or more is undefined in C++; such values
// simply count as not set.
bool HasBit(uint32 Flags, uint32 Bit)
{
    return Bit < 32 && (Flags & (1u << Bit)) != 0;
}

// Looks the name up through reflection, so it works only for enums that are registered there.
template <class TEnum> FString NameOf(TEnum Value)
{
    return StaticEnum<TEnum>()->GetNameStringByValue(static_cast<int64>(Value));
}

// The names of the set bits among Values, joined with Separator; "- (never passes)" for none.
template <class TEnum>
FString NamesOfBits(uint32 Flags, std::initializer_list<TEnum> Values, const TCHAR* Separator)
{
    // The names follow the order of Values, not the order of the bits, and a set bit whose value
    // is not in Values is left out of the text although the condition still honours it. An
    // enumerator added to one of these enums therefore has to be added to the caller's list too.
    TArray<FString> Names;
    for (TEnum Value : Values)
    {
        if (HasBit(Flags, static_cast<uint32>(Value)))
        {
            Names.Add(NameOf(Value));
        }
    }
    return Names.IsEmpty() ? FString(TEXT("- (never passes)")) : FString::Join(Names, Separator);
}

// A float without trailing zero decimals ("50", "12.5").
FString WithoutTrailingZeros(float Value)
{
    // The %f format writes six decimals: 12.5 becomes "12.500000" and is cut back to "12.5", while
    // 50 becomes "50.000000", then "50." and finally "50".
    FString Text = FString::Printf(TEXT("%f"), Value);
    if (Text.Contains(TEXT(".")))
    {
        // The decimal point stops this loop, so the zeros of the whole part survive: "100.000000"
        // shrinks to "100." and no further.
        while (Text.EndsWith(TEXT("0")))
        {
            Text.LeftChopInline(1);
        }
        if (Text.EndsWith(TEXT(".")))
        {
            Text.LeftChopInline(1);
        }
    }
    return Text;
}
} // namespace

// Each class's condition; most read only the pawn.
#define STATE_CHECK_SIGNATURE(Class)                                                                          \
    bool Class::OnPerformConditionCheckAI([[maybe_unused]] UBehaviorTreeComponent& OwnerComp,                 \
                                          [[maybe_unused]] uint8* NodeMemory,                                 \
                                          [[maybe_unused]] AAIController* OwnerController,                    \
                                          [[maybe_unused]] APawn* ControlledPawn) const

IMPLEMENT_CLASS(UBTDDeath, "/Script/Production") {}
UBTDDeath::UBTDDeath() = default;
STATE_CHECK_SIGNATURE(UBTDDeath)
{
    // Casts to the common character base and not to the AI class, so this check also works for
    // pawns that are characters but not AI enemies. A failed cast gives null and the answer false,
    // a pattern the checks below repeat.
    const ACharacterBase* Character = Cast<ACharacterBase>(ControlledPawn);
    return Character && Character->IsDead();
}

IMPLEMENT_CLASS(UBTDHasShield, "/Script/Production") {}
UBTDHasShield::UBTDHasShield() = default;
STATE_CHECK_SIGNATURE(UBTDHasShield)
{
    const ACharacterAIBase* Enemy = Cast<ACharacterAIBase>(ControlledPawn);
    return Enemy && Enemy->IsHoldingShield();
}

IMPLEMENT_CLASS(UBTDIsPoiseActive, "/Script/Production") {}
UBTDIsPoiseActive::UBTDIsPoiseActive() = default;
STATE_CHECK_SIGNATURE(UBTDIsPoiseActive)
{
    const ACharacterAIBase* Enemy = Cast<ACharacterAIBase>(ControlledPawn);
    return Enemy && Enemy->HasPoise();
}

IMPLEMENT_CLASS(UBTDIsGuardBreak, "/Script/Production") {}
UBTDIsGuardBreak::UBTDIsGuardBreak() = default;
STATE_CHECK_SIGNATURE(UBTDIsGuardBreak)
{
    const ACharacterAIBase* Enemy = Cast<ACharacterAIBase>(ControlledPawn);
    return Enemy && Enemy->IsGuardBreak();
}

IMPLEMENT_CLASS(UBTDIsGettingQiDrain, "/Script/Production") {}
UBTDIsGettingQiDrain::UBTDIsGettingQiDrain() = default;
STATE_CHECK_SIGNATURE(UBTDIsGettingQiDrain)
{
    const ACharacterAIBase* Enemy = Cast<ACharacterAIBase>(ControlledPawn);
    return Enemy && Enemy->IsGettingQiDrain();
}

IMPLEMENT_CLASS(UBTDIsOutsideCombatRoom, "/Script/Production") {}
UBTDIsOutsideCombatRoom::UBTDIsOutsideCombatRoom() = default;
STATE_CHECK_SIGNATURE(UBTDIsOutsideCombatRoom)
{
    const ACharacterAIBase* Enemy = Cast<ACharacterAIBase>(ControlledPawn);
    return Enemy && Enemy->IsOutsideCombatRoom();
}

IMPLEMENT_CLASS(UBTDIsReadyToTakeAction, "/Script/Production") {}
UBTDIsReadyToTakeAction::UBTDIsReadyToTakeAction() = default;
STATE_CHECK_SIGNATURE(UBTDIsReadyToTakeAction)
{
    const ACharacterAIBase* Enemy = Cast<ACharacterAIBase>(ControlledPawn);
    // The Idle used for a missing enemy only gives State a value; the test of Enemy in the return
    // keeps that case from passing as ready.
    const EFSMAIStateType State = Enemy ? Enemy->GetCurrentStateType() : EFSMAIStateType::Idle;
    return Enemy && (State == EFSMAIStateType::Idle || State == EFSMAIStateType::Action);
}

IMPLEMENT_CLASS(UBTDHasThrowWeapon, "/Script/Production") {}
UBTDHasThrowWeapon::UBTDHasThrowWeapon() = default;
STATE_CHECK_SIGNATURE(UBTDHasThrowWeapon)
{
    const ACharacterAIBase* Enemy = Cast<ACharacterAIBase>(ControlledPawn);
    return Enemy && Enemy->HasThrowWeapon();
}

IMPLEMENT_CLASS(UBTDHasAIGroupController, "/Script/Production") {}
UBTDHasAIGroupController::UBTDHasAIGroupController() = default;
STATE_CHECK_SIGNATURE(UBTDHasAIGroupController)
{
    return false;
}

IMPLEMENT_CLASS(UBTDHasMiddleInGroup, "/Script/Production") {}
UBTDHasMiddleInGroup::UBTDHasMiddleInGroup() = default;
STATE_CHECK_SIGNATURE(UBTDHasMiddleInGroup)
{
    return false;
}

// Passes for the bystanders of an execution: the player must be inside a hold-back-crowd notify
// state, and this pawn must not be the one being executed.
IMPLEMENT_CLASS(UBTDIsPlayerExecuting, "/Script/Production") {}
UBTDIsPlayerExecuting::UBTDIsPlayerExecuting() = default;
STATE_CHECK_SIGNATURE(UBTDIsPlayerExecuting)
{
    const ACharacterPlayerBase* Player = GetPlayer(ControlledPawn);
    if (!ControlledPawn || !Player)
    {
        return false;
    }
    const ACharacterAIBase* Enemy = Cast<ACharacterAIBase>(ControlledPawn);
    // Either sign marks this pawn as the victim: the player is attacking it, or it already waits
    // for its execution. Testing both covers moments when only one of them holds. A pawn that is
    // not an AI enemy can never be the victim, so for it the notify state alone decides.
    const bool bExecuted = Enemy && (Player->GetAttackingTarget() == Enemy ||
                                     Enemy->GetCurrentStateType() == EFSMAIStateType::WaitForExecution);
    return Player->GetActiveNotifyState<UNotifyHoldBackCrowd>() && !bExecuted;
}

// ---- Hit points and guard ------------------------------------------------------------------------------

IMPLEMENT_CLASS(UBTDHpRemainingPercent, "/Script/Production")
{
    REFLECT_PROPERTY(Class, HpPercent, Edit);
}
UBTDHpRemainingPercent::UBTDHpRemainingPercent() = default;
STATE_CHECK_SIGNATURE(UBTDHpRemainingPercent)
{
    const ACharacterBase* Character = Cast<ACharacterBase>(ControlledPawn);
    // The character reports a fraction while HpPercent is written in percent, hence the factor of
    // 100. With HpPercent at 30, a fraction of 0.25 gives 25 and passes, and 0.5 gives 50 and
    // fails. The limit itself passes.
    return Character && Character->GetHitPointPercentage() * 100.0f <= HpPercent;
}
FString UBTDHpRemainingPercent::GetStaticDescription() const
{
    return GetBaseStaticDescription() + FString::Printf(TEXT("HP at or below %s%%"), *WithoutTrailingZeros(HpPercent));
}

IMPLEMENT_CLASS(UBTDHasGuard, "/Script/Production")
{
    REFLECT_PROPERTY(Class, bCheckPercentage, Edit);
    REFLECT_PROPERTY(Class, PercentageComparisonMode, Edit);
    REFLECT_PROPERTY(Class, PercentageThreshold, Edit);
}
UBTDHasGuard::UBTDHasGuard() = default;
STATE_CHECK_SIGNATURE(UBTDHasGuard)
{
    const ACharacterAIBase* Enemy = Cast<ACharacterAIBase>(ControlledPawn);
    // Having a guard is required in both modes. An enemy without one fails even a "Lesser"
    // comparison, so a missing guard is not treated as a guard at zero.
    if (!Enemy || !Enemy->HasGuard())
    {
        return false;
    }
    if (!bCheckPercentage)
    {
        return true;
    }
    // The threshold is compared as it stands, without the factor of 100 used for hit points, so it
    // must be given in the unit that GetGuardPointPercentage returns. The two modes are exact
    // opposites: at a threshold of 0.5, a value of 0.5 passes GreaterOrEqual and fails Lesser.
    const bool bAtLeast = Enemy->GetGuardPointPercentage() >= PercentageThreshold;
    return PercentageComparisonMode == EHasGuardPercentageComparisonMode::GreaterOrEqual ? bAtLeast : !bAtLeast;
}
FString UBTDHasGuard::GetStaticDescription() const
{
    FString Description = TEXT("Has Guard");
    if (bCheckPercentage)
    {
        Description += FString::Printf(
            TEXT(": %s %f"),
            PercentageComparisonMode == EHasGuardPercentageComparisonMode::GreaterOrEqual ? TEXT(">=") : TEXT("<"),
            PercentageThreshold);
    }
    return Description;
}

// ---- AI state, knockback, rank, mode -------------------------------------------------------------------

IMPLEMENT_CLASS(UBTDHasState, "/Script/Production")
{
    REFLECT_PROPERTY(Class, StateFlags, Edit);
}
UBTDHasState::UBTDHasState() = default;
STATE_CHECK_SIGNATURE(UBTDHasState)
{
    const ACharacterAIBase* Enemy = Cast<ACharacterAIBase>(ControlledPawn);
    // The current state's value picks the bit, so several states can be accepted at once: a mask
    // of 5 (binary 101) accepts the states with values 0 and 2. An empty mask never passes.
    return Enemy && HasBit(StateFlags, static_cast<uint32>(Enemy->GetCurrentStateType()));
}
FString UBTDHasState::GetStaticDescription() const
{
    TArray<FString> Names;
    const UEnum* Enum = StaticEnum<EFSMAIStateType>();
    // Walks all 32 positions instead of a fixed list of states, so states added to the enum appear
    // here without a change. With an empty mask nothing follows the colon.
    for (uint32 Bit = 0; Bit < 32; ++Bit)
    {
        if (HasBit(StateFlags, Bit))
        {
            Names.Add(Enum->GetNameStringByValue(Bit));
        }
    }
    return GetBaseStaticDescription() + FString::Printf(TEXT("Waiting State: %s"), *FString::Join(Names, TEXT(" | ")));
}

IMPLEMENT_CLASS(UBTDHasKnockbackLevel, "/Script/Production")
{
    REFLECT_PROPERTY(Class, KnockbackLevelFlags, Edit);
}
IMPLEMENT_CLASS(UBTDHasPlayerKnockbackLevel, "/Script/Production") {}
UBTDHasKnockbackLevel::UBTDHasKnockbackLevel() = default;
// Supplies the level that the condition compares with the mask, and the player variant replaces
// only this step. False means there is no character to ask and leaves OutLevel untouched, which
// differs from a character whose level is None.
bool UBTDHasKnockbackLevel::GetKnockbackLevel(const APawn* Pawn, EKnockbackLevel& OutLevel) const
{
    const ACharacterAIBase* Enemy = Cast<ACharacterAIBase>(Pawn);
    if (!Enemy)
    {
        return false;
    }
    OutLevel = Enemy->GetCurrentKnockbackLevel();
    return true;
}
STATE_CHECK_SIGNATURE(UBTDHasKnockbackLevel)
{
    EKnockbackLevel Level = EKnockbackLevel::None;
    // The lookup has to run first, since it fills Level, and its result has to be tested:
    // otherwise an absent character would keep the initial None and pass whenever the None bit is
    // set.
    return GetKnockbackLevel(ControlledPawn, Level) && HasBit(KnockbackLevelFlags, static_cast<uint32>(Level));
}
FString UBTDHasKnockbackLevel::GetStaticDescription() const
{
    return FString::Printf(
        TEXT("%s: %s"), *GetDescriptionPrefix(),
        *NamesOfBits(KnockbackLevelFlags,
                     {EKnockbackLevel::None, EKnockbackLevel::Normal, EKnockbackLevel::Heavy, EKnockbackLevel::KnockDown},
                     TEXT(", ")));
}
// Pawn serves only to find the world; the level is that of the player character. It is derived
// from the player's state, because the last damage taken stays readable after the player has
// recovered and would otherwise still count.
bool UBTDHasPlayerKnockbackLevel::GetKnockbackLevel(const APawn* Pawn, EKnockbackLevel& OutLevel) const
{
    const ACharacterPlayerBase* Player = GetPlayer(Pawn);
    if (!Player)
    {
        return false;
    }
    const EFSMPlayerStateType Current = Player->GetCurrentStateType();
    // Being hurt straight out of a guard break counts as a knockdown, whatever level the damage
    // itself carried. This must be tested before the general hurt case, which would return the
    // damage's own level.
    if (Current == EFSMPlayerStateType::Hurt && Player->GetPreviousStateType() == EFSMPlayerStateType::GuardBreak)
    {
        OutLevel = EKnockbackLevel::KnockDown;
    }
    else if (Current != EFSMPlayerStateType::Hurt && Current != EFSMPlayerStateType::HurtInAir)
    {
        // Outside the two hurt states the player is not being knocked back, so old damage is
        // ignored. A mask with the None bit set passes here.
        OutLevel = EKnockbackLevel::None;
    }
    else
    {
        OutLevel = Player->GetLastTakenDamage().KnockbackLevel;
    }
    return true;
}

IMPLEMENT_CLASS(UBTDHasEnemyRank, "/Script/Production")
{
    REFLECT_PROPERTY(Class, EnemyRankFlags, Edit);
}
UBTDHasEnemyRank::UBTDHasEnemyRank()
{
    // With both abort kinds disallowed, the node cannot be set up to interrupt a running branch;
    // the rank is looked at only when the tree search reaches this decorator.
    bAllowAbortLowerPri = false;
    bAllowAbortChildNodes = false;
}
STATE_CHECK_SIGNATURE(UBTDHasEnemyRank)
{
    const ACharacterAIBase* Enemy = Cast<ACharacterAIBase>(ControlledPawn);
    return Enemy && HasBit(EnemyRankFlags, static_cast<uint32>(Enemy->GetEnemyRank()));
}
FString UBTDHasEnemyRank::GetStaticDescription() const
{
    return FString::Printf(
        TEXT("Rank is: %s"),
        *NamesOfBits(EnemyRankFlags, {EEnemyRank::General, EEnemyRank::Captain, EEnemyRank::Elite, EEnemyRank::Boss},
                     TEXT(", ")));
}

IMPLEMENT_CLASS(UBTDHasAiModeTag, "/Script/Production")
{
    REFLECT_PROPERTY(Class, Tag, Edit);
}
UBTDHasAiModeTag::UBTDHasAiModeTag() = default;
STATE_CHECK_SIGNATURE(UBTDHasAiModeTag)
{
    const ACharacterAIBase* Enemy = Cast<ACharacterAIBase>(ControlledPawn);
    return Enemy && Enemy->HasAIModeTag(Tag);
}
FString UBTDHasAiModeTag::GetStaticDescription() const
{
    // The text pointer belongs to a temporary string that lives until the end of this full
    // expression, so it is still valid inside Printf. Storing the pointer in a variable first
    // would leave it dangling.
    return FString::Printf(TEXT("Has Ai Mode Tag\n%s"), Tag.IsValid() ? *Tag.ToString() : TEXT("-"));
}

IMPLEMENT_CLASS(UBTDHasFilter, "/Script/Production")
{
    REFLECT_PROPERTY(Class, FilterVariableID, Edit);
}
UBTDHasFilter::UBTDHasFilter() = default;
STATE_CHECK_SIGNATURE(UBTDHasFilter)
{
    ACharacterBase* Character = Cast<ACharacterBase>(ControlledPawn);
    // The order matters: Execute_HasFilter asserts that its object implements the interface, so
    // the class has to be asked first. Asking the class also covers an interface that was added in
    // a Blueprint, which a C++ cast to the interface would not find.
    return Character && Character->GetClass()->ImplementsInterface(UFilterInterface::StaticClass()) &&
           IFilterInterface::Execute_HasFilter(Character, FilterVariableID);
}
FString UBTDHasFilter::GetStaticDescription() const
{
    return GetBaseStaticDescription() + FString::Printf(TEXT("Has Filter: %s"), *NameOf(FilterVariableID));
}

// ---- Weapons -------------------------------------------------------------------------------------------

IMPLEMENT_CLASS(UBTDHasWeapon, "/Script/Production")
{
    REFLECT_PROPERTY(Class, WeaponType, Edit);
    REFLECT_PROPERTY(Class, WeaponHanded, Edit);
}
UBTDHasWeapon::UBTDHasWeapon() = default;
STATE_CHECK_SIGNATURE(UBTDHasWeapon)
{
    const ACharacterAIBase* Enemy = Cast<ACharacterAIBase>(ControlledPawn);
    if (!Enemy)
    {
        return false;
    }
    // Read as a mask: bit 1 stands for the left hand and bit 2 for the right. With both bits set,
    // a match in either hand is enough, so a sword in the left hand passes a sword check even when
    // the right hand holds something else.
    const uint8 Hands = static_cast<uint8>(WeaponHanded);
    return ((Hands & 1) != 0 && Enemy->WeaponTypeLeftHanded == WeaponType) ||
           ((Hands & 2) != 0 && Enemy->WeaponTypeRightHanded == WeaponType);
}
FString UBTDHasWeapon::GetStaticDescription() const
{
    return GetBaseStaticDescription() + FString::Printf(TEXT("Weapon Type: %s\nWeapon Handed: %s"),
                                                        *NameOf(WeaponType), *NameOf(WeaponHanded));
}

IMPLEMENT_CLASS(UBTDCheckIsHandEmpty, "/Script/Production")
{
    REFLECT_PROPERTY(Class, WeaponHand, Edit);
}
UBTDCheckIsHandEmpty::UBTDCheckIsHandEmpty() = default;
STATE_CHECK_SIGNATURE(UBTDCheckIsHandEmpty)
{
    const ACharacterAIBase* Enemy = Cast<ACharacterAIBase>(ControlledPawn);
    if (!Enemy)
    {
        return false;
    }
    // An empty hand is not a missing value but the weapon type Hand, so it is compared like any
    // other type.
    const bool bLeftEmpty = Enemy->WeaponTypeLeftHanded == EAIWeaponType::Hand;
    const bool bRightEmpty = Enemy->WeaponTypeRightHanded == EAIWeaponType::Hand;
    switch (WeaponHand)
    {
    case EAIWeaponHanded::LeftHanded:
        return bLeftEmpty;
    case EAIWeaponHanded::RightHanded:
        return bRightEmpty;
    // Unlike the weapon check above, which accepts a match in either hand, Both here demands that
    // the two hands are empty together.
    case EAIWeaponHanded::Both:
        return bLeftEmpty && bRightEmpty;
    default:
        return false;
    }
}

IMPLEMENT_CLASS(UBTDShouldThrowWeapon, "/Script/Production")
{
    REFLECT_PROPERTY(Class, ThrowRange, Edit);
}
UBTDShouldThrowWeapon::UBTDShouldThrowWeapon() = default;
STATE_CHECK_SIGNATURE(UBTDShouldThrowWeapon)
{
    const ACharacterAIBase* Enemy = Cast<ACharacterAIBase>(ControlledPawn);
    // Target can be set only when Enemy is, so the single test of Target in the return also covers
    // the uses of Enemy after it.
    const AActor* Target = Enemy ? Enemy->GetAttackingTarget() : nullptr;
    // The distance is measured in three dimensions between the root components, so a difference in
    // height counts too. The limit is exclusive: at a ThrowRange of 1000 a target at 999 passes
    // and one at exactly 1000 does not.
    return Target && Enemy->HasThrowWeapon() &&
           FVector::Dist(RootLocation(*Enemy), RootLocation(*Target)) < double(ThrowRange);
}

// ---- Targets -------------------------------------------------------------------------------------------

IMPLEMENT_CLASS(UBTDFoundAttackingTarget, "/Script/Production")
{
    REFLECT_PROPERTY(Class, bCheckAngle, Edit);
    REFLECT_PROPERTY(Class, AngleMin, Edit);
    REFLECT_PROPERTY(Class, AngleMax, Edit);
    REFLECT_PROPERTY(Class, bShowAngleDebug, Edit);
}
UBTDFoundAttackingTarget::UBTDFoundAttackingTarget() = default;
// Returns the angle from the pawn's forward direction to the target, from 0 up to 360 degrees.
// With forward (1, 0, 0) and up (0, 0, 1), a target along (0, 1, 0) gives 90 and one along (0, -1,
// 0) gives 270.
float UBTDFoundAttackingTarget::GetBearing(const AActor& Pawn, const AActor& Target)
{
    FVector Direction = RootLocation(Target) - RootLocation(Pawn);
    // Actors at practically the same spot have no direction. The zero vector makes the dot product
    // 0, so the bearing comes out as 90 degrees.
    Direction = Direction.Size() < 1e-4 ? FVector::ZeroVector : Direction.GetSafeNormal();
    const USceneComponent* PawnRoot = Pawn.GetRootComponent();
    const FVector Forward = PawnRoot ? PawnRoot->GetForwardVector() : Pawn.GetActorForwardVector();
    // Rounding can push the dot product of two unit vectors slightly past 1 or -1, where acos
    // returns NaN, and a NaN would fail each range comparison later.
    const double Dot = FMath::Clamp(FVector::DotProduct(Forward, Direction), -1.0, 1.0);
    double Angle = FMath::RadiansToDegrees(std::acos(Dot));
    const USceneComponent* TargetRoot = Target.GetRootComponent();
    const FVector Up = TargetRoot ? TargetRoot->GetUpVector() : FVector::UpVector;
    // acos alone yields 0 to 180 and cannot tell the two sides apart. The sign of the cross
    // product along the up vector does: a negative one mirrors 90 to 270. The up vector is the
    // target's, so a tilted target influences which side is chosen.
    if (FVector::DotProduct(FVector::CrossProduct(Forward, Direction), Up) < 0.0)
    {
        Angle = 360.0 - Angle;
    }
    return static_cast<float>(Angle);
}
STATE_CHECK_SIGNATURE(UBTDFoundAttackingTarget)
{
    const ACharacterBase* Character = Cast<ACharacterBase>(ControlledPawn);
    if (!Character || !Character->HasAttackingTarget())
    {
        return false;
    }
    if (!bCheckAngle)
    {
        return true;
    }
    const AActor* Target = Character->GetAttackingTarget();
    if (!Target)
    {
        return false;
    }
    const float Angle = GetBearing(*Character, *Target);
    // A minimum above the maximum describes a range that runs through 0. From 315 to 45, bearings
    // of 350 and 10 pass while 180 fails. From 45 to 315 the plain test applies and 180 passes.
    // Both ends are included.
    return AngleMin <= AngleMax ? (AngleMin <= Angle && Angle <= AngleMax) : (Angle >= AngleMin || Angle <= AngleMax);
}

IMPLEMENT_CLASS(UBTDTargetDeath, "/Script/Production")
{
    REFLECT_PROPERTY(Class, bUseBlackboardKey, Edit);
    REFLECT_PROPERTY(Class, TargetKey, Edit);
}
UBTDTargetDeath::UBTDTargetDeath()
{
    // Preselects a key name for new nodes; the condition reads the blackboard by this name, so a
    // tree that stores its target elsewhere has to pick another key.
    TargetKey.SelectedKeyName = FName(TEXT("TargetKey"));
    TargetKey.AddObjectFilter(UObject::StaticClass());
}
STATE_CHECK_SIGNATURE(UBTDTargetDeath)
{
    const UObject* Object = nullptr;
    if (bUseBlackboardKey)
    {
        const UBlackboardComponent* Blackboard = OwnerComp.GetBlackboardComponent();
        // No blackboard, no key name or an empty entry all leave Object null, and the cast below
        // then gives false. A target that does not exist is therefore not reported as dead.
        Object = Blackboard && !TargetKey.SelectedKeyName.IsNone()
                     ? Blackboard->GetValueAsObject(TargetKey.SelectedKeyName)
                     : nullptr;
    }
    else if (const ACharacterAIBase* Enemy = Cast<ACharacterAIBase>(ControlledPawn))
    {
        Object = Enemy->GetAttackingTarget();
    }
    const ACharacterBase* Character = Cast<ACharacterBase>(Object);
    return Character && Character->IsDead();
}
FString UBTDTargetDeath::GetStaticDescription() const
{
    return GetBaseStaticDescription() + TEXT("Target Dead?");
}

IMPLEMENT_CLASS(UBTDHasStatusEffect, "/Script/Production")
{
    REFLECT_PROPERTY(Class, bIsCheckPlayer, Edit);
    REFLECT_PROPERTY(Class, StatusEffectTypeTag, Edit);
}
UBTDHasStatusEffect::UBTDHasStatusEffect() = default;
STATE_CHECK_SIGNATURE(UBTDHasStatusEffect)
{
    const ACharacterAIBase* Enemy = Cast<ACharacterAIBase>(ControlledPawn);
    // The pawn has to be an AI enemy even when the player is the one tested, because the player is
    // first looked up through the enemy's attacking target.
    if (!StatusEffectTypeTag.IsValid() || !Enemy)
    {
        return false;
    }
    const ACharacterBase* Tested = Enemy;
    if (bIsCheckPlayer)
    {
        const ACharacterPlayerBase* Targeted = Cast<ACharacterPlayerBase>(Enemy->GetAttackingTarget());
        // The player the enemy is fighting comes first; if its target is empty or not a player,
        // player character 0 is tested instead.
        Tested = Targeted ? Targeted : GetPlayer(ControlledPawn);
    }
    const UStatusEffectComponent* Component = Tested ? Tested->GetStatusEffectComponent() : nullptr;
    return Component && Component->IsStatusEffectActive(StatusEffectTypeTag);
}
FString UBTDHasStatusEffect::GetStaticDescription() const
{
    if (!StatusEffectTypeTag.IsValid())
    {
        return TEXT("Has Status Effect");
    }
    return FString::Printf(TEXT("Check if %s Has %s Effect"), bIsCheckPlayer ? TEXT("Player") : TEXT("Self"),
                           *StatusEffectTypeTag.ToString());
}

// ---- The fight and the player --------------------------------------------------------------------------

IMPLEMENT_CLASS(UBTDCheckCombatMembers, "/Script/Production")
{
    REFLECT_PROPERTY(Class, Operation, Edit);
    REFLECT_PROPERTY(Class, CheckCombatMembersAmount, Edit);
}
UBTDCheckCombatMembers::UBTDCheckCombatMembers() = default;
STATE_CHECK_SIGNATURE(UBTDCheckCombatMembers)
{
    const ACharacterAIBase* Enemy = Cast<ACharacterAIBase>(ControlledPawn);
    const IEnemyCombatRoomInterface* Room = Enemy ? Enemy->GetCombatRoomInterface() : nullptr;
    if (!Room)
    {
        return false;
    }
    const int32 Members = Room->GetCombatRoomMember().Num();
    // An empty room fails whatever the operation is, so a check for fewer than 3 members passes
    // with 1 or 2 but not with 0.
    return Members > 0 &&
           UGameLibraryLogic::CompositeOperationCheckInteger(Operation, Members, CheckCombatMembersAmount);
}
FString UBTDCheckCombatMembers::GetStaticDescription() const
{
    return GetBaseStaticDescription() + FString::Printf(TEXT("Check if number of members in combat is %s %d"),
                                                        *NameOf(Operation), CheckCombatMembersAmount);
}

IMPLEMENT_CLASS(UBTDCheckPlayerState, "/Script/Production")
{
    REFLECT_PROPERTY(Class, CheckStates, Edit);
    REFLECT_PROPERTY(Class, bIsInverse, Edit);
}
UBTDCheckPlayerState::UBTDCheckPlayerState() = default;
STATE_CHECK_SIGNATURE(UBTDCheckPlayerState)
{
    // Without a player there is no state to read: the answer is the inverse alone.
    const ACharacterPlayerBase* Player = GetPlayer(ControlledPawn);
    const bool bInStates = Player && CheckStates.Contains(Player->GetCurrentStateType());
    // Comparing for inequality flips the answer when bIsInverse is set: a player in a listed state
    // passes with the flag cleared and fails with it set. An empty list matches no state, so the
    // result is then bIsInverse itself.
    return bInStates != bIsInverse;
}

IMPLEMENT_CLASS(UBTDIsPlayerReviving, "/Script/Production")
{
    REFLECT_PROPERTY(Class, bIsInverse, Edit);
}
UBTDIsPlayerReviving::UBTDIsPlayerReviving() = default;
STATE_CHECK_SIGNATURE(UBTDIsPlayerReviving)
{
    const ACharacterPlayerBase* Player = GetPlayer(ControlledPawn);
    // A missing player counts as not reviving, so with bIsInverse set the check passes when there
    // is no player.
    return (Player && Player->IsPerformingRevive()) != bIsInverse;
}

IMPLEMENT_CLASS(UBTDHasAttachedBulletInSpline, "/Script/Production")
{
    REFLECT_PROPERTY(Class, TargetCharacterType, Edit);
    REFLECT_PROPERTY(Class, CheckBulletAmount, Edit);
    REFLECT_PROPERTY(Class, BulletSplineManagerClass, Edit);
}
UBTDHasAttachedBulletInSpline::UBTDHasAttachedBulletInSpline() = default;
STATE_CHECK_SIGNATURE(UBTDHasAttachedBulletInSpline)
{
    ACharacterAIBase* Enemy = Cast<ACharacterAIBase>(ControlledPawn);
    if (!Enemy)
    {
        return false;
    }
    const ABulletSplineManager* Manager = nullptr;
    if (TargetCharacterType == ETargetCharacterType::AttackingTarget)
    {
        ACharacterBase* Target = Cast<ACharacterBase>(Enemy->GetAttackingTarget());
        // For the attacking target a manager class is required; only the pawn's own lookup can do
        // without one.
        if (!Target || !BulletSplineManagerClass)
        {
            return false;
        }
        Manager = UGameLibrarySystem::GetSplineManager(Target, BulletSplineManagerClass, false);
    }
    else if (BulletSplineManagerClass)
    {
        Manager = UGameLibrarySystem::GetSplineManager(Enemy, BulletSplineManagerClass, false);
    }
    else
    {
        const TArray<ABulletSplineManager*> All = UGameLibrarySystem::GetAllSplineManager(Enemy);
        // With no class chosen, the first manager found for the pawn is the only one counted;
        // bullets held by further managers do not add to the number.
        Manager = All.IsEmpty() ? nullptr : All[0];
    }
    // The amount has to be exceeded, not reached: 0 asks for at least one attached bullet, and 2
    // passes from the third on.
    return Manager && CheckBulletAmount < Manager->GetAttachingBulletContainerCount();
}

IMPLEMENT_CLASS(UBTDIsPlayingCutscene, "/Script/Production") {}
UBTDIsPlayingCutscene::UBTDIsPlayingCutscene() = default;
STATE_CHECK_SIGNATURE(UBTDIsPlayingCutscene)
{
    const UCutSceneManager* Cutscenes = ControlledPawn ? UCutSceneManager::Get(ControlledPawn) : nullptr;
    // A cutscene can opt out: while its ignore flag is reported, the check answers false even
    // though the cutscene is playing.
    return Cutscenes && Cutscenes->IsCutscenePlaying() && !Cutscenes->IsIgnoreStopBehaviorTree();
}

IMPLEMENT_CLASS(UBTDIsInPracticeState, "/Script/Production")
{
    REFLECT_PROPERTY(Class, TutorialState, Edit);
}
UBTDIsInPracticeState::UBTDIsInPracticeState() = default;
STATE_CHECK_SIGNATURE(UBTDIsInPracticeState)
{
    // Needs no pawn, since the behavior tree component can supply the world as well.
    const UWorld* World = ControlledPawn ? ControlledPawn->GetWorld() : OwnerComp.GetWorld();
    // The tutorial state lives in the level script actor, so in a level whose script actor is of
    // another class the cast gives null and no state matches.
    const ATutorialLevelManager* Tutorial =
        World ? Cast<ATutorialLevelManager>(World->GetLevelScriptActor()) : nullptr;
    return Tutorial && Tutorial->GetLastTutorialState() == TutorialState;
}

IMPLEMENT_CLASS(UBTDIsGoingToDestination, "/Script/Production")
{
    REFLECT_PROPERTY(Class, bIsInverse, Edit);
}
UBTDIsGoingToDestination::UBTDIsGoingToDestination() = default;
STATE_CHECK_SIGNATURE(UBTDIsGoingToDestination)
{
    return false;
}

FString UBTDHasShield::GetStaticDescription() const
{
    return GetBaseStaticDescription() + TEXT("Has shield");
}

FString UBTDIsPoiseActive::GetStaticDescription() const
{
    return GetBaseStaticDescription() + TEXT("Enemy poise is active");
}

#undef STATE_CHECK_SIGNATURE
