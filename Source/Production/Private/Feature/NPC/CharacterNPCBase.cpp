#include "Feature/NPC/CharacterNPCBase.h"

#include "Components/BoxComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Engine/HitResult.h"
#include "Feature/NPC/AnimInstanceCharacterNPCBase.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(ACharacterNPCBase, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    constexpr EFunctionFlags Callable = FUNC_BlueprintCallable;
    REFLECT_PROPERTY(Class, SpeakSocketName, Edit);
    REFLECT_PROPERTY(Class, LookAtTargetTriggerBoxComponent, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, LookAtTargetHeadAlphaTarget, Edit);
    REFLECT_PROPERTY(Class, LookAtTargetBodyAlphaTarget, Edit);
    REFLECT_PROPERTY(Class, LookAtTargetHeightOffset, Edit);
    REFLECT_PROPERTY(Class, LookAtTargetInterpDuration, Edit);
    REFLECT_PROPERTY(Class, bKeepLookAtDuringDialogue, Edit);
    REFLECT_PROPERTY(Class, LookAtTargetBoneName, Edit);
    REFLECT_FUNCTION(Class, GetAnimInstanceCharacterNPCBase, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(
        Class, LookAtTargetTriggerBoxBeginOverlap,
        {"OverlappedComponent", "OtherActor", "OtherComp", "OtherBodyIndex", "bFromSweep", "SweepResult"},
        Callable);
    REFLECT_FUNCTION(Class, LookAtTargetTriggerBoxEndOverlap,
                     {"OverlappedComponent", "OtherActor", "OtherComp", "OtherBodyIndex"}, Callable);
    Class.Interface<ISpeakableActorInterface>();
}

ACharacterNPCBase::ACharacterNPCBase() : ACharacterNPCBase(FObjectInitializer::Get()) {}

ACharacterNPCBase::ACharacterNPCBase(const FObjectInitializer& ObjectInitializer)
    : ACharacter(ObjectInitializer)
{
    LookAtTargetTriggerBoxComponent =
        CreateDefaultSubobject<UBoxComponent>(FName(TEXT("LookAtTargetTriggerBoxComponent")));
    if (LookAtTargetTriggerBoxComponent)
    {
        LookAtTargetTriggerBoxComponent->SetCollisionProfileName(FName(LookAtTriggerProfile));
        LookAtTargetTriggerBoxComponent->SetupAttachment(GetRootComponent());
    }
}

void ACharacterNPCBase::BeginPlay()
{
    Super::BeginPlay();
    if (LookAtTargetTriggerBoxComponent)
    {
        LookAtTargetTriggerBoxComponent->OnComponentBeginOverlap.AddUniqueDynamic(
            this, &ACharacterNPCBase::LookAtTargetTriggerBoxBeginOverlap);
        LookAtTargetTriggerBoxComponent->OnComponentEndOverlap.AddUniqueDynamic(
            this, &ACharacterNPCBase::LookAtTargetTriggerBoxEndOverlap);
    }
}

void ACharacterNPCBase::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
    if (LookAtTargetTriggerBoxComponent)
    {
        LookAtTargetTriggerBoxComponent->OnComponentBeginOverlap.RemoveDynamic(
            this, &ACharacterNPCBase::LookAtTargetTriggerBoxBeginOverlap);
        LookAtTargetTriggerBoxComponent->OnComponentEndOverlap.RemoveDynamic(
            this, &ACharacterNPCBase::LookAtTargetTriggerBoxEndOverlap);
    }
    Super::EndPlay(EndPlayReason);
}

UAnimInstanceCharacterNPCBase* ACharacterNPCBase::GetAnimInstanceCharacterNPCBase() const
{
    const USkeletalMeshComponent* MeshComponent = GetMesh();
    return MeshComponent ? Cast<UAnimInstanceCharacterNPCBase>(MeshComponent->GetAnimInstance()) : nullptr;
}

bool ACharacterNPCBase::GetSpeakSlotNameAttached(FName& OutSlotName,
                                                 USceneComponent*& OutAttachComponent) const
{
    OutSlotName = SpeakSocketName;
    OutAttachComponent = GetMesh();
    return true;
}

void ACharacterNPCBase::LookAtTargetTriggerBoxBeginOverlap(UPrimitiveComponent* OverlappedComponent,
                                                           AActor* OtherActor, UPrimitiveComponent* OtherComp,
                                                           int32 OtherBodyIndex, bool bFromSweep,
                                                           const FHitResult& SweepResult)
{
    (void)OverlappedComponent;
    (void)OtherComp;
    (void)OtherBodyIndex;
    (void)bFromSweep;
    (void)SweepResult;
    UAnimInstanceCharacterNPCBase* AnimInstance = GetAnimInstanceCharacterNPCBase();
    if (!Cast<ACharacterPlayerBase>(OtherActor) || !AnimInstance)
    {
        return;
    }
    AnimInstance->StartLookAtTarget(OtherActor, LookAtTargetBoneName, LookAtTargetHeadAlphaTarget,
                                    LookAtTargetBodyAlphaTarget, LookAtTargetHeightOffset,
                                    LookAtTargetInterpDuration);
}

void ACharacterNPCBase::LookAtTargetTriggerBoxEndOverlap(UPrimitiveComponent* OverlappedComponent,
                                                         AActor* OtherActor, UPrimitiveComponent* OtherComp,
                                                         int32 OtherBodyIndex)
{
    (void)OverlappedComponent;
    (void)OtherComp;
    (void)OtherBodyIndex;
    UAnimInstanceCharacterNPCBase* AnimInstance = GetAnimInstanceCharacterNPCBase();
    if (Cast<ACharacterPlayerBase>(OtherActor) && AnimInstance)
    {
        AnimInstance->StopLookAtTarget();
    }
}
