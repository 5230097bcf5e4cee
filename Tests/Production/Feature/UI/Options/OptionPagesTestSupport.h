// What the text-keyed option page tests share: a running game whose interface text table holds two
// rows, a log of the pages' events, and layouts built from label and button names.
#pragma once

#include "../../GameCore/GameCoreTestSupport.h"
#include "CoreMinimal.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

class APlayerController;
class UInstanceLocalize;
class UPanelWidget;
class UTextBlock;
class UWidgetTree;

namespace OptionPagesTest
{
// The events the test pages record, in order (null outside a test).
extern std::vector<std::string>* GLog;
void Record(const std::string& Line);

// A column with the labels (each with its identifier as design-time text) and the buttons, and the
// extra panels (name, class) after them. Returns the column.
UPanelWidget* BuildLayout(UWidgetTree& Tree,
                          std::initializer_list<std::pair<const TCHAR*, const TCHAR*>> Labels,
                          std::initializer_list<const TCHAR*> Buttons,
                          std::initializer_list<std::pair<const TCHAR*, UClass*>> Panels = {});

// The two rows of the interface text table: "TXT_Options" and "TXT_Apply", with an English and a
// Thai text each ("Options"/"Tuang", "Apply"/"Chai").
class FOptionPagesTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;
    static FString Shown(const UTextBlock* Label);

    std::vector<std::string> Log;
    FGameRuns Game;
    APlayerController* Controller = nullptr;
    UInstanceLocalize* Localize = nullptr;
};
} // namespace OptionPagesTest
