/*
 * Exposes setting, reading and resetting the active directional guidance bullet to Blueprint; the
 * getter is also pure, so its node needs no execution pins.
 */
#include "Feature/Projectile/DirectionalGuidanceBulletComponent.h"

#include "GameFramework/Actor.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UDirectionalGuidanceBulletComponent, "/Script/Production")
{
    REFLECT_FUNCTION(Class, SetActiveDirectionalGuidanceBullet, {"NewBullet"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, GetActiveDirectionalGuidanceBullet, {},
                     FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, ResetActiveDirectionalGuidanceBullet, {}, FUNC_BlueprintCallable);
}
