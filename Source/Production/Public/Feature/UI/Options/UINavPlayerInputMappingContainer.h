// UUINavPlayerInputMappingContainer: the option menu's key-binding panel, on the navigation kit's
// input container. It hands its mapping boxes (UUINavPlayerInputMappingBox) the menu that owns the
// selector and keeps the selector lined up with a binding row: after construction, after the
// panel is opened again, and DelayUpdateSelectorOffsetTime seconds after the game's window is
// resized while the panel shows, it tries each frame until a box aligns.
//
// Rules a caller must know:
// - Each frame until aligned: the focused mapping boxes are tried first, then the first box; a
//   container without mapping boxes, or before the layout exists, keeps trying and never aligns.
// - The resize subscription lives from construction to destruction.
// - Game thread only.
#pragma once

#include "CoreMinimal.h"
#include "Delegates/DelegateHandle.h"
#include "Math/IntPoint.h"
#include "UINavInputContainer.h"

class PRODUCTION_API UUINavPlayerInputMappingContainer : public UUINavInputContainer
{
    DECLARE_CLASS(UUINavPlayerInputMappingContainer, UUINavInputContainer)
public:
    float DelayUpdateSelectorOffsetTime = 0.1f;

    void OnOpenInputMappingContainer();
    bool IsSelectorOffsetUpdated() const { return bSelectorOffsetUpdated; }

protected:
    void NativeConstruct() override;
    void NativeDestruct() override;
    void NativeTick(float InDeltaTime) override;

private:
    void HandleViewportResized(FIntPoint NewSize);
    bool TryUpdateSelectorOffset() const;

    bool bSelectorOffsetUpdated = false;
    float SelectorOffsetDelay = 0.0f;
    FDelegateHandle ViewportResizedHandle;
};
