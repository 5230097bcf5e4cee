// AMusicDirector: the actor a level places to carry its music director (the component may sit on
// any other actor too). It does not tick.
#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"

class UMusicDirectorComponent;

class PRODUCTION_API AMusicDirector : public AActor
{
    DECLARE_CLASS(AMusicDirector, AActor)
public:
    AMusicDirector();

    UMusicDirectorComponent* MusicDirector = nullptr;
};
