// AAnimShowcaseDirector: a placeable actor holding two values that content scripts read for an
// animation showcase. It has no behaviour of its own and never ticks.
#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"

class PRODUCTION_API AAnimShowcaseDirector : public AActor
{
    DECLARE_CLASS(AAnimShowcaseDirector, AActor)
public:
    AAnimShowcaseDirector();

    // Centimetres.
    float EngagementRadius = 1800.0f;
    bool bEnableRootMotion = true;
};
