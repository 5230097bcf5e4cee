// ARoguelikeAnchor: a mark in a chunk level where the chunk is entered (one Entry) or left (any
// number of Exit anchors, told apart by ExitId). The chunk level's bake step reads them into the
// chunk's data; the run reads the persistent level's first Exit anchor as the first attach point.
#pragma once

#include "CoreMinimal.h"
#include "Feature/GameCore/Types/RoguelikeTypes.h"
#include "GameFramework/Actor.h"

class PRODUCTION_API ARoguelikeAnchor : public AActor
{
    DECLARE_CLASS(ARoguelikeAnchor, AActor)
public:
    ARoguelikeAnchor();

    ERoguelikeAnchorType AnchorType = ERoguelikeAnchorType::Entry;
    FName ExitId;

    // The world transform of the anchor's root component; identity without one.
    FTransform GetAnchorTransform() const;
};
