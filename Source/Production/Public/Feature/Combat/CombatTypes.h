// Combat records read outside the combat code: the side a hit came from and the direction fields
// of a hit's damage record that decide which way the victim is pushed.
// (EHitDirection and DamageProperty live in the hit-model vocabulary.)
#pragma once

#include "CoreMinimal.h"
#include "Feature/GameCore/Types/DirectionTypes.h"
#include "Feature/GameCore/Types/HitModelTypes.h"
#include "UObject/ObjectMacros.h"
