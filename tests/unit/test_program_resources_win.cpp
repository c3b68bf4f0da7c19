// duomira.exe's resources as Windows reads them: the version strings that
// Explorer's Properties show, and the manifest as the loader builds the
// program's activation context from it.

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// The program this build made, as Wine names it (compiled in by the build).
std::wstring programPath() {
    const char* path = DUOMIRA_PROGRAM;
    // Widens char by char, which is right for an ASCII path only. An empty DUOMIRA_PROGRAM gives
    // an empty path, which both tests reject before they use it.
    return std::wstring(path, path + std::strlen(path));
}

// The project's version ("1.0") as Windows writes a version: four numbers.
std::vector<WORD> projectVersion() {
    // For "1.0" the first pass pushes 1 and moves to index 2; the second finds no dot, takes the
    // rest, 0, and moves to 4, past the size of 3, which ends the loop. An empty part, as in "1.",
    // makes std::stoi throw.
    std::vector<WORD> parts;
    const std::string text = DUOMIRA_PROJECT_VERSION;
    for (std::size_t at = 0; at <= text.size();) {
        const std::size_t dot = std::min(text.find('.', at), text.size());
        parts.push_back(WORD(std::stoi(text.substr(at, dot - at))));
        at = dot + 1;
    }
    // Pads with zeros to four numbers, so "1.0" becomes 1, 0, 0, 0; parts after the fourth are
    // dropped.
    parts.resize(4, 0);
    return parts;
}

std::wstring dotted(const std::vector<WORD>& parts) {
    std::wstring text;
    for (WORD part : parts)
        text += (text.empty() ? L"" : L".") + std::to_wstring(part);
    return text;
}

std::string narrow(const std::wstring& text) {
    return std::string(text.begin(), text.end()); // the texts tested are ASCII
}

TEST(ProgramResources, VersionInformationReadsBack) {
    const std::wstring path = programPath();
    ASSERT_FALSE(path.empty()) << "the build named no duomira.exe";
    DWORD ignored = 0;
    const DWORD size = ::GetFileVersionInfoSizeW(path.c_str(), &ignored);
    ASSERT_NE(size, 0u) << narrow(path) << " holds no version information (error "
                        << ::GetLastError() << ")";
    // VerQueryValueW hands out pointers into this buffer, not copies, so it must outlive fixed,
    // translation and every text read below.
    std::vector<char> info(size);
    ASSERT_TRUE(::GetFileVersionInfoW(path.c_str(), 0, size, info.data()));

    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(::VerQueryValueW(info.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
    const std::vector<WORD> version = projectVersion();
    const DWORD high = MAKELONG(version[1], version[0]), low = MAKELONG(version[3], version[2]);
    EXPECT_EQ(fixed->dwFileVersionMS, high);
    EXPECT_EQ(fixed->dwFileVersionLS, low);
    EXPECT_EQ(fixed->dwProductVersionMS, high);
    EXPECT_EQ(fixed->dwProductVersionLS, low);
    EXPECT_EQ(fixed->dwFileType, DWORD(VFT_APP));

    // The strings of the one language the translation table names.
    struct Translation {
        WORD language, codePage;
    }* translation = nullptr;
    ASSERT_TRUE(::VerQueryValueW(info.data(), L"\\VarFileInfo\\Translation",
                                 reinterpret_cast<void**>(&translation), &length));
    // Here the length is in bytes, and at least one whole pair must be there before it is read.
    ASSERT_GE(length, sizeof(Translation));
    wchar_t block[64];
    // The block's name is the language and the code page, four hexadecimal digits each: 0x0409
    // with code page 1200 gives \StringFileInfo\040904b0\.
    swprintf(block, 64, L"\\StringFileInfo\\%04x%04x\\", translation->language,
             translation->codePage);
    // Returns "(missing)" instead of failing, so that the comparison below reports which string is
    // absent and the others are still checked.
    const auto value = [&](const wchar_t* name) {
        wchar_t* text = nullptr;
        UINT chars = 0;
        if (!::VerQueryValueW(info.data(), (std::wstring(block) + name).c_str(),
                              reinterpret_cast<void**>(&text), &chars))
            return std::string("(missing)");
        // Ends at the first null character, which the count may include, and never reads beyond
        // the count.
        return narrow(std::wstring(text, wcsnlen(text, chars)));
    };
    const std::string versionText = narrow(dotted(version));
    const struct {
        const wchar_t* name;
        std::string text;
    } strings[] = {
        {L"ProductName", "Duomira"},   {L"CompanyName", "The Duomira authors"},
        {L"InternalName", "duomira"},  {L"OriginalFilename", "duomira.exe"},
        {L"FileVersion", versionText}, {L"ProductVersion", versionText},
    };
    for (const auto& s : strings)
        EXPECT_EQ(value(s.name), s.text) << narrow(s.name);
    EXPECT_EQ(value(L"LegalCopyright").rfind("Copyright ", 0), 0u) << value(L"LegalCopyright");
    EXPECT_NE(value(L"LegalCopyright").find("The Duomira authors"), std::string::npos);
    EXPECT_NE(value(L"FileDescription").find("Duomira"), std::string::npos)
        << value(L"FileDescription");
}

// Lets a unique_ptr release the context on each way out of the test, including the early return of
// a failed ASSERT.
struct ActCtxRelease {
    void operator()(HANDLE context) const { ::ReleaseActCtx(context); }
};

TEST(ProgramResources, ManifestMakesTheActivationContext) {
    const std::wstring path = programPath();
    ASSERT_FALSE(path.empty()) << "the build named no duomira.exe";
    // The manifest the loader takes for a program: resource type 24, number 1.
    ACTCTXW request = {};
    request.cbSize = sizeof(request);
    // Without this flag lpResourceName is ignored.
    request.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID;
    request.lpSource = path.c_str();
    request.lpResourceName = CREATEPROCESS_MANIFEST_RESOURCE_ID;
    const HANDLE made = ::CreateActCtxW(&request);
    ASSERT_NE(made, INVALID_HANDLE_VALUE)
        << narrow(path) << " holds no manifest the loader reads (error " << ::GetLastError() << ")";
    // Owned only after the check above: CreateActCtxW reports failure as INVALID_HANDLE_VALUE,
    // which is not null, and unique_ptr would pass it to the deleter.
    const std::unique_ptr<void, ActCtxRelease> context(made);

    // Asks the context by its handle, with no need to activate it. A setting that is absent, or
    // too long for the 64 characters, reads as "(missing)".
    const auto setting = [&](const wchar_t* space, const wchar_t* name) {
        wchar_t text[64] = {};
        SIZE_T written = 0;
        if (!::QueryActCtxSettingsW(0, made, space, name, text, 64, &written))
            return std::string("(missing)");
        return narrow(text);
    };
    // A setting is found only under the namespace that its manifest element is declared in, so
    // dpiAware and dpiAwareness are asked for under different ones.
    const wchar_t* const settings2005 = L"http://schemas.microsoft.com/SMI/2005/WindowsSettings";
    const wchar_t* const settings2016 = L"http://schemas.microsoft.com/SMI/2016/WindowsSettings";
    // Qt asks for per-monitor awareness, version 2, itself: the same.
    EXPECT_EQ(setting(settings2016, L"dpiAwareness"), "PerMonitorV2");
    EXPECT_EQ(setting(settings2005, L"dpiAware"), "true/pm");
    EXPECT_EQ(setting(settings2016, L"longPathAware"), "true");

    ACTIVATION_CONTEXT_RUN_LEVEL_INFORMATION level = {};
    ASSERT_TRUE(::QueryActCtxW(0, made, nullptr, RunlevelInformationInActivationContext, &level,
                               sizeof(level), nullptr));
    // The program runs with the rights of whoever starts it and asks for no elevation.
    EXPECT_EQ(level.RunLevel, ACTCTX_RUN_LEVEL_AS_INVOKER);
    EXPECT_EQ(level.UiAccess, 0u);

    // Windows 10 and 11 share one identifier. The list's elements carry the
    // highest version tested since Windows 10 (MinGW's header lacks it).
    struct Element {
        GUID id;
        ACTCTX_COMPATIBILITY_ELEMENT_TYPE type;
        ULONGLONG maxVersionTested;
    };
    // Laid out as the query writes it: the count, then the elements. There is room for eight; a
    // longer list makes the query fail for lack of space.
    struct Compatibility {
        DWORD count;
        Element elements[8];
    } compatibility = {};
    const GUID windows10 = {
        0x8e0f7a12, 0xbfb3, 0x4fe8, {0xb9, 0xa5, 0x48, 0xfd, 0x50, 0xa1, 0x5a, 0x9a}};
    ASSERT_TRUE(::QueryActCtxW(0, made, nullptr, CompatibilityInformationInActivationContext,
                               &compatibility, sizeof(compatibility), nullptr));
    bool windows10Named = false;
    // The list may also hold elements that are not systems, so the type is checked along with the
    // identifier. Any match is enough, wherever it stands.
    for (DWORD i = 0; i < std::min<DWORD>(compatibility.count, 8); ++i)
        windows10Named |= compatibility.elements[i].type == ACTCTX_COMPATIBILITY_ELEMENT_TYPE_OS &&
                          IsEqualGUID(compatibility.elements[i].id, windows10);
    EXPECT_TRUE(windows10Named) << compatibility.count << " systems named, none Windows 10";
}

} // namespace
