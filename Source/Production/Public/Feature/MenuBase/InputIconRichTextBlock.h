// UInputIconRichTextBlock: a rich text block that lays its text out again whenever the player
// switches between keyboard and gamepad, so its input-action icons follow the device.
//
// Rules a caller must know: it listens to the running game instance's OnInputTypeUpdated while
// its widget is built (on screen) and stops when the widget is let go.
#pragma once

#include "Components/RichTextBlock.h"
#include "CoreMinimal.h"
#include "Feature/GameCore/Types/GameCoreTypes.h"
#include "UObject/WeakObjectPtr.h"

class UGameInstance;

class PRODUCTION_API UInputIconRichTextBlock : public URichTextBlock
{
    DECLARE_CLASS(UInputIconRichTextBlock, URichTextBlock)
public:
    void OnInputTypeUpdated(EPlayerInputType PlayerInputType);

protected:
    void RebuildWidget() override;
    void ReleaseSlateResources() override;

private:
    TWeakObjectPtr<UGameInstance> BoundGameInstance;
};
