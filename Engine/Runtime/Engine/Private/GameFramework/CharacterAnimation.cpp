// ACharacter: playing montages on its mesh, the root-motion translation scale and the mesh's base
// offset.
#include "Animation/AnimInstance.h"
#include "Animation/AnimMontage.h"
#include "Components/SkeletalMeshComponent.h"
#include "GameFramework/Character.h"

namespace
{
// Null when there is no mesh or the mesh has no anim instance; the callers test for it instead of
// testing the mesh themselves.
UAnimInstance* MeshAnimInstance(const ACharacter& Character)
{
    const USkeletalMeshComponent* Mesh = Character.GetMesh();
    return Mesh ? Mesh->GetAnimInstance() : nullptr;
}
} // namespace

float ACharacter::PlayAnimMontage(UAnimMontage* AnimMontage, float InPlayRate, FName StartSectionName)
{
    UAnimInstance* AnimInstance = MeshAnimInstance(*this);
    if (!AnimInstance || !AnimMontage)
    {
        return 0.0f;
    }
    const float Duration = AnimInstance->Montage_Play(AnimMontage, InPlayRate);
    // The jump to a section comes after Montage_Play, as it moves within a montage that is already
    // playing. The returned duration is the one Montage_Play gave, whatever section was chosen.
    if (Duration > 0.0f && !StartSectionName.IsNone())
    {
        AnimInstance->Montage_JumpToSection(StartSectionName, AnimMontage);
    }
    return Duration;
}

void ACharacter::StopAnimMontage(UAnimMontage* AnimMontage)
{
    UAnimInstance* AnimInstance = MeshAnimInstance(*this);
    // Null stands for whatever montage is active now. A named montage that is not active is left
    // alone, and the blend out is the montage's own.
    UAnimMontage* Montage = AnimMontage ? AnimMontage : GetCurrentMontage();
    if (AnimInstance && Montage && AnimInstance->Montage_IsActive(Montage))
    {
        AnimInstance->Montage_StopWithBlendOut(Montage->BlendOut, Montage);
    }
}

UAnimMontage* ACharacter::GetCurrentMontage() const
{
    const UAnimInstance* AnimInstance = MeshAnimInstance(*this);
    return AnimInstance ? AnimInstance->GetCurrentActiveMontage() : nullptr;
}

bool ACharacter::IsPlayingRootMotion() const
{
    return Mesh && Mesh->IsPlayingRootMotion();
}

void ACharacter::CacheInitialMeshOffset(FVector MeshRelativeLocation, FRotator MeshRelativeRotation)
{
    // Taken from PostInitializeComponents, so the offset reflects the mesh's placement at that
    // moment; later moves of the mesh do not change it.
    BaseTranslationOffset = MeshRelativeLocation;
    BaseRotationOffset = MeshRelativeRotation.Quaternion();
}
