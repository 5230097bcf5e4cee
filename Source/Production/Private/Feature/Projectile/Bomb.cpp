/*
 * Registers the bomb actor class for reflection and defines its constructors.
 */
#include "Feature/Projectile/Bomb.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(ABomb, "/Script/Production") {}

ABomb::ABomb() = default;

ABomb::ABomb(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer) {}
