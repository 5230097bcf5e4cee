// UWidgetSubtitleMultiline: a subtitle widget that shows the queue. Each queue update hands the
// whole queue, in queue order and with the lines of disabled priorities, to the layout's
// OnEventSubtitleDataChanged; how many lines it draws is the layout's use of MaxSubtitleLines.
#pragma once

#include "CoreMinimal.h"
#include "Feature/Narrative/Subtitle/SubtitleTypes.h"
#include "Feature/Narrative/Subtitle/Widget/WidgetSubtitleBase.h"

class PRODUCTION_API UWidgetSubtitleMultiline : public UWidgetSubtitleBase
{
    DECLARE_CLASS(UWidgetSubtitleMultiline, UWidgetSubtitleBase)
public:
    static constexpr int32 MinSubtitleLines = 1;
    static constexpr int32 MaxSubtitleLinesLimit = 10;

    // How many lines the layout draws; SetMaxSubtitleLines keeps it in 1..10.
    int32 MaxSubtitleLines = 3;

    // Bound to the subsystem's OnSubtitleDataChanged.
    void OnSubtitleDataChanged(const TArray<SubtitleData>& Subtitles);
    // The layout's event.
    void OnEventSubtitleDataChanged(const TArray<SubtitleData>& Subtitles);

    int32 GetMaxSubtitleLines() const { return MaxSubtitleLines; }
    // Stores the value clamped to 1..10.
    void SetMaxSubtitleLines(int32 InMaxSubtitleLines);

protected:
    void BindToSubtitleSubsystem() override;
    void UnbindFromSubtitleSubsystem() override;
};
