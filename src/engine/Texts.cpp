/*
 * Looks up player-facing strings by key, falling back from the current language to the base table
 * and then to the key itself. Install replaces the tables and resets the language, so a choice
 * made with SetLanguage has to come after it. Get reads through Find, and its overload with
 * arguments passes the result on to Format. Match does not touch the tables: it only picks a code,
 * which a caller can hand to SetLanguage.
 */
#include "engine/Texts.h"

#include <cctype>
#include <set>

#include "engine/Log.h"

namespace engine {

namespace {

// Keys already said to be missing, so that a frame-by-frame text warns only once.
std::set<std::string>& Said() {
    // Language and key warnings share this set, told apart by their "language:" and "key:"
    // prefixes.
    static std::set<std::string> said;
    return said;
}

// "pt_BR" and "PT-br" alike read as "pt-br"; the language alone is what comes before '-'.
std::string Normal(const std::string& code) {
    std::string out;
    for (char c : code) {
        if (c == '.' || c == '@') break;  // "de_DE.UTF-8", "sr@latin"
        out += c == '_' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

std::string Primary(const std::string& normal) {
    // Without a '-', find gives npos and substr keeps the whole code.
    return normal.substr(0, normal.find('-'));
}

}  // namespace

void Texts::Install(std::map<std::string, Table> tables) {
    _tables = std::move(tables);
    _language = BASE;
    Said().clear();
}

bool Texts::SetLanguage(const std::string& code) {
    if (_tables.count(code)) {
        _language = code;
        return true;
    }
    _language = BASE;
    if (Said().insert("language:" + code).second)
        Log::Warning("texts: there is no table for the language \"" + code + "\"; English is shown");
    return false;
}

std::vector<std::string> Texts::Languages() {
    std::vector<std::string> out;
    if (_tables.count(BASE)) out.push_back(BASE);
    for (const auto& [code, table] : _tables)
        if (code != BASE) out.push_back(code);
    return out;
}

// The pointer reaches into the installed tables, so it holds only until the next Install.
const std::string* Texts::Find(const std::string& code, const std::string& key) {
    auto table = _tables.find(code);
    if (table == _tables.end()) return nullptr;
    auto text = table->second.find(key);
    return text == table->second.end() ? nullptr : &text->second;
}

std::string Texts::Get(const std::string& key) {
    if (const std::string* text = Find(_language, key)) return *text;
    if (const std::string* text = Find(BASE, key)) return *text;
    if (Said().insert("key:" + key).second) Log::Warning("texts: no text has the key \"" + key + "\"");
    return key;
}

std::string Texts::Get(const std::string& key, const std::vector<std::string>& args) {
    return Format(Get(key), args);
}

std::string Texts::Format(const std::string& pattern, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(pattern.size());
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '{') {
            size_t end = i + 1;
            while (end < pattern.size() && std::isdigit(static_cast<unsigned char>(pattern[end]))) ++end;
            // At most three digits pass, since end - i counts the opening brace too, so stoul
            // cannot overflow: "{12}" gives end - i = 3 and n = 12.
            if (end > i + 1 && end < pattern.size() && pattern[end] == '}' && end - i <= 4) {
                const size_t n = std::stoul(pattern.substr(i + 1, end - i - 1));
                if (n < args.size()) {
                    out += args[n];
                    // Goes on after the closing brace, so places inside an inserted argument are
                    // not filled in turn.
                    i = end;
                    continue;
                }
            }
        }
        out += pattern[i];
    }
    return out;
}

std::vector<int> Texts::Places(const std::string& text) {
    std::vector<int> out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '{') continue;
        size_t end = i + 1;
        while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
        if (end > i + 1 && end < text.size() && text[end] == '}' && end - i <= 4) {
            out.push_back(std::stoi(text.substr(i + 1, end - i - 1)));
            i = end;
        }
    }
    return out;
}

std::string Texts::Match(const std::vector<std::string>& preferred,
                         const std::vector<std::string>& available) {
    for (const std::string& want : preferred) {
        const std::string w = Normal(want);
        if (w.empty()) continue;
        // Returns the code as the available list spells it, because SetLanguage compares codes
        // exactly.
        for (const std::string& code : available)
            if (Normal(code) == w) return code;
        // The region is dropped before the next preference is tried: "pt-BR", "fr" against "fr",
        // "pt" gives "pt".
        for (const std::string& code : available)
            if (Primary(Normal(code)) == Primary(w)) return code;
    }
    return {};
}

}  // namespace engine
