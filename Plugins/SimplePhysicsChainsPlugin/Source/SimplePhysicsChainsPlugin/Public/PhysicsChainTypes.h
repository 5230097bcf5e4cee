// The physics-chain plug-in's vocabulary: which end links a chain pins, and how it rolls each link
// about the path.
#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"

// Which end links are pinned when the chain is simulated.
enum class EAttachmentTypes : uint8
{
    NONE,
    START,
    END,
    BOTH,
};
DECLARE_ENUM(EAttachmentTypes)

// How each link is rolled about the spline direction.
enum class ERotationTypes : uint8
{
    IDENTICAL,
    CHAINLIKE,
    ADDITIVE,
    RANDOM,
};
DECLARE_ENUM(ERotationTypes)
