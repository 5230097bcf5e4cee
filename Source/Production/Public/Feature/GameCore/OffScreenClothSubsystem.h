// UOffScreenClothSubsystem: suspends the cloth of skeletal meshes that have not been drawn for
// half a second and resumes it (with a teleport) as soon as they are drawn again. It resumes only
// cloth it suspended itself. "Cloth.SuspendOffScreen" (on when absent) switches it; while it is
// off every tick resumes what this subsystem suspended. Game and play-in-editor worlds only.
#pragma once

#include "Containers/Map.h"
#include "Containers/Set.h"
#include "Subsystems/WorldSubsystem.h"
#include "UObject/WeakObjectPtr.h"

class USkeletalMeshComponent;

class PRODUCTION_API UOffScreenClothSubsystem : public UTickableWorldSubsystem
{
    DECLARE_CLASS(UOffScreenClothSubsystem, UTickableWorldSubsystem)
public:
    static constexpr float OffScreenSeconds = 0.5f;

    void Tick(float DeltaTime) override;
    // The character activation code restarts the half-second watch after resuming cloth itself.
    void ClearVisibleSince(USkeletalMeshComponent* Component);

    TArray<TWeakObjectPtr<USkeletalMeshComponent>> TrackedComponents;
    TSet<TWeakObjectPtr<USkeletalMeshComponent>> SuspendedComponents;
    TMap<TWeakObjectPtr<USkeletalMeshComponent>, double> VisibleSince;
    float RefreshCountdown = 0.0f;

protected:
    bool DoesSupportWorldType(const EWorldType::Type WorldType) const override;

private:
    void Rebuild();
    void ResumeEverything();
};
