// ALevelScriptActor: the script of one map. A map chooses its class; the world has one per level.
#pragma once

#include "GameFramework/Actor.h"

class ENGINE_API ALevelScriptActor : public AActor
{
    DECLARE_CLASS(ALevelScriptActor, AActor)
public:
    ALevelScriptActor();
    explicit ALevelScriptActor(const FObjectInitializer& ObjectInitializer);

    bool bInputEnabled = true;

    // "ce EventName": runs the level script's reflected function of that name.
    virtual bool RemoteEvent(FName EventName);
    virtual void SetCinematicMode(bool bCinematicMode, bool bHidePlayer = true, bool bAffectsHUD = true,
                                  bool bAffectsMovement = false, bool bAffectsTurning = false);
};
