// The codex widgets' one way of replaying a look: stop the opposite animation and the one to
// play, then play it once, forward, at normal speed. Either may be none.
#pragma once

#include "Animation/WidgetAnimation.h"
#include "Blueprint/UserWidget.h"

namespace CodexWidget
{
inline void RestartWidgetAnimation(UUserWidget* Widget, UWidgetAnimation* Play, UWidgetAnimation* Stop)
{
    if (!Widget)
    {
        return;
    }
    Widget->StopAnimation(Stop);
    Widget->StopAnimation(Play);
    Widget->PlayAnimation(Play, 0.0f, 1, EUMGSequencePlayMode::Forward, 1.0f);
}
} // namespace CodexWidget
