// UWidgetSubtitleSingleline: a subtitle widget that shows the current line only. Each queue
// update hands the current line's speaker and text (two empty texts when there is none) to the
// layout's OnEventSubtitleTextChanged.
#pragma once

#include "CoreMinimal.h"
#include "Feature/Narrative/Subtitle/Widget/WidgetSubtitleBase.h"
#include "Internationalization/Text.h"

class PRODUCTION_API UWidgetSubtitleSingleline : public UWidgetSubtitleBase
{
    DECLARE_CLASS(UWidgetSubtitleSingleline, UWidgetSubtitleBase)
public:
    // Bound to the subsystem's OnSubtitleTextChanged.
    void OnSubtitleTextChanged(const FText& Name, const FText& Text);
    // The layout's event.
    void OnEventSubtitleTextChanged(const FText& Name, const FText& Text);

protected:
    void BindToSubtitleSubsystem() override;
    void UnbindFromSubtitleSubsystem() override;
};
