/*
 * Decides what a hit does to an enemy and then applies the consequences. ResolveHitDefault tries a
 * miss, then the deflect window, then guard or shield, and hands what gets through to
 * ResolveUnblockedHit; each of the later paths fills in the damage and calls ReceiveDamage.
 * IsBlockingAttack answers the block question and leaves its findings in an AIBlockQuery that the
 * later steps read. ApplyHitOutcome works from the finished result: knockback, kill rewards, stun,
 * damage effects and the closing events. GetHit and ClaimHitResolution share a serial number that
 * lets one hit be claimed once.
 */
#include "Feature/Enemy/FSM/EnemyHitDecision.h"

#include "Component/SMStateMachineComponent.h"
#include "Engine/HitResult.h"
#include "Feature/CombatNotify/MontageControl/NotifyCallReceiveAttackEvent.h"
#include "Feature/CombatNotify/NotifyStateOpenForAttacked.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/Enemy/DeflectWindowComponent.h"
#include "Feature/Enemy/Notify/NotifyAITemporarySpecialShield.h"
#include "Feature/Enemy/QiDrainerInterface.h"
#include "Feature/GameCore/ConfigGame.h"
#include "Feature/GameCore/Types/DamageEffectBase.h"
#include "Feature/StateMachine/FSMGraphLoader.h"
#include "Instance/SMInstance.h"
#include "Math/UnrealMathUtility.h"

#include <cmath>

namespace
{
// The player character lives above the enemy: its class is looked up at run time, its kill reward
// comes through IQiDrainerInterface.
const TCHAR* const PlayerClassPath = TEXT("/Script/Production.CharacterPlayerBase");
constexpr float StunThreshold = 1.1920929e-7f;

ACharacterBase* AsPlayer(AActor* Actor)
{
    // If no class is registered under this path, nobody counts as the player: shield deflects are
    // refused and kills give no Qi or healing.
    const UClass* PlayerClass = UClass::FindByPath(PlayerClassPath);
    return Actor && PlayerClass && Actor->IsA(PlayerClass) ? Cast<ACharacterBase>(Actor) : nullptr;
}

// At least 1, the largest whole number not above Value otherwise (also below zero).
float FlooredAtLeastOne(float Value)
{
    return FMath::Max(1.0f, std::floor(Value));
}

// Drops the height, so slopes and jumps affect neither the angle nor the distance tests.
FVector2D Ground(const FVector& Vector)
{
    return FVector2D(Vector.X, Vector.Y);
}

FVector2D SafeNormal(const FVector2D& Vector)
{
    const double SizeSquared = Vector.SizeSquared();
    // Vectors shorter than 0.0001 give zero instead of being divided by a tiny length; the caller
    // recognises that case with IsZero.
    return SizeSquared < 1e-8 ? FVector2D::ZeroVector : Vector / std::sqrt(SizeSquared);
}
} // namespace

bool FEnemyHitDecision::IsAvoided(EDamageResolve Resolve)
{
    switch (Resolve)
    {
    case EDamageResolve::Miss:
    case EDamageResolve::Blocked:
    case EDamageResolve::Deflected:
    case EDamageResolve::Parried:
    case EDamageResolve::DodgePerfect:
    case EDamageResolve::ShieldBlocked:
    case EDamageResolve::ShieldDeflected:
    case EDamageResolve::AttackableBlocked:
        return true;
    // ShieldBreak, Hit, PoiseBreak and GuardBreak are among the results that land here, so
    // ApplyHitOutcome treats them as not avoided.
    default:
        return false;
    }
}

bool FEnemyHitDecision::TookTheHit(EDamageResolve Resolve)
{
    return Resolve == EDamageResolve::Hit || Resolve == EDamageResolve::PoiseBreak ||
           Resolve == EDamageResolve::GuardBreak;
}

// Decides whether the attacker may be deflected: it must be the player, roughly facing this enemy,
// and either targeting it or standing closer to it than to its actual target.
bool FEnemyHitDecision::CanShieldDeflectAttacker(const ACharacterAIBase& Enemy, const DamageProperty& Prop)
{
    const ACharacterBase* Player = AsPlayer(Prop.DamageOwner.Get());
    if (!Player)
    {
        return false;
    }
    const AActor* Target = Player->GetAttackingTarget();
    const FVector2D PlayerPoint = Ground(Player->GetActorLocation());
    const FVector2D EnemyPoint = Ground(Enemy.GetActorLocation());
    const FVector2D ToEnemy = SafeNormal(EnemyPoint - PlayerPoint);
    // When the player stands on the enemy's spot there is no direction to measure, so the angle
    // test is skipped.
    if (!ToEnemy.IsZero())
    {
        const FVector2D Forward = SafeNormal(Ground(Player->GetActorForwardVector()));
        const float Limit = FMath::Clamp(Enemy.ShieldDeflectMaxAngle, 0.0f, 180.0f);
        // A larger angle has a smaller cosine. With a limit of 60 degrees the dot product must
        // reach 0.5: an enemy 45 degrees off gives about 0.71 and passes, one at 70 degrees gives
        // about 0.34 and is refused.
        if (FVector2D::DotProduct(Forward, ToEnemy) < std::cos(FMath::DegreesToRadians(Limit)))
        {
            return false;
        }
    }
    if (Target == &Enemy)
    {
        return true;
    }
    if (!Target)
    {
        return false;
    }
    return FVector2D::Distance(EnemyPoint, PlayerPoint) <
           FVector2D::Distance(Ground(Target->GetActorLocation()), PlayerPoint);
}

// Query is filled in even when the answer is false, and ResolveUnblockedHit still reads it. For a
// dead enemy it is left as passed in.
bool ACharacterAIBase::IsBlockingAttack(const DamageProperty& Prop, AIBlockQuery& Query) const
{
    if (IsDead())
    {
        return false;
    }
    if (const UNotifyStateOpenForAttacked* Open = GetActiveNotifyState<UNotifyStateOpenForAttacked>())
    {
        Query.bOpenForAttacked = Open->MatchesHitTags(Prop.HitTags);
    }
    if (const UNotifyAITemporarySpecialShield* Special =
            GetActiveNotifyState<UNotifyAITemporarySpecialShield>();
        Special && Prop.AttackType != EAttackType::Unblock &&
        !Prop.HitTags.HasAny(Special->GetExceptionHitTag()))
    {
        Query.bTemporarySpecialShield = true;
        Query.bSpecialShieldCanDeflect = Special->CanDeflect();
    }
    Query.bShieldBlock = Query.bTemporarySpecialShield || CanShieldBlock();
    Query.bShieldDeflect = Query.bSpecialShieldCanDeflect || CanShieldDeflect();
    // Also wipes the shield flags, so the later steps do not take this enemy for one with a
    // working shield.
    if (bCanNeverBlock)
    {
        Query.bShieldBlock = Query.bShieldDeflect = false;
        return false;
    }
    // The temporary shield is decided before the direction and opening tests, so it blocks from
    // behind as well.
    if (Query.bTemporarySpecialShield)
    {
        return true;
    }
    const bool bBlockableType =
        Prop.AttackType != EAttackType::Unblock && Prop.AttackType != EAttackType::Grab;
    const bool bBlockableBurn =
        !Prop.bIsUnblockableBurningBuff || CanBlockCindervaneBuff() || Query.bShieldBlock;
    if (!Query.bShieldBlock && !CanGuardBlock())
    {
        return false;
    }
    if (Prop.GetEffectiveDamageDirection() == ESimpleDirection::Backward)
    {
        return false;
    }
    if (Query.bOpenForAttacked)
    {
        return false;
    }
    return bBlockableType && bBlockableBurn;
}

void FEnemyHitDecision::ResolveHitDefault(ACharacterAIBase& Enemy, const FHitResult& HitResult,
                                          const DamageProperty& Prop, DamageResult& Result)
{
    // Pure damage skips the miss, the deflect window and blocking, so it goes straight to
    // ResolveUnblockedHit.
    if (!Prop.bIsPureDamage)
    {
        if (!Enemy.CanGuardBlock() && Enemy.IsMissAllAttack())
        {
            Result.Resolve = EDamageResolve::Miss;
            return;
        }
        EDamageResolve WindowResolve = EDamageResolve::Miss;
        if (Enemy.DeflectWindowComp && Enemy.DeflectWindowComp->TryResolveHit(Prop, WindowResolve))
        {
            Result.Resolve = WindowResolve;
            return;
        }
    }

    AIBlockQuery Query;
    Query.Damage = Prop.AttackDamage;
    const ECharacterDefendFlag Defend = Enemy.GetDefendState(Prop.HitTags);
    // The two enums are compared by their raw numbers, so their orders must stay matched when
    // values are added. Invulnerable is excluded and does not count as super armor.
    Query.bIsSuperArmor =
        Defend != ECharacterDefendFlag::Invulnerable && uint8(Defend) > uint8(Prop.StaggerLevel);
    Query.bCanShieldDeflect = CanShieldDeflectAttacker(Enemy, Prop);
    const bool bBlocked = !Prop.bIsPureDamage && Enemy.IsBlockingAttack(Prop, Query);

    // Does not look at bBlocked, so a blocked hit raises the event too, before any damage is
    // dealt. Misses and hits settled by the deflect window have already returned.
    if (!Query.bIsSuperArmor && !Prop.bIsIgnoreIFrame && Defend != ECharacterDefendFlag::Invulnerable)
    {
        if (const UNotifyCallReceiveAttackEvent* Notify =
                Enemy.GetActiveNotifyState<UNotifyCallReceiveAttackEvent>();
            Notify && Notify->GamePlayTagReceiveAttackEvent.IsValid())
        {
            Enemy.ReceiveAttackDelegate(Notify->GamePlayTagReceiveAttackEvent);
        }
    }

    if (!bBlocked)
    {
        ResolveUnblockedHit(Enemy, HitResult, Prop, Result, Query);
    }
    else if (!Query.bShieldBlock && !Query.bShieldDeflect)
    {
        const bool bPoiseBrokenBefore = Enemy.IsPoiseBroken();
        Result.Resolve = EDamageResolve::Blocked;
        // 25 damage with an amplifier of 0.5 gives 12.5 and costs 12 guard points; 1 damage gives
        // 0.5 and still costs 1.
        Result.GuardPointDamage = FlooredAtLeastOne(Query.Damage * Prop.GuardDamageAmplifier);
        Enemy.ReceiveDamage(HitResult, Prop, Result);
        // These states can only be read after ReceiveDamage has applied the loss. A guard break
        // takes precedence over a poise break.
        if (Enemy.IsGuardBreak())
        {
            Result.Resolve = EDamageResolve::GuardBreak;
        }
        else if (!bPoiseBrokenBefore && Enemy.IsPoiseBroken())
        {
            Result.Resolve = EDamageResolve::PoiseBreak;
        }
    }
    else
    {
        const bool bDeflects =
            Query.bCanShieldDeflect && Prop.AttackType == EAttackType::Normal &&
            (Query.bShieldDeflect || (Query.bShieldBlock && Query.bSpecialShieldCanDeflect));
        Result.Resolve = bDeflects ? EDamageResolve::ShieldDeflected : EDamageResolve::ShieldBlocked;
        Result.GuardPointDamage = FlooredAtLeastOne(Query.Damage * Prop.ShieldDamageAmplifier);
        Enemy.ReceiveDamage(HitResult, Prop, Result);
        if (!Enemy.HasShieldPoint())
        {
            Result.Resolve = EDamageResolve::ShieldBreak;
        }
    }
    Result.bIsQiDrain = Prop.bIsQiDrain && Enemy.CanTakeQiDrain();
}

void FEnemyHitDecision::ResolveUnblockedHit(ACharacterAIBase& Enemy, const FHitResult& HitResult,
                                            const DamageProperty& Prop, DamageResult& Result,
                                            const AIBlockQuery& Query)
{
    // Both states are taken before the damage, so only the hit that causes a break reports it.
    const bool bGuardBrokenBefore = Enemy.IsGuardBreak();
    const bool bPoiseBrokenBefore = Enemy.IsPoiseBroken();
    float HitPointPart = Query.Damage;
    float GuardPart = Query.Damage * Prop.GuardDamageAmplifier;
    if (!Prop.bIsPiercing && !Prop.bIsPureDamage)
    {
        // With 45 damage and 30 percent defence, 31.5 remains. An amplifier of 1.5 makes the guard
        // part 67.5, and 40 percent guard defence leaves 40.5. Piercing and pure damage skip both
        // percentages.
        HitPointPart = (100.0f - Enemy.GetHitPointDefendPercentage(Prop.HitTags)) * 0.01f * Query.Damage;
        GuardPart = (100.0f - Enemy.GetGuardPointDefendPercentage(Prop.HitTags)) * 0.01f * GuardPart;
    }
    Result.Resolve = EDamageResolve::Hit;
    Result.bIsSuperArmorHit = Query.bIsSuperArmor && !Query.bOpenForAttacked;
    // Continuing those numbers, 31.5 becomes 31 hit points, and 40.5 at a ratio of 0.5 becomes 20
    // guard points. If the guard was already broken and the extra ratio is 1.5, 47.25 becomes 47
    // and the guard loss is fixed at 1.
    Result.HitPointDamage =
        FlooredAtLeastOne(HitPointPart * (bGuardBrokenBefore ? Prop.GuardBreakExtraHPDamageRatio : 1.0f));
    Result.GuardPointDamage =
        bGuardBrokenBefore ? 1.0f : FlooredAtLeastOne(GuardPart * Prop.DamageHPToGuardPointRatio);
    // Worked out before the hit changes the enemy. ReceiveDamage is given the unreduced figure,
    // and the result carries the reduced one afterwards.
    const float Reduced =
        Prop.bIsPureDamage ? Result.HitPointDamage : Enemy.GetReducedDamage(Result.HitPointDamage);
    Enemy.ReceiveDamage(HitResult, Prop, Result);
    Result.HitPointDamage = Reduced;

    if (const UNotifyStateOpenForAttacked* Open = Enemy.GetActiveNotifyState<UNotifyStateOpenForAttacked>();
        Open && Open->bIsCallReceiveAttackEvent)
    {
        Enemy.ReceiveAttackByOpenForAttackDelegate(Open->GamePlayTagReceiveAttackEvent);
    }
    // A killing blow stays a plain Hit, even if it also broke guard or poise.
    if (Enemy.IsDead())
    {
        return;
    }
    if (!Query.bShieldBlock && !bGuardBrokenBefore && Enemy.IsGuardBreak())
    {
        Result.Resolve = EDamageResolve::GuardBreak;
        return;
    }
    if (!bPoiseBrokenBefore && Enemy.IsPoiseBroken())
    {
        Result.Resolve = EDamageResolve::PoiseBreak;
    }
}

void FEnemyHitDecision::ApplyHitOutcome(ACharacterAIBase& Enemy, const FHitResult& HitResult,
                                        DamageProperty& Prop, DamageResult& Result, bool bStunImmutable)
{
    ACharacterBase* Player = AsPlayer(Prop.DamageOwner.Get());
    if (Prop.KnockbackLevel == EKnockbackLevel::KnockDown &&
        (!IsAvoided(Result.Resolve) || Result.Resolve == EDamageResolve::Blocked) && Player)
    {
        const UConfigGame* Config = UConfigGame::Get();
        // The order of the tests matters: ConsumeKnockbackResistance is called only for hits that
        // respect the resistance, so exempt hits do not spend any.
        if ((!Config || !Config->DoesHitIgnoreKnockdownResistance(Prop.HitTags)) &&
            Enemy.ConsumeKnockbackResistance())
        {
            Prop.KnockbackLevel = EKnockbackLevel::Heavy;
            Enemy.SetLastTakenDamage(Prop);
        }
    }
    // Comes after the step above, so a knockdown that was resisted is stored as Heavy.
    if (Prop.KnockbackLevel != EKnockbackLevel::None && TookTheHit(Result.Resolve))
    {
        Enemy.SetCurrentKnockbackLevel(Prop.KnockbackLevel);
    }

    // bIsDeadAlready keeps the rewards to the hit that killed; later hits on the body take the
    // other branch and yield no currency.
    if (!Result.bIsDeadAlready && Enemy.IsDead())
    {
        Result.bIsDead = true;
        Result.SpiritsCurrency = Enemy.ExpDropAmount;
        if (Player)
        {
            if (IQiDrainerInterface* Drainer = Cast<IQiDrainerInterface>(Player))
            {
                Drainer->AddQiByEnemyDead();
            }
            Player->AddHitPoint(float(Enemy.HPKillHealing), EHealType::Default);
        }
    }
    else
    {
        Result.bIsDead = false;
        Result.SpiritsCurrency = 0;
        if (!Result.bIsDeadAlready && !bStunImmutable && Result.Resolve == EDamageResolve::Hit &&
            Prop.StunDuration > StunThreshold)
        {
            Enemy.Stun(Prop.StunDuration);
            Result.bIsStunning = true;
        }
        if (Result.Resolve != EDamageResolve::Miss)
        {
            // Effects are applied for blocked and deflected hits as well; only a miss withholds
            // them here. Effects that no longer exist are skipped.
            for (const TWeakObjectPtr<UDamageEffectBase>& Weak : Prop.DamageEffects)
            {
                UDamageEffectBase* Effect = Weak.Get();
                if (Effect && Effect->ApplyDamageEffect(&Enemy))
                {
                    Enemy.OnEventDamageEffectApplied(Effect);
                    Enemy.OnDamageEffectApplied.Broadcast(Effect);
                }
            }
        }
    }
    // Sent last, so listeners see the final result and the knockback level after any reduction. It
    // goes out for misses too.
    Enemy.OnEventCharacterTakeDamage.Broadcast(HitResult, Prop, Result);
    Enemy.OnEventDetectedHitType(Prop.DamageOwner.Get(), Prop.DetectedHitType);
}

void ACharacterAIBase::GetHit(const FHitResult& HitResult, const DamageProperty& Damage, DamageResult& Result)
{
    // Raised before the base call, so that a claim made while the base class handles this hit
    // already sees the new number.
    ++GetHitSerial;
    Super::GetHit(HitResult, Damage, Result);
}

bool ACharacterAIBase::ClaimHitResolution()
{
    // If GetHit raises the serial from 4 to 5, the first claim finds 4 stored, saves 5 and returns
    // true; a second claim for the same hit finds 5 and returns false.
    if (ClaimedHitSerial == GetHitSerial)
    {
        return false;
    }
    ClaimedHitSerial = GetHitSerial;
    return true;
}

void ACharacterAIBase::LoadStateMachineGraph()
{
    // A state machine class that is already set wins over the graph. If loading yields null, the
    // class stays unset and a later call tries again.
    if (StateMachineGraph.IsEmpty() || !FSMComponent || FSMComponent->StateMachineClass)
    {
        return;
    }
    FSMComponent->StateMachineClass = FFSMGraphLoader::LoadGraphClass(StateMachineGraph);
}
