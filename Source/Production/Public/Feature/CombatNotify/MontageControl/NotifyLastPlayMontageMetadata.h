// UNotifyLastPlayMontageMetadata: retags the montage the character is playing: while the play
// record of its play-montage component is active, the record's metadata becomes Metadata (what
// the animation choosers read as the last montage's tags and direction).
//
// Rules a caller must know: the record gets its own copy of its montage info first, so a shared
// montage-info asset's metadata is never changed.
#pragma once

#include "Animation/AnimNotifies/AnimNotify.h"
#include "CoreMinimal.h"
#include "Feature/Character/CharacterMontageTypes.h"

class PRODUCTION_API UNotifyLastPlayMontageMetadata : public UAnimNotify
{
    DECLARE_CLASS(UNotifyLastPlayMontageMetadata, UAnimNotify)
public:
    AnimMontageMetadata Metadata;

    void Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                const FAnimNotifyEventReference& EventReference) override;
};
