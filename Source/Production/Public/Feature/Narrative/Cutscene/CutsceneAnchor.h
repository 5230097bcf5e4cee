// ACutsceneAnchor and ACutsceneRoot: markers that let a cutscene's root be authored in one
// sub-level and snapped onto an anchor placed in another. At begin play a root attaches itself,
// snapping location, rotation and scale, to the anchors of the same AnchorName (with
// bSameSublevel, only those in its own level); the last one found holds it. A root without a
// matching anchor stays where it was placed.
#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"

class UArrowComponent;

class PRODUCTION_API ACutsceneAnchor : public AActor
{
    DECLARE_CLASS(ACutsceneAnchor, AActor)
public:
    ACutsceneAnchor();

    FName AnchorName;
    UArrowComponent* ArrowComponent = nullptr;
};

class PRODUCTION_API ACutsceneRoot : public AActor
{
    DECLARE_CLASS(ACutsceneRoot, AActor)
public:
    ACutsceneRoot();

    FName AnchorName;
    bool bSameSublevel = false;
    UArrowComponent* ArrowComponent = nullptr;

    void BeginPlay() override;
};
