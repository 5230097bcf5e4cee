/*
 * Swaps the metadata of the montage a character is playing at the moment the notify fires. It
 * works on the last-play record of the character's montage component and changes nothing if that
 * montage has stopped or the record has no montage info.
 */
#include "Feature/CombatNotify/MontageControl/NotifyLastPlayMontageMetadata.h"

#include "Components/SkeletalMeshComponent.h"
#include "Feature/Character/CharacterBase.h"
#include "Feature/Character/Component/CharacterPlayMontageComponent.h"
#include "Feature/CombatNotify/NotifyOwner.h"
#include "UObject/Package.h"
#include "UObject/Reflection.h"
#include "UObject/UObjectGlobals.h"

IMPLEMENT_CLASS(UNotifyLastPlayMontageMetadata, "/Script/Production")
{
    REFLECT_PROPERTY(Class, Metadata, CPF_Edit | CPF_BlueprintVisible);
}

void UNotifyLastPlayMontageMetadata::Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                                            const FAnimNotifyEventReference& EventReference)
{
    Super::Notify(MeshComp, Animation, EventReference);
    const ACharacterBase* Character = FNotifyOwner::Character(MeshComp);
    UCharacterPlayMontageComponent* PlayMontage =
        Character ? Character->CharacterPlayMontageComponent : nullptr;
    if (!PlayMontage || !PlayMontage->GetLastPlayMontageInfo().bIsPlaying)
    {
        return;
    }
    // Taken by reference, so the changes below reach the component's own record.
    CharacterPlayMontageInfo& Record = PlayMontage->LastPlayMontageInfo;
    if (!Record.MontageInfo)
    {
        return;
    }
    // The record may play a shared montage-info asset: it gets a copy of its own.
    Record.MontageInfo = DuplicateObject(Record.MontageInfo, GetTransientPackage());
    // Written after the duplication, so other users of the shared asset keep their metadata. Each
    // firing makes a new copy.
    Record.MontageInfo->Metadata = Metadata;
}
