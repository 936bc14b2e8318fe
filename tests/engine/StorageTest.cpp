/*
 * Checks that preferences and saved values come back from disk as written, and that damaged files,
 * odd file kinds, failed writes and leftovers cost as little as possible. The stores, the data
 * folder, the log and the file hooks are shared by the whole process, so the fixture points them
 * at a new temporary folder before each test and resets them afterwards. Resetting a store and
 * reading from it again stands for a restart. The tests plant files behind the stores' backs, then
 * judge by the values read, the copies kept aside and the captured log lines.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/AtomicFile.h"
#include "engine/DataFolder.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/SaveFile.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Binary mode keeps NUL bytes and line ends as stored. A missing file reads as empty text, so
// existence is checked separately where it matters.
std::string ReadText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Replaces the whole contents, embedded NULs included, since the string's length decides how much
// is written. The stream closes on return, so a store can read the file straight away.
void WriteText(const fs::path& p, const std::string& text) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << text;
}

// Finds entries whose name starts with, for example, "preferences.json.corrupt-"; rfind with
// position 0 matches at the start only. They come in directory order, which is unspecified, so
// callers with several copies must sort.
std::vector<fs::path> CorruptCopies(const fs::path& folder, const std::string& name) {
    std::vector<fs::path> out;
    for (auto& e : fs::directory_iterator(folder))
        if (e.path().filename().string().rfind(name + ".corrupt-", 0) == 0) out.push_back(e.path());
    return out;
}

// A fresh data folder per test; every store forgets what it held.
class StorageTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the chosen name over the six X characters, so the pattern has to be a
        // string that can be modified.
        std::string pattern = (fs::temp_directory_path() / "krovela-storage-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        DataFolder::SetPath(folder);
        // Forgets values held from an earlier test, so the next access loads from the new folder.
        Preferences::Reset();
        SaveFile::Reset();
        Log::SetStderrEnabled(false);
        // The sink holds `this`, so it has to be removed before the fixture is destroyed.
        sink = Log::AddSink([this](LogLevel, const std::string& line) { log.push_back(line); });
    }
    void TearDown() override {
        Log::RemoveSink(sink);
        Log::SetStderrEnabled(true);
        // A test that stops at a failed assertion may leave its hook set, and the next test would
        // inherit it.
        AtomicFile::SetBeforeRenameHook(nullptr);
        AtomicFile::SetChangedHook(nullptr);
        Preferences::Reset();
        SaveFile::Reset();
        DataFolder::Reset();
        fs::remove_all(folder);
    }
    // Counts lines, not occurrences: a line that holds the fragment twice counts once.
    int CountLog(const std::string& fragment) const {
        int n = 0;
        for (auto& l : log)
            if (l.find(fragment) != std::string::npos) ++n;
        return n;
    }

    fs::path folder;
    std::vector<std::string> log;
    int sink = 0;
};

}  // namespace

TEST_F(StorageTest, PreferencesSurviveARestartOnlyOnceSaved) {
    EXPECT_EQ(Preferences::FilePath(), folder / "preferences.json");
    Preferences::SetInt("Level", 3);
    Preferences::SetString("Squad", "{\"list\":[]}");
    // The lowest int, written as a subtraction because 2147483648 itself does not fit an int.
    Preferences::SetInt("Negative", -2147483647 - 1);
    ASSERT_TRUE(Preferences::Save());
    // Set after the save, so it lives in memory alone and the restart has to lose it.
    Preferences::SetInt("Unsaved", 1);

    Preferences::Reset();  // a restart: only the disk remains
    EXPECT_EQ(Preferences::GetInt("Level", 0), 3);
    EXPECT_EQ(Preferences::GetString("Squad"), "{\"list\":[]}");
    EXPECT_EQ(Preferences::GetInt("Negative", 0), -2147483647 - 1);
    EXPECT_FALSE(Preferences::HasKey("Unsaved"));
    // The other kind of value reads as the default.
    EXPECT_EQ(Preferences::GetInt("Squad", 7), 7);
    EXPECT_EQ(Preferences::GetString("Level", "none"), "none");

    Preferences::DeleteKey("Level");
    EXPECT_FALSE(Preferences::HasKey("Level"));
    ASSERT_TRUE(Preferences::Save());
    // The deletion has to show in the file as well as in memory, with the other key still there.
    Preferences::Open(folder / "preferences.json");
    EXPECT_FALSE(Preferences::HasKey("Level"));
    EXPECT_TRUE(Preferences::HasKey("Squad"));
}

TEST_F(StorageTest, MissingFileReadsAsDefaultsAndWritesNothing) {
    EXPECT_FALSE(Preferences::HasKey("Level"));
    EXPECT_EQ(Preferences::GetInt("Level", 5), 5);
    EXPECT_EQ(SaveFile::GetBool("vibration_enabled", true), true);
    // Reading defaults must not create a store; only a write may.
    EXPECT_FALSE(fs::exists(folder / "preferences.json"));
    EXPECT_FALSE(fs::exists(folder / "save.json"));
}

TEST_F(StorageTest, UnreadablePreferencesYieldDefaultsAndAreKeptAside) {
    // Either the text is not one complete JSON object, or a value is neither a string nor an int:
    // 4294967296 is 2^32, too large for an int. An empty file counts as unreadable too, unlike a
    // missing one. The two texts with a NUL pass their length, 12 characters of JSON plus 1 or 8
    // more, because a plain literal would end at the NUL.
    const std::vector<std::string> bad = {
        "not json at all",
        "",
        "[1, 2, 3]",
        "{\"Level\": 1.5}",
        "{\"Level\": true}",
        "{\"Level\": {\"nested\": 1}}",
        "{\"Level\": 4294967296}",
        "{\"Level\": 3",
        std::string(200, '[') + std::string(200, ']'),
        // Anything after the value, a NUL included (the parser alone would stop there).
        std::string("{\"Level\": 1}\0garbage", 20),
        std::string("{\"Level\": 1}\0", 13),
        "{\"Level\": 1} trailing",
        "{\"Level\": 1}{}",
    };
    for (const std::string& text : bad) {
        SCOPED_TRACE(text.substr(0, 40));
        // Clears the copy from the previous round, so exactly one is expected below.
        for (auto& c : CorruptCopies(folder, "preferences.json")) fs::remove(c);
        WriteText(folder / "preferences.json", text);
        Preferences::Reset();
        // The first access after a reset loads the file, and this is what moves it aside.
        EXPECT_FALSE(Preferences::HasKey("Level"));

        auto copies = CorruptCopies(folder, "preferences.json");
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_EQ(ReadText(copies[0]), text) << "the unreadable contents are kept as they were";
        // The file was moved, not copied, so the store's own name is free for the next save.
        EXPECT_FALSE(fs::exists(folder / "preferences.json"));

        // Saving afterwards writes a fresh file and leaves the kept copy alone.
        Preferences::SetInt("Level", 2);
        ASSERT_TRUE(Preferences::Save());
        EXPECT_EQ(ReadText(copies[0]), text);
    }
    // One warning for each text: the set and the save that follow do not repeat it.
    EXPECT_EQ(CountLog("preferences.json cannot be read"), static_cast<int>(bad.size()));
}

TEST_F(StorageTest, TwoCorruptFilesInOneSecondGetDistinctNames) {
    WriteText(folder / "preferences.json", "first");
    Preferences::Reset();
    // The value does not matter; asking for any key makes the store load and set the file aside.
    Preferences::HasKey("x");
    WriteText(folder / "preferences.json", "second");
    Preferences::Reset();
    Preferences::HasKey("x");
    auto copies = CorruptCopies(folder, "preferences.json");
    ASSERT_EQ(copies.size(), 2u);
    std::vector<std::string> contents = {ReadText(copies[0]), ReadText(copies[1])};
    // The copies come in no fixed order, so the contents are sorted before they are compared.
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first", "second"}));
}

// A platform that copies saved files to lasting storage hears of each one once it
// is in place (or kept aside), and of none that did not make it.
TEST_F(StorageTest, ChangedHookHearsOfEveryFileInPlaceAndNoFailedWrite) {
    std::vector<std::pair<fs::path, std::string>> heard;
    // Reads the file at the moment of the call, which shows that the new contents are in place
    // before the hook is told.
    AtomicFile::SetChangedHook([&](const fs::path& p) { heard.push_back({p, ReadText(p)}); });
    Preferences::SetInt("Money", 100);
    ASSERT_TRUE(Preferences::Save());
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].first, folder / "preferences.json");
    EXPECT_NE(heard[0].second.find("100"), std::string::npos) << "heard before the new contents were there";

    // Returning false makes the save fail after the temporary file is written but before it takes
    // the store's name.
    AtomicFile::SetBeforeRenameHook([](const fs::path&) { return false; });
    Preferences::SetInt("Money", 200);
    EXPECT_FALSE(Preferences::Save());
    EXPECT_EQ(heard.size(), 1u) << "a write that failed is no change";
    AtomicFile::SetBeforeRenameHook(nullptr);

    WriteText(folder / "preferences.json", "{broken");
    Preferences::Reset();
    // The reset dropped the 200 from memory and the broken file gives nothing, so the default is
    // left.
    EXPECT_EQ(Preferences::GetInt("Money", 0), 0);
    ASSERT_EQ(heard.size(), 2u);
    // The hook gets the path of the copy kept aside, not that of the store, which no longer
    // exists.
    EXPECT_EQ(heard[1].first, CorruptCopies(folder, "preferences.json").at(0));
    // The hook refers to the local `heard`, which is gone by the time TearDown runs.
    AtomicFile::SetChangedHook(nullptr);
}

TEST_F(StorageTest, WriteInterruptedBeforeTheRenameLeavesThePreviousFile) {
    Preferences::SetInt("Money", 100);
    ASSERT_TRUE(Preferences::Save());
    const std::string before = ReadText(folder / "preferences.json");

    AtomicFile::SetBeforeRenameHook([](const fs::path&) { return false; });  // "crash" here
    Preferences::SetInt("Money", 999);
    EXPECT_FALSE(Preferences::Save());
    EXPECT_EQ(ReadText(folder / "preferences.json"), before);
    // The interrupted save leaves its temporary file behind, which the rest of the test has to
    // cope with.
    EXPECT_TRUE(fs::exists(AtomicFile::TemporaryPathFor(folder / "preferences.json")))
        << "the stray temp file";

    // The next start reads the previous file and ignores the stray one.
    AtomicFile::SetBeforeRenameHook(nullptr);
    Preferences::Reset();
    EXPECT_EQ(Preferences::GetInt("Money", 0), 100);
    // The stray file does not make the previous one count as corrupt.
    EXPECT_TRUE(CorruptCopies(folder, "preferences.json").empty());

    // A later save goes through over the stray file.
    Preferences::SetInt("Money", 150);
    ASSERT_TRUE(Preferences::Save());
    Preferences::Reset();
    EXPECT_EQ(Preferences::GetInt("Money", 0), 150);
    // The rename used up the temporary name, so nothing stray remains.
    EXPECT_FALSE(fs::exists(AtomicFile::TemporaryPathFor(folder / "preferences.json")));
}

TEST_F(StorageTest, SaveFileKeepsTypedValuesWithDefaults) {
    EXPECT_EQ(SaveFile::FilePath(), folder / "save.json");
    ASSERT_TRUE(SaveFile::SetBool("vibration_enabled", false));
    ASSERT_TRUE(SaveFile::SetInt("count", -7));
    ASSERT_TRUE(SaveFile::SetFloat("volume", 0.25f));
    ASSERT_TRUE(SaveFile::SetString("name", "Krovela"));
    // JSON has no way to write NaN, so the value is refused and the key never appears.
    EXPECT_FALSE(SaveFile::SetFloat("broken", std::numeric_limits<float>::quiet_NaN()));

    SaveFile::Reset();  // each Set wrote the file at once
    EXPECT_FALSE(SaveFile::GetBool("vibration_enabled", true));
    EXPECT_EQ(SaveFile::GetInt("count", 0), -7);
    EXPECT_FLOAT_EQ(SaveFile::GetFloat("volume", 1.0f), 0.25f);
    EXPECT_EQ(SaveFile::GetString("name", ""), "Krovela");
    EXPECT_FALSE(SaveFile::HasKey("broken"));
    // Absent keys and values of another type give the default.
    EXPECT_TRUE(SaveFile::GetBool("absent", true));
    EXPECT_TRUE(SaveFile::GetBool("count", true));
    // 0.25 is a number but not an integer, so the default 3 comes back rather than a rounded
    // value.
    EXPECT_EQ(SaveFile::GetInt("volume", 3), 3);
    EXPECT_FLOAT_EQ(SaveFile::GetFloat("count", 0.0f), -7.0f) << "an integer is a number too";
    EXPECT_EQ(SaveFile::GetString("count", "x"), "x");

    ASSERT_TRUE(SaveFile::DeleteKey("count"));
    // Deleting writes the file at once too, so the key stays gone after a restart.
    SaveFile::Reset();
    EXPECT_FALSE(SaveFile::HasKey("count"));
}

TEST_F(StorageTest, UnreadableSaveFileIsKeptAside) {
    WriteText(folder / "save.json", "{\"vibration_enabled\": [false]}");
    // A list is no value this store can hold, so the whole file is refused; the default is true so
    // that it differs from the false in the text.
    EXPECT_TRUE(SaveFile::GetBool("vibration_enabled", true));
    ASSERT_EQ(CorruptCopies(folder, "save.json").size(), 1u);
    // A number out of the float range is a number, but has no float value.
    WriteText(folder / "save.json", "{\"volume\": 1e300}");
    // The store has already loaded, so it needs a reset to look at the new text. 1e300 lies far
    // above the largest float, about 3.4e38, and the default 0.5 is returned.
    SaveFile::Reset();
    EXPECT_FLOAT_EQ(SaveFile::GetFloat("volume", 0.5f), 0.5f);
}

TEST_F(StorageTest, UnwritableFolderIsReportedOnceAndTheGameRunsOn) {
    // A folder below a plain file can never be created, whoever runs the test.
    WriteText(folder / "blocker", "");
    // The parent of this path is a regular file, so creating the folder fails even for root.
    DataFolder::SetPath(folder / "blocker" / "krovela");
    Preferences::Reset();
    SaveFile::Reset();

    EXPECT_FALSE(DataFolder::EnsureWritable());
    Preferences::SetInt("Level", 4);
    EXPECT_FALSE(Preferences::Save());
    EXPECT_FALSE(SaveFile::SetBool("vibration_enabled", false));
    EXPECT_FALSE(Preferences::Save());
    // Values stay in memory for this session.
    EXPECT_EQ(Preferences::GetInt("Level", 0), 4);
    // The failed write still changed the value in memory: false is returned, not the default true.
    EXPECT_FALSE(SaveFile::GetBool("vibration_enabled", true));
    // Four attempts failed above, across both stores, yet the warning appears once.
    EXPECT_EQ(CountLog("progress will not be saved: "), 1);
    EXPECT_EQ(CountLog("lost"), 1);
}

TEST_F(StorageTest, DefaultFolderFollowsXdgDataHomeThenHome) {
    const char* oldXdg = getenv("XDG_DATA_HOME");
    const char* oldHome = getenv("HOME");
    // Copied into strings, because setenv may invalidate the pointers that getenv returned.
    std::string savedXdg = oldXdg ? oldXdg : "", savedHome = oldHome ? oldHome : "";

    setenv("XDG_DATA_HOME", (folder / "xdg").c_str(), 1);
    setenv("HOME", (folder / "home").c_str(), 1);
    // Drops the path set by the fixture, so the folder is worked out from the environment again.
    DataFolder::Reset();
    EXPECT_EQ(DataFolder::Path(), folder / "xdg" / "krovela");
    EXPECT_TRUE(fs::is_directory(folder / "xdg" / "krovela")) << "created when missing";

    setenv("XDG_DATA_HOME", "relative/path", 1);  // not absolute: ignored
    EXPECT_EQ(DataFolder::DefaultPath(), folder / "home" / ".local" / "share" / "krovela");
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(DataFolder::DefaultPath(), folder / "home" / ".local" / "share" / "krovela");

    // The variable was unset just above, so nothing is left to do if it did not exist before. HOME
    // still holds the test's value and has to be either restored or unset.
    if (oldXdg) setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    if (oldHome)
        setenv("HOME", savedHome.c_str(), 1);
    else
        unsetenv("HOME");
}

// Something other than a file where a store lives: it is looked at without being
// opened (a pipe would wait forever), read as defaults, kept aside and reported
// once, and saving goes on.
TEST_F(StorageTest, PipesFoldersAndLinksAtAStoreAreUnreadableAndKeptAside) {
    // Holds a value of its own: a store that followed the link would read 7 instead of the default
    // -1.
    WriteText(folder / "elsewhere.json", R"({"Money": 7})");
    // The folder has something inside, so it cannot be cleared away by removing a single entry,
    // and the last link points at nothing.
    const std::vector<std::pair<std::string, std::function<void(const fs::path&)>>> kinds = {
        {"named pipe", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }},
        {"folder", [](const fs::path& p) { fs::create_directories(p / "inside"); }},
        {"symbolic link", [&](const fs::path& p) { fs::create_symlink(folder / "elsewhere.json", p); }},
        {"dangling link", [](const fs::path& p) { fs::create_symlink("/nonexistent/krovela", p); }},
    };
    for (const char* name : {"preferences.json", "save.json"})
        for (const auto& [kind, make] : kinds) {
            SCOPED_TRACE(std::string(name) + " as a " + kind);
            Preferences::Reset();
            SaveFile::Reset();
            // Each round counts only its own warnings, so the log is emptied before the odd entry
            // is planted.
            log.clear();
            make(folder / name);
            const bool isPreferences = std::string(name) == "preferences.json";
            EXPECT_EQ(isPreferences ? Preferences::GetInt("Money", -1) : SaveFile::GetInt("Money", -1), -1);
            EXPECT_EQ(CountLog(std::string(name) + " cannot be read"), 1);
            // What stands at the path is judged without following it, so a dangling link is
            // reported like any other link.
            const std::string shown = kind == "dangling link" ? "symbolic link" : kind;
            EXPECT_EQ(CountLog("is a " + shown + ", not a regular file"), 1)
                << "the warning says what stands there";
            // symlink_status looks at the entry itself. A plain exists would follow a dangling
            // link and call it missing even if it were still there.
            EXPECT_FALSE(fs::exists(fs::symlink_status(folder / name))) << "kept aside";
            // Preferences reach the disk only on Save, while each Set of the save file writes by
            // itself.
            if (isPreferences) {
                Preferences::SetInt("Money", 5);
                EXPECT_TRUE(Preferences::Save());
            } else {
                EXPECT_TRUE(SaveFile::SetInt("Money", 5));
            }
            Preferences::Reset();
            SaveFile::Reset();
            EXPECT_EQ(isPreferences ? Preferences::GetInt("Money", -1) : SaveFile::GetInt("Money", -1), 5);
            EXPECT_EQ(ReadText(folder / "elsewhere.json"), R"({"Money": 7})")
                << "a link's target is untouched";
            fs::remove(folder / name);
            // Removes a kept folder with its contents; for a kept link only the link goes, not its
            // target.
            for (const fs::path& aside : CorruptCopies(folder, name)) fs::remove_all(aside);
        }
}

// Whatever a crash or a stranger left under the temporary name, every save goes through.
TEST_F(StorageTest, AStaleTemporaryPathNeverStopsSaving) {
    const fs::path temp = AtomicFile::TemporaryPathFor(folder / "preferences.json");
    // The first fresh name a save tries when the usual temporary one cannot be used: process id,
    // then a counter from 0.
    const std::string taken = "preferences.json.tmp-" + std::to_string(::getpid()) + "-0";
    WriteText(folder / "elsewhere.json", "keep me");
    const std::vector<std::pair<std::string, std::function<void()>>> leftovers = {
        {"stale file", [&] { WriteText(temp, "half a sav"); }},
        {"named pipe", [&] { ASSERT_EQ(::mkfifo(temp.c_str(), 0644), 0); }},
        {"empty folder", [&] { fs::create_directory(temp); }},
        {"folder with a file", [&] { fs::create_directories(temp / "inside"); }},
        {"symbolic link", [&] { fs::create_symlink(folder / "elsewhere.json", temp); }},
        // A fresh name already taken (by a folder, which cannot be opened) is passed over.
        {"folder with a file, and the first fresh name taken",
         [&] {
             fs::create_directories(temp / "inside");
             // Occupies the first fresh name as well, so the save has to move on to another one.
             fs::create_directories(folder / taken / "inside");
         }},
    };
    // Keeps rising across all rounds, so a value left over from an earlier save cannot pass for
    // the new one.
    int money = 0;
    for (const auto& [kind, make] : leftovers) {
        SCOPED_TRACE(kind);
        make();
        // The second save shows that the first left nothing in its own way.
        for (int save = 0; save < 2; ++save) {
            Preferences::SetInt("Money", ++money);
            EXPECT_TRUE(Preferences::Save());
        }
        Preferences::Reset();
        EXPECT_EQ(Preferences::GetInt("Money", 0), money);
        // The save must not write through a link planted under the temporary name.
        EXPECT_EQ(ReadText(folder / "elsewhere.json"), "keep me");
        // The test planted this folder itself; it goes first so that the scan below finds only
        // names a save left behind.
        fs::remove_all(folder / taken);
        // What could be cleared away is gone; what could not stays, and no fresh name is left over.
        EXPECT_EQ(fs::exists(fs::symlink_status(temp)), kind.rfind("folder with a file", 0) == 0);
        for (const auto& entry : fs::directory_iterator(folder))
            EXPECT_EQ(entry.path().filename().string().rfind("preferences.json.tmp-", 0), std::string::npos)
                << entry.path();
        fs::remove_all(temp);
    }
    EXPECT_EQ(CountLog("progress will not be saved"), 0);
}

// A store at the read cap is either refused after a bounded amount of work (it
// holds more values than any store has) or read as the few values it holds; one
// byte more is refused without being read.
TEST_F(StorageTest, AStoreAtTheSizeCapIsRefusedOrReadWithinBounds) {
    const size_t cap = AtomicFile::MAX_READ_BYTES;
    // Adds entries such as ,"k12":0 until fewer than 33 bytes are left. An entry and the closing
    // brace fit into that, so the subtraction below cannot wrap around.
    auto entries = [&] {
        std::string text = "{";
        for (long i = 0; text.size() < cap - 32; ++i)
            text += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":0";
        text += "}";
        // Spaces after the value are valid JSON and bring the text to exactly the cap, so the
        // number of entries is the only reason to refuse it.
        return text + std::string(cap - text.size(), ' ');
    };
    // The opening takes 10 bytes and the closing 2, so a text of `size` bytes holds a string of
    // size - 12.
    auto oneText = [&](size_t size) {
        std::string text = "{\"Squad\":\"";
        text += std::string(size - text.size() - 2, 'x');
        return text + "\"}";
    };
    struct Case {
        const char* what;
        std::function<std::string()> make;
        const char* says;  // nullptr: read
    };
    const Case cases[] = {
        {"millions of entries", entries, "it holds more than 100000 values"},
        {"one long text", [&] { return oneText(cap); }, nullptr},
        {"one byte over", [&] { return oneText(cap + 1); }, "too large to be a store"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.clear();
        const std::string text = c.make();
        WriteText(folder / "preferences.json", text);
        // A write cut short, on a full disk for instance, would otherwise test a smaller file than
        // intended.
        ASSERT_EQ(fs::file_size(folder / "preferences.json"), text.size());
        Preferences::Reset();
        if (c.says) {
            // Not even the first entry is kept: a refused store gives no values at all.
            EXPECT_FALSE(Preferences::HasKey("k0"));
            EXPECT_EQ(CountLog(c.says), 1);
            EXPECT_EQ(CorruptCopies(folder, "preferences.json").size(), 1u);
        } else {
            // The cap less the 12 bytes around the string, so nothing of the text was cut off.
            EXPECT_EQ(Preferences::GetString("Squad").size(), cap - 12);
            EXPECT_EQ(CountLog("cannot be read"), 0);
        }
        for (const fs::path& aside : CorruptCopies(folder, "preferences.json")) fs::remove(aside);
        // Needed after the store that was read. A refused one has already been moved aside, and
        // removing a missing file does nothing.
        fs::remove(folder / "preferences.json");
    }
}
