// UMemberIntroCutsceneComponent: the intro cutscene an enemy class brings along; a combat room plays
// it when the enemy joins (unless its spawn entry names its own) and loads it ahead with its wave.
#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"
#include "Feature/Narrative/Cutscene/MemberIntroCutscene.h"

class PRODUCTION_API UMemberIntroCutsceneComponent : public UActorComponent
{
    DECLARE_CLASS(UMemberIntroCutsceneComponent, UActorComponent)
public:
    ::MemberIntroCutscene IntroCutscene;

    // The intro has a level sequence to play.
    bool HasIntroCutscene() const { return !IntroCutscene.LevelSequence.IsNull(); }
    void SetIntroCutscene(const MemberIntroCutscene& InIntroCutscene) { IntroCutscene = InIntroCutscene; }
};
