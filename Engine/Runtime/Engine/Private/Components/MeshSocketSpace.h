// Shared by the mesh components that read sockets from their mesh asset.
#pragma once

#include "Components/SceneComponent.h"

// A mesh socket's transform in the asked space, from its component-space transform.
FTransform SocketInSpace(const USceneComponent& Component, const FTransform& ComponentSpace,
                         ERelativeTransformSpace TransformSpace);
