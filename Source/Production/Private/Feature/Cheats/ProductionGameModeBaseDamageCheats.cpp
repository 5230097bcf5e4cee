/*
 * Implements cheat commands that hurt or kill the player or enemies, clear a combat room, teleport
 * the player and change the player's gravity. The damage commands share one path: MakeCheatHit
 * fills a DamageProperty owned by the player, a group helper may adjust it, and SendCheatHit
 * delivers it through the target's own GetHit. HitAllEnemies picks targets from the whole world,
 * while HitEnemiesInCombatRoom takes them from the player's current room. Every command first
 * needs a player from CheatPlayer and does nothing to the game without one; most then report their
 * outcome through Answer.
 */
#include "Feature/Cheats/ProductionGameModeBase.h"

#include "Blueprint/UserWidget.h"
#include "Data/DataTable.h"
#include "Engine/Engine.h"
#include "Engine/HitResult.h"
#include "Engine/LatentActionManager.h"
#include "Engine/LevelStreaming.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "Feature/Cheats/GameConsoleVariables.h"
#include "Feature/Codex/CodexManagerSubsystem.h"
#include "Feature/Character/CharacterPoolableInterface.h"
#include "Feature/Encounter/CombatRoom/CombatRoom.h"
#include "Feature/Encounter/Pool/CharacterPoolActor.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/Enemy/EnemyVoiceDirectorSubsystem.h"
#include "Feature/GameCore/ConfigGame.h"
#include "Feature/GameCore/ProductionGameplayTags.h"
#include "Feature/GameInstance/ProductionGameInstance.h"
#include "Feature/Library/GameLibrarySystem.h"
#include "Feature/Narrative/DeathQuoteInterface.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/Controller/ControllerPlayerBase.h"
#include "Feature/Player/PlayerStatProgressionComponent.h"
#include "Feature/Roguelike/RoguelikeSubsystem.h"
#include "Feature/Save/MainSaveGame.h"
#include "Feature/Settings/GameSettings.h"
#include "Feature/Skill/PassiveSkillInfo.h"
#include "Feature/Skill/PlayerCurrencyComponent.h"
#include "Feature/Skill/SkillManagerSubsystem.h"
#include "Feature/StatusEffect/StatusEffectComponent.h"
#include "Feature/WorldObject/CheckPointTriggerBox.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "GameFramework/WorldSettings.h"
#include "GameplayTagsManager.h"
#include "Kismet/GameplayStatics.h"
#include "Math/UnrealMathUtility.h"
#include "Misc/Optional.h"
#include "SaveGame/SaveGameSlots.h"
#include "UINavWidget.h"
#include "UObject/Reflection.h"
#include <limits>

// ---- Damage cheats ----------------------------------------------------------------------------

DamageProperty AProductionGameModeBase::MakeCheatHit(ACharacterPlayerBase* Player, float AttackDamage,
                                                     EAttackType AttackType, EKnockbackLevel KnockbackLevel,
                                                     const ESimpleDirection* Direction)
{
    DamageProperty Damage;
    Damage.HitTags.AddTag(TAG_Developer_Attack_Cmd);
    // The player owns every cheat hit, including those that land on the player, so damage dealt to
    // enemies by a command counts as the player's.
    Damage.DamageOwner = Player;
    Damage.AttackDamage = AttackDamage;
    Damage.AttackType = AttackType;
    Damage.KnockbackLevel = KnockbackLevel;
    // Cheat hits opt out of deflection, so the target's defence timing should not decide whether a
    // command works.
    Damage.bCanTakeDeflectByTarget = false;
    // Direction is optional. With null the override flag stays at its default and
    // OverrideDamageDirection is never set; the kill and guard break commands rely on this.
    if (Direction)
    {
        Damage.bIsOverrideDamageDirection = true;
        Damage.OverrideDamageDirection = *Direction;
    }
    return Damage;
}

// Single delivery point for cheat hits. The validity check lets callers pass a null pointer or an
// actor that an earlier hit destroyed, and such a target is skipped silently. The FHitResult is
// empty, so GetHit receives no impact point or bone from a trace.
void AProductionGameModeBase::SendCheatHit(ACharacterBase* Target, const DamageProperty& Damage)
{
    if (!IsValid(Target))
    {
        return;
    }
    DamageResult Result(Target, Damage);
    Target->GetHit(FHitResult(), Damage, Result);
}

void AProductionGameModeBase::PlayerTakeDamage(int32 DamageAmount, EKnockbackLevel KnockbackLevel,
                                               ESimpleDirection Direction, EAttackType AttackType)
{
    if (ACharacterPlayerBase* Player = CheatPlayer(TEXT("PlayerTakeDamage")))
    {
        // Read before the hit, because the answer compares hit points on both sides of it.
        const float Before = Player->GetHitPoint();
        SendCheatHit(Player,
                     MakeCheatHit(Player, float(DamageAmount), AttackType, KnockbackLevel, &Direction));
        // The hit may destroy the player, so the pointer is checked again before it is read; if it
        // is gone, Before is reused and the answer says unchanged. The comparison uses the full
        // floats but the text rounds them: a drop from 100 to 99.6 is reported as "100 -> 100",
        // not as unchanged.
        const float After = IsValid(Player) ? Player->GetHitPoint() : Before;
        Answer(TEXT("PlayerTakeDamage"),
               After != Before ? FString::Printf(TEXT("hit the player for %d, hit points %.0f -> %.0f"),
                                                 DamageAmount, Before, After)
                               : FString::Printf(TEXT("hit the player for %d, hit points unchanged at %.0f"),
                                                 DamageAmount, Before));
    }
}

void AProductionGameModeBase::OnPlayerTakeDamage(int32 DamageAmount, EKnockbackLevel KnockbackLevel,
                                                 ESimpleDirection Direction, EAttackType AttackType)
{
    // Same command under a second name; its answers appear as PlayerTakeDamage.
    PlayerTakeDamage(DamageAmount, KnockbackLevel, Direction, AttackType);
}

void AProductionGameModeBase::Suicide()
{
    if (ACharacterPlayerBase* Player = CheatPlayer(__func__))
    {
        SendCheatHit(Player,
                     MakeCheatHit(Player, KillDamage, EAttackType::Unblock, EKnockbackLevel::None, nullptr));
        // A player that is no longer valid after the hit counts as dead, and the check order keeps
        // IsDead from being called on it.
        Answer(TEXT("Suicide"), IsValid(Player) && !Player->IsDead() ? TEXT("the player survived the hit")
                                                                     : TEXT("the player is dead"));
    }
}

void AProductionGameModeBase::HitAllEnemies(const TCHAR* Command, float AttackDamage, EAttackType AttackType,
                                            EKnockbackLevel KnockbackLevel, const ESimpleDirection* Direction,
                                            bool bKill)
{
    ACharacterPlayerBase* Player = CheatPlayer(Command);
    UWorld* World = GetWorld();
    if (!Player || !World)
    {
        return;
    }
    DamageProperty Damage = MakeCheatHit(Player, AttackDamage, AttackType, KnockbackLevel, Direction);
    // bKill does three things here: it marks the damage as pure, leaves out enemies that are
    // already dead, and adds the number of deaths to the answer.
    Damage.bIsPureDamage = bKill;
    // The enemies waiting switched off in a level's pool are not in play: a hit would kill or
    // wound one while it is off, and it would come out of the pool so (a member killed while off
    // never ends its pool life, so it comes back unable to lose hit points).
    TSet<const AActor*> IdleInPool;
    // Collects the pool members whose AI control is off. Empty weak pointers and members without
    // the poolable interface fail the cast and are not added, and enemies that belong to no pool
    // never enter the set, so they remain targets.
    for (TActorIterator<ACharacterPoolActor> Pool(World); Pool; ++Pool)
    {
        for (const auto& Entry : Pool->PoolActors)
        {
            for (const TWeakObjectPtr<ACharacter>& Member : Entry.Value.Object)
            {
                const ICharacterPoolableInterface* Poolable =
                    Cast<ICharacterPoolableInterface>(Member.Get());
                if (Poolable && !Poolable->bAIControlEnabled)
                {
                    IdleInPool.Add(Member.Get());
                }
            }
        }
    }
    // A hit may destroy or spawn enemies: the enemies are gathered before the first hit.
    TArray<ACharacterAIBase*> Enemies;
    for (TActorIterator<ACharacterAIBase> It(World); It; ++It)
    {
        // Already dead enemies are dropped only for a kill, so that Died counts deaths caused by
        // this command. With five enemies, one idle in a pool and one dead, a kill gathers three,
        // while a plain damage command gathers four.
        if (!IdleInPool.Contains(*It) && !(bKill && It->IsDead()))
        {
            Enemies.Add(*It);
        }
    }
    int32 Died = 0;
    for (ACharacterAIBase* Enemy : Enemies)
    {
        SendCheatHit(Enemy, Damage);
        Died += IsValid(Enemy) && Enemy->IsDead() ? 1 : 0;
    }
    const FString Hit = FString::Printf(TEXT("hit %d enemies for %.0f"), Enemies.Num(), AttackDamage);
    Answer(Command, bKill ? FString::Printf(TEXT("%s: %d died"), *Hit, Died) : Hit);
}

void AProductionGameModeBase::AllEnemiesTakeDamage(int32 DamageAmount, EKnockbackLevel KnockbackLevel,
                                                   ESimpleDirection Direction, EAttackType AttackType)
{
    HitAllEnemies(TEXT("AllEnemiesTakeDamage"), float(DamageAmount), AttackType, KnockbackLevel, &Direction);
}

void AProductionGameModeBase::KillAllEnemies()
{
    HitAllEnemies(TEXT("KillAllEnemies"), KillDamage, EAttackType::Unblock, EKnockbackLevel::None, nullptr,
                  true);
}

void AProductionGameModeBase::HitEnemiesInCombatRoom(const TCHAR* Command, float AttackDamage,
                                                     EAttackType AttackType, EKnockbackLevel KnockbackLevel,
                                                     const ESimpleDirection* Direction, bool bGuardBreak)
{
    ACharacterPlayerBase* Player = CheatPlayer(Command);
    const ACombatRoom* Room = Player ? Player->GetCurrentCombatRoomController() : nullptr;
    // Room is null both without a player and outside a room; only the second case gets the combat
    // room answer.
    if (!Room)
    {
        if (Player)
        {
            Answer(Command, TEXT("the player is in no combat room"));
        }
        return;
    }
    DamageProperty Damage = MakeCheatHit(Player, AttackDamage, AttackType, KnockbackLevel, Direction);
    if (bGuardBreak)
    {
        // All of the hit goes to the guard, amplified past any guard.
        Damage.DamageHPToGuardPointRatio = 1.0f;
        Damage.GuardDamageAmplifier = KillDamage;
    }
    // A copy: a hit may take its member out of the room.
    const TArray<TWeakObjectPtr<ACharacterAIBase>> Members = Room->GetSpawnedMembers();
    int32 NumHit = 0;
    // Walks the copy, so the indices stay valid even if the room's own list shrinks during a hit.
    for (int32 Index = Members.Num() - 1; Index >= 0; --Index)
    {
        // Counted before the hit, since the weak pointer may be empty afterwards. Three members
        // with one already gone give a count of 2, even if both remaining ones are destroyed by
        // their hits.
        NumHit += IsValid(Members[Index].Get()) ? 1 : 0;
        SendCheatHit(Members[Index].Get(), Damage);
    }
    Answer(Command, FString::Printf(TEXT("hit %d enemies of the combat room"), NumHit));
}

void AProductionGameModeBase::EnemiesInCombatRoomTakeDamage(int32 DamageAmount,
                                                            EKnockbackLevel KnockbackLevel,
                                                            ESimpleDirection Direction,
                                                            EAttackType AttackType)
{
    HitEnemiesInCombatRoom(TEXT("EnemiesInCombatRoomTakeDamage"), float(DamageAmount), AttackType,
                           KnockbackLevel, &Direction, false);
}

void AProductionGameModeBase::KillEnemiesInCombatRoom()
{
    // Unlike KillAllEnemies, this leaves bIsPureDamage at its default and reports how many were
    // hit, not how many died.
    HitEnemiesInCombatRoom(TEXT("KillEnemiesInCombatRoom"), KillDamage, EAttackType::Unblock,
                           EKnockbackLevel::None, nullptr, false);
}

void AProductionGameModeBase::GuardBreakAllEnemiesInCombatRoom()
{
    // The base damage is only 1, because the force of this hit comes from the guard amplifier that
    // the last argument switches on.
    HitEnemiesInCombatRoom(TEXT("GuardBreakAllEnemiesInCombatRoom"), 1.0f, EAttackType::Unblock,
                           EKnockbackLevel::None, nullptr, true);
}

void AProductionGameModeBase::ClearCombatRoom()
{
    ACharacterPlayerBase* Player = CheatPlayer(__func__);
    // Room is still in scope in the else branch, where it is null, so testing Player there
    // separates "no room" from "no player".
    if (ACombatRoom* Room = Player ? Player->GetCurrentCombatRoomController() : nullptr)
    {
        Room->DestroyCombatZone(true);
        Answer(TEXT("ClearCombatRoom"), FString::Printf(TEXT("cleared %s"), *Room->GetName()));
    }
    else if (Player)
    {
        Answer(TEXT("ClearCombatRoom"), TEXT("the player is in no combat room"));
    }
}

void AProductionGameModeBase::TeleportForward(float ForwardRange, float UpwardRange)
{
    ACharacterPlayerBase* Player = CheatPlayer(__func__);
    const USceneComponent* Root = Player ? Player->GetRootComponent() : nullptr;
    if (!Root)
    {
        return;
    }
    // Offsets follow the root component's own axes, not the world's, so a tilted root also tilts
    // the move. An upright player at (0, 0, 100) facing +X, with ranges 500 and 200, lands at
    // (500, 0, 300). Negative ranges move back or down. The move is not swept, so walls in between
    // do not stop it.
    Player->SetActorLocation(Root->GetComponentLocation() + Root->GetForwardVector() * ForwardRange +
                             Root->GetUpVector() * UpwardRange);
}

void AProductionGameModeBase::TeleportToLocation(FVector InLocation)
{
    if (ACharacterPlayerBase* Player = CheatPlayer(__func__))
    {
        Player->SetActorLocation(InLocation);
        // The location is read back instead of repeating InLocation, so the answer shows where the
        // player really is after the move.
        const FVector Location = Player->GetActorLocation();
        Answer(TEXT("TeleportToLocation"), FString::Printf(TEXT("the player is at X=%.1f Y=%.1f Z=%.1f"),
                                                           Location.X, Location.Y, Location.Z));
    }
}

void AProductionGameModeBase::SetPlayerGravityScale(float GravityScale)
{
    ACharacterPlayerBase* Player = CheatPlayer(__func__);
    if (UCharacterMovementComponent* Movement = Player ? Player->GetCharacterMovement() : nullptr)
    {
        // A multiplier on the world's gravity: 0 makes the player weightless and a negative value
        // pulls upwards. This command does not restore the old value; ResetPlayerGravityScale sets
        // the default.
        Movement->GravityScale = GravityScale;
    }
}

void AProductionGameModeBase::ResetPlayerGravityScale()
{
    SetPlayerGravityScale(DefaultPlayerGravityScale);
}
