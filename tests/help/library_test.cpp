// The help-library reader: the format, the index order, where the library is looked for.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/helplibrary.h"

namespace {

TEST(HelpLibraryParse, ReadsPanelsIndexAndText)
{
    auto library = pm::HelpLibrary::Parse("# comment\n"
                                          "@panel 8 1 Menü Programm\n"
                                          "@index Programm\n"
                                          "\n"
                                          "Erste Zeile.\n"
                                          "\n"
                                          "@panel 9 2 About\r\n"
                                          "@index Info\n"
                                          "@index Ärger\n"
                                          "Text.\n");
    ASSERT_TRUE(library.has_value());
    ASSERT_EQ(library->Panels().size(), 2u);
    const pm::HelpPanel *first = library->Find(8);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->title, "Menü Programm");
    EXPECT_EQ(first->level, 1);
    EXPECT_EQ(first->text, "Erste Zeile.");
    EXPECT_EQ(library->Find(9)->level, 2);
    EXPECT_EQ(library->Find(9)->title, "About");
    EXPECT_EQ(library->Find(10), nullptr);

    std::vector<std::string> terms;
    for (const auto &entry : library->Index())
        terms.push_back(entry.term + "=" + std::to_string(entry.panel));
    EXPECT_EQ(terms, (std::vector<std::string> {"Ärger=9", "Info=9", "Programm=8"}));
}

TEST(HelpLibraryParse, RejectsMalformedSources)
{
    struct Case {
        const char *name;
        const char *source;
        const char *error;
    };
    const Case cases[] = {
        {"empty", "", "line 0: no panels"},
        {"text before panel", "Hallo\n", "line 1: text before the first panel"},
        {"index before panel", "@index X\n", "line 1: index entry before the first panel"},
        {"id not a number", "@panel x 1 T\n", "line 1: bad panel id"},
        {"id zero", "@panel 0 1 T\n", "line 1: bad panel id"},
        {"id too large", "@panel 65536 1 T\n", "line 1: bad panel id"},
        {"level 4", "@panel 5 4 T\n", "line 1: bad panel level"},
        {"no title", "@panel 5 1\n", "line 1: panel without title"},
        {"duplicate", "@panel 5 1 A\n@panel 5 1 B\n", "line 2: duplicate panel id"},
        {"empty index", "@panel 5 1 A\n@index   \n", "line 2: empty index entry"},
        {"unknown directive", "@panel 5 1 A\n@link 3\n", "line 2: unknown directive"},
    };
    for (const Case &c : cases) {
        std::string error;
        EXPECT_FALSE(pm::HelpLibrary::Parse(c.source, &error).has_value()) << c.name;
        EXPECT_EQ(error, c.error) << c.name;
    }
}

TEST(HelpLibrarySearch, ExecutableDirectoryThenDataFolder)
{
    pm::SetHelpLibraryDirectoryForTests("");
    std::vector<std::string> path = pm::HelpLibrarySearchPath();
    ASSERT_GE(path.size(), 2u);
    EXPECT_EQ(path[0], std::filesystem::read_symlink("/proc/self/exe").parent_path().string());
    EXPECT_TRUE(path.back().ends_with("/share/plotan")) << path.back();
    EXPECT_EQ(pm::FindHelpLibrary("Gibt-es-nicht.HLP"), "");
}

} // namespace
