// ASuperGlidingArea: a box inside which the player may super-glide. While not activated it
// reports no overlaps (profile "IgnoreAllCollision"); while activated it overlaps characters
// (profile "TriggerBoxPreset"). The player counts the areas it is inside: entering one adds one,
// leaving one (also by the area's deactivation around it) takes one away.
//
// Rules a caller must know:
// - Activate and Deactivate do nothing when the area is already in that state; each change
//   updates the overlaps at once, then raises OnActivated or OnDeactivated.
// - With bAutoActivate the area activates at begin play.
#pragma once

#include "CoreMinimal.h"
#include "Engine/TriggerBox.h"

class PRODUCTION_API ASuperGlidingArea : public ATriggerBox
{
    DECLARE_CLASS(ASuperGlidingArea, ATriggerBox)
public:
    static constexpr const TCHAR* InactiveProfile = TEXT("IgnoreAllCollision");
    static constexpr const TCHAR* ActiveProfile = TEXT("TriggerBoxPreset");

    ASuperGlidingArea();

    bool bAutoActivate = false;
    bool bIsActivated = false;

    void Activate();
    void Deactivate();
    bool IsActivated() const { return bIsActivated; }

    // Script events, implemented in content.
    void OnActivated();
    virtual void OnActivated_Implementation() {}
    void OnDeactivated();
    virtual void OnDeactivated_Implementation() {}

    void BeginPlay() override;
    void NotifyActorBeginOverlap(AActor* OtherActor) override;
    void NotifyActorEndOverlap(AActor* OtherActor) override;
};
