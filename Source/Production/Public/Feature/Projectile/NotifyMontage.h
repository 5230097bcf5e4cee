// GetNotifyMontage: the montage an anim-notify event comes from: the montage of the montage
// instance that fired it (found through the event's context and the mesh's anim instance), else
// the animation the hook was handed.
#pragma once

#include "CoreMinimal.h"

class UAnimSequenceBase;
class USkeletalMeshComponent;
struct FAnimNotifyEventReference;

// The montage of the mesh's montage instance InstanceId, else Sequence.
PRODUCTION_API UAnimSequenceBase* GetMontageByInstanceId(const USkeletalMeshComponent* MeshComp,
                                                         UAnimSequenceBase* Sequence, int32 InstanceId);

PRODUCTION_API UAnimSequenceBase* GetNotifyMontage(const USkeletalMeshComponent* MeshComp,
                                                   UAnimSequenceBase* Animation,
                                                   const FAnimNotifyEventReference& EventReference);
