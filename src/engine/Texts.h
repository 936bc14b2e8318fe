#pragma once
#include <map>
#include <string>
#include <vector>

namespace engine {

// The player-facing texts of every shipped language, by key, with English beneath
// every other language: a key a language lacks reads in English. Texts carry
// numbered places ("{0}", "{1}") that Format fills.
class Texts {
public:
    using Table = std::map<std::string, std::string>;
    static constexpr const char* BASE = "en";

    // Replaces every table (language code -> its texts) and goes back to English.
    static void Install(std::map<std::string, Table> tables);
    // The language texts read in from now on. An unknown code reads English and
    // says so once; false then.
    static bool SetLanguage(const std::string& code);
    static const std::string& Language() { return _language; }
    // The installed languages, English first, then in code order.
    static std::vector<std::string> Languages();
    static bool Has(const std::string& code) { return _tables.count(code) > 0; }

    // The text of a key in the current language, else in English. A key English
    // lacks too is a fault of the build: it is said once and reads as the key.
    static std::string Get(const std::string& key);
    static std::string Get(const std::string& key, const std::vector<std::string>& args);
    // A key's text in one language, or none when that table lacks it.
    static const std::string* Find(const std::string& code, const std::string& key);

    // Fills "{n}" with args[n]; a place with no argument stays as written.
    static std::string Format(const std::string& pattern, const std::vector<std::string>& args);
    // The numbers of a text's places, in order of appearance ("{1} of {0}" -> 1, 0).
    static std::vector<int> Places(const std::string& text);

    // The best of the available languages for a list of preferred ones, such as
    // "pt-BR", "de_AT" or "fr": an exact match first, then the same language of
    // another region, preference by preference. Empty when none matches.
    static std::string Match(const std::vector<std::string>& preferred,
                             const std::vector<std::string>& available);

private:
    static inline std::map<std::string, Table> _tables;
    static inline std::string _language = BASE;
};

}  // namespace engine
