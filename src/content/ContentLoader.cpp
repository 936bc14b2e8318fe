/*
 * Turns a folder of JSON files into one GameContent, checking the values as they are read and
 * throwing a ContentError with file and field at the first fault. Loader runs the files in a fixed
 * order, because later ones refer to records of earlier ones. Apart from the string tables, a file
 * passes through Open, which limits place, type and size, and Parse, which hands back a Node. A
 * Node carries its own path as it is indexed, so a check needs to state just the problem.
 */
#include "content/ContentLoader.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>
#include <utility>
#include <vector>

#include "content/ContentError.h"
#include "content/ContentFile.h"
#include "content/StringTables.h"
#include "engine/JsonWalk.h"
#include "units/UnitSettings.h"

using nlohmann::json;

namespace {

// A type that FindUnitKind does not know is no soldier. The soldier and enemy flags are separate,
// so this is not the opposite of IsEnemyKind.
bool IsSoldierKind(UnitType type) {
    const UnitKind* kind = FindUnitKind(type);
    return kind && kind->soldier;
}

bool IsEnemyKind(UnitType type) {
    const UnitKind* kind = FindUnitKind(type);
    return kind && kind->enemy;
}

// A text in quotes, its control characters written as JSON escapes: a NUL would
// otherwise end the message where it stands.
std::string Quote(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        // Plain char may be signed, and the bytes of a UTF-8 letter would then be negative and
        // count as below 0x20.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

// Bytes from 0x80 up do not count, so names with UTF-8 letters pass.
bool HasControlCharacter(const std::string& text) {
    for (const char c : text)
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) == 0x7f) return true;
    return false;
}

// Whether path lies in folder (both already resolved).
bool IsInside(const std::filesystem::path& path, const std::filesystem::path& folder) {
    // Compared part by part and not as text: /data/content2 is not inside /data/content, because
    // the parts differ before the folder's parts run out. The folder counts as inside itself.
    auto [f, p] = std::mismatch(folder.begin(), folder.end(), path.begin(), path.end());
    return f == folder.end();
}

std::string Describe(const json& value) {
    // True for unsigned numbers as well, so 3 is an integer while 3.0 is a fractional number.
    if (value.is_number_integer()) return "an integer";
    if (value.is_number_float()) return "a fractional number";
    if (value.is_string()) return "a string";
    if (value.is_boolean()) return "a boolean";
    if (value.is_null()) return "null";
    if (value.is_array()) return "a list";
    return "an object";
}

// Walks a text once without building anything, following its objects and lists,
// so that a fault is reported with the field it stands in ("Stages[2].HasWall"):
// a syntax fault, a number the reader cannot hold, nesting past the limit. The
// value is built afterwards without a per-value callback, which would make
// nlohmann's parser quadratic in the length of a list.
class FieldTrail : public engine::JsonWalk {
public:
    std::string Path() const {
        std::string path;
        // Joins the frames from the outside in: an object at key Stages, a list at index 2 and an
        // object at key HasWall give Stages[2].HasWall. An object whose first key has not been
        // read adds nothing.
        for (const Frame& f : _frames) {
            if (f.isList)
                path += "[" + std::to_string(f.index) + "]";
            else if (!f.key.empty())
                path += (path.empty() ? "" : ".") + f.key;
        }
        return path;
    }

    std::string problem;  // set when the walk stopped

private:
    bool Key(const std::string& name) override {
        if (TooDeep()) return false;
        // The name stays in the frame until the next key replaces it, so a fault in the value that
        // follows is reported under it.
        if (!_frames.empty()) _frames.back().key = name;
        return true;
    }
    void Fault(const nlohmann::detail::exception& e) override {
        std::string what = e.what();
        // nlohmann's messages begin with an id in brackets, such as
        // [json.exception.parse_error.101]; the text after it is what the message keeps.
        const auto cut = what.find("] ");
        what = cut == std::string::npos ? what : what.substr(cut + 2);
        // Numbers beyond what a double holds are the parser's out-of-range faults.
        problem = dynamic_cast<const json::out_of_range*>(&e)
                      ? "a number beyond the range the game reads (" + what + ")"
                      : "not valid JSON: " + what;
    }
    struct Frame {
        bool isList;
        size_t index;
        std::string key;
    };
    // Anything inside more open objects and lists than the limit is refused.
    bool TooDeep() {
        // With a limit of 3, a value inside three open containers passes, and so does an empty
        // fourth container; anything put into that fourth one stops the walk.
        if (_frames.size() <= ContentLoader::Limits::NESTING) return false;
        problem =
            "the document nests more than " + std::to_string(ContentLoader::Limits::NESTING) + " levels deep";
        return true;
    }
    bool Value() override {
        if (TooDeep()) return false;
        Counted();
        return true;
    }
    bool Open(bool isList) override {
        if (TooDeep()) return false;
        _frames.push_back({isList, 0, {}});
        return true;
    }
    bool Close() override {
        // Popped before counting: the container that just closed is itself one finished entry of
        // the list around it.
        if (!_frames.empty()) _frames.pop_back();
        Counted();
        return true;
    }
    void Counted() {
        // The index moves when an entry is finished, not when it starts, so during the third entry
        // it stands at 2, which is what Path prints.
        if (!_frames.empty() && _frames.back().isList) ++_frames.back().index;
    }
    std::vector<Frame> _frames;
};

// A JSON value together with the file and the field path it was read from, so that
// every complaint names both.
class Node {
public:
    // What every node of one file shares: a node is copied for each value read.
    struct Document {
        json root;
        std::string file;
    };

    // _document is declared before _value and therefore set first. The address must come from the
    // member, because the parameter has been moved from by then.
    explicit Node(std::shared_ptr<const Document> document)
        : _document(std::move(document)), _value(&_document->root) {}

    // Does not return, and callers lean on that: Kind reads its optional right after the call
    // without another test.
    [[noreturn]] void Fail(const std::string& problem) const {
        throw ContentError(_document->file, _path, problem);
    }

    const json& Value() const { return *_value; }
    const std::string& File() const { return _document->file; }
    const std::string& Path() const { return _path; }
    bool IsNull() const { return _value->is_null(); }

    void ExpectObject() const {
        if (!_value->is_object()) Fail("expected an object, found " + Describe(*_value));
    }
    // Unknown members are refused: a misspelt field would otherwise be silently ignored.
    void AllowOnly(std::initializer_list<const char*> names) const {
        ExpectObject();
        for (const auto& [key, value] : _value->items()) {
            bool known = false;
            for (const char* name : names) known = known || key == name;
            // Child adds the unknown name to the path, so the complaint points at Stages[0].HasWal
            // and not just at Stages[0].
            if (!known) Child(key).Fail("unknown field");
        }
    }
    // True for a member written as null too. Such an optional field is then read and refused by
    // its type check, unless the caller asks IsNull first, as is done for TrophyUnit. On anything
    // but an object the answer is false.
    bool Has(const char* key) const { return _value->contains(key); }
    Node operator[](const char* key) const {
        ExpectObject();
        if (!_value->contains(key)) Child(key).Fail("missing field");
        return Child(key);
    }

    size_t Size() const {
        ExpectList();
        return _value->size();
    }
    // Tests neither type nor bound: index must be below Size(), and callers ask Size() first,
    // which also refuses a value that is no list.
    Node operator[](size_t index) const {
        Node node = *this;
        node._value = &(*_value)[index];
        node._path += "[" + std::to_string(index) + "]";
        return node;
    }
    void ExpectList() const {
        if (!_value->is_array()) Fail("expected a list, found " + Describe(*_value));
    }

    int Int() const {
        // A number written as 3.0 is refused, even though it has no fraction.
        if (!_value->is_number_integer()) Fail("expected an integer, found " + Describe(*_value));
        // Read as unsigned first: a number past 2^63 must not wrap into a small one.
        if (_value->is_number_unsigned() && _value->get<unsigned long long>() > 2147483647ull)
            Fail("integer " + std::to_string(_value->get<unsigned long long>()) +
                 " is out of the 32-bit range");
        // The parser keeps numbers without a minus sign as unsigned, so 2147483648 was caught
        // above; the test below is for negative ones such as -2147483649.
        const auto wide = _value->get<long long>();
        if (wide < std::numeric_limits<int>::min() || wide > std::numeric_limits<int>::max())
            Fail("integer " + std::to_string(wide) + " is out of the 32-bit range");
        return static_cast<int>(wide);
    }
    int Int(int min, int max = std::numeric_limits<int>::max()) const {
        const int value = Int();
        if (value < min || value > max) {
            // A max left at the largest int means no upper limit, and the message then speaks of
            // the lower bound alone.
            std::string range = max == std::numeric_limits<int>::max()
                                    ? "at least " + std::to_string(min)
                                    : "between " + std::to_string(min) + " and " + std::to_string(max);
            Fail("value " + std::to_string(value) + " must be " + range);
        }
        return value;
    }
    float Float() const {
        if (!_value->is_number()) Fail("expected a number, found " + Describe(*_value));
        const double wide = _value->get<double>();
        // Tested while still a double: 1e39 is a valid double but beyond the largest float, and
        // converting it would be undefined. Integers are accepted here as well.
        if (!std::isfinite(wide) || std::fabs(wide) > std::numeric_limits<float>::max())
            Fail("number " + _value->dump() + " is out of range");
        return static_cast<float>(wide);
    }
    // The number of entries of a list, refused past max.
    size_t Size(size_t max) const {
        const size_t size = Size();
        if (size > max)
            Fail("the list has " + std::to_string(size) + " entries, more than the " + std::to_string(max) +
                 " the game takes");
        return size;
    }
    bool Bool() const {
        if (!_value->is_boolean()) Fail("expected true or false, found " + Describe(*_value));
        return _value->get<bool>();
    }
    std::string String() const {
        if (!_value->is_string()) Fail("expected a string, found " + Describe(*_value));
        return _value->get<std::string>();
    }
    std::vector<int> IntList(int min, size_t maxEntries) const {
        std::vector<int> out;
        // The limit is tested before the first entry is read. An empty list passes and gives an
        // empty result, so a caller that needs entries must check for that.
        for (size_t i = 0; i < Size(maxEntries); ++i) out.push_back((*this)[i].Int(min));
        return out;
    }
    UnitType Kind() const {
        const std::string name = String();
        auto type = ContentLoader::ParseUnitType(name);
        if (!type) Fail("unknown unit kind " + Quote(name));
        return *type;
    }
    glm::ivec2 Position() const {
        if (Size() != 2) Fail("expected a position [x, y], found a list of " + std::to_string(Size()));
        // The typed index picks the list overload; a bare 0 could also be read as a null key
        // pointer, which makes the call ambiguous.
        return {(*this)[size_t{0}].Int(), (*this)[size_t{1}].Int()};
    }

private:
    Node Child(const std::string& key) const {
        Node node = *this;
        // A missing member gets the shared null in place of a value. That lets AllowOnly and
        // operator[] complain under the full path of a member, whether or not it is there.
        node._value = _value->contains(key) ? &(*_value)[key] : &NullValue();
        node._path = _path.empty() ? key : _path + "." + key;
        return node;
    }
    static const json& NullValue() {
        // Static, because nodes keep its address.
        static const json null;
        return null;
    }

    // Shared by the nodes of one file: _value points into its root, so the tree must live as long
    // as any node does.
    std::shared_ptr<const Document> _document;
    const json* _value;
    std::string _path;
};

// One load of one folder. Its parts fill _content step by step and look things up in what is
// already there, and Run moves the result out at the end, so an instance is good for a single Run.
class Loader {
public:
    Loader(std::string dir, const ContentLoader::EnemyFactory& enemyFactory,
           const ContentLoader::UnitPrefabFactory& unitPrefabFactory,
           const ContentLoader::DrawableNames& names)
        : _dir(std::move(dir)),
          _enemyFactory(enemyFactory),
          _unitPrefabFactory(unitPrefabFactory),
          _names(names) {}

    GameContent Run() {
        // The order is a matter of lookups. LoadStep checks text keys against the strings,
        // SoldierSettings needs the unit records for the starting squad and the levels, and
        // EnemyReference needs the enemy templates for the main config and the levels.
        _content.Strings = StringTables::Load(_dir);
        LoadUnits();
        LoadEnemies();
        LoadMainConfig();
        LoadCombo();
        LoadStartedSquad();
        LoadLevels();
        // The raw pointers in AllUnits and AllLevels survive the move: the records sit behind
        // owning pointers and keep their addresses.
        return std::move(_content);
    }

private:
    std::string DisplayName(const std::string& relative) const {
        // Normalised as text, without asking the file system: content/./levels/a.json is shown as
        // content/levels/a.json.
        return (std::filesystem::path(_dir) / relative).lexically_normal().generic_string();
    }

    Node Open(const std::string& relative) const {
        const std::string name = DisplayName(relative);
        const std::filesystem::path path = std::filesystem::path(_dir) / relative;
        // Links are followed only as far as they stay in the content folder.
        if (LeadsOut(relative)) throw ContentError(name, "", "is a link out of the content folder");
        // Files only (a pipe would never end), and of a size content can have.
        ContentFile file = ContentFile::Read(path, ContentLoader::Limits::FILE_BYTES);
        // Each status but Ok throws, so below the switch file.text holds what was read.
        switch (file.status) {
            case ContentFile::Status::Ok:
                break;
            case ContentFile::Status::NotAFile:
                throw ContentError(name, "", "is not a file");
            case ContentFile::Status::TooLarge:
                throw ContentError(name, "",
                                   "the file has " + std::to_string(file.bytes) + " bytes, more than the " +
                                       std::to_string(ContentLoader::Limits::FILE_BYTES) + " the game reads");
            case ContentFile::Status::Missing:
            case ContentFile::Status::Unopened:
            case ContentFile::Status::Unreadable:
                throw ContentError(name, "", "cannot open the file");
        }
        return Parse(name, file.text);
    }

    // Whether a file named relative to the folder is reached through a link that
    // leaves it. Only a path with a link in it needs resolving: each folder on the
    // way is looked at once per load.
    bool LeadsOut(const std::string& relative) const {
        // The folder itself is not tested, so _dir may be a link; the parts below it are what
        // counts.
        std::filesystem::path path(_dir);
        bool linked = false;
        for (const auto& part : std::filesystem::path(relative)) {
            path /= part;
            const std::string key = path.generic_string();
            auto seen = _linkFree.find(key);
            // For levels/a.json and then levels/b.json the folder levels is asked about once,
            // while each file is asked about itself.
            if (seen != _linkFree.end()) continue;
            std::error_code ec;
            const auto status = std::filesystem::symlink_status(path, ec);
            if (ec || !std::filesystem::exists(status)) break;  // nothing to follow: opening says so
            if (std::filesystem::is_symlink(status)) {
                // One link on the way is enough to stop: canonical below follows whatever comes
                // after it.
                linked = true;
                break;
            }
            if (std::filesystem::is_directory(status)) _linkFree.insert(key);
        }
        if (!linked) return false;
        std::error_code ec, folderEc;
        const std::filesystem::path real =
            std::filesystem::canonical(std::filesystem::path(_dir) / relative, ec);
        // The folder is resolved too, or a _dir that is relative or a link would never match the
        // resolved file.
        const std::filesystem::path folder = std::filesystem::canonical(_dir, folderEc);
        // When either path cannot be resolved, as with a link to nothing, the answer is no, and
        // opening the file then reports the failure.
        return !ec && !folderEc && !IsInside(real, folder);
    }

    // The text as JSON, or a complaint naming the field where reading stopped.
    static Node Parse(const std::string& name, const std::string& text) {
        auto document = std::make_shared<Node::Document>();
        document->file = name;
        // The parser takes a NUL for the end of the text and would ignore what follows.
        if (const size_t nul = text.find('\0'); nul != std::string::npos)
            throw ContentError(name, "", "not valid JSON: a NUL byte at offset " + std::to_string(nul));
        // Sound text is read once. A text whose brackets nest past the limit is
        // walked first (never built: a file of brackets would build millions of
        // values), and one the parser refuses is walked after, to say in which
        // field it went wrong.
        if (BracketDepth(text) > ContentLoader::Limits::NESTING) Walk(name, text);
        try {
            document->root = json::parse(text);
        } catch (const json::exception& e) {
            Walk(name, text);
            // The walk found the text sound: nothing is expected here.
            throw ContentError(name, "", std::string("not valid JSON: ") + e.what());
        }
        Node node(std::move(document));
        // A file that holds just a list or a number is refused here, so the loaders can ask the
        // root for its members.
        node.ExpectObject();
        return node;
    }

    // Throws the fault the walk finds, naming its field; returns when it finds none.
    static void Walk(const std::string& name, const std::string& text) {
        FieldTrail trail;
        // False comes back both for broken text and when the trail itself stops at the nesting
        // limit. The trail's open frames then still show where reading stood.
        if (!json::sax_parse(text, &trail)) throw ContentError(name, trail.Path(), trail.problem);
    }

    // The most brackets open at once outside strings: at least the nesting of
    // any value, whatever else the text holds.
    static size_t BracketDepth(const std::string& text) {
        // For ["[[", {"a": [1]}] the result is 3: list, object, list, with the brackets inside the
        // string passed over.
        size_t depth = 0, deepest = 0;
        bool inString = false, escaped = false;
        for (const char c : text) {
            if (inString) {
                // The character after a backslash is skipped whatever it is, so an escaped quote
                // does not end the string and an escaped backslash does not hide the quote after
                // it.
                if (escaped)
                    escaped = false;
                else if (c == '\\')
                    escaped = true;
                else if (c == '"')
                    inString = false;
            } else if (c == '"') {
                inString = true;
            } else if (c == '[' || c == '{') {
                deepest = std::max(deepest, ++depth);
            } else if ((c == ']' || c == '}') && depth > 0) {
                // Done only while something is open, as a stray closing bracket would wrap the
                // unsigned count round to a huge depth. Whether the kinds of bracket match is left
                // to the parser.
                --depth;
            }
        }
        return deepest;
    }

    // A list of other files, named relative to the content folder.
    std::vector<std::string> FileList(const Node& list) const {
        std::vector<std::string> files;
        std::set<std::string> seen;
        for (size_t i = 0; i < list.Size(); ++i) {
            std::string file = list[i].String();
            const std::filesystem::path path(file);
            // Two dots anywhere in the name are enough to refuse it, so ../a.json falls and
            // a..b.json does too.
            if (file.empty() || path.is_absolute() || file.find("..") != std::string::npos)
                list[i].Fail("file name " + Quote(file) + " must be a path inside the content folder");
            if (HasControlCharacter(file))
                list[i].Fail("file name " + Quote(file) + " holds a control character");
            if (!seen.insert(file).second) list[i].Fail("file " + Quote(file) + " is listed twice");
            std::error_code ec;
            // A link is not followed here: one that leads nowhere passes as existing and is
            // reported when the file is opened. An error in the query counts as not existing.
            if (!std::filesystem::exists(
                    std::filesystem::symlink_status(std::filesystem::path(_dir) / file, ec)))
                list[i].Fail("names the file " + Quote(file) + ", which does not exist");
            files.push_back(std::move(file));
        }
        return files;
    }

    // --- Soldier kinds -------------------------------------------------------------
    void LoadUnits() {
        const Node root = Open(ContentLoader::ALL_UNITS_FILE);
        root.AllowOnly({"Units"});
        const Node list = root["Units"];
        if (list.Size(ContentLoader::Limits::LIST_ENTRIES) == 0) list.Fail("the list of unit kinds is empty");
        const auto files = FileList(list);
        std::set<UnitType> kinds;
        // Entry i of files came from entry i of the list, which lets a repeated kind be blamed on
        // the list entry that brought it in.
        for (size_t i = 0; i < files.size(); ++i) {
            auto settings = LoadUnit(files[i]);
            if (!kinds.insert(settings->Type).second)
                list[i].Fail(std::string("a second record for kind ") +
                             ContentLoader::UnitTypeName(settings->Type));
            // The raw pointer must be taken before the next line gives the record away, as
            // settings is empty after the move.
            _content.AllUnits.Units.push_back(settings.get());
            _content.UnitRecords.push_back(std::move(settings));
        }
        // A second pass, so the factory is not called until the whole list has passed its checks.
        for (auto& settings : _content.UnitRecords)
            settings->Prefab =
                _unitPrefabFactory ? _unitPrefabFactory(*settings) : PlaceholderPrefab(*settings);
    }

    std::unique_ptr<UnitSettings> LoadUnit(const std::string& file) const {
        const Node root = Open(file);
        root.AllowOnly(
            {"Type", "Name", "Icon", "Backgound", "DamageByLevel", "HealthByLevel", "UpgradePrice"});
        auto settings = std::make_unique<UnitSettings>();
        const Node type = root["Type"];
        settings->Type = type.Kind();
        if (!IsSoldierKind(settings->Type)) type.Fail("kind " + type.String() + " is not a soldier kind");
        settings->Name = root["Name"].String();
        if (settings->Name.empty()) root["Name"].Fail("the name is empty");
        // Icon and card may be left out and are then empty; a name that is given must be known.
        settings->Icon = root.Has("Icon") ? Drawable(root["Icon"], _names.icon, "icon") : std::string();
        settings->Backgound =
            root.Has("Backgound") ? Drawable(root["Backgound"], _names.card, "card") : std::string();
        // Damage and price may be 0, health must be at least 1. The three lists run in parallel by
        // level: five damage values need five health values and five prices.
        settings->DamageByLevel = root["DamageByLevel"].IntList(0, ContentLoader::Limits::UNIT_LEVELS);
        settings->HealthByLevel = root["HealthByLevel"].IntList(1, ContentLoader::Limits::UNIT_LEVELS);
        settings->UpgradePrice = root["UpgradePrice"].IntList(0, ContentLoader::Limits::UNIT_LEVELS);
        // Without this, three empty lists would pass as equally long, and CheckUpgrade would have
        // no valid level left.
        if (settings->DamageByLevel.empty()) root["DamageByLevel"].Fail("a kind needs at least one level");
        if (settings->HealthByLevel.size() != settings->DamageByLevel.size())
            root["HealthByLevel"].Fail(
                LengthMismatch(settings->HealthByLevel.size(), settings->DamageByLevel.size()));
        if (settings->UpgradePrice.size() != settings->DamageByLevel.size())
            root["UpgradePrice"].Fail(
                LengthMismatch(settings->UpgradePrice.size(), settings->DamageByLevel.size()));
        return settings;
    }

    // A name the game must be able to draw.
    static std::string Drawable(const Node& node, const std::function<bool(const std::string&)>& known,
                                const char* what) {
        std::string name = node.String();
        // Without a predicate to ask, any name is accepted.
        if (known && !known(name)) node.Fail(std::string("unknown ") + what + " " + Quote(name));
        return name;
    }

    // Without a "Model" an enemy wears the model of its name, else its kind's own.
    void CheckModelByName(const Node& name, const EnemyTemplateData& data) const {
        // The template's own name is tried first and the model of its kind after that. With no
        // predicate there is nothing to check. The complaint goes to the Name field, because this
        // is called when Model is absent.
        if (!_names.model || _names.model(data.Name)) return;
        const UnitKind* kind = FindUnitKind(data.Kind);
        if (kind && _names.model(kind->enemyModel)) return;
        name.Fail("no model is named " + Quote(data.Name) + " and the template gives no \"Model\"");
    }

    static std::string LengthMismatch(size_t found, size_t levels) {
        return "has " + std::to_string(found) + " entries, DamageByLevel has " + std::to_string(levels);
    }

    // Lets content be loaded and checked without a soldier factory: the fault appears only when
    // something instantiates the template. The lambda holds its own copy of the name and so does
    // not depend on the settings.
    static engine::Template<Unit> PlaceholderPrefab(const UnitSettings& settings) {
        std::string name = settings.Name;
        return engine::Template<Unit>(name, [name](engine::GameObject&) -> Unit* {
            throw std::logic_error(
                "soldier template \"" + name +
                "\" cannot be instantiated: the content was loaded without a soldier factory");
        });
    }

    const UnitSettings* SoldierSettings(const Node& node) const {
        const UnitType type = node.Kind();
        if (!IsSoldierKind(type)) node.Fail("kind " + node.String() + " is not a soldier kind");
        // A kind can be a soldier kind and still have no record in this content, hence the second
        // refusal. The pointer returned leads to a record owned by the content, and LoadUnits must
        // have run before.
        const UnitSettings* settings = _content.AllUnits.GetUnitSettingsByType(type);
        if (!settings) node.Fail("no unit settings for kind " + node.String());
        return settings;
    }

    static void CheckUpgrade(const Node& node, const UnitSettings& settings) {
        // Upgrades count from 0: a kind with five levels takes 0 to 4. The number read is dropped,
        // as the call is made for its range check; callers read the value themselves.
        const int levels = static_cast<int>(settings.DamageByLevel.size());
        node.Int(0, levels - 1);
    }

    // --- Enemy templates -----------------------------------------------------------
    void LoadEnemies() {
        const Node root = Open(ContentLoader::ENEMIES_FILE);
        root.AllowOnly({"Templates"});
        const Node list = root["Templates"];
        if (list.Size(ContentLoader::Limits::LIST_ENTRIES) == 0)
            list.Fail("the list of enemy templates is empty");
        for (size_t i = 0; i < list.Size(); ++i) {
            const Node entry = list[i];
            entry.AllowOnly({"Name", "Kind", "_health", "_damage", "_bonusMoney", "_shotsCount",
                             "_distanceMultiplayer", "Model"});
            EnemyTemplateData data;
            data.Name = entry["Name"].String();
            if (data.Name.empty()) entry["Name"].Fail("the name is empty");
            // Asked before this entry is stored at the end of the loop body, so a hit means that
            // an earlier entry has the name.
            if (_content.FindEnemyData(data.Name))
                entry["Name"].Fail("a second template named " + Quote(data.Name));
            const Node kind = entry["Kind"];
            data.Kind = kind.Kind();
            if (!IsEnemyKind(data.Kind)) kind.Fail("kind " + kind.String() + " is not an enemy kind");
            data._health = entry["_health"].Int(1);
            data._damage = entry.Has("_damage") ? entry["_damage"].Int(0) : 0;
            // Bonus money belongs to chests, shot count and distance to ballistae. On another kind
            // such a field is refused rather than ignored; where it is absent, the default of
            // EnemyTemplateData stays.
            if (entry.Has("_bonusMoney")) {
                if (data.Kind != UnitType::Chest) entry["_bonusMoney"].Fail("only chests pay bonus money");
                data._bonusMoney = entry["_bonusMoney"].Int(0);
            }
            if (entry.Has("_shotsCount")) {
                if (data.Kind != UnitType::Ballista)
                    entry["_shotsCount"].Fail("only ballistae shoot several times");
                data._shotsCount = entry["_shotsCount"].Int(1, ContentLoader::Limits::SHOTS);
            }
            if (entry.Has("_distanceMultiplayer")) {
                if (data.Kind != UnitType::Ballista)
                    entry["_distanceMultiplayer"].Fail("only ballistae use it");
                data._distanceMultiplayer = entry["_distanceMultiplayer"].Float();
                // Zero is refused, while the limit itself still passes.
                if (!(data._distanceMultiplayer > 0.0f) ||
                    data._distanceMultiplayer > ContentLoader::Limits::DISTANCE_MULTIPLIER)
                    entry["_distanceMultiplayer"].Fail(
                        "must be positive and at most " +
                        std::to_string(static_cast<int>(ContentLoader::Limits::DISTANCE_MULTIPLIER)));
            }
            if (entry.Has("Model"))
                data.Model = Drawable(entry["Model"], _names.model, "model");
            else
                CheckModelByName(entry["Name"], data);
            _content.EnemyTemplates.push_back(data);
        }
        // As with the soldiers, templates are made once the whole list has passed.
        for (const auto& data : _content.EnemyTemplates)
            _content.AddEnemyTemplate(data.Name,
                                      _enemyFactory ? _enemyFactory(data) : PlaceholderEnemy(data));
    }

    // The counterpart of PlaceholderPrefab. It is used instead of an empty template because
    // EnemyReference takes an unset one for an unknown name.
    static engine::Template<EnemyUnit> PlaceholderEnemy(const EnemyTemplateData& data) {
        std::string name = data.Name;
        return engine::Template<EnemyUnit>(name, [name](engine::GameObject&) -> EnemyUnit* {
            throw std::logic_error(
                "enemy template \"" + name +
                "\" cannot be instantiated: the content was loaded without an enemy factory");
        });
    }

    // A template name, or null for an empty entry.
    engine::Template<EnemyUnit> EnemyReference(const Node& node) const {
        // Null is a valid entry meaning no enemy, so callers that need an enemy must look for a
        // set template themselves.
        if (node.IsNull()) return {};
        const std::string name = node.String();
        auto tpl = _content.FindEnemyTemplate(name);
        if (!tpl.IsSet()) node.Fail("unknown enemy template " + Quote(name));
        return tpl;
    }

    // --- Single assets -------------------------------------------------------------
    void LoadMainConfig() {
        const Node root = Open(ContentLoader::MAIN_CONFIG_FILE);
        root.AllowOnly({"InitialMoney", "EnemyUnitList", "AnalyticsUrl"});
        _content.Config._initialMoney = root["InitialMoney"].Int(0);
        if (root.Has("AnalyticsUrl")) _content.Config._analyticsUrl = root["AnalyticsUrl"].String();
        const Node list = root["EnemyUnitList"];
        if (list.Size(ContentLoader::Limits::LIST_ENTRIES) == 0)
            list.Fail("generated levels need at least one enemy template");
        // A list of nulls has entries and passes the size check, so set templates are looked for
        // separately: two nulls are refused, a null and a known name are both kept.
        bool anyEnemy = false;
        for (size_t i = 0; i < list.Size(); ++i) {
            auto tpl = EnemyReference(list[i]);
            anyEnemy = anyEnemy || tpl.IsSet();
            _content.Config._enemyUnitList.push_back(std::move(tpl));
        }
        if (!anyEnemy) list.Fail("every entry is empty, so generated levels would hold no enemy");
    }

    void LoadCombo() {
        const Node root = Open(ContentLoader::COMBO_FILE);
        root.AllowOnly({"DamagePercent"});
        // An empty list is accepted here, unlike the level lists of a soldier kind.
        _content.Combo.DamagePercent = root["DamagePercent"].IntList(0, ContentLoader::Limits::LIST_ENTRIES);
    }

    void LoadStartedSquad() {
        const Node root = Open(ContentLoader::STARTED_SQUAD_FILE);
        root.AllowOnly({"Squads"});
        const Node list = root["Squads"];
        if (list.Size(ContentLoader::Limits::LIST_ENTRIES) == 0)
            list.Fail("a new player needs at least one soldier");
        std::set<UnitType> kinds;
        for (size_t i = 0; i < list.Size(); ++i) {
            const Node entry = list[i];
            entry.AllowOnly({"UnitType", "Count", "Upgrade"});
            const UnitSettings* settings = SoldierSettings(entry["UnitType"]);
            // The squad editor upgrades a kind through its one entry.
            if (!kinds.insert(settings->Type).second)
                entry["UnitType"].Fail("a second entry for the same kind");
            SquadData data;
            data.UnitType = settings->Type;
            data.Count = entry["Count"].Int(1, ContentLoader::Limits::SQUAD_COUNT);
            // The valid range depends on the kind, so the number is read first and then checked
            // against that kind's levels. The entry is stored after both steps, and an upgrade
            // left out means 0.
            data.Upgrade = entry.Has("Upgrade") ? entry["Upgrade"].Int() : 0;
            if (entry.Has("Upgrade")) CheckUpgrade(entry["Upgrade"], *settings);
            _content.StartedSquad.Squads.push_back(data);
        }
    }

    // --- Levels --------------------------------------------------------------------
    void LoadLevels() {
        const Node root = Open(ContentLoader::ALL_LEVELS_FILE);
        root.AllowOnly({"Levels"});
        const Node list = root["Levels"];
        if (list.Size(ContentLoader::Limits::LEVELS) == 0) list.Fail("the list of levels is empty");
        // AllLevels keeps the order of the list. The names are all checked before the first level
        // is opened, and a fault in one level ends the load.
        for (const auto& file : FileList(list)) {
            auto level = LoadLevel(file);
            // Taken before the move, as for the unit records.
            _content.AllLevels.Levels.push_back(level.get());
            _content.LevelRecords.push_back(std::move(level));
        }
    }

    std::unique_ptr<LevelSettings> LoadLevel(const std::string& file) const {
        const Node root = Open(file);
        root.AllowOnly({"FieldSize", "TrophyUnit", "TrophyCount", "Stages"});
        auto level = std::make_unique<LevelSettings>();
        // The same form of the name that error messages use.
        level->SourceName = DisplayName(file);

        const Node size = root["FieldSize"];
        level->FieldSize = size.Position();
        // The battle scenery has pieces for these two sizes only.
        if (level->FieldSize != glm::ivec2(3, 3) && level->FieldSize != glm::ivec2(4, 4))
            size.Fail("field size " + std::to_string(level->FieldSize.x) + " x " +
                      std::to_string(level->FieldSize.y) + " is not supported (3 x 3 or 4 x 4)");

        // A TrophyUnit of null means the same as leaving it out: no trophy.
        if (root.Has("TrophyUnit") && !root["TrophyUnit"].IsNull())
            level->TrophyUnit = SoldierSettings(root["TrophyUnit"]);
        level->TrophyCount =
            root.Has("TrophyCount") ? root["TrophyCount"].Int(0, ContentLoader::Limits::SQUAD_COUNT) : 0;
        // Kind and count have to come together. A count of 5 without a kind is refused here, a
        // kind with a count of 0 just below; a count left out is 0 and so falls there too.
        if (level->TrophyCount > 0 && !level->TrophyUnit)
            root["TrophyCount"].Fail("a trophy count without a TrophyUnit");
        if (level->TrophyUnit && level->TrophyCount == 0)
            root["TrophyUnit"].Fail("a trophy kind with a TrophyCount of 0");

        const Node stages = root["Stages"];
        if (stages.Size(ContentLoader::Limits::STAGES_PER_LEVEL) == 0)
            stages.Fail("a level needs at least one stage");
        for (size_t i = 0; i < stages.Size(); ++i)
            level->Stages().push_back(LoadStage(stages[i], level->FieldSize, i == 0));
        return level;
    }

    Stage LoadStage(const Node& node, glm::ivec2 fieldSize, bool isFirst) const {
        node.AllowOnly({"HasWall", "EnemyUnits", "Formation", "TutorialIterations", "CustomSquad"});
        Stage stage;
        stage.HasWall = node.Has("HasWall") ? node["HasWall"].Bool() : false;
        const int width = fieldSize.x;
        const int height = fieldSize.y;

        // Comparing the two flags catches both faults at once: neither field given, or both.
        if (node.Has("EnemyUnits") == node.Has("Formation"))
            node.Fail("a stage needs exactly one of EnemyUnits and Formation");
        if (node.Has("Formation")) {
            const Node rows = node["Formation"];
            if (rows.Size() != static_cast<size_t>(height))
                rows.Fail("the formation has " + std::to_string(rows.Size()) + " rows, the field has " +
                          std::to_string(height));
            // The grid view is indexed [x][y]; the game's list follows from it.
            stage.EnemyUnitsArray.assign(static_cast<size_t>(width),
                                         std::vector<Stage::EnemyTemplate>(rows.Size()));
            // The file lists rows, so its first index is y, while the grid is indexed by x first:
            // the second name of the first row lands in EnemyUnitsArray[1][0].
            for (size_t y = 0; y < rows.Size(); ++y) {
                const Node row = rows[y];
                if (row.Size() != static_cast<size_t>(width))
                    row.Fail("the row has " + std::to_string(row.Size()) + " entries, the field is " +
                             std::to_string(width) + " wide");
                for (size_t x = 0; x < row.Size(); ++x) stage.EnemyUnitsArray[x][y] = EnemyReference(row[x]);
            }
            // Must come after the grid is filled and before the enemy check below, which reads
            // EnemyUnits and not the grid.
            stage.OnEnemyUnitsArrayChanged();
        } else {
            const Node list = node["EnemyUnits"];
            // A plain list may be shorter than the field but not longer: up to 9 entries on a 3 x
            // 3 field.
            if (list.Size() > static_cast<size_t>(width * height))
                list.Fail("the formation has " + std::to_string(list.Size()) + " entries, the field has " +
                          std::to_string(width * height) + " cells");
            for (size_t i = 0; i < list.Size(); ++i) stage.EnemyUnits.push_back(EnemyReference(list[i]));
        }
        // Covers both forms of input, and an empty list as well as one that holds nothing but
        // nulls.
        bool anyEnemy = false;
        for (const auto& tpl : stage.EnemyUnits) anyEnemy = anyEnemy || tpl.IsSet();
        if (!anyEnemy) node.Fail("the stage has no enemy");

        // Only the first stage of a level is read for the tutorial.
        const bool hasSteps = node.Has("TutorialIterations");
        const bool hasSquad = node.Has("CustomSquad");
        // Either field alone is enough to refuse a later stage, so this comes before the test that
        // they appear together.
        if (!isFirst && (hasSteps || hasSquad))
            node.Fail("only the first stage of a level can be a tutorial stage");
        if (hasSteps != hasSquad) node.Fail("a tutorial stage needs both TutorialIterations and CustomSquad");
        // Both flags are equal by now, so this one stands for the squad as well.
        if (hasSteps) {
            const Node steps = node["TutorialIterations"];
            if (steps.Size(ContentLoader::Limits::TUTORIAL_STEPS) == 0)
                steps.Fail("a tutorial stage needs at least one step");
            for (size_t i = 0; i < steps.Size(); ++i)
                stage.TutorialIterations.push_back(LoadStep(steps[i], fieldSize));
            const Node squad = node["CustomSquad"];
            if (squad.Size(ContentLoader::Limits::TUTORIAL_SQUAD) == 0)
                squad.Fail("a tutorial stage needs at least one soldier");
            for (size_t i = 0; i < squad.Size(); ++i) {
                const Node entry = squad[i];
                entry.AllowOnly({"UnitType", "Upgrade"});
                SquadUnit unit;
                // Set before the upgrade is looked at, because the upgrade's range comes from this
                // kind's levels.
                unit.UnitSettings = SoldierSettings(entry["UnitType"]);
                if (entry.Has("Upgrade")) {
                    // Checked first and stored after; without the field the default of SquadUnit
                    // stays.
                    CheckUpgrade(entry["Upgrade"], *unit.UnitSettings);
                    unit.Upgrade = entry["Upgrade"].Int();
                }
                stage.CustomSquad.push_back(unit);
            }
        }
        return stage;
    }

    TutorialIteration LoadStep(const Node& node, glm::ivec2 fieldSize) const {
        node.AllowOnly({"ActiveCells", "CursorPosition", "Text"});
        TutorialIteration step;
        const Node cells = node["ActiveCells"];
        // A step can point at each cell of the field once at most.
        if (cells.Size(static_cast<size_t>(fieldSize.x) * static_cast<size_t>(fieldSize.y)) == 0)
            cells.Fail("a step needs at least one cell to tap");
        for (size_t i = 0; i < cells.Size(); ++i) {
            const glm::ivec2 cell = cells[i].Position();
            // Position accepts any pair of integers, negative ones too, so both ends are tested:
            // on a 3 x 3 field x and y run from 0 to 2.
            if (cell.x < 0 || cell.y < 0 || cell.x >= fieldSize.x || cell.y >= fieldSize.y)
                cells[i].Fail("cell (" + std::to_string(cell.x) + ", " + std::to_string(cell.y) +
                              ") is outside the " + std::to_string(fieldSize.x) + " x " +
                              std::to_string(fieldSize.y) + " field");
            step.ActiveCells.push_back(cell);
        }
        // An index into ActiveCells, not a field position: with two cells, 0 and 1 are valid. The
        // list is known to hold an entry here, so the upper bound is at least 0.
        step.CursorPosition = node["CursorPosition"].Int(0, static_cast<int>(step.ActiveCells.size()) - 1);
        if (node.Has("Text")) {
            // The key of the line in the string tables, which hold it in every language.
            step.Text = node["Text"].String();
            // The key is looked up in the table of the base language alone. That table must be
            // loaded already, which Run sees to by reading the strings first.
            const auto& english = _content.Strings.at(engine::Texts::BASE);
            if (!english.count(step.Text))
                node["Text"].Fail("no text of the string tables has the key " + Quote(step.Text));
        }
        return step;
    }

    std::string _dir;
    // Mutable because the const loading methods add to it. It takes for granted that the folders
    // do not change during a load.
    mutable std::set<std::string> _linkFree;  // folders on the way known to be no links
    // This and the next two are references to the caller's objects, which must outlive the Loader.
    const ContentLoader::EnemyFactory& _enemyFactory;
    const ContentLoader::UnitPrefabFactory& _unitPrefabFactory;
    const ContentLoader::DrawableNames& _names;
    GameContent _content;
};

}  // namespace

GameContent ContentLoader::Load(const std::string& dir, const EnemyFactory& enemyFactory,
                                const UnitPrefabFactory& unitPrefabFactory, const DrawableNames& names) {
    // The Loader lives for this one expression. When a check throws, the half-filled content goes
    // with it, so the caller gets complete content or an exception.
    return Loader(dir, enemyFactory, unitPrefabFactory, names).Run();
}

std::optional<UnitType> ContentLoader::ParseUnitType(const std::string& name) {
    // The name must match exactly, including upper and lower case. Any kind in the table is found;
    // whether it is a soldier or an enemy is for the caller to test.
    for (const UnitKind& kind : UNIT_KINDS)
        if (name == kind.name) return kind.type;
    return std::nullopt;
}

const char* ContentLoader::UnitTypeName(UnitType type) {
    const UnitKind* kind = FindUnitKind(type);
    // An unknown type gives a printable text instead of null, so the result can go straight into a
    // message.
    return kind ? kind->name : "?";
}
