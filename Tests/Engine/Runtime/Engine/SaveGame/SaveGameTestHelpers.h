// Helpers of the save tests: property-by-property comparison of two objects and a referenced
// asset that lives until the end of the test.
#pragma once

#include "SaveGameTestTypes.h"
#include "UObject/Class.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"
#include "UObject/UnrealType.h"

#include <gtest/gtest.h>

namespace SaveGameTest
{
// The asset at "/Game/Tests/SaveAsset.SaveAsset", made by the first call of the test.
inline UTestSaveAsset* GetReferencedAsset()
{
    UPackage* Package = CreatePackage(TEXT("/Game/Tests/SaveAsset"));
    if (UTestSaveAsset* Existing = FindObjectFast<UTestSaveAsset>(Package, FName("SaveAsset")))
    {
        return Existing;
    }
    return NewObject<UTestSaveAsset>(Package, FName("SaveAsset"));
}

// Every reflected property without any of SkipFlags holds the same value in both objects.
inline void ExpectSameProperties(const UObject* Expected, const UObject* Actual, EPropertyFlags SkipFlags)
{
    ASSERT_NE(Expected, nullptr);
    ASSERT_NE(Actual, nullptr);
    ASSERT_EQ(Expected->GetClass(), Actual->GetClass());
    for (TFieldIterator<FProperty> It(Expected->GetClass()); It; ++It)
    {
        if (It->HasAnyPropertyFlags(SkipFlags))
        {
            continue;
        }
        // Two texts made apart are not identical objects; what they show is what a save keeps.
        const bool bSame = CastField<FTextProperty>(*It)
                               ? It->ExportText(It->ContainerPtrToValuePtr(Expected))
                                     .Equals(It->ExportText(It->ContainerPtrToValuePtr(Actual)))
                               : It->Identical_InContainer(Expected, Actual);
        EXPECT_TRUE(bSame) << *It->GetName() << ": expected "
                           << *It->ExportText(It->ContainerPtrToValuePtr(Expected)) << ", got "
                           << *It->ExportText(It->ContainerPtrToValuePtr(Actual));
    }
}
} // namespace SaveGameTest
