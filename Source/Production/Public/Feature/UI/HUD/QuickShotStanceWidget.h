// UQuickShotStanceWidget: the HUD's quick-shot stance: which projectile is selected (with its icon
// from UQuickShotStanceDataAsset) and whether the player is overheated (qi below 1).
//
// Rules a caller must know:
// - It finds the player through the gameplay events' player-initialised announcement, or through
//   OnPlayerInitialized; it hears the player's selection changes until it is taken off screen.
// - ChangeQuickShotProjectile gets the new and the previous type, whether the change went
//   backward through the ring and whether it was instant; the first call repeats the current type.
#pragma once

#include "Blueprint/UserWidget.h"
#include "CoreMinimal.h"
#include "Data/DataAsset.h"
#include "Feature/GameCore/Types/SkillTypes.h"
#include "UObject/WeakObjectPtr.h"

class ACharacterPlayerBase;
class UTexture2D;

struct PRODUCTION_API QuickShotStanceRow
{
    DECLARE_STRUCT(QuickShotStanceRow)
    UTexture2D* QuickShotIcon = nullptr;
};

class PRODUCTION_API UQuickShotStanceDataAsset : public UDataAsset
{
    DECLARE_CLASS(UQuickShotStanceDataAsset, UDataAsset)
public:
    TMap<EQuickShotProjectileType, QuickShotStanceRow> QuickShotStanceMap;
};

class PRODUCTION_API UQuickShotStanceWidget : public UUserWidget
{
    DECLARE_CLASS(UQuickShotStanceWidget, UUserWidget)
public:
    UQuickShotStanceDataAsset* StanceDataAsset = nullptr;
    TWeakObjectPtr<ACharacterPlayerBase> PlayerCharacter;

    void OnPlayerInitialized(ACharacterPlayerBase* InPlayerCharacter);
    void OnQuickShotProjectileSelectionChanged(EQuickShotProjectileType NewType, int32 Direction,
                                               bool bInstant);
    // Whether the player has the projectile.
    bool IsStanceActive(EQuickShotProjectileType Type) const;

    // Content's events.
    void ChangeQuickShotProjectile(EQuickShotProjectileType NewType, EQuickShotProjectileType PreviousType,
                                   bool bBackward, bool bInstant);
    void ChangeOverheatState(bool bIsOverheat);

    void NativeOnInitialized() override;
    void NativeTick(float InDeltaTime) override;
    void NativeDestruct() override;

private:
    void UnbindPlayer();

    EQuickShotProjectileType ShownType = EQuickShotProjectileType::QuickShot;
};
