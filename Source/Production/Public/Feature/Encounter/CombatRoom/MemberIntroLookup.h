// The intro cutscene of a spawned enemy, as combat rooms and the endless arena look it up: the
// spawn entry's own sequence when it has one, else the sequence of the enemy's member-intro
// component.
#pragma once

#include "CoreMinimal.h"

class ACharacterAIBase;
struct MemberIntroCutscene;
struct SpawnParameter;

namespace MemberIntroLookup
{
// Whether an intro was found (OutIntro is then written).
PRODUCTION_API bool Find(const ACharacterAIBase* Member, const SpawnParameter& Entry, MemberIntroCutscene& OutIntro);
} // namespace MemberIntroLookup
