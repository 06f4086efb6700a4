// The help-library reader: the format, the index order, where the library is looked for.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include "platform/helplibrary.h"

namespace {

// Checks the help-library reader at four levels: Parse on source text, ReadFile on the bytes of a
// library file, Load on a file on disk, and the search for the file in its folders. Error texts
// are compared in full, so a change of wording in the reader has to be made here too.
// HelpLibraryFile puts the @library line before a text, and the damage tests cut or alter what it
// returns. Temporary files carry the process id, so that test processes running side by side do
// not share them. The search tests change XDG_DATA_DIRS for the whole process and put it back at
// their end.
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
    // The index is sorted across panels, not kept in file order: panel 9's terms come before panel
    // 8's, and Ärger stands first because it sorts as "arger".
    EXPECT_EQ(terms, (std::vector<std::string> {"Ärger=9", "Info=9", "Programm=8"}));
}

// The id, the level and the title of a panel line are apart by blanks or tabs, any number.
TEST(HelpLibraryParse, PanelLineFieldsApartByBlanksOrTabs)
{
    for (const char *line :
        {"@panel 5 2 Titel", "@panel\t5\t2\tTitel", "@panel  5 \t 2   Titel  "}) {
        // PrintToString shows tabs as \t, so a failure tells the three lines apart.
        SCOPED_TRACE(testing::PrintToString(line));
        std::string error;
        const auto library = pm::HelpLibrary::Parse(std::string(line) + "\n", &error);
        ASSERT_TRUE(library.has_value()) << error;
        ASSERT_NE(library->Find(5), nullptr);
        EXPECT_EQ(library->Find(5)->level, 2);
        EXPECT_EQ(library->Find(5)->title, "Titel");
    }
}

// The index sorts an umlaut as its base letter and sharp s (small or capital) as "ss", capitals
// as small letters: each term lies between its neighbours of plain letters.
TEST(HelpLibraryParse, IndexSortsUmlautsAndSharpSAsTheirBaseLetters)
{
    // Sorting by bytes would put the umlauts behind Z. Here "Maß" counts as "mass" and so lies
    // between "maske" and "masse", and "MAẞSTAB" counts as "massstab", after "masse" and before
    // "mast". Some literals are split after an escape because the next letter, such as the f of
    // "öffnen", is a hex digit and would be read into it.
    const std::vector<std::string> sorted = {
        "Abend",
        "\xC3\xA4hnlich", // ähnlich
        "Ahorn",
        "\xC3\x84hre", // Ähre
        "Akte",
        "Maske",
        "Ma\xC3\x9F", // Maß
        "Masse",
        "MA\xE1\xBA\x9ESTAB", // MAẞSTAB, with the capital sharp s
        "Mast",
        "Ober",
        "Ofen",
        "\xC3\xB6"
        "ffnen",     // öffnen
        "\xC3\x96l", // Öl
        "Olm",
        "U",
        "\xC3\xBC"
        "ben", // üben
        "\xC3\x9C"
        "bung", // Übung
        "Ufer",
    };
    // Fed in reverse, so that no term is in place by its position alone.
    std::string source = "@panel 1 1 Index\n";
    for (auto it = sorted.rbegin(); it != sorted.rend(); ++it)
        source += "@index " + *it + "\n";
    const auto library = pm::HelpLibrary::Parse(source);
    ASSERT_TRUE(library.has_value());
    std::vector<std::string> terms;
    for (const auto &entry : library->Index())
        terms.push_back(entry.term);
    EXPECT_EQ(terms, sorted);
}

// Terms that sort alike (sharp s and "ss", capitals and small letters) keep the order of the
// file, across panels too.
TEST(HelpLibraryParse, IndexKeepsTheFileOrderOfTermsThatSortAlike)
{
    // All five read "masse" once folded, so the sort has nothing to choose between them.
    const std::string alike[] = {"Ma\xC3\x9F"
                                 "e",
        "Masse", "MASSE", "masse",
        "MA\xE1\xBA\x9E"
        "E"};
    std::string source;
    std::vector<std::string> expected;
    for (int panel = 1; panel <= 8; ++panel) {
        source += "@panel " + std::to_string(panel) + " 1 T\n@index Zahl\n@index Achse\n";
        for (int i = 0; i < 5; ++i) {
            // Each panel starts the list at another term: panel 1 at alike[1], "Masse", and panel
            // 5 at alike[0], "Maße". No fixed order among the five spellings could give the
            // expected list, only a sort that leaves equal terms where they were.
            const std::string &term = alike[(panel + i) % 5];
            source += "@index " + term + "\n";
            expected.push_back(term + "=" + std::to_string(panel));
        }
    }
    const auto library = pm::HelpLibrary::Parse(source);
    ASSERT_TRUE(library.has_value());
    std::vector<std::string> terms;
    for (const auto &entry : library->Index())
        terms.push_back(entry.term + "=" + std::to_string(entry.panel));
    // Eight panels with seven terms each make 56. The 8 entries of "Achse" sort to the front and
    // the 8 of "Zahl" to the end, which leaves the 40 terms that sort alike at positions 8 to 47.
    ASSERT_EQ(terms.size(), 56u);
    EXPECT_EQ(std::vector<std::string>(terms.begin() + 8, terms.begin() + 48), expected);
}

// Blank lines, blanks and tabs only included, go at both ends of a panel's text; inside it and
// in an indented last line they stay.
TEST(HelpLibraryParse, TextLosesBlankLinesAtBothEnds)
{
    const std::pair<const char *, const char *> cases[] = {
        {"\n  \nA\n \t \n\n", "A"},
        {"A\n\nB\n  \r\n", "A\n\nB"},
        {"A\n  x = 1\n\t\n", "A\n  x = 1"},
        {"\t\n", ""},
    };
    for (const auto &[text, expected] : cases) {
        // The same text stands twice, once ended by the next @panel line and once by the end of
        // the source, since a panel's text can end either way.
        auto library =
            pm::HelpLibrary::Parse(std::string("@panel 1 1 T\n") + text + "@panel 2 1 U\n" + text);
        ASSERT_TRUE(library.has_value()) << text;
        EXPECT_EQ(library->Find(1)->text, expected) << text;
        EXPECT_EQ(library->Find(2)->text, expected) << text;
    }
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
        {"letters after the id", "@panel 5a 1 T\n", "line 1: bad panel id"},
        {"letters after the level", "@panel 5 1x T\n", "line 1: bad panel level"},
        {"no blank before the title", "@panel 5 1Titel\n", "line 1: bad panel level"},
        {"duplicate", "@panel 5 1 A\n@panel 5 1 B\n", "line 2: duplicate panel id"},
        {"empty index", "@panel 5 1 A\n@index   \n", "line 2: empty index entry"},
        {"unknown directive", "@panel 5 1 A\n@link 3\n", "line 2: unknown directive"},
    };
    for (const Case &c : cases) {
        // A fresh string for each case, so that a message left from the case before cannot pass
        // for this one's.
        std::string error;
        EXPECT_FALSE(pm::HelpLibrary::Parse(c.source, &error).has_value()) << c.name;
        EXPECT_EQ(error, c.error) << c.name;
    }
}

// The library file is its text after a line of the text's length and CRC-32 (zlib's).
TEST(HelpLibraryFile, TextAfterItsLengthAndCheckSum)
{
    const std::string text = "@panel 8 1 Programm\nText.\n";
    const std::string file = pm::HelpLibraryFile(text);
    // The length is in decimal and counts bytes, line ends included: 20 for the panel line and 6
    // for "Text." make 26. The check sum is eight small hex digits.
    EXPECT_EQ(file, "@library 26 fef9e5f3\n" + text);
    std::string error;
    const auto library = pm::HelpLibrary::ReadFile(file, &error);
    ASSERT_TRUE(library.has_value()) << error;
    ASSERT_EQ(library->Panels().size(), 1u);
    EXPECT_EQ(library->Find(8)->title, "Programm");
    EXPECT_EQ(library->Find(8)->text, "Text.");
    // A file without the line, as libraries were written before it, is its text alone.
    ASSERT_TRUE(pm::HelpLibrary::ReadFile(text).has_value());
    // Nothing can be checked for damage in such a file, so it is accepted as far as its text
    // parses.
    EXPECT_EQ(pm::HelpLibrary::ReadFile(text)->Find(8)->text, "Text.");
}

// Whatever a file is cut to, it is damaged; so is one grown, altered or with a bad first line.
TEST(HelpLibraryFile, DamagedFilesAreRefused)
{
    // The text ends in a link line and has a comment and blank lines, so that many of the cuts
    // below leave a source that would still parse. The length in the first line is what gives them
    // away.
    const std::string text = "# Hilfe\n@panel 8 1 Programm\n@index Start\nText.\n\n"
                             "@panel 9 2 \xC3\x9C"
                             "ber\n[[8|Programm]]\n";
    const std::string file = pm::HelpLibraryFile(text);
    // The size of the @library line with its line end, which is where the text begins.
    const std::size_t head = file.find('\n') + 1;
    for (std::size_t size = 0; size < file.size(); ++size) {
        SCOPED_TRACE(size);
        std::string error;
        EXPECT_FALSE(pm::HelpLibrary::ReadFile(file.substr(0, size), &error).has_value());
        // From here on the first line is whole and the error counts the text bytes that are left,
        // starting at 0. A shorter cut damages the line itself, and how it is refused depends on
        // where it falls, so the message is not compared.
        if (size >= head) {
            EXPECT_EQ(error,
                "ends after " + std::to_string(size - head) + " of " + std::to_string(text.size()) +
                    " bytes");
        }
    }
    std::string altered = file;
    // Byte 20 of the text is the r of "Programm": 8 bytes for the comment line, then 12 into the
    // panel line. Flipping 0x20 makes it R, which keeps the length and still parses, so the check
    // sum alone can tell.
    altered[head + 20] ^= 0x20;
    struct Case {
        const char *name;
        // Owns its bytes, because several cases are built from temporary strings that a pointer
        // would outlive.
        std::string bytes;
        const char *error;
    };
    const Case cases[] = {
        {"grown", file + "\n", "has 1 byte after its end"},
        {"grown more", file + "@panel 10 1 X\n", "has 14 bytes after its end"},
        {"one letter's case changed", altered, "does not match its check sum"},
        {"the line alone", "@library 0 00000000\n", "line 1: no panels"},
        {"no line end", "@library 13 e140d617", "line 1: bad @library line"},
        {"no check sum", "@library 13\n@panel 1 1 A\n", "line 1: bad @library line"},
        {"check sum in capitals", "@library 13 E140D617\n@panel 1 1 A\n",
            "line 1: bad @library line"},
        {"check sum too short", "@library 13 e140d61\n@panel 1 1 A\n", "line 1: bad @library line"},
        {"length not a number", "@library 1x e140d617\n@panel 1 1 A\n",
            "line 1: bad @library line"},
        {"blank at the end", "@library 13 e140d617 \n@panel 1 1 A\n", "line 1: bad @library line"},
        {"another directive", "@libraryX 13 e140d617\n@panel 1 1 A\n", "line 1: bad @library line"},
        {"a bad text counts the line", pm::HelpLibraryFile("@panel 1 1 A\n@link 2\n"),
            "line 3: unknown directive"},
        {"text without a line of its own", "Hallo\n", "line 1: text before the first panel"},
        {"empty", "", "line 0: no panels"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(pm::HelpLibrary::ReadFile(c.bytes, &error).has_value());
        EXPECT_EQ(error, c.error);
    }
    // The unchanged form is accepted, which shows that the cases above fail for their one change
    // and not for a wrong length or check sum.
    EXPECT_TRUE(pm::HelpLibrary::ReadFile("@library 13 e140d617\n@panel 1 1 A\n").has_value());
}

TEST(HelpLibraryLoad, ADamagedFileNamesItsPath)
{
    namespace fs = std::filesystem;
    const fs::path file =
        fs::temp_directory_path() / ("plotan-help-damaged-" + std::to_string(getpid()) + ".HLP");
    const std::string whole = pm::HelpLibraryFile("@panel 1 1 A\nText.\n");
    // The stream is a temporary, closed at the end of the statement, so the bytes are in the file
    // before Load opens it. Opening it again below empties the file first.
    std::ofstream(file, std::ios::binary) << whole;
    std::string error;
    EXPECT_TRUE(pm::HelpLibrary::Load(file.string(), &error).has_value()) << error;
    std::ofstream(file, std::ios::binary) << whole.substr(0, whole.size() - 3);
    EXPECT_FALSE(pm::HelpLibrary::Load(file.string(), &error).has_value());
    // Load puts the path before ReadFile's message. The text has 19 bytes, 13 and 6, and the cut
    // takes 3 of them.
    EXPECT_EQ(error, file.string() + " is damaged: ends after 16 of 19 bytes");
    // A binary file has no @library line and is therefore read as plain text, which fails at its
    // first line. The literal is split because E is a hex digit.
    std::ofstream(file, std::ios::binary) << "\x7F"
                                             "ELF\x02\x01";
    EXPECT_FALSE(pm::HelpLibrary::Load(file.string(), &error).has_value());
    EXPECT_EQ(error, file.string() + " is damaged: line 1: text before the first panel");
    fs::remove(file);
}

// A library of the largest size is read; one byte more, or a file without end, is damaged.
TEST(HelpLibraryLoad, LargerThanSixteenMebibytesIsDamaged)
{
    namespace fs = std::filesystem;
    const fs::path file =
        fs::temp_directory_path() / ("plotan-help-size-" + std::to_string(getpid()) + ".HLP");
    const std::string head = "@panel 1 1 Gross\n";
    // Filled up to exactly the limit with one long line. There is no @library line, so the whole
    // file is text and the panel's text is what remains after the head.
    std::string text = head + std::string(pm::HELP_LIBRARY_MAX_BYTES - head.size(), 'a');
    ASSERT_EQ(text.size(), 16u * 1024 * 1024);
    std::ofstream(file, std::ios::binary) << text;
    std::string error;
    const auto largest = pm::HelpLibrary::Load(file.string(), &error);
    ASSERT_TRUE(largest.has_value()) << error;
    EXPECT_EQ(largest->Find(1)->text.size(), text.size() - head.size());
    // Appends one byte, which takes the file just over the limit.
    std::ofstream(file, std::ios::binary | std::ios::app) << "a";
    EXPECT_FALSE(pm::HelpLibrary::Load(file.string(), &error).has_value());
    EXPECT_EQ(error, file.string() + " is larger than 16 MiB");
    // This device never ends, so Load has to stop at the limit while reading; waiting for the end
    // of the file would hang here.
    EXPECT_FALSE(pm::HelpLibrary::Load("/dev/zero", &error).has_value());
    EXPECT_EQ(error, "/dev/zero is larger than 16 MiB");
    fs::remove(file);
}

// Beside the executable, then ../share/plotan from there, then plotan/ in each absolute XDG data
// folder, each folder once.
TEST(HelpLibrarySearch, ExecutableDirectoryThenInstalledThenXdgFolders)
{
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe").parent_path();
    // For an executable in /opt/x/bin this is /opt/x/share/plotan.
    const std::string installed = (exe.parent_path() / "share/plotan").string();
    struct Case {
        const char *name;
        const char *xdgDataDirs;        // nullptr: unset
        std::vector<std::string> after; // the folders after the executable's two
    };
    // Unset and empty both mean the standard's two default folders. In the third case the empty
    // entry and "rel/b" drop out and "/opt/c/" loses its slash. In the last case the two entries
    // are the same folder once the slash is gone, so it is listed once.
    const Case cases[] = {
        {"unset", nullptr, {"/usr/local/share/plotan", "/usr/share/plotan"}},
        {"empty", "", {"/usr/local/share/plotan", "/usr/share/plotan"}},
        {"relative and empty entries are skipped", "/opt/a::rel/b:/opt/c/",
            {"/opt/a/plotan", "/opt/c/plotan"}},
        {"repeated folders once", "/opt/a:/opt/a/", {"/opt/a/plotan"}},
    };
    const char *saved = std::getenv("XDG_DATA_DIRS");
    // The value is copied at once, because setenv and unsetenv may invalidate the pointer from
    // getenv. Afterwards saved only tells whether the variable was set, so that an unset one is
    // unset again and not left empty.
    const std::string previous = saved ? saved : "";
    // An empty name turns the test directory off, so that the real search order is used.
    pm::SetHelpLibraryDirectoryForTests("");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.xdgDataDirs)
            setenv("XDG_DATA_DIRS", c.xdgDataDirs, 1);
        else
            unsetenv("XDG_DATA_DIRS");
        std::vector<std::string> expected {exe.string(), installed};
        expected.insert(expected.end(), c.after.begin(), c.after.end());
        EXPECT_EQ(pm::HelpLibrarySearchPath(), expected);
    }
    if (saved)
        setenv("XDG_DATA_DIRS", previous.c_str(), 1);
    else
        unsetenv("XDG_DATA_DIRS");
}

TEST(HelpLibrarySearch, FoundInTheFirstFolderThatHasIt)
{
    namespace fs = std::filesystem;
    const fs::path root =
        fs::temp_directory_path() / ("plotan-help-search-" + std::to_string(getpid()));
    fs::create_directories(root / "first/plotan");
    fs::create_directories(root / "second/plotan");
    // Each library lies in one of the two folders: Plotan.HLP is found by passing over the first,
    // Other.HLP by stopping there. The executable's own folders come before both, so the test
    // relies on neither file lying in them.
    std::ofstream(root / "second/plotan/Plotan.HLP") << "@panel 1 1 A\n";
    std::ofstream(root / "first/plotan/Other.HLP") << "@panel 1 1 B\n";
    const char *saved = std::getenv("XDG_DATA_DIRS");
    const std::string previous = saved ? saved : "";
    setenv(
        "XDG_DATA_DIRS", ((root / "first").string() + ":" + (root / "second").string()).c_str(), 1);
    pm::SetHelpLibraryDirectoryForTests("");
    EXPECT_EQ(pm::FindHelpLibrary("Plotan.HLP"), (root / "second/plotan/Plotan.HLP").string());
    EXPECT_EQ(pm::FindHelpLibrary("Other.HLP"), (root / "first/plotan/Other.HLP").string());
    // A library found nowhere gives an empty path, not an error.
    EXPECT_EQ(pm::FindHelpLibrary("Gibt-es-nicht.HLP"), "");
    // A folder of the name is not a library.
    fs::create_directories(root / "first/plotan/Plotan.HLP");
    // The first folder now has an entry of that name and comes earlier in the search, so a check
    // for mere existence would return it. The search has to go on to the regular file in the
    // second.
    EXPECT_EQ(pm::FindHelpLibrary("Plotan.HLP"), (root / "second/plotan/Plotan.HLP").string());
    if (saved)
        setenv("XDG_DATA_DIRS", previous.c_str(), 1);
    else
        unsetenv("XDG_DATA_DIRS");
    fs::remove_all(root);
}

} // namespace
