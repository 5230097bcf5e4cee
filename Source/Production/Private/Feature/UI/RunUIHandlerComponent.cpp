/*
 * Sets the visibility of its owner widget according to whether a stage run is active. The state is
 * applied once at construction and again whenever the stage run subsystem reports a change.
 */
#include "Feature/UI/RunUIHandlerComponent.h"

#include "Components/Widget.h"
#include "Feature/StageRun/StageRunSubsystem.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(URunUIHandlerComponent, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, RunActiveVisibility, Edit);
    REFLECT_PROPERTY(Class, RunInactiveVisibility, Edit);
    REFLECT_FUNCTION(Class, OnRunStateChanged);
}

UStageRunSubsystem* URunUIHandlerComponent::FindStageRun() const
{
    return GetOwner() ? UStageRunSubsystem::Get(GetOwner()) : nullptr;
}

void URunUIHandlerComponent::OnConstruct()
{
    Super::OnConstruct();
    if (UStageRunSubsystem* StageRun = FindStageRun())
    {
        StageRun->OnRunStateChanged.AddUniqueDynamic(this, &URunUIHandlerComponent::OnRunStateChanged);
        // Remembers the subsystem that was bound, so OnDestruct unbinds from that very one without
        // having to look it up through the owner again.
        BoundStageRun = StageRun;
    }
    // The event only reports later changes, so the present state is applied here.
    OnRunStateChanged();
}

void URunUIHandlerComponent::OnDestruct()
{
    if (UStageRunSubsystem* StageRun = BoundStageRun.Get())
    {
        StageRun->OnRunStateChanged.RemoveDynamic(this, &URunUIHandlerComponent::OnRunStateChanged);
    }
    BoundStageRun.Reset();
    Super::OnDestruct();
}

void URunUIHandlerComponent::OnRunStateChanged()
{
    UWidget* Owner = GetOwner();
    const UStageRunSubsystem* StageRun = FindStageRun();
    // Without a subsystem the state is unknown and the owner keeps its visibility.
    if (Owner && StageRun)
    {
        Owner->SetVisibility(StageRun->IsRunActive() ? RunActiveVisibility : RunInactiveVisibility);
    }
}
