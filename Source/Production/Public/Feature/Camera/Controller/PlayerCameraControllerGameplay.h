// UPlayerCameraControllerGameplay: the default framing. Active in the gameplay mode without
// auto-targeting and in the aim mode; it runs first and asks for the working record's arm length,
// height and left-right offsets, no look direction and no ignored look input, so every later
// controller may overwrite them.
#pragma once

#include "CoreMinimal.h"
#include "Feature/Camera/Controller/PlayerCameraControllerBase.h"

class PRODUCTION_API UPlayerCameraControllerGameplay : public UPlayerCameraControllerBase
{
    DECLARE_CLASS(UPlayerCameraControllerGameplay, UPlayerCameraControllerBase)
public:
    void Update(float DeltaTime) override;
    bool IsActive() const override;
};
