/*
 * Marks the moment in an animation when an execution strike lands, and holds the settings that fit
 * the swing to the target's distance. When the notify fires it finds the strike component on the
 * mesh owner and hands itself over together with the animation that played it. The two fit
 * functions are plain arithmetic, called by that component while the swing is still under way.
 */
#include "Feature/Execution/NotifyExecutionStrike.h"

#include "Animation/AnimInstance.h"
#include "Animation/AnimMontage.h"
#include "Animation/AnimMontageInstance.h"
#include "Components/SkeletalMeshComponent.h"
#include "Feature/Execution/PlayerExecutionStrikeComponent.h"
#include "GameFramework/Actor.h"
#include "Math/UnrealMathUtility.h"
#include "UObject/Reflection.h"

IMPLEMENT_STRUCT(ExecutionStrikeFit, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Struct, bFitSwingToTarget, Edit);
    REFLECT_PROPERTY(Struct, StrikeDistance, Edit);
    REFLECT_PROPERTY(Struct, MinRootMotionScale, Edit);
    REFLECT_PROPERTY(Struct, MaxRootMotionScale, Edit);
    REFLECT_PROPERTY(Struct, bRotateToTarget, Edit);
    REFLECT_PROPERTY(Struct, MaxPlayRate, Edit);
}

IMPLEMENT_CLASS(UNotifyExecutionStrike, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, DamageTag, Edit);
    REFLECT_PROPERTY(Class, DamageOverrideContext, Edit);
    REFLECT_PROPERTY(Class, Damage, Edit);
    REFLECT_PROPERTY(Class, Fit, Edit);
    REFLECT_FUNCTION(Class, HasDamageTag, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
}

float ExecutionStrikeFit::RootMotionScale(double Distance, double TargetRadius, double RootMotion) const
{
    // Without forward root motion there is nothing to stretch, and the division below would fail,
    // so the scale stays neutral.
    if (RootMotion <= 0.0)
    {
        return 1.0f;
    }
    // The travel still needed ends StrikeDistance short of the target's surface. With distance
    // 300, radius 40, StrikeDistance 60 and root motion 400 this is 200 / 400 = 0.5. A target that
    // is already too close gives a negative value, which the clamp raises to the minimum.
    const double Wanted = (Distance - TargetRadius - StrikeDistance) / RootMotion;
    // If the maximum is set below the minimum, the minimum serves as both limits.
    return static_cast<float>(FMath::Clamp(Wanted, double(MinRootMotionScale),
                                           double(FMath::Max(MinRootMotionScale, MaxRootMotionScale))));
}

float ExecutionStrikeFit::PlayRateFactor(float Scale) const
{
    if (Scale <= 0.0f)
    {
        return 1.0f;
    }
    // A shortened swing plays faster, but never slower than normal. Scale 0.5 asks for 2.0 and a
    // MaxPlayRate of 1.5 holds it at 1.5; scale 2.0 asks for 0.5 and is raised to 1.0.
    return FMath::Max(1.0f, FMath::Min(FMath::Max(MaxPlayRate, 1.0f), 1.0f / Scale));
}

void UNotifyExecutionStrike::Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
                                    const FAnimNotifyEventReference& EventReference)
{
    Super::Notify(MeshComp, Animation, EventReference);
    AActor* Owner = MeshComp ? MeshComp->GetOwner() : nullptr;
    UPlayerExecutionStrikeComponent* Strike =
        Owner ? Owner->FindComponentByClass<UPlayerExecutionStrikeComponent>() : nullptr;
    if (!Strike)
    {
        return;
    }
    // The animation that fired it, as the montage instance that plays it when there is one.
    const FAnimNotifyMontageInstanceContext* Context =
        EventReference.GetContextData<FAnimNotifyMontageInstanceContext>();
    // MeshComp cannot be null here, because a strike component was found through its owner.
    const UAnimInstance* Anim = MeshComp->GetAnimInstance();
    const FAnimMontageInstance* Instance =
        Context && Anim ? Anim->GetMontageInstanceForID(Context->MontageInstanceID) : nullptr;
    // Prefers the montage over the sequence inside it, and falls back to the sequence when no
    // montage instance can be resolved.
    UAnimSequenceBase* Source = Instance && Instance->Montage ? Instance->Montage : Animation;
    Strike->ExecuteStrike(this, Source);
}
