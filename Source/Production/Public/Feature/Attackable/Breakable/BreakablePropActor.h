// ABreakablePropActor: a prop that breaks under hits (crates, jars, fences). It takes hits through
// the damageable interface as every attackable prop does; bombs seek it out among the world's
// dynamic and destructible objects, so a prop that their damage profile misses still takes the
// blast.
#pragma once

#include "CoreMinimal.h"
#include "Feature/Attackable/AttackableActorBase.h"

class PRODUCTION_API ABreakablePropActor : public AAttackableActorBase
{
    DECLARE_CLASS(ABreakablePropActor, AAttackableActorBase)
public:
    ABreakablePropActor() = default;
};
