// Fuzzes the reader of configured tag-list entries ("(Tag="A.B",DevComment="x")") and the tag
// name check with arbitrary text.
// Fuzz-links: GameplayTags

#include "GameplayTagsManager.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    const FString Text(reinterpret_cast<const char*>(Data), static_cast<int32>(Size));
    FGameplayTagTableRow Row;
    FString Error;
    if (UGameplayTagsManager::ParseTagListEntry(Text, Row, Error))
    {
        FString NameError;
        UGameplayTagsManager::Get().IsValidGameplayTagString(Row.Tag.ToString(), &NameError);
    }
    UGameplayTagsManager::Get().IsValidGameplayTagString(Text, &Error);
    return 0;
}
