#include "Feature/Player/Component/QiDrainTrackComponent.h"

#include "Engine/World.h"
#include "EngineUtils.h"
#include "Feature/Character/CharacterBase.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UQiDrainTrackComponent, "/Script/Production")
{
    REFLECT_PROPERTY(Class, QiDrainCheckRadius, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, QiDrainCheckHeightUpper, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, QiDrainCheckHeightLower, CPF_BlueprintVisible);
    REFLECT_FUNCTION(Class, SetCheckShape, {"Radius", "HeightUpper", "HeightLower"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, GetQiDrainTarget, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
}

bool UQiDrainTrackComponent::IsDrainable(const AActor* Candidate)
{
    const ACharacterBase* Character = Cast<ACharacterBase>(Candidate);
    return IsValid(Character) && !Character->IsActorBeingDestroyed() &&
           Character->GetHitPoint() > Character->HitPoint.MinValue;
}

bool UQiDrainTrackComponent::IsInsideCheckShape(const AActor& Candidate) const
{
    const FVector Offset = Candidate.GetActorLocation() - GetComponentLocation();
    return Offset.Size2D() <= QiDrainCheckRadius && Offset.Z <= QiDrainCheckHeightUpper &&
           Offset.Z >= -QiDrainCheckHeightLower;
}

AActor* UQiDrainTrackComponent::SearchQiDrainTarget(int32 SearchMode)
{
    (void)SearchMode;
    TrackedTarget.Reset();
    UWorld* World = GetWorld();
    if (!World)
    {
        return nullptr;
    }
    AActor* Best = nullptr;
    double BestDistance = 0.0;
    for (TActorIterator<ACharacterBase> It(World); It; ++It)
    {
        ACharacterBase* Candidate = *It;
        if (Candidate == GetOwner() || !IsDrainable(Candidate) || !IsInsideCheckShape(*Candidate))
        {
            continue;
        }
        const double Distance = FVector::DistSquared(Candidate->GetActorLocation(), GetComponentLocation());
        if (!Best || Distance < BestDistance)
        {
            Best = Candidate;
            BestDistance = Distance;
        }
    }
    TrackedTarget = Best;
    return Best;
}

AActor* UQiDrainTrackComponent::GetQiDrainTarget() const
{
    AActor* Target = TrackedTarget.Get();
    return IsDrainable(Target) ? Target : nullptr;
}
