// ABreakablePropActor: a placed prop that shatters (crates, jars, fences); its rules are in
// BreakableComp. It takes hits through the damageable interface: every hit reads AttackableHit,
// and a hit that breaks it broadcasts OnTakeDamageDelegate. Bombs seek it out among the world's
// dynamic and destructible objects, so a prop that their damage profile misses still takes the
// blast.
//
// Rules a caller must know:
// - Content adds the intact mesh and the fracturing body under the names BreakableComp looks for
//   ("StaticMesh" and "Mesh" unless edited); the actor itself has only a scene root.
// - BreakApart from script breaks it only when the component requires no damage tags.
// - It is dead once broken; its team is 0 and cannot be changed.
// - OnAnyPropBroken tells listeners (the event log) of every prop that breaks.
#pragma once

#include "CoreMinimal.h"
#include "Feature/HitModel/DamageableInterface.h"
#include "GameFramework/Actor.h"
#include "GenericTeamAgentInterface.h"

class UBreakablePropComponent;
class ABreakablePropActor;

DECLARE_MULTICAST_DELEGATE_OneParam(FOnAnyPropBroken, const ABreakablePropActor&);

class PRODUCTION_API ABreakablePropActor : public AActor, public IDamageableInterface, public IGenericTeamAgentInterface
{
    DECLARE_CLASS(ABreakablePropActor, AActor)
public:
    ABreakablePropActor();

    // Made at construction as "BreakableComp".
    UBreakablePropComponent* BreakableComp = nullptr;
    FOnEventCharacterTakeDamage OnTakeDamageDelegate;

    // Breaks the prop with no instigator (see the rules above).
    void BreakApart(FVector Location, FVector Direction);
    bool IsBroken() const;
    // Content's reaction to the break; fired once, when the prop breaks.
    void ReceiveBroken();

    // ---- Interfaces -----------------------------------------------------------------------------
    bool IsDeadInterface() const override { return IsBroken(); }
    void OnReceiveDamage(const FHitResult& HitResult, DamageProperty& Damage, const DamageResult& InDamageResult,
                         DamageResult& OutDamageResult) override;
    FOnEventCharacterTakeDamage* GetOnEventCharacterTakeDamage() override { return &OnTakeDamageDelegate; }
    void SetGenericTeamId(const FGenericTeamId& TeamID) override { (void)TeamID; }
    FGenericTeamId GetGenericTeamId() const override { return FGenericTeamId(0); }

    static FOnAnyPropBroken& OnAnyPropBroken();

    void BeginPlay() override;

private:
    void HandleBroken();
};
