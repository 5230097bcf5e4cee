#include "UObject/RegistrationCheck.h"

#include "UObject/Class.h"
#include "UObject/UObjectGlobals.h"

#include <vector>

namespace
{
struct FDeclaredList
{
    const FDeclaredType* Types = nullptr;
    int32 Num = 0;
};

std::vector<FDeclaredList>& DeclaredLists()
{
    static std::vector<FDeclaredList> Lists;
    return Lists;
}

// "UE::Foo::UBar" -> "UBar": types register under their unqualified name.
FString UnqualifiedName(const TCHAR* CppName)
{
    const FString Name(CppName);
    const int32 Colon = Name.Find(TEXT("::"), ESearchCase::CaseSensitive, ESearchDir::FromEnd);
    return Colon == INDEX_NONE ? Name : Name.RightChop(Colon + 2);
}

bool IsRegistered(const FDeclaredType& Type)
{
    const FString Name = UnqualifiedName(Type.CppName);
    return Type.bClass ? FindFirstObject<UClass>(*Name) != nullptr
                       : FindFirstObject<UScriptStruct>(*Name) != nullptr;
}
} // namespace

bool FRegistrationCheck::AddDeclared(const FDeclaredType* Types, int32 Num)
{
    DeclaredLists().push_back(FDeclaredList{Types, Num});
    return true;
}

int32 FRegistrationCheck::NumDeclared()
{
    int32 Num = 0;
    for (const FDeclaredList& List : DeclaredLists())
    {
        Num += List.Num;
    }
    return Num;
}

TArray<FString> FRegistrationCheck::FindUnregistered()
{
    TArray<FString> Missing;
    for (const FDeclaredList& List : DeclaredLists())
    {
        Missing.Append(FindUnregistered(List.Types, List.Num));
    }
    return Missing;
}

TArray<FString> FRegistrationCheck::FindUnregistered(const FDeclaredType* Types, int32 Num)
{
    ProcessNewlyLoadedUObjects();
    TArray<FString> Missing;
    for (int32 Index = 0; Index < Num; ++Index)
    {
        const FDeclaredType& Type = Types[Index];
        if (!IsRegistered(Type))
        {
            Missing.Add(FString::Printf(TEXT("%s: %s %s"), Type.Module,
                                        Type.bClass ? TEXT("class") : TEXT("struct"), Type.CppName));
        }
    }
    return Missing;
}
