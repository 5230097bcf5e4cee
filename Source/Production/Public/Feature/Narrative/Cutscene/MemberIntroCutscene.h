// MemberIntroCutscene: the intro cutscene of one enemy (a level sequence and how it plays),
// authored on the enemy's class or on the spawn entry that spawns it.
#pragma once

#include "CoreMinimal.h"
#include "Feature/Narrative/Cutscene/CutsceneContext.h"
#include "UObject/SoftObjectPtr.h"

class ULevelSequence;

struct PRODUCTION_API MemberIntroCutscene
{
    DECLARE_STRUCT(MemberIntroCutscene)

    // An intro blocks the player's movement and look input and hides the HUD while it plays.
    static FMovieSceneSequencePlaybackSettings DefaultPlaybackSettings()
    {
        FMovieSceneSequencePlaybackSettings Settings;
        Settings.bDisableMovementInput = true;
        Settings.bDisableLookAtInput = true;
        Settings.bHideHud = true;
        return Settings;
    }

    TSoftObjectPtr<ULevelSequence> LevelSequence;
    FMovieSceneSequencePlaybackSettings PlaybackSettings = DefaultPlaybackSettings();
    // The sequence plays relative to the enemy.
    bool bRelativeToActor = true;
};
