// ACharacterAIMeleeBase: an enemy that strikes with a sword. It carries its sword's reach (the
// sphere "SwordReach", 70 cm round, 110 cm before it, colliding with nothing) and the weapon trace
// "SwordTrace" (weapon "Sword", the damage channel) that sweeps that sphere while an attack window
// of the slot "Sword" is open. Content classes of sword enemies derive from it, so an enemy a pool
// spawns by class has its trace without a map placing it.
#pragma once

#include "CoreMinimal.h"
#include "Feature/Enemy/CharacterAIBase.h"

class UAttackTraceShapeComponent;
class USphereComponent;

class PRODUCTION_API ACharacterAIMeleeBase : public ACharacterAIBase
{
    DECLARE_CLASS(ACharacterAIMeleeBase, ACharacterAIBase)
public:
    ACharacterAIMeleeBase();
    explicit ACharacterAIMeleeBase(const FObjectInitializer& ObjectInitializer);

    USphereComponent* SwordReach = nullptr;
    UAttackTraceShapeComponent* SwordTrace = nullptr;

    static constexpr float DefaultSwordReachRadius = 70.0f;
    static constexpr float DefaultSwordReachForward = 110.0f;
};
