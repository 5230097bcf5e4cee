/*
 * Actor that remembers who caused a burn detonation and which actor is burning, both supplied
 * after construction through a Blueprint-callable initialiser.
 */
#include "Feature/Projectile/BulletBurnDetonation.h"

#include "Components/SceneComponent.h"
#include "GameFramework/Pawn.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(ABulletBurnDetonation, "/Script/Production")
{
    REFLECT_FUNCTION(Class, InitBurnDetonation, {"InInstigatorPlayer", "InBurnTarget"},
                     FUNC_BlueprintCallable);
}

ABulletBurnDetonation::ABulletBurnDetonation()
{
    RootComponent = CreateDefaultSubobject<USceneComponent>(TEXT("Root"));
}

void ABulletBurnDetonation::InitBurnDetonation(AActor* InInstigatorPlayer, AActor* InBurnTarget)
{
    InstigatorPlayer = InInstigatorPlayer;
    BurnTarget = InBurnTarget;
    // A non-pawn casts to null, so the engine's instigator is then empty while InstigatorPlayer
    // still holds the actor.
    SetInstigator(Cast<APawn>(InInstigatorPlayer));
}
