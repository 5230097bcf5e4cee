// UWidgetPlayerCrosshair: the quick-shot crosshair of the player HUD. Content draws it: Show, Hide,
// SetQuickShotType, PlayShootAnimation and UpdateAimTargetState are its events. The player shows
// it while it aims a quick shot (through the HUD).
//
// Rules a caller must know:
// - SetShowCrosshair shows or hides only on a change of bIsCrosshairShown; the native Show and
//   Hide set and clear that flag (content that overrides them sets it itself).
// - The last aim-target state is kept for the widget dump; it changes nothing else.
#pragma once

#include "Blueprint/UserWidget.h"
#include "CoreMinimal.h"
#include "Feature/Camera/PlayerCameraTypes.h"
#include "Feature/GameCore/Types/SkillTypes.h"

class PRODUCTION_API UWidgetPlayerCrosshair : public UUserWidget
{
    DECLARE_CLASS(UWidgetPlayerCrosshair, UUserWidget)
public:
    bool bIsCrosshairShown = false;

    bool IsCrosshairShown() const { return bIsCrosshairShown; }
    EAimTargetType GetAimTargetState() const { return AimTargetState; }

    // ---- Content's events -----------------------------------------------------------------------
    void Show(bool bInstant);
    void Hide(bool bInstant);
    void SetShowCrosshair(bool bShow);
    void SetQuickShotType(EQuickShotProjectileType Type);
    void PlayShootAnimation();
    void UpdateAimTargetState(EAimTargetType State);

    FString DescribeForDump() const override;

protected:
    virtual void Show_Implementation(bool bInstant);
    virtual void Hide_Implementation(bool bInstant);
    virtual void SetShowCrosshair_Implementation(bool bShow);
    virtual void SetQuickShotType_Implementation(EQuickShotProjectileType Type) { (void)Type; }
    virtual void PlayShootAnimation_Implementation() {}

private:
    EAimTargetType AimTargetState = EAimTargetType::None;
};
